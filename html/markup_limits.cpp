#include "html/markup_limits.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

bool IsAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// What the nesting rules need to know of an element, as bits.
enum Kind : unsigned {
  kVoid = 1u << 0,
  kRawText = 1u << 1,      // its content is text up to its own end tag
  kFormatting = 1u << 2,   // the parser opens it again after an end tag closed it in passing
  kScope = 1u << 3,        // bounds the search of an end tag, and keeps formatting inside it
  kClosesParagraph = 1u << 4,
  kSpecial = 1u << 5,      // an end tag of an ordinary element does not close it in passing
  kButton = 1u << 6,
  kList = 1u << 7,         // UL, OL
  kDefinitionList = 1u << 8,
  kSelect = 1u << 9,       // SELECT, OPTGROUP
  kTable = 1u << 10,
  kRow = 1u << 11,
  kHeading = 1u << 12,
  kForeignRoot = 1u << 13,  // SVG, MATH
  // The parser places these by rules of its own, or makes no element of them at all.
  kStructural = 1u << 14,
  kLeavesForeign = 1u << 15,  // closes the open SVG or MATH elements to land in the page
};

unsigned KindOf(std::string_view name) {
  static const std::unordered_map<std::string_view, unsigned> kKinds = [] {
    std::unordered_map<std::string_view, unsigned> kinds;
    const auto add = [&kinds](std::initializer_list<std::string_view> names, unsigned kind) {
      for (const std::string_view each : names) kinds[each] |= kind;
    };
    add({"area", "base", "basefont", "bgsound", "br", "col", "embed", "frame", "hr", "image", "img", "input",
         "keygen", "link", "menuitem", "meta", "param", "source", "track", "wbr"},
        kVoid);
    add({"script", "style", "xmp", "iframe", "noembed", "noframes", "textarea", "title"}, kRawText | kSpecial);
    add({"a", "b", "big", "code", "em", "font", "i", "nobr", "s", "small", "strike", "strong", "tt", "u"},
        kFormatting);
    add({"applet", "caption", "html", "table", "td", "th", "marquee", "object", "template"}, kScope | kSpecial);
    add({"address", "article", "aside", "blockquote", "center", "details", "dialog", "dir", "div", "dl",
         "fieldset", "figcaption", "figure", "footer", "form", "h1", "h2", "h3", "h4", "h5", "h6", "header",
         "hgroup", "hr", "li", "dd", "dt", "listing", "main", "menu", "nav", "ol", "p", "pre", "section", "summary",
         "table", "ul", "xmp"},
        kClosesParagraph | kSpecial);
    add({"body", "button", "colgroup", "frameset", "head", "noscript", "plaintext", "select", "tbody", "tfoot",
         "thead", "tr"},
        kSpecial);
    add({"button"}, kButton);
    add({"ul", "ol"}, kList);
    add({"dl"}, kDefinitionList);
    add({"select", "optgroup"}, kSelect);
    add({"table"}, kTable);
    add({"tr"}, kRow);
    add({"h1", "h2", "h3", "h4", "h5", "h6"}, kHeading);
    add({"svg", "math"}, kForeignRoot);
    add({"html", "head", "body", "frameset", "form", "plaintext", "select", "option", "optgroup", "table",
         "caption", "colgroup", "col", "tbody", "thead", "tfoot", "tr", "td", "th", "template"},
        kStructural);
    add({"b", "big", "blockquote", "body", "br", "center", "code", "dd", "div", "dl", "dt", "em", "embed", "font",
         "h1", "h2", "h3", "h4", "h5", "h6", "head", "hr", "i", "img", "li", "listing", "menu", "meta", "nobr", "ol",
         "p", "pre", "ruby", "s", "small", "span", "strong", "strike", "sub", "sup", "table", "tt", "u", "ul", "var"},
        kLeavesForeign);
    return kinds;
  }();
  const auto found = kKinds.find(name);
  return found == kKinds.end() ? 0 : found->second;
}

bool IsIdName(std::string_view name) {
  return name.size() == 2 && LowerAscii(name[0]) == 'i' && LowerAscii(name[1]) == 'd';
}

struct Tag {
  bool self_closing = false;
  std::string name;             // lower case
  std::string_view attributes;  // as written, for telling identical formatting elements apart
  std::optional<std::string_view> id;  // the first among the kept attributes, as written
  std::size_t attributes_cut = std::string_view::npos;  // where the kept attributes end
  std::size_t finish = 0;       // just past the ">", or the end of the page
  bool complete = false;        // ended by ">" rather than by the end of the page
};

