#pragma once
// Splitting one fuzz input into the pieces a target needs.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

// The input as text.
inline std::string_view InputText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The text up to the first line feed, and the rest after it (empty when there is none).
inline std::pair<std::string_view, std::string_view> FirstLine(std::string_view text) {
  const auto end = text.find('\n');
  if (end == std::string_view::npos) return {text, {}};
  return {text.substr(0, end), text.substr(end + 1)};
}

// Stops the run with the input that broke a property, so that libFuzzer keeps it.
#define FUZZ_CHECK(condition)                                                        \
  do {                                                                               \
    if (!(condition)) {                                                              \
      __builtin_printf("%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
      __builtin_trap();                                                              \
    }                                                                                \
  } while (false)
