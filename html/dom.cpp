#include "html/dom.h"

#include <gumbo.h>

#include <algorithm>
#include <span>
#include <vector>

#include "platform/exceptions.h"
#include "html/charset.h"
#include "html/markup_limits.h"
#include "html/page_text.h"
#include "html/parse_tree.h"
#include "html/url.h"
#include "platform/page_type.h"

namespace {

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// The tag name as the page wrote it for tags the parser does not know, its own otherwise.
std::string TagName(const GumboElement& element) {
  if (element.tag != GUMBO_TAG_UNKNOWN) return UpperAscii(gumbo_normalized_tagname(element.tag));
  GumboStringPiece original = element.original_tag;
  gumbo_tag_from_original_text(&original);
  return UpperAscii(std::string_view(original.data, original.length));
}

// The parser hands out well-formed UTF-8, having replaced anything broken already. A page
// has thousands of names and texts, and opening a converter for each would cost more than
// the parse itself, so they are decoded here; a broken sequence would become U+FFFD.
WideString FromParser(std::string_view utf8) {
  constexpr char16_t kReplacement = 0xFFFD;
  WideString wide;
  wide.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at++]);
    if (lead < 0x80) {
      wide += static_cast<char16_t>(lead);
      continue;
    }
    const int trail = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t code = lead & (0x3F >> trail);
    int taken = 0;
    while (taken < trail && at < utf8.size() && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) {
      code = (code << 6) | (static_cast<unsigned char>(utf8[at++]) & 0x3F);
      ++taken;
    }
    if (trail == 0 || taken < trail || code > 0x10FFFF) {
      wide += kReplacement;
    } else if (code >= 0x10000) {
      code -= 0x10000;
      wide += static_cast<char16_t>(0xD800 + (code >> 10));
      wide += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      wide += static_cast<char16_t>(code);
    }
  }
  return wide;
}

const char* AttributeValue(const GumboElement& element, const char* name) {
  const GumboAttribute* attribute = gumbo_get_attribute(&element.attributes, name);
  return attribute ? attribute->value : nullptr;
}

WideString WideAttribute(const GumboElement& element, const char* name) {
  const char* value = AttributeValue(element, name);
  return value ? FromParser(value) : WideString();
}

// The names an element answers to. Late-bound calls run once per element when the program
// walks a page, so a name is told apart by its length before any letters are compared.
enum class Member { kUnknown, kTagName, kId, kValue, kOuterText };

inline Member ElementMember(std::string_view name) {
  switch (name.size()) {
    case 2:
      return SameMemberName(name, "id") ? Member::kId : Member::kUnknown;
    case 5:
      return SameMemberName(name, "value") ? Member::kValue : Member::kUnknown;
    case 7:
      return SameMemberName(name, "tagName") ? Member::kTagName : Member::kUnknown;
    case 9:
      return SameMemberName(name, "outerText") ? Member::kOuterText : Member::kUnknown;
    default:
      return Member::kUnknown;
  }
}

}  // namespace

// Turns the parser's tree into the document's elements. The walk keeps its own stack, so
// a page that nests deeply cannot exhaust the call stack. An element deeper than
// kMaxNesting goes beside the deepest one instead of inside it, and once the budget's
// elements are spent, further elements (HTML, HEAD and BODY aside) are left out and their
// content goes to the nearest element kept. The elements taken out of the page for being
// too deep are built where their comments are.
class DomBuilder final {
 public:
  DomBuilder(HtmlDocument& document, PageBudget& budget, std::span<const DeepElement> deep)
      : document_(document), budget_(budget), deep_(deep) {}

  void Build(const GumboNode* root) {
    std::vector<Open> open{{&root->v.document.children, 0, nullptr, nullptr, 0}};
    while (!open.empty()) {
      Open& current = open.back();
      if (current.next_child == current.children->length) {
        open.pop_back();
        continue;
      }
      const auto* node = static_cast<const GumboNode*>(current.children->data[current.next_child++]);
      switch (node->type) {
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE:
          open.push_back(Enter(node->v.element, current));
          break;
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_WHITESPACE:
        case GUMBO_NODE_CDATA:
          if (current.element) current.element->AddChild(FromParser(node->v.text.text));
          break;
        case GUMBO_NODE_COMMENT:
          for (const DeepElement& deep : Marked(node->v.text.start_pos.offset)) AddDeep(deep, current);
          break;
        case GUMBO_NODE_DOCUMENT:
          break;
      }
    }
  }

 private:
  // An element of the parser's tree being walked, and where its content goes.
  struct Open {
    const GumboVector* children;
    unsigned next_child;
    HtmlElement* element;  // takes the content; null at the top of the document
    HtmlElement* holder;   // the element that element was added to
    std::size_t level;     // element's depth, the top-level element being 1
  };

  Open Enter(const GumboElement& source, const Open& outer) {
    // A document keeps its skeleton whatever the budget, since programs reach for its body.
    const bool skeleton = outer.level <= 1 && (source.tag == GUMBO_TAG_HTML || source.tag == GUMBO_TAG_HEAD ||
                                               source.tag == GUMBO_TAG_BODY);
    if (!skeleton) {
      if (budget_.elements == 0) return {&source.children, 0, outer.element, outer.holder, outer.level};
      --budget_.elements;
    }
    if (outer.level >= kMaxNesting) {
      return {&source.children, 0, AddElement(source, outer.holder), outer.holder, outer.level};
    }
    return {&source.children, 0, AddElement(source, outer.element), outer.element, outer.level + 1};
  }