class MarkupTrimmer final {
 public:
  MarkupTrimmer(std::string_view page, std::size_t max_elements) : page_(page), max_elements_(max_elements) {}

  LimitedMarkup Run() {
    out_.reserve(page_.size());
    std::size_t at = 0;
    while ((at = page_.find('<', at)) != std::string_view::npos) at = Markup(at);
    Keep(page_.size());
    return {std::move(out_), std::move(deep_)};
  }

 private:
  struct Open {
    std::string name;
    unsigned kind = 0;
    std::string_view attributes;
    bool reopens = false;  // a formatting element the parser would open again
  };

  struct Attribute {
    std::string_view name;
    std::string_view value;
    std::size_t finish = 0;  // just past the attribute
  };

  // Handles the markup starting at the "<" at start; returns where scanning goes on.
  std::size_t Markup(std::size_t start) {
    if (page_.substr(start, 4) == "<!--") return Until(start + 4, "-->");
    const char next = start + 1 < page_.size() ? page_[start + 1] : '\0';
    if (next == '!' || next == '?') return Until(start + 1, ">");
    if (next == '/') {
      if (start + 2 < page_.size() && IsAsciiAlpha(page_[start + 2])) return EndTag(start, ReadTag(start + 2));
      return Until(start + 2, ">");
    }
    if (IsAsciiAlpha(next)) return StartTag(start, ReadTag(start + 1));
    return start + 1;
  }

  std::size_t Until(std::size_t from, std::string_view end) const {
    const auto found = page_.find(end, from);
    return found == std::string_view::npos ? page_.size() : found + end.size();
  }

  Tag ReadTag(std::size_t at) const {
    Tag tag;
    while (at < page_.size() && !IsBlank(page_[at]) && page_[at] != '/' && page_[at] != '>') {
      tag.name += LowerAscii(page_[at++]);
    }
    const std::size_t attributes_start = at;
    std::size_t count = 0;
    bool slash = false;
    while (at < page_.size()) {
      const char c = page_[at];
      if (c == '>') {
        tag.self_closing = slash;
        tag.attributes = page_.substr(attributes_start, at - attributes_start);
        tag.finish = at + 1;
        tag.complete = true;
        return tag;
      }
      if (IsBlank(c) || c == '/') {
        slash = c == '/';
        ++at;
        continue;
      }
      slash = false;
      const Attribute attribute = ReadAttribute(at);
      at = attribute.finish;
      // The parser keeps the first of two attributes of the same name.
      if (!tag.id && count < kMaxAttributes && IsIdName(attribute.name)) tag.id = attribute.value;
      if (++count == kMaxAttributes) tag.attributes_cut = at;
    }
    tag.finish = page_.size();
    return tag;
  }

  Attribute ReadAttribute(std::size_t start) const {
    std::size_t at = start + 1;  // the first character belongs to the name, even a "="
    while (at < page_.size() && !IsBlank(page_[at]) && page_[at] != '/' && page_[at] != '>' && page_[at] != '=') ++at;
    Attribute attribute{page_.substr(start, at - start), {}, at};
    std::size_t after = at;
    while (after < page_.size() && IsBlank(page_[after])) ++after;
    if (after == page_.size() || page_[after] != '=') return attribute;
    ++after;
    while (after < page_.size() && IsBlank(page_[after])) ++after;
    if (after < page_.size() && (page_[after] == '"' || page_[after] == '\'')) {
      const auto close = page_.find(page_[after], after + 1);
      const std::size_t end = close == std::string_view::npos ? page_.size() : close;
      attribute.value = page_.substr(after + 1, end - after - 1);
      attribute.finish = close == std::string_view::npos ? page_.size() : close + 1;
      return attribute;
    }
    const std::size_t value_start = after;
    while (after < page_.size() && !IsBlank(page_[after]) && page_[after] != '>') ++after;
    attribute.value = page_.substr(value_start, after - value_start);
    attribute.finish = after;
    return attribute;
  }

