// The text conversions. Code-page text that decodes without a replacement character comes
// back byte for byte; so does UTF-8; and the input read as UTF-16 converts to at most two
// bytes a unit.

#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = InputText(data, size);
  const AnsiString ansi{std::string(text)};
  const WideString wide = AnsiToWide(ansi);
  if (wide.find(u'\uFFFD') == WideString::npos) FUZZ_CHECK(WideToAnsi(wide) == ansi);

  const WideString from_utf8 = Utf8ToWide(text);
  if (from_utf8.find(u'\uFFFD') == WideString::npos) FUZZ_CHECK(WideToUtf8(from_utf8) == text);
  FUZZ_CHECK(Utf8ToWide(WideToUtf8(from_utf8)) == from_utf8);

  WideString units(size / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
  FUZZ_CHECK(WideToAnsi(units).bytes().size() <= 2 * units.size());
  (void)DecodeCharset(text, "utf-16le");
  return 0;
}
