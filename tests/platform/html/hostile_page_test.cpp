#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/html/dom.h"
#include "platform/html/markup_limits.h"

namespace {

std::string Repeated(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

// The depth of the deepest element, the top-level one being 1.
std::size_t Depth(const HtmlDocument& document) {
  struct Level {
    const HtmlElement* element;
    std::size_t depth;
  };
  std::vector<Level> pending{{document.All().front(), 1}};
  std::size_t deepest = 0;
  while (!pending.empty()) {
    const Level level = pending.back();
    pending.pop_back();
    deepest = std::max(deepest, level.depth);
    for (const HtmlElement::Child& child : level.element->Children()) {
      if (const auto* inner = std::get_if<HtmlElement*>(&child)) pending.push_back({*inner, level.depth + 1});
    }
  }
  return deepest;
}

struct DeepCase {
  const char* name;
  std::string page;
  std::size_t elements;  // HTML, HEAD and BODY included
};

class DeepPage : public ::testing::TestWithParam<DeepCase> {};

// Each of these once nested as deep as the page went: the library's recursive free ran
// out of stack, or its checks against every open element took minutes.
TEST_P(DeepPage, NestsNoDeeperThanTheLimitAndKeepsEveryElementAndItsText) {
  const auto document = HtmlDocument::Parse(GetParam().page, "text/html; charset=utf-8", "http://h/");
  EXPECT_LE(Depth(*document), kMaxNesting);
  EXPECT_EQ(document->All().size(), GetParam().elements);
  EXPECT_EQ(document->BodyText(), u"deep");
}

INSTANTIATE_TEST_SUITE_P(
    HostilePage, DeepPage,
    ::testing::Values(DeepCase{"Svg", Repeated("<svg>", 300'000) + "deep", 3 + 300'000},
                      DeepCase{"Divs", Repeated("<div>", 100'000) + "deep" + Repeated("</div>", 100'000),
                               3 + 100'000},
                      DeepCase{"FormattingElements", Repeated("<b>", 100'000) + "deep", 3 + 100'000},
                      DeepCase{"Spans", Repeated("<span>", 100'000) + "deep", 3 + 100'000}),
    [](const ::testing::TestParamInfo<DeepCase>& param_info) { return std::string(param_info.param.name); });

TEST(HostilePage, ContentBeyondTheLimitGoesBesideTheDeepestElement) {
  const std::string page = Repeated("<div>", 600) + "<span id=\"s\">x</span>" + Repeated("</div>", 600) + "after";
  const auto document = HtmlDocument::Parse(page, "text/html; charset=utf-8", "http://h/");
  EXPECT_EQ(Depth(*document), kMaxNesting);
  EXPECT_EQ(document->All().size(), 3u + 600 + 1);
  EXPECT_EQ(document->All().back()->Id(), u"s");
  EXPECT_EQ(document->BodyText(), u"x\nafter");
}

// Formatting elements that an end tag closes in passing are opened again by the parser at
// the next text, each inside the last, so this page nests as deep as it repeats.
TEST(HostilePage, FormattingElementsOpenedAgainStayWithinTheLimit) {
  std::string page;
  for (int i = 0; i < 20'000; ++i) page += "<div><b id=\"b" + std::to_string(i) + "\"></div>x";
  const auto document = HtmlDocument::Parse(page, "text/html; charset=utf-8", "http://h/");
  EXPECT_LE(Depth(*document), kMaxNesting);
  EXPECT_LE(document->All().size(), PageBudget{}.elements);
}

TEST(HostilePage, AttributesBeyondTheLimitAreDropped) {
  std::string element = "<input";
  for (int i = 0; i < 20'000; ++i) element += " a" + std::to_string(i) + "=\"1\"";
  const std::string early = "<input id=\"early\" value=\"1\"" + element.substr(6) + ">";
  const std::string late = element + " id=\"late\" value=\"2\">";
  const auto document = HtmlDocument::Parse(early + late + "<p id=\"after\">text</p>", "", "http://h/");
  ASSERT_EQ(document->All().size(), 3u + 3);
  EXPECT_EQ(document->All()[3]->Id(), u"early");
  EXPECT_EQ(document->All()[3]->Value(), u"1");
  EXPECT_EQ(document->All()[4]->Id(), u"");
  EXPECT_EQ(document->All()[5]->Id(), u"after");
  EXPECT_EQ(document->BodyText(), u"text");
}

TEST(HostilePage, AFramedDocumentTakesItsShareOfThePageBudget) {
  PageBudget budget{.bytes = 100, .elements = 10};
  const auto first = HtmlDocument::Parse(Repeated("<p>x</p>", 5), "", "http://h/", budget);
  EXPECT_EQ(first->All().size(), 3u + 5);
  EXPECT_EQ(budget.bytes, 100u - 40);
  EXPECT_EQ(budget.elements, 5u);
  // What is left is five elements and 60 bytes: the rest of the page is not read, and
  // the paragraphs past the fifth are not built.
  const auto second = HtmlDocument::Parse(Repeated("<p>y</p>", 20), "", "http://h/", budget);
  EXPECT_EQ(second->All().size(), 3u + 5);
  EXPECT_EQ(budget.bytes, 0u);
  EXPECT_EQ(budget.elements, 0u);
  EXPECT_EQ(second->BodyText(), u"y\ny\ny\ny\ny\nyyy");
  // An exhausted budget still gives a document with a body.
  const auto third = HtmlDocument::Parse("<p>z</p>", "", "http://h/", budget);
  EXPECT_EQ(third->All().size(), 3u);
  EXPECT_NE(third->Body(), nullptr);
}

}  // namespace