  std::size_t StartTag(std::size_t start, const Tag& tag) {
    if (!tag.complete) {
      // The parser drops a tag the page ends in, but only after reading all of it.
      CutAttributes(tag);
      return tag.finish;
    }
    const unsigned kind = KindOf(tag.name);
    const bool raw = (kind & kRawText) && foreign_ == 0;
    const std::size_t content_end = raw ? RawTextEnd(tag.finish, tag.name) : tag.finish;
    if (kept_ == max_elements_) {
      Drop(start, content_end, tag.name, !raw && !(kind & kVoid));
      return content_end;
    }
    CloseImplied(tag.name, kind);
    const bool opens = !(kind & kVoid) && !(tag.self_closing && (foreign_ > 0 || (kind & kForeignRoot)));
    // Raw text cannot nest, so one more level for it is harmless, while leaving its start
    // tag out would turn its text into markup.
    const bool too_deep = opens && open_.size() >= kMaxNesting && !raw;
    ++kept_;
    // Too deep, the element closed nothing (closing one would have left room for it), so the
    // parser could do no more than add it where it stands, unless it leaves foreign content.
    const bool leaves = foreign_ > 0 && (kind & kLeavesForeign);
    if (too_deep && !(kind & kStructural) && !leaves && IsLiteral(tag.id.value_or(""))) {
      TakeOut(start, tag);
      return content_end;
    }
    CutAttributes(tag);
    if (too_deep) {
      // Closed at once, the element stays in the page while what it held goes beside it;
      // the end tag the page gives it later is left out.
      Keep(tag.finish);
      out_ += "</" + tag.name + ">";
      ++dropped_[tag.name];
    } else if (opens && !raw) {
      Push(tag, kind);
    }
    return content_end;
  }

  // Leaves out the attributes past kMaxAttributes: the parser compares each attribute with
  // all the earlier ones of its tag, so one tag with tens of thousands of them costs
  // seconds, whatever becomes of the tag afterwards.
  void CutAttributes(const Tag& tag) {
    if (tag.attributes_cut == std::string_view::npos) return;
    Keep(tag.attributes_cut);
    if (tag.complete) out_ += tag.self_closing ? "/>" : ">";
    skipped_ = tag.finish;
  }

  // Puts the empty comment that marks a deep element where its start tag was, unless the
  // comment of the one before is just there: one comment stands for a run of them. The
  // parser adds a comment where it stands and does nothing else for it, and the page cannot
  // forge one, since only the offsets taken here count.
  void TakeOut(std::size_t start, const Tag& tag) {
    static constexpr std::string_view kMark = "<!---->";
    Keep(start);
    const bool follows = !deep_.empty() && deep_.back().offset + kMark.size() == out_.size();
    if (!follows) out_ += kMark;
    deep_.push_back({out_.size() - kMark.size(), tag.name, std::string(tag.id.value_or(""))});
    skipped_ = tag.finish;
    ++dropped_[tag.name];
  }

  // Whether the parser would read value as it is written: it decodes character references
  // and line ends, and replaces NUL.
  [[nodiscard]] static bool IsLiteral(std::string_view value) {
    return value.find_first_of(std::string_view("&\r\0", 3)) == std::string_view::npos;
  }

  std::size_t EndTag(std::size_t start, const Tag& tag) {
    auto dropped = dropped_.find(tag.name);
    if (dropped != dropped_.end() && dropped->second > 0) {
      --dropped->second;
      Drop(start, tag.finish, {}, false);
      return tag.finish;
    }
    // The parser ignores an end tag's attributes, after reading them as it reads a start
    // tag's.
    CutAttributes(tag);
    if (!IsOpen(tag.name)) return tag.finish;
    const unsigned kind = KindOf(tag.name);
    const unsigned bounds = (kind & (kSpecial | kFormatting)) ? kScope : kSpecial;
    for (std::size_t i = open_.size(); i > 0; --i) {
      const Open& open = open_[i - 1];
      if (open.name == tag.name) {
        PopFrom(i - 1);
        break;
      }
      if (open.kind & bounds) break;
    }
    return tag.finish;
  }

  std::size_t RawTextEnd(std::size_t from, const std::string& name) const {
    for (std::size_t at = page_.find("</", from); at != std::string_view::npos; at = page_.find("</", at + 2)) {
      std::size_t i = 0;
      while (i < name.size() && at + 2 + i < page_.size() && LowerAscii(page_[at + 2 + i]) == name[i]) ++i;
      const std::size_t after = at + 2 + i;
      if (i == name.size() &&
          (after == page_.size() || IsBlank(page_[after]) || page_[after] == '/' || page_[after] == '>')) {
        return at;
      }
    }
    return page_.size();
  }

