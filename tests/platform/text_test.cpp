#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "platform/exceptions.h"
#include "platform/text.h"
#include "tests/support/case_name.h"

namespace {

TEST(Text, PositionsAreOneBasedAndSubStringStopsAtTheEnd) {
  const AnsiString text = "1.00|u|60";
  EXPECT_EQ(text.Pos("|"), 5);
  EXPECT_EQ(text.Pos("x"), 0);
  EXPECT_EQ(text.SubString(1, 4), "1.00");
  EXPECT_EQ(text.SubString(6, 100), "u|60");
  EXPECT_EQ(text.SubString(10, 1), "");
  EXPECT_EQ(text.SubString(3, 0), "");
  EXPECT_EQ(text.SubString(3, -2), "");
}

TEST(Text, CodePageRoundTripKeepsChineseText) {
  const AnsiString caption = "翔羚vor登陆";  // compiled as code-page-936 bytes
  EXPECT_EQ(caption.bytes(), std::string("\xCF\xE8\xC1\xE7vor\xB5\xC7\xC2\xBD"));
  EXPECT_EQ(AnsiToWide(caption), u"翔羚vor登陆");
  EXPECT_EQ(WideToAnsi(u"翔羚vor登陆"), caption);
  EXPECT_EQ(AnsiToUtf8(caption), reinterpret_cast<const char*>(u8"翔羚vor登陆"));
  EXPECT_EQ(Utf8ToAnsi(reinterpret_cast<const char*>(u8"短信")), AnsiString("短信"));
}

TEST(Text, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(WideToAnsi(u"a\u0E01b"), "a?b");                    // Thai has no place in 936
  EXPECT_EQ(WideToAnsi(std::u16string(u"x") + char16_t(0xD800) + u"y"), "x?y");  // lone surrogate
}

struct EncodeCase {
  const char* name;
  std::u16string wide;
  std::string ansi;
};

// The row as its test name reads, so that the name carries no dump of its bytes.
void PrintTo(const EncodeCase& c, std::ostream* out) { *out << c.name; }

class WideToAnsiCase : public ::testing::TestWithParam<EncodeCase> {};

// Each unit the code page cannot hold is one "?", a character outside the first plane
// being two units; the tag characters leave nothing behind.
TEST_P(WideToAnsiCase, GivesTheCodePageBytes) { EXPECT_EQ(WideToAnsi(GetParam().wide).bytes(), GetParam().ansi); }

INSTANTIATE_TEST_SUITE_P(
    Text, WideToAnsiCase,
    ::testing::Values(EncodeCase{"Ascii", u"abc", "abc"}, EncodeCase{"Chinese", u"短信", "\xB6\xCC\xD0\xC5"},
                      EncodeCase{"Emoji", u"a\U0001F600b", "a??b"},
                      EncodeCase{"ManyEmoji", u"\U0001F600\U0001F601\U0001F602", "??????"},
                      EncodeCase{"ReplacementCharacter", u"\uFFFD", "?"},
                      EncodeCase{"LoneLowSurrogate", std::u16string(u"x") + char16_t(0xDC00), "x?"},
                      EncodeCase{"TagCharacter", u"a\U000E0041b", "ab"},
                      EncodeCase{"NulStays", std::u16string(u"a\0b", 3), std::string("a\0b", 3)}),
    ByCaseName());

struct DecodeCase {
  const char* name;
  std::string utf8;
  std::u16string wide;
};

// The row as its test name reads, so that the name carries no dump of its bytes.
void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

class Utf8ToWideCase : public ::testing::TestWithParam<DecodeCase> {};

// A byte that does not begin a valid character is one replacement character, and the
// next byte is read afresh; valid text goes through unchanged, both ways.
TEST_P(Utf8ToWideCase, ReplacesEachBrokenByte) {
  EXPECT_EQ(Utf8ToWide(GetParam().utf8), GetParam().wide);
  if (GetParam().wide.find(u'\uFFFD') == std::u16string::npos) {
    EXPECT_EQ(WideToUtf8(GetParam().wide), GetParam().utf8);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Text, Utf8ToWideCase,
    ::testing::Values(DecodeCase{"Ascii", "abc", u"abc"}, DecodeCase{"FourBytes", "\xF0\x9F\x98\x80", u"\U0001F600"},
                      DecodeCase{"TruncatedInTheMiddle", "\xE4\xB8" "A", u"\uFFFD\uFFFDA"},
                      DecodeCase{"TruncatedAtTheEnd", "A\xE4\xB8", u"A\uFFFD\uFFFD"},
                      DecodeCase{"StrayContinuation", "\x80" "a", u"\uFFFDa"},
                      DecodeCase{"Overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
                      DecodeCase{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                      DecodeCase{"PastTheLastCode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      DecodeCase{"InvalidLead", "\xFF\xFE", u"\uFFFD\uFFFD"}),
    ByCaseName());

TEST(Text, InvalidBytesDecodeToReplacementCharacters) {
  EXPECT_EQ(AnsiToWide(AnsiString("a\xFF")), u"a\uFFFD");
  EXPECT_EQ(DecodeCharset("caf\xC3\xA9", "utf-8"), u"café");
  EXPECT_EQ(DecodeCharset("\xB6\xCC\xD0\xC5", "gb2312"), u"短信");
  EXPECT_EQ(DecodeCharset("\xB6\xCC\xD0\xC5", "no-such-charset"), u"短信");
}

TEST(Text, TrimRemovesBlanksAndControlBytesOnly) {
  EXPECT_EQ(Trim(" \t\r\n 12 3\x01 "), "12 3");
  EXPECT_EQ(Trim("\x1F\x20"), "");
  EXPECT_EQ(Trim("密码"), "密码");  // bytes above 0x20 stay, high bytes included
}

TEST(Text, UpperCasingLeavesDoubleByteCharactersAlone) {
  EXPECT_EQ(AnsiUpperCase("true"), "TRUE");
  EXPECT_EQ(AnsiUpperCase("tRuE|x"), "TRUE|X");
  // 0x81 0x61 is one double-byte character whose trail byte looks like "a".
  EXPECT_EQ(AnsiUpperCase(AnsiString("\x81" "a" "b")), AnsiString("\x81" "a" "B"));
  EXPECT_EQ(AnsiUpperCase("登陆ok"), AnsiString("登陆OK"));
}

struct IntCase {
  const char* text;
  int value;
};

// The row as its test name reads, so that the name carries no dump of its bytes.
void PrintTo(const IntCase& c, std::ostream* out) { *out << ReadableName(c.text); }

class StrToIntAccepts : public ::testing::TestWithParam<IntCase> {};

TEST_P(StrToIntAccepts, Number) { EXPECT_EQ(StrToInt(GetParam().text), GetParam().value); }

INSTANTIATE_TEST_SUITE_P(Text, StrToIntAccepts,
                         ::testing::Values(IntCase{"60", 60}, IntCase{"  60", 60}, IntCase{"-5", -5},
                                           IntCase{"+7", 7}, IntCase{"0", 0}, IntCase{"007", 7},
                                           IntCase{"$1F", 31}, IntCase{"0x10", 16}, IntCase{"-$10", -16},
                                           IntCase{"2147483647", INT_MAX}, IntCase{"-2147483648", INT_MIN}),
    ByPositionAndText<&IntCase::text>());

class StrToIntRefuses : public ::testing::TestWithParam<const char*> {};

TEST_P(StrToIntRefuses, WithTheMessageNamingTheText) {
  const AnsiString text = GetParam();
  try {
    (void)StrToInt(text);
    FAIL() << "accepted " << text.bytes();
  } catch (const EConvertError& error) {
    EXPECT_EQ(error.Message(), "'" + text + "' is not a valid integer value");
  }
}

INSTANTIATE_TEST_SUITE_P(Text, StrToIntRefuses,
                         ::testing::Values("", " ", "60 ", "6 0", "30|x", "u", "-", "$", "0x", "1e3", "2147483648",
                                           "-2147483649", "99999999999999999999", "\xB6\xCC"),
    [](const ::testing::TestParamInfo<const char*>& param_info) {
                           return std::to_string(param_info.index) + "_" + ReadableName(param_info.param);
                         });

TEST(Text, FormatMessageFillsThePlaceholder) {
  EXPECT_EQ(FormatMessage("Invalid data type for '%s'", "UserId"), "Invalid data type for 'UserId'");
  EXPECT_EQ(FormatMessage("no placeholder", "x"), "no placeholder");
}

}  // namespace
