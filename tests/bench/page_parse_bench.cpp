// Parsing pages that nest deeply, or pile attributes on one element or on one tag, beside a
// flat page of the same byte size: the hostile shapes should cost about what the flat page does.

#include <benchmark/benchmark.h>

#include <string>

#include "html/dom.h"

namespace {

constexpr std::size_t kPageBytes = 1024 * 1024;

std::string Repeated(const std::string& piece, std::size_t bytes) {
  std::string page;
  page.reserve(bytes + piece.size());
  while (page.size() < bytes) page += piece;
  return page;
}

// The same elements, each closed at once: the flat twin of a nested page.
std::string FlatPage(const std::string& tag, const std::string& text = "") {
  return Repeated("<" + tag + ">" + text + "</" + tag + ">", kPageBytes);
}

// One element inside the other, all the way down, then text; with text, each element
// starts with it, so that no two start tags meet.
std::string NestedPage(const std::string& tag, const std::string& text = "") {
  return Repeated("<" + tag + ">" + text, kPageBytes) + "deep";
}

// Nesting to the limit, then as many paragraphs as fit, each checked against every open
// element by the HTML rules.
std::string ParagraphsAtTheLimitPage() {
  return Repeated("<div>", 5 * 600) + Repeated("<p>x</p>", kPageBytes - 5 * 600);
}

// Elements each carrying thousands of attributes.
std::string AttributesPage() {
  std::string element = "<div";
  for (int i = 0; i < 5000; ++i) element += " a" + std::to_string(i) + "=1";
  return Repeated(element + ">x</div>", kPageBytes);
}

// One tag carrying as many attributes as fit in the page: where the tag stands decides
// nothing, since the parser reads the attributes of every tag alike.
std::string OneTagAttributesPage(const std::string& before, const std::string& after) {
  std::string attributes;
  for (int i = 0; attributes.size() + before.size() + after.size() < kPageBytes; ++i) {
    attributes += " a" + std::to_string(i) + "=1";
  }
  return before + attributes + after;
}

void Parse(benchmark::State& state, const std::string& page) {
  for (auto _ : state) {
    const auto document = HtmlDocument::Parse(page, "text/html; charset=utf-8", "http://page.test/");
    benchmark::DoNotOptimize(document->All().size());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(page.size()));
}

void FlatDivs(benchmark::State& state) { Parse(state, FlatPage("div")); }
void FlatSvg(benchmark::State& state) { Parse(state, FlatPage("svg")); }
void FlatFormatting(benchmark::State& state) { Parse(state, FlatPage("b")); }
void NestedDivs(benchmark::State& state) { Parse(state, NestedPage("div")); }
void NestedSvg(benchmark::State& state) { Parse(state, NestedPage("svg")); }
void NestedFormatting(benchmark::State& state) { Parse(state, NestedPage("b")); }
void FlatDivsWithText(benchmark::State& state) { Parse(state, FlatPage("div", "x")); }
void FlatFormattingWithText(benchmark::State& state) { Parse(state, FlatPage("b", "x")); }
void NestedDivsWithText(benchmark::State& state) { Parse(state, NestedPage("div", "x")); }
void NestedFormattingWithText(benchmark::State& state) { Parse(state, NestedPage("b", "x")); }
void ParagraphsAtTheLimit(benchmark::State& state) { Parse(state, ParagraphsAtTheLimitPage()); }
void ManyAttributes(benchmark::State& state) { Parse(state, AttributesPage()); }
void OneStartTagAttributes(benchmark::State& state) { Parse(state, OneTagAttributesPage("<div", ">x</div>")); }
void OneEndTagAttributes(benchmark::State& state) { Parse(state, OneTagAttributesPage("<div>x</div", ">")); }
void OneUnendedTagAttributes(benchmark::State& state) { Parse(state, OneTagAttributesPage("<p>x</p><div", "")); }

}  // namespace

BENCHMARK(FlatDivs)->Unit(benchmark::kMillisecond);
BENCHMARK(FlatSvg)->Unit(benchmark::kMillisecond);
BENCHMARK(FlatFormatting)->Unit(benchmark::kMillisecond);
BENCHMARK(NestedDivs)->Unit(benchmark::kMillisecond);
BENCHMARK(NestedSvg)->Unit(benchmark::kMillisecond);
BENCHMARK(NestedFormatting)->Unit(benchmark::kMillisecond);
BENCHMARK(FlatDivsWithText)->Unit(benchmark::kMillisecond);
BENCHMARK(FlatFormattingWithText)->Unit(benchmark::kMillisecond);
BENCHMARK(NestedDivsWithText)->Unit(benchmark::kMillisecond);
BENCHMARK(NestedFormattingWithText)->Unit(benchmark::kMillisecond);
BENCHMARK(ParagraphsAtTheLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(ManyAttributes)->Unit(benchmark::kMillisecond);
BENCHMARK(OneStartTagAttributes)->Unit(benchmark::kMillisecond);
BENCHMARK(OneEndTagAttributes)->Unit(benchmark::kMillisecond);
BENCHMARK(OneUnendedTagAttributes)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
