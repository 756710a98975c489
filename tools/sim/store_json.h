#pragma once
// What the machine keeps of the program's account, as the `store` command prints it.

#include <string>

#include "platform/registry_hive.h"
#include "settings/account_key.h"
#include "util/json.h"

// The settings file in the executable's folder.
inline constexpr const char* kSettingsFile = "config.ini";

// {"event":"store","registry":{NAME: VALUE...} or null,"ini":TEXT or null}
[[nodiscard]] JsonObject StoreJson(RegistryHive& hive, const std::string& exe_dir);
