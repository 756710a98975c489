// Address resolution: the first line is the base, the rest the reference. A resolved
// address read as a base names itself, and resolving it against anything gives it back.

#include <string>

#include "fuzz/fuzz_input.h"
#include "html/url.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// "scheme://" at the start, the scheme a letter followed by letters, digits, "+", "-", ".".
bool IsAbsolute(const std::string& address) {
  const auto scheme_end = address.find("://");
  if (scheme_end == std::string::npos || scheme_end == 0 || !IsAlpha(address[0])) return false;
  for (std::size_t i = 1; i < scheme_end; ++i) {
    const char c = address[i];
    if (!IsAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [base, reference] = FirstLine(InputText(data, size));
  const std::string resolved = ResolveUrl(std::string(base), std::string(reference));
  // Only an absolute address without blanks at its ends is a fixed point of resolution.
  if (!IsAbsolute(resolved) || IsBlank(resolved.back())) return 0;
  FUZZ_CHECK(ResolveUrl(std::string(base), resolved) == resolved);
  FUZZ_CHECK(ResolveUrl(resolved, resolved) == resolved);
  FUZZ_CHECK(ResolveUrl(resolved, "") == resolved.substr(0, resolved.find('#')));
  return 0;
}
