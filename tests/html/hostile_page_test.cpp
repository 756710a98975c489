#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "html/dom.h"
#include "html/markup_limits.h"
#include "tests/support/case_name.h"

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

// The row as its test name reads, so that the name carries no dump of its bytes.
void PrintTo(const DeepCase& c, std::ostream* out) { *out << c.name; }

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
    ByCaseName());

TEST(HostilePage, ContentBeyondTheLimitGoesBesideTheDeepestElement) {
  const std::string page = Repeated("<div>", 600) + "<span id=\"s\">x</span>" + Repeated("</div>", 600) + "after";
  const auto document = HtmlDocument::Parse(page, "text/html; charset=utf-8", "http://h/");
  EXPECT_EQ(Depth(*document), kMaxNesting);
  EXPECT_EQ(document->All().size(), 3u + 600 + 1);
  EXPECT_EQ(document->All().back()->Id(), u"s");
  EXPECT_EQ(document->BodyText(), u"x\nafter");
}

// The element holding element as a child, if any.
const HtmlElement* ParentOf(const HtmlDocument& document, const HtmlElement& element) {
  for (const HtmlElement* candidate : document.All()) {
    for (const HtmlElement::Child& child : candidate->Children()) {
      if (const auto* inner = std::get_if<HtmlElement*>(&child); inner && *inner == &element) return candidate;
    }
  }
  return nullptr;
}

const HtmlElement* ById(const HtmlDocument& document, std::u16string_view id) {
  const auto found = std::find_if(document.All().begin(), document.All().end(),
                                  [id](const HtmlElement* element) { return element->Id() == id; });
  return found == document.All().end() ? nullptr : *found;
}

struct DeepElementCase {
  const char* name;
  std::string element;  // start tag
  const char16_t* tag;
  const char16_t* id;
};

class ElementBeyondTheLimit : public ::testing::TestWithParam<DeepElementCase> {};

// Past the limit the parser never sees the element: it is built from what the page wrote,
// which must give what the parser would have made of it.
TEST_P(ElementBeyondTheLimit, KeepsItsTagAndIdBesideTheDeepestElement) {
  const std::string page = Repeated("<div>", 600) + GetParam().element + "x" + Repeated("</div>", 600) + "after";
  const auto document = HtmlDocument::Parse(page, "text/html; charset=utf-8", "http://h/");
  EXPECT_EQ(Depth(*document), kMaxNesting);
  ASSERT_EQ(document->All().size(), 3u + 600 + 1);
  const HtmlElement& deep = *document->All().back();
  EXPECT_EQ(deep.TagName(), GetParam().tag);
  EXPECT_EQ(deep.Id(), GetParam().id);
  EXPECT_TRUE(deep.Children().empty());
  EXPECT_EQ(document->BodyText(), u"x\nafter");
}

INSTANTIATE_TEST_SUITE_P(
    HostilePage, ElementBeyondTheLimit,
    ::testing::Values(DeepElementCase{"Plain", "<span id=\"s\">", u"SPAN", u"s"},
                      DeepElementCase{"NoId", "<div class=\"c\">", u"DIV", u""},
                      DeepElementCase{"EmptyId", "<div id>", u"DIV", u""},
                      DeepElementCase{"UnquotedId", "<i title='a b' id=x>", u"I", u"x"},
                      DeepElementCase{"FirstOfTwoIds", "<em id=\"one\" ID=\"two\">", u"EM", u"one"},
                      DeepElementCase{"UnknownTagInCapitals", "<MyTag Id='m'>", u"MYTAG", u"m"},
                      DeepElementCase{"ForeignRoot", "<svg id=\"g\">", u"SVG", u"g"},
                      DeepElementCase{"IdWithReference", "<span id=\"a&amp;b\">", u"SPAN", u"a&b"},
                      DeepElementCase{"IdWithLineEnd", "<span id=\"a\r\nb\">", u"SPAN", u"a\nb"},
                      DeepElementCase{"IdWithNul", std::string("<span id=\"a\0b\">", 15), u"SPAN", u"a\uFFFDb"}),
    ByCaseName());

TEST(HostilePage, ARunOfElementsBeyondTheLimitKeepsItsOrder) {
  const std::string page = Repeated("<div>", 600) + "<em id=\"a\"><span id=\"b\"></em><u id=\"c\">x";
  const auto document = HtmlDocument::Parse(page, "text/html; charset=utf-8", "http://h/");
  ASSERT_EQ(document->All().size(), 3u + 600 + 3);
  const HtmlElement* holder = ParentOf(*document, *document->All().back());
  ASSERT_NE(holder, nullptr);
  std::vector<std::u16string> ids;
  for (const HtmlElement::Child& child : holder->Children()) {
    if (const auto* inner = std::get_if<HtmlElement*>(&child)) ids.push_back((*inner)->Id());
  }
  ASSERT_GE(ids.size(), 3u);
  EXPECT_EQ(std::vector<std::u16string>(ids.end() - 3, ids.end()), (std::vector<std::u16string>{u"a", u"b", u"c"}));
  EXPECT_EQ(document->BodyText(), u"x");
}

