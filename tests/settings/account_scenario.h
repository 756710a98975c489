#pragma once
// The login window with a registry and an executable folder of its own, and helpers to
// read back what the account store holds.

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/registry_hive.h"
#include "tests/login/login_scenario.h"
#include "tools/sim/temp_folder.h"

class AccountScenario : public LoginScenario {
 protected:
  static constexpr const char* kKey = "\\Software\\xiangling";

  void SetUp() override { desktop.SetSettingsDir(AnsiString(temp_.Path())); }

  // The registry value as stored, or nothing when it is missing or not a string.
  [[nodiscard]] std::optional<std::string> Stored(const char* name) {
    const std::optional<RegValue> value = desktop.Hive().ReadValue(HKEY_LOCAL_MACHINE, kKey, name);
    if (!value || value->type != TRegDataType::rdString) return std::nullopt;
    return value->bytes;
  }
  void Store(const char* userId, const char* password, const char* autoRun) {
    desktop.Hive().SetString(kKey, "UserId", userId);
    desktop.Hive().SetString(kKey, "Password", password);
    desktop.Hive().SetString(kKey, "AutoRun", autoRun);
  }
  [[nodiscard]] std::filesystem::path ConfigFile() const { return folder_ / "config.ini"; }
  void WriteConfig(const std::string& text) const { std::ofstream(ConfigFile(), std::ios::binary) << text; }
  [[nodiscard]] std::string ReadConfig() const {
    std::ifstream file(ConfigFile(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
  // Ends this run of the program and starts the next one on the same desktop.
  void Restart() {
    application.reset();
    form = nullptr;
    Start();
  }

 private:
  TempFolder temp_;  // made before the path below is taken from it

 protected:
  const std::filesystem::path folder_ = std::filesystem::path(temp_.Path()).parent_path();
};
