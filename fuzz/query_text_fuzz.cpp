// The service's query text: whatever decodes, encoded again, decodes to the same
// parameters.

#include <string>

#include "fuzz/fuzz_input.h"
#include "tools/service/query_text.h"

namespace {

std::string Encoded(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto params = DecodeQuery(InputText(data, size));
  if (!params) return 0;
  std::string again;
  for (const auto& [key, value] : *params) {
    if (!again.empty()) again += '&';
    again += Encoded(key) + "=" + Encoded(value);
    FUZZ_CHECK(SingleValue(*params, key).has_value() != Repeated(*params, key));
  }
  FUZZ_CHECK(DecodeQuery(again) == params);
  return 0;
}
