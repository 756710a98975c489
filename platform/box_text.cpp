#include "platform/box_text.h"

#include <cstddef>
#include <string>

namespace {

// "…" in the program's code page, so that the mark of a cut converts like the text it ends.
constexpr const char* kCutMark = "…";

// The length in bytes of the character that begins at index: two for a lead byte with a
// byte after it, one otherwise. A cut between characters never leaves half of a
// double-byte one, which would turn the next text's first byte into garbage as well.
std::size_t CharacterLength(const std::string& bytes, std::size_t index) {
  const auto byte = static_cast<unsigned char>(bytes[index]);
  return byte >= 0x81 && byte <= 0xFE && index + 1 < bytes.size() ? 2 : 1;
}

}  // namespace

AnsiString BoxText(const AnsiString& text) {
  const std::string& bytes = text.bytes();
  std::size_t end = 0;
  int lines = 1;
  while (end < bytes.size()) {
    // A line feed is never the trail byte of a double-byte character, so counting it here
    // counts the lines the box shows.
    if (bytes[end] == '\n' && ++lines > kBoxTextMostLines) break;
    const std::size_t next = end + CharacterLength(bytes, end);
    if (next > static_cast<std::size_t>(kBoxTextMostBytes)) break;
    end = next;
  }
  if (end == bytes.size()) return text;
  std::string kept = bytes.substr(0, end);
  // The cut mark goes on the last line shown, not on a line of its own after it.
  if (kept.ends_with('\r')) kept.pop_back();
  return AnsiString(std::move(kept) + kCutMark);
}