// Only the places the engine marks count: an empty comment the page writes itself, even
// beside a marked one, stays a comment.
TEST(HostilePage, APagesOwnEmptyCommentsAreNoElements) {
  const std::string page =
      Repeated("<div>", 600) + "<!----><span id=\"a\"><!----><span id=\"b\"><span id=\"c\"><!---->x";
  const auto document = HtmlDocument::Parse(page, "text/html; charset=utf-8", "http://h/");
  ASSERT_EQ(document->All().size(), 3u + 600 + 3);
  EXPECT_NE(ById(*document, u"a"), nullptr);
  EXPECT_NE(ById(*document, u"b"), nullptr);
  EXPECT_NE(ById(*document, u"c"), nullptr);
}

// The parser makes no element of a cell or a second body in the middle of a page, and it
// still decides so beyond the limit.
TEST(HostilePage, ElementsTheParserPlacesItselfAreLeftToItBeyondTheLimit) {
  const std::string page = Repeated("<div>", 600) + "<td id=\"t\">a<body id=\"b\">b<tr>c";
  const auto document = HtmlDocument::Parse(page, "text/html; charset=utf-8", "http://h/");
  EXPECT_EQ(document->All().size(), 3u + 600);
  EXPECT_EQ(document->BodyText(), u"abc");
}

// An HTML element inside SVG closes the SVG elements and lands in the page, however deep.
TEST(HostilePage, AnElementBeyondTheLimitStillLeavesForeignContent) {
  const auto document = HtmlDocument::Parse(Repeated("<svg>", 600) + "<p id=\"p\">y", "", "http://h/");
  const HtmlElement* paragraph = ById(*document, u"p");
  ASSERT_NE(paragraph, nullptr);
  EXPECT_EQ(ParentOf(*document, *paragraph), document->Body());
  ASSERT_FALSE(document->Body()->Children().empty());
  EXPECT_EQ(document->Body()->Children().back(), HtmlElement::Child(WideString(u"y")));
}

TEST(HostilePage, APageWithinTheLimitReachesTheParserUnchanged) {
  std::string page;
  for (std::size_t i = 0; i < kMaxNesting; ++i) page += "<div id=\"d" + std::to_string(i) + "\">";
  const LimitedMarkup markup = LimitMarkup(page + "x", PageBudget{}.elements);
  EXPECT_EQ(markup.page, page + "x");
  EXPECT_TRUE(markup.deep.empty());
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

// The tree as one line: each element's tag, its id after "#", and its children in
// brackets, texts as they are.
std::string Outline(const HtmlElement& element) {
  std::string line = element.Tag();
  if (!element.Id().empty()) line += "#" + WideToUtf8(element.Id());
  line += "(";
  for (const HtmlElement::Child& child : element.Children()) {
    if (line.back() != '(') line += ",";
    if (const auto* inner = std::get_if<HtmlElement*>(&child)) {
      line += Outline(**inner);
    } else {
      line += WideToUtf8(std::get<WideString>(child));
    }
  }
  return line + ")";
}

std::string Attributes(std::size_t count) {
  std::string attributes;
  for (std::size_t i = 0; i < count; ++i) attributes += " a" + std::to_string(i) + "=1";
  return attributes;
}

struct AttributeRunCase {
  const char* name;
  std::string (*page)(const std::string& attributes);
};

void PrintTo(const AttributeRunCase& c, std::ostream* out) { *out << c.name; }

class AttributeRun : public ::testing::TestWithParam<AttributeRunCase> {};

// The parser reads every attribute of every tag, comparing it with the earlier ones, so a
// long run of them costs seconds on any tag; the run is cut at the cap before the parser
// sees it, and the page means what it meant: attributes past the cap are gone, an end tag's
// count for nothing, and a tag the page ends in is dropped.
TEST_P(AttributeRun, IsCutAtTheCapBeforeTheParserAndThePageMeansTheSame) {
  const std::string page = GetParam().page(Attributes(20'000));
  EXPECT_EQ(LimitMarkup(page, PageBudget{}.elements).page, GetParam().page(Attributes(kMaxAttributes)));
  const auto document = HtmlDocument::Parse(page, "text/html; charset=utf-8", "http://h/");
  EXPECT_EQ(Outline(*document->All().front()), "HTML(HEAD(),BODY(DIV(x),P#after(y)))");
}

INSTANTIATE_TEST_SUITE_P(
    HostilePage, AttributeRun,
    ::testing::Values(
        AttributeRunCase{"StartTag",
                         [](const std::string& a) { return "<div" + a + ">x</div><p id=after>y</p>"; }},
        AttributeRunCase{"EndTag", [](const std::string& a) { return "<div>x</div" + a + "><p id=after>y</p>"; }},
        AttributeRunCase{"StartTagThePageEndsIn",
                         [](const std::string& a) { return "<div>x</div><p id=after>y</p><p" + a; }},
        AttributeRunCase{"EndTagThePageEndsIn",
                         [](const std::string& a) { return "<div>x</div><p id=after>y</p></p" + a; }}),
    ByCaseName());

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

TEST(HostilePage, APageTheParserCannotTakeShowsAsAnEmptyPage) {
  // Foreign content inside a table trips one of the HTML library's own assertions.
  const auto broken = HtmlDocument::Parse("<table><td><svg><select id=e><desc id=a><table></table></tr>",
                                          "text/html", "http://h/");
  ASSERT_NE(broken->Body(), nullptr);
  EXPECT_EQ(broken->BodyText(), u"");
  EXPECT_EQ(broken->All().size(), 3u);  // HTML, HEAD and BODY
  // The next page parses as usual.
  const auto next = HtmlDocument::Parse("<input id=client_exit value=1>", "text/html", "http://h/");
  EXPECT_EQ(next->All().size(), 4u);
}
