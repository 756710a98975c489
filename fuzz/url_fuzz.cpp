// Address resolution: the first line is the base, the rest the reference. A resolved
// address read as a base names itself, and resolving it against anything gives it back.

#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/html/url.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [base, reference] = FirstLine(InputText(data, size));
  const std::string resolved = ResolveUrl(std::string(base), std::string(reference));
  // Only an absolute address without blanks at its ends is a fixed point of resolution.
  const auto scheme_end = resolved.find("://");
  if (scheme_end == std::string::npos || resolved.empty() || IsBlank(resolved.front()) || IsBlank(resolved.back())) {
    return 0;
  }
  if (resolved.find(':') < scheme_end) return 0;
  FUZZ_CHECK(ResolveUrl(std::string(base), resolved) == resolved);
  FUZZ_CHECK(ResolveUrl(resolved, resolved) == resolved);
  FUZZ_CHECK(ResolveUrl(resolved, "") == resolved.substr(0, resolved.find('#')));
  return 0;
}
