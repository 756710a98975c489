#include "tools/sim/store_json.h"

#include "tools/sim/settings_file.h"

namespace {

std::string ValueJson(const RegValue& value) {
  switch (value.type) {
    case TRegDataType::rdString:
    case TRegDataType::rdExpandString:
      return JsonString(AnsiToUtf8(value.bytes));
    case TRegDataType::rdInteger:
      return std::to_string(value.number);
    case TRegDataType::rdBinary:
    case TRegDataType::rdUnknown:
      break;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (const char c : value.bytes) {
    const auto byte = static_cast<unsigned char>(c);
    hex += {kHex[byte >> 4], kHex[byte & 15]};
  }
  return JsonString(hex);
}

}  // namespace

JsonObject StoreJson(RegistryHive& hive, const std::string& exe_dir) {
  JsonObject store;
  store.Add("event", "store");
  if (const auto values = hive.Values(HKEY_LOCAL_MACHINE, kAccountKey)) {
    JsonObject registry;
    for (const NamedValue& entry : *values) registry.AddRaw(AnsiToUtf8(entry.name), ValueJson(entry.value));
    store.Add("registry", registry);
  } else {
    store.AddNull("registry");
  }
  if (const auto ini = ReadSettingsFile(exe_dir + kSettingsFile)) {
    store.Add("ini", AnsiToUtf8(*ini));
  } else {
    store.AddNull("ini");
  }
  return store;
}
