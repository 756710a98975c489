#include "platform/text.h"

#include <iconv.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/exceptions.h"

int AnsiString::Pos(const AnsiString& sub) const {
  const auto found = bytes_.find(sub.bytes_);
  return found == std::string::npos ? 0 : static_cast<int>(found) + 1;
}

AnsiString AnsiString::SubString(int index, int count) const {
  if (index < 1) index = 1;
  if (count <= 0 || index > Length()) return {};
  return AnsiString(bytes_.substr(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count)));
}

namespace {

constexpr const char* kSystemCodePage = "CP936";

struct IconvCloser {
  void operator()(void* handle) const { iconv_close(static_cast<iconv_t>(handle)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

// The converter from one charset to another, or null when there is none. Opening one
// loads the charset's module, and closing the last converter that uses it unloads it
// again, which costs more than most conversions; so each thread keeps the converters it
// has opened, set back to their initial state for every use. Only charsets that exist are
// kept, so pages naming made-up charsets cannot grow the cache.
iconv_t Converter(const char* to, const char* from) {
  thread_local std::map<std::pair<std::string, std::string>, IconvHandle> converters;
  auto key = std::make_pair(std::string(to), std::string(from));
  auto found = converters.find(key);
  if (found == converters.end()) {
    iconv_t handle = iconv_open(to, from);
    if (handle == reinterpret_cast<iconv_t>(-1)) return nullptr;
    found = converters.emplace(std::move(key), IconvHandle(handle)).first;
  }
  auto* handle = static_cast<iconv_t>(found->second.get());
  iconv(handle, nullptr, nullptr, nullptr, nullptr);
  return handle;
}

// Converts as far as possible; a sequence the target cannot take, or an invalid input
// sequence, is replaced by `replacement` (already in the target encoding) and skipped by
// `skip_units` input bytes.
std::string Convert(iconv_t handle, std::string_view input, std::string_view replacement, std::size_t skip_bytes) {
  std::string output;
  output.resize(input.size() * 2 + 16);
  char* in = const_cast<char*>(input.data());
  std::size_t in_left = input.size();
  std::size_t out_used = 0;
  while (in_left > 0) {
    char* out = output.data() + out_used;
    std::size_t out_left = output.size() - out_used;
    const std::size_t result = iconv(handle, &in, &in_left, &out, &out_left);
    out_used = output.size() - out_left;
    if (result != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      output.resize(output.size() * 2);
    } else {
      // EILSEQ or EINVAL (a truncated sequence at the end): replace and move on.
      if (output.size() - out_used < replacement.size()) output.resize(output.size() * 2 + replacement.size());
      output.replace(out_used, replacement.size(), replacement);
      out_used += replacement.size();
      const std::size_t skip = std::min(skip_bytes, in_left);
      in += skip;
      in_left -= skip;
      iconv(handle, nullptr, nullptr, nullptr, nullptr);
    }
  }
  output.resize(out_used);
  return output;
}

WideString FromBytes(const std::string& bytes) {
  WideString text(bytes.size() / sizeof(char16_t), u'\0');
  std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(text.size() * sizeof(char16_t)),
            reinterpret_cast<char*>(text.data()));
  return text;
}

const std::string kWideReplacement{"\xFD\xFF", 2};  // U+FFFD, little-endian

WideString DecodeWith(const char* charset, std::string_view bytes) {
  iconv_t handle = Converter("UTF-16LE", charset);
  if (!handle) handle = Converter("UTF-16LE", kSystemCodePage);
  return FromBytes(Convert(handle, bytes, kWideReplacement, 1));
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// What each UTF-16 unit becomes in code page 936: one byte, two bytes (lead byte high),
// nothing, or kUnmappable. The converter reports every character it cannot take by
// failing, and a failure costs it microseconds, so a text of emoji took seconds; the table
// is filled once by asking the converter about each unit alone, and the conversions then
// look it up. The code page is double-byte and holds nothing beyond the first plane, so a
// surrogate is a unit it cannot take, paired or not, except that the converter drops the
// tag characters (U+E0000 to U+E007F) without a trace.
constexpr std::uint16_t kUnmappable = 0xFFFF;  // no character of the code page has 0xFF in it
constexpr std::uint16_t kDropped = 0xFFFE;

bool IsTagCharacter(char16_t high, char16_t low) { return high == 0xDB40 && low >= 0xDC00 && low <= 0xDC7F; }

const std::vector<std::uint16_t>& CodePageTable() {
  static const std::vector<std::uint16_t> table = [] {
    std::vector<std::uint16_t> units(0x10000, kUnmappable);
    iconv_t handle = iconv_open(kSystemCodePage, "UTF-16LE");
    for (std::uint32_t unit = 0; unit < 0x10000; ++unit) {
      if (IsHighSurrogate(static_cast<char16_t>(unit)) || IsLowSurrogate(static_cast<char16_t>(unit))) continue;
      char in_bytes[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
      char out_bytes[8];
      char* in = in_bytes;
      char* out = out_bytes;
      std::size_t in_left = sizeof in_bytes;
      std::size_t out_left = sizeof out_bytes;
      iconv(handle, nullptr, nullptr, nullptr, nullptr);
      if (iconv(handle, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1)) continue;
      const std::size_t length = sizeof out_bytes - out_left;
      if (length == 0) units[unit] = kDropped;
      const auto byte = [&out_bytes](int i) { return static_cast<std::uint16_t>(static_cast<unsigned char>(out_bytes[i])); };
      if (length == 1) units[unit] = byte(0);
      if (length == 2) units[unit] = static_cast<std::uint16_t>(byte(0) << 8 | byte(1));
    }
    iconv_close(handle);
    return units;
  }();
  return table;
}

}  // namespace

WideString AnsiToWide(const AnsiString& text) { return DecodeWith(kSystemCodePage, text.bytes()); }

AnsiString WideToAnsi(const WideString& text) {
  const std::vector<std::uint16_t>& table = CodePageTable();
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (at + 1 < text.size() && IsTagCharacter(text[at], text[at + 1])) {
      ++at;
      continue;
    }
    const std::uint16_t mapped = table[text[at]];
    if (mapped == kDropped) continue;
    if (mapped == kUnmappable) {
      bytes += '?';
    } else if (mapped > 0xFF) {
      bytes += static_cast<char>(mapped >> 8);
      bytes += static_cast<char>(mapped & 0xFF);
    } else {
      bytes += static_cast<char>(mapped);
    }
  }
  return AnsiString(std::move(bytes));
}

// UTF-8 both ways is done here in one pass: the converter's cost per failure made a page
// of broken bytes take seconds. A unit or byte that is not part of a valid character
// becomes one replacement character, as the converter made it.
std::string WideToUtf8(const WideString& text) {
  std::string bytes;
  bytes.reserve(text.size() * 3);
  for (std::size_t at = 0; at < text.size(); ++at) {
    char32_t code = text[at];
    if (IsHighSurrogate(text[at]) && at + 1 < text.size() && IsLowSurrogate(text[at + 1])) {
      code = 0x10000 + ((code - 0xD800) << 10) + (text[++at] - 0xDC00);
    } else if (IsHighSurrogate(text[at]) || IsLowSurrogate(text[at])) {
      code = 0xFFFD;
    }
    if (code < 0x80) {
      bytes += static_cast<char>(code);
    } else if (code < 0x800) {
      bytes += static_cast<char>(0xC0 | (code >> 6));
      bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      bytes += static_cast<char>(0xE0 | (code >> 12));
      bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      bytes += static_cast<char>(0xF0 | (code >> 18));
      bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return bytes;
}

namespace {

// The length of the valid UTF-8 character at the start of text and its code, or 0 when
// none starts there (a stray or missing continuation byte, an overlong form, a surrogate,
// or a code past U+10FFFF).
std::size_t Utf8Character(std::string_view text, char32_t& code) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t minimum = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, minimum = 0x80, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, minimum = 0x800, code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, minimum = 0x10000, code = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

WideString Utf8ToWide(std::string_view text) {
  WideString wide;
  wide.reserve(text.size());
  while (!text.empty()) {
    const auto lead = static_cast<unsigned char>(text.front());
    char32_t code = lead;
    std::size_t length = lead < 0x80 ? 1 : Utf8Character(text, code);
    if (length == 0) {
      code = 0xFFFD;
      length = 1;
    }
    if (code >= 0x10000) {
      wide += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      wide += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      wide += static_cast<char16_t>(code);
    }
    text.remove_prefix(length);
  }
  return wide;
}

std::string AnsiToUtf8(const AnsiString& text) { return WideToUtf8(AnsiToWide(text)); }

AnsiString Utf8ToAnsi(std::string_view text) { return WideToAnsi(Utf8ToWide(text)); }

WideString DecodeCharset(std::string_view bytes, const std::string& charset) {
  std::string name = charset;
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Pages that say GB2312 or GBK are written in the wider code page in practice.
  if (name.empty() || name == "GB2312" || name == "GBK" || name == "X-GBK") name = kSystemCodePage;
  if (name == "UTF-8" || name == "UTF8") return Utf8ToWide(bytes);
  return DecodeWith(name.c_str(), bytes);
}

AnsiString Trim(const AnsiString& text) {
  const std::string& bytes = text.bytes();
  std::size_t first = 0;
  std::size_t last = bytes.size();
  while (first < last && static_cast<unsigned char>(bytes[first]) <= 0x20) ++first;
  while (last > first && static_cast<unsigned char>(bytes[last - 1]) <= 0x20) --last;
  return AnsiString(bytes.substr(first, last - first));
}

AnsiString AnsiUpperCase(const AnsiString& text) {
  std::string bytes = text.bytes();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte >= 0x81 && byte <= 0xFE && i + 1 < bytes.size()) {
      ++i;  // a lead byte: its trail byte belongs to the same character
    } else if (byte >= 'a' && byte <= 'z') {
      bytes[i] = static_cast<char>(byte - 'a' + 'A');
    }
  }
  return AnsiString(std::move(bytes));
}

bool SameText(const AnsiString& left, const AnsiString& right) {
  return left.Length() == right.Length() && AnsiUpperCase(left) == AnsiUpperCase(right);
}

int StrToInt(const AnsiString& text) {
  const std::string& s = text.bytes();
  auto fail = [&]() -> int { throw EConvertError(FormatMessage("'%s' is not a valid integer value", text)); };
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i == s.size()) return fail();
  long long value = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return fail();
    value = value * base + digit;
    if (value > static_cast<long long>(INT_MAX) + 1) return fail();
  }
  if (negative) value = -value;
  if (value > INT_MAX || value < INT_MIN) return fail();
  return static_cast<int>(value);
}

AnsiString IntToStr(long long value) { return AnsiString(std::to_string(value)); }
