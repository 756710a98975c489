#pragma once
// The record of what the service was asked and what it answered, kept for the admin
// interface and written as one JSON line per request. It holds the latest requests only,
// within a count and a size, so that no flood of requests can grow it without end.

#include <cstddef>
#include <deque>
#include <string>
#include <utility>
#include <vector>

struct LoggedRequest {
  std::string path;
  // Both forms of the parameters come with the password digest already masked.
  std::string raw_query;                                   // as it arrived, still encoded
  std::vector<std::pair<std::string, std::string>> query;  // decoded, in UTF-8
  int status = 200;
  std::string answer;  // UTF-8: the reply text, or what the page was
  std::string fault;   // the fault played on the reply, if any
};

[[nodiscard]] std::string LogLine(const LoggedRequest& entry);

class RequestLog final {
 public:
  static constexpr std::size_t kCapacity = 2000;         // entries; the oldest go first
  static constexpr std::size_t kMaxBytes = 512 * 1024;   // of all the lines together
  // Longer texts are cut, and parameters beyond kMaxParams are counted, not kept, which
  // bounds the line of any one request.
  static constexpr std::size_t kMaxText = 512;
  static constexpr std::size_t kMaxParams = 8;

  // Returns the entry's line as kept.
  std::string Add(LoggedRequest entry);
  [[nodiscard]] const std::deque<LoggedRequest>& Entries() const { return entries_; }
  // Every entry as a JSON line, oldest first.
  [[nodiscard]] std::string Lines() const;

 private:
  std::deque<LoggedRequest> entries_;
  std::deque<std::size_t> line_sizes_;  // of each entry's line, its line break included
  std::size_t bytes_ = 0;
};