  // The elements that a new one closes by the HTML rules: a paragraph before a block, a
  // list item before the next, a cell or row before the next.
  void CloseImplied(const std::string& name, unsigned kind) {
    if ((kind & kClosesParagraph) && IsOpen("p")) CloseNearest([](const Open& open) { return open.name == "p"; }, kScope | kButton);
    if (name == "li" && IsOpen("li")) CloseNearest([](const Open& open) { return open.name == "li"; }, kScope | kList);
    if (name == "dd" || name == "dt") {
      CloseNearest([](const Open& open) { return open.name == "dd" || open.name == "dt"; }, kScope | kDefinitionList);
    }
    if (name == "option" || name == "optgroup") {
      CloseNearest([](const Open& open) { return open.name == "option"; }, kScope | kSelect);
    }
    if (name == "tr") CloseNearest([](const Open& open) { return open.kind & kRow; }, kTable);
    if (name == "td" || name == "th") {
      CloseNearest([](const Open& open) { return open.name == "td" || open.name == "th"; }, kRow | kTable);
    }
    if (name == "tbody" || name == "thead" || name == "tfoot") {
      CloseNearest([](const Open& open) { return open.name == "tbody" || open.name == "thead" || open.name == "tfoot"; },
                   kTable);
    }
    if ((kind & kHeading) && !open_.empty() && (open_.back().kind & kHeading)) PopFrom(open_.size() - 1);
  }

  [[nodiscard]] bool IsOpen(const std::string& name) const {
    const auto found = open_count_.find(name);
    return found != open_count_.end() && found->second > 0;
  }

  template <typename Target>
  void CloseNearest(Target target, unsigned bounds) {
    for (std::size_t i = open_.size(); i > 0; --i) {
      const Open& open = open_[i - 1];
      if (target(open)) {
        PopFrom(i - 1);
        return;
      }
      if (open.kind & bounds) return;
    }
  }

  void Push(const Tag& tag, unsigned kind) {
    if (kind & kForeignRoot) ++foreign_;
    if (kind & kFormatting) ForgetThirdTwin(tag);
    ++open_count_[tag.name];
    open_.push_back({tag.name, kind, tag.attributes, (kind & kFormatting) != 0});
  }

  // The parser keeps at most three identical formatting elements to open again.
  void ForgetThirdTwin(const Tag& tag) {
    int twins = 0;
    for (std::size_t i = open_.size(); i > 0 && !(open_[i - 1].kind & kScope); --i) {
      Open& open = open_[i - 1];
      if (open.reopens && open.name == tag.name && open.attributes == tag.attributes && ++twins >= 3) {
        open.reopens = false;
      }
    }
  }

  // Closes open_[index] and everything inside it; the formatting elements among them (not
  // the closed one itself) stay open, since the parser opens them again at once, unless
  // a cell or the like that held them closes too.
  void PopFrom(std::size_t index) {
    std::size_t kept_from = index + 1;
    for (std::size_t i = index; i < open_.size(); ++i) {
      if (open_[i].kind & kScope) kept_from = open_.size();
      if (open_[i].kind & kForeignRoot) --foreign_;
      --open_count_[open_[i].name];
    }
    std::size_t to = index;
    for (std::size_t i = kept_from; i < open_.size(); ++i) {
      if (!open_[i].reopens) continue;
      if (open_[i].kind & kForeignRoot) ++foreign_;
      ++open_count_[open_[i].name];
      open_[to++] = std::move(open_[i]);
    }
    open_.resize(to);
  }

  void Keep(std::size_t until) {
    if (until > skipped_) out_.append(page_.substr(skipped_, until - skipped_));
    skipped_ = std::max(skipped_, until);
  }

  // Leaves [from, to) out; a start tag of an element (name) leaves its end tag out too.
  void Drop(std::size_t from, std::size_t to, const std::string& name, bool has_end_tag) {
    Keep(from);
    skipped_ = to;
    if (has_end_tag) ++dropped_[name];
  }

  std::string_view page_;
  std::size_t max_elements_;
  std::string out_;
  std::size_t skipped_ = 0;  // the page up to here is in out_ or left out
  std::size_t kept_ = 0;     // start tags kept
  std::vector<Open> open_;
  // How many of each element are open, so that closing one nobody opened costs nothing.
  std::unordered_map<std::string, std::size_t> open_count_;
  int foreign_ = 0;  // open svg and math elements
  std::unordered_map<std::string, std::size_t> dropped_;
  std::vector<DeepElement> deep_;
};

}  // namespace

LimitedMarkup LimitMarkup(std::string_view page, std::size_t max_elements) {
  return MarkupTrimmer(page, max_elements).Run();
}