  HtmlElement* AddElement(const GumboElement& source, HtmlElement* parent) {
    std::string tag = TagName(source);
    const bool input = tag == "INPUT";
    const bool frame = tag == "IFRAME" || tag == "FRAME";
    HtmlElement* added = Attach(std::make_unique<HtmlElement>(std::move(tag), WideAttribute(source, "id"),
                                                              input ? WideAttribute(source, "value") : WideString()),
                                parent);
    if (frame) {
      const char* source_address = AttributeValue(source, "src");
      if (source_address && *source_address) {
        document_.frame_sources_.push_back(ResolveUrl(document_.url_, source_address));
      }
    }
    return added;
  }

  HtmlElement* Attach(std::unique_ptr<HtmlElement> element, HtmlElement* parent) {
    HtmlElement* added = element.get();
    document_.elements_.push_back(std::move(element));
    document_.all_.push_back(added);
    if (added->Tag() == "BODY" && !document_.body_) document_.body_ = added;
    if (parent) parent->AddChild(added);
    return added;
  }

  // The deep elements whose comment starts at offset; none for a comment of the page's own.
  [[nodiscard]] std::span<const DeepElement> Marked(std::size_t offset) const {
    const auto [first, last] = std::equal_range(deep_.begin(), deep_.end(), offset, ByOffset{});
    return {first, last};
  }

  struct ByOffset {
    bool operator()(const DeepElement& deep, std::size_t offset) const { return deep.offset < offset; }
    bool operator()(std::size_t offset, const DeepElement& deep) const { return offset < deep.offset; }
  };

  // A deep element is empty, its content having gone beside it, so it ends where it starts.
  void AddDeep(const DeepElement& deep, const Open& outer) {
    if (budget_.elements == 0) return;
    --budget_.elements;
    HtmlElement* parent = outer.level >= kMaxNesting ? outer.holder : outer.element;
    Attach(std::make_unique<HtmlElement>(UpperAscii(deep.tag), FromParser(deep.id), WideString()), parent);
  }

  HtmlDocument& document_;
  PageBudget& budget_;
  std::span<const DeepElement> deep_;
};

HtmlElement::HtmlElement(std::string tag, WideString id, WideString value)
    : tag_(std::move(tag)), tag_wide_(FromParser(tag_)), id_(std::move(id)), value_(std::move(value)) {}

WideString HtmlElement::Text() const { return VisibleText(*this); }

Variant HtmlElement::GetProperty(std::string_view name) {
  switch (ElementMember(name)) {
    case Member::kTagName:
      return Variant::Lent(tag_wide_);
    case Member::kId:
      return Variant::Lent(id_);
    case Member::kValue:
      // Elements other than INPUT have no value, and the call fails as it would in a browser.
      if (IsInput()) return Variant(value_);
      break;
    case Member::kOuterText:
      return Variant(Text());
    default:
      break;
  }
  ThrowUnknownMember(name);
}

void HtmlElement::PutProperty(std::string_view name, const Variant& value) {
  if (ElementMember(name) == Member::kValue && IsInput()) {
    value_ = value.ToWide();
    return;
  }
  ThrowUnknownMember(name);
}

Variant HtmlElement::CallMethod(std::string_view name, std::span<const Variant>) { ThrowUnknownMember(name); }

std::unique_ptr<HtmlDocument> HtmlDocument::Parse(std::string_view bytes, const std::string& content_type,
                                                  const std::string& url) {
  PageBudget budget;
  return Parse(bytes, content_type, url, budget);
}

std::unique_ptr<HtmlDocument> HtmlDocument::Parse(std::string_view bytes, const std::string& content_type,
                                                  const std::string& url, PageBudget& budget) {
  std::unique_ptr<HtmlDocument> document(new HtmlDocument());
  document->url_ = url;
  document->is_page_ = IsPageType(content_type);
  if (!document->is_page_) return document;
  bytes = bytes.substr(0, budget.bytes);
  budget.bytes -= bytes.size();
  const LimitedMarkup markup = LimitMarkup(WideToUtf8(DecodePage(bytes, content_type)), budget.elements);
  const ParseTree tree(markup.page);
  DomBuilder(*document, budget, markup.deep).Build(tree.Document());
  return document;
}

HtmlDocument::~HtmlDocument() = default;

int HtmlDocument::SetInputValues(const WideString& id, const WideString& value) {
  int count = 0;
  for (HtmlElement* element : all_) {
    if (element->IsInput() && element->Id() == id) {
      element->SetValue(value);
      ++count;
    }
  }
  return count;
}

Variant HtmlDocument::GetProperty(std::string_view name) {
  if (!is_page_) ThrowUnknownMember(name);
  if (SameMemberName(name, "all")) return Variant(static_cast<IDispatch*>(&all_collection_));
  if (SameMemberName(name, "body")) return Variant(static_cast<IDispatch*>(body_));
  ThrowUnknownMember(name);
}

void HtmlDocument::PutProperty(std::string_view name, const Variant&) { ThrowUnknownMember(name); }

Variant HtmlDocument::CallMethod(std::string_view name, std::span<const Variant>) { ThrowUnknownMember(name); }

Variant HtmlDocument::AllCollection::GetProperty(std::string_view name) {
  if (SameMemberName(name, "length")) return Variant(static_cast<int>(document_.all_.size()));
  ThrowUnknownMember(name);
}

void HtmlDocument::AllCollection::PutProperty(std::string_view name, const Variant&) { ThrowUnknownMember(name); }

Variant HtmlDocument::AllCollection::CallMethod(std::string_view name, std::span<const Variant> arguments) {
  if (!SameMemberName(name, "item")) ThrowUnknownMember(name);
  if (arguments.size() != 1) throw EOleException("Invalid number of parameters");
  const int index = arguments.front().ToInt();
  if (index < 0 || static_cast<std::size_t>(index) >= document_.all_.size()) throw EOleException("Invalid index");
  return Variant(static_cast<IDispatch*>(document_.all_[static_cast<std::size_t>(index)]));
}
