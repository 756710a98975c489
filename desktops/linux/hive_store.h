#pragma once
// Where a file hive keeps its text. On a real desktop it is one file; a test puts a store
// of its own in its place to make reading or replacing fail without tricks on the file
// system.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/whole_file.h"

class HiveStore {
 public:
  virtual ~HiveStore() = default;
  // The stored text: empty when nothing is stored yet, none when it cannot be read.
  [[nodiscard]] virtual std::optional<std::string> Load() = 0;
  // Replaces the stored text whole; false, with the old text kept, when it cannot.
  [[nodiscard]] virtual bool Replace(std::string_view text) = 0;
};

// The text as one file, replaced so that a crash leaves the old or the new one.
class WholeFileStore final : public HiveStore {
 public:
  explicit WholeFileStore(std::string path) : path_(std::move(path)) {}

  std::optional<std::string> Load() override { return ReadWholeFile(path_); }
  bool Replace(std::string_view text) override { return ReplaceWholeFile(path_, text); }

 private:
  std::string path_;
};
