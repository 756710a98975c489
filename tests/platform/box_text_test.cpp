// What a box shows of a text: all of it within the bounds, and otherwise a cut between two
// characters of the code page, marked as cut.

#include "platform/box_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/case_name.h"

namespace {

// "…" and "中" in code page 936; both bytes of "中" lie in the lead byte range, so a cut
// that does not walk the text from its start cannot tell where its characters begin.
const std::string kCut = "\xA1\xAD";
const std::string kZhong = "\xD6\xD0";

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

struct CutCase {
  const char* name;
  std::string text;
  std::string shown;
};

void PrintTo(const CutCase& c, std::ostream* out) { *out << c.name; }

class BoxTextTable : public ::testing::TestWithParam<CutCase> {};

TEST_P(BoxTextTable, ShowsTheTextOrItsCutMarkedAsCut) {
  EXPECT_EQ(BoxText(GetParam().text).bytes(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BoxTextTable,
    ::testing::Values(
        CutCase{"Short", "\n" + kZhong + "?\n", "\n" + kZhong + "?\n"},
        CutCase{"Empty", "", ""},
        CutCase{"MostBytes", std::string(512, 'a'), std::string(512, 'a')},
        CutCase{"OneByteOver", std::string(513, 'a'), std::string(512, 'a') + kCut},
        CutCase{"MegabyteOfOneWord", std::string(1 << 20, 'a'), std::string(512, 'a') + kCut},
        // 1 + 255 characters make 511 bytes; the next would end past the bound.
        CutCase{"DoubleByteAcrossTheBound", "a" + Repeat(kZhong, 300), "a" + Repeat(kZhong, 255) + kCut},
        CutCase{"DoubleByteEndingAtTheBound", Repeat(kZhong, 256) + "b", Repeat(kZhong, 256) + kCut},
        CutCase{"StrayLeadByteAtTheEnd", "a\xD6", "a\xD6"},
        CutCase{"MostLines", Repeat("x\n", 15) + "x", Repeat("x\n", 15) + "x"},
        CutCase{"MostLinesAndALineFeed", Repeat("x\n", 16), Repeat("x\n", 15) + "x" + kCut},
        CutCase{"ManyShortLines", Repeat("x\n", 200), Repeat("x\n", 15) + "x" + kCut},
        CutCase{"ManyWindowsLines", Repeat("x\r\n", 200), Repeat("x\r\n", 15) + "x" + kCut}),
    ByCaseName());

}  // namespace
