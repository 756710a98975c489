#pragma once
// Bounds on what a page may ask of the parser. The HTML library builds a tree as deep as
// the page nests and checks each new element against every open one, so a page of a few
// hundred kilobytes can cost seconds; the page is trimmed before the library sees it.

#include <cstddef>
#include <string>
#include <string_view>

// Elements nest at most this deep; an element that would go deeper is closed at once, so
// its content lands beside it, as it does in browsers.
inline constexpr std::size_t kMaxNesting = 512;
// Attributes after this many on one element are dropped: the library compares each new
// attribute with all the earlier ones.
inline constexpr std::size_t kMaxAttributes = 256;

// The page (UTF-8) with the elements that would nest deeper than kMaxNesting closed at
// once (their own end tags left out), and with at most kMaxAttributes attributes on each
// element. At most max_elements start tags are kept; later ones are left out, and their
// end tags with them. The nesting is
// followed as the HTML rules build it for ordinary pages (void elements, paragraphs and
// list items that close the one before, raw text in scripts and styles); formatting
// elements that an end tag closes in passing count as open, since the parser opens them
// again. Where the rules would build a shallower tree the estimate errs on the deep side.
[[nodiscard]] std::string LimitMarkup(std::string_view page, std::size_t max_elements);
