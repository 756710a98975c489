#include "tools/service/request_log.h"

#include "util/json.h"

std::string LogLine(const LoggedRequest& entry) {
  JsonObject query;
  for (const auto& [key, value] : entry.query) query.Add(key, value);
  JsonObject line;
  line.Add("event", "request").Add("path", entry.path).Add("raw", entry.raw_query).Add("query", query);
  line.Add("status", entry.status).Add("answer", entry.answer);
  if (!entry.fault.empty()) line.Add("fault", entry.fault);
  return line.str();
}

namespace {

void Clip(std::string& text) {
  if (text.size() <= RequestLog::kMaxText) return;
  const std::size_t size = text.size();
  text.resize(RequestLog::kMaxText);
  text += "...(" + std::to_string(size) + " bytes)";
}

}  // namespace

std::string RequestLog::Add(LoggedRequest entry) {
  Clip(entry.path);
  Clip(entry.raw_query);
  Clip(entry.answer);
  if (entry.query.size() > kMaxParams) {
    const std::size_t dropped = entry.query.size() - kMaxParams;
    entry.query.resize(kMaxParams);
    entry.query.emplace_back("...", std::to_string(dropped) + " more");
  }
  for (auto& [key, value] : entry.query) {
    Clip(key);
    Clip(value);
  }
  std::string line = LogLine(entry);
  entries_.push_back(std::move(entry));
  line_sizes_.push_back(line.size() + 1);
  bytes_ += line.size() + 1;
  while (entries_.size() > kCapacity || bytes_ > kMaxBytes) {
    bytes_ -= line_sizes_.front();
    line_sizes_.pop_front();
    entries_.pop_front();
  }
  return line;
}

std::string RequestLog::Lines() const {
  std::string lines;
  lines.reserve(bytes_);
  for (const LoggedRequest& entry : entries_) lines += LogLine(entry) + "\n";
  return lines;
}
