#pragma once
// A hive store in memory, which a test makes unreadable or lets refuse every replacement.

#include <optional>
#include <string>
#include <string_view>

#include "desktops/linux/hive_store.h"

class MemoryStore final : public HiveStore {
 public:
  std::optional<std::string> text = std::string();  // none: the store cannot be read
  bool refuses = false;
  int replacements = 0;

  std::optional<std::string> Load() override { return text; }
  bool Replace(std::string_view replacement) override {
    if (refuses) return false;
    text = std::string(replacement);
    ++replacements;
    return true;
  }
};
