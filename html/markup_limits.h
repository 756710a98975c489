#pragma once
// Bounds on what a page may ask of the parser. The HTML library builds a tree as deep as
// the page nests and checks each new element against every open one, so a page of a few
// hundred kilobytes can cost seconds; the page is trimmed before the library sees it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Elements nest at most this deep; an element that would go deeper is closed at once, so
// its content lands beside it, as it does in browsers.
inline constexpr std::size_t kMaxNesting = 512;
// Attributes after this many on one tag are dropped: the library compares each new
// attribute with all the earlier ones.
inline constexpr std::size_t kMaxAttributes = 256;

// An element past the nesting limit, kept out of the parser's sight: the library would check
// it against all the open elements, twice, while all it can become is an empty element
// beside the deepest one. The page holds an empty comment at offset in its place (one for
// a run of them that nothing separates), where the element is built by its tag (lower
// case) and id.
struct DeepElement {
  std::size_t offset;
  std::string tag;
  std::string id;
};

struct LimitedMarkup {
  std::string page;
  std::vector<DeepElement> deep;  // in page order
};

// The page (UTF-8) with the elements that would nest deeper than kMaxNesting closed at
// once (their own end tags left out), and with at most kMaxAttributes attributes on each
// tag, end tags and a tag the page ends in among them. The elements too deep are taken out
// as DeepElement where the parser would do no more than add them; the others (a table's parts, the page's skeleton, an HTML element that
// closes the SVG or MATH elements around it, an id that needs decoding) stay in the page,
// closed by an end tag. At most max_elements start tags are kept; later ones are left out,
// and their end tags with them. The nesting is followed as the HTML rules build it for
// ordinary pages (void elements, paragraphs and list items that close the one before, raw
// text in scripts and styles); formatting elements that an end tag closes in passing count
// as open, since the parser opens them again. Where the rules would build a shallower tree
// the estimate errs on the deep side.
[[nodiscard]] LimitedMarkup LimitMarkup(std::string_view page, std::size_t max_elements);
