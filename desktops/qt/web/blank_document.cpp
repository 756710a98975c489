#include "desktops/qt/web/blank_document.h"

#include "platform/exceptions.h"

class BlankDocument::Element final : public IDispatch, public IHTMLElement {
 public:
  explicit Element(WideString tag) : tag_(std::move(tag)) {}

  Variant GetProperty(std::string_view name) override {
    if (SameMemberName(name, "tagName")) return Variant::Lent(tag_);
    if (SameMemberName(name, "id")) return Variant::Lent(kNoId);
    if (SameMemberName(name, "outerText")) return Variant(get_outerText());
    // None of them is an INPUT, so none has a value.
    ThrowUnknownMember(name);
  }
  void PutProperty(std::string_view name, const Variant&) override { ThrowUnknownMember(name); }
  Variant CallMethod(std::string_view name, std::span<const Variant>) override { ThrowUnknownMember(name); }
  WideString get_outerText() override { return WideString(); }

 private:
  static inline const WideString kNoId;
  WideString tag_;
};

// document.all: "length", and "item(index)" counting from 0.
class BlankDocument::Collection final : public IDispatch {
 public:
  explicit Collection(const BlankDocument& document) : document_(document) {}

  Variant GetProperty(std::string_view name) override {
    if (SameMemberName(name, "length")) return Variant(static_cast<int>(document_.elements_.size()));
    ThrowUnknownMember(name);
  }
  void PutProperty(std::string_view name, const Variant&) override { ThrowUnknownMember(name); }
  Variant CallMethod(std::string_view name, std::span<const Variant> arguments) override {
    if (!SameMemberName(name, "item")) ThrowUnknownMember(name);
    if (arguments.size() != 1) throw EOleException("Invalid number of parameters");
    const int index = arguments.front().ToInt();
    if (index < 0 || static_cast<std::size_t>(index) >= document_.elements_.size()) {
      throw EOleException("Invalid index");
    }
    return Variant(static_cast<IDispatch*>(document_.elements_[static_cast<std::size_t>(index)].get()));
  }

 private:
  const BlankDocument& document_;
};

BlankDocument::BlankDocument(Kind kind)
    : kind_(kind),
      elements_{std::make_unique<Element>(u"HTML"), std::make_unique<Element>(u"HEAD"),
                std::make_unique<Element>(u"BODY")},
      all_(std::make_unique<Collection>(*this)) {}

BlankDocument::~BlankDocument() = default;

Variant BlankDocument::GetProperty(std::string_view name) {
  if (kind_ == Kind::bkViewer) ThrowUnknownMember(name);
  if (SameMemberName(name, "all")) return Variant(static_cast<IDispatch*>(all_.get()));
  if (SameMemberName(name, "body")) return Variant(static_cast<IDispatch*>(elements_.back().get()));
  ThrowUnknownMember(name);
}

void BlankDocument::PutProperty(std::string_view name, const Variant&) { ThrowUnknownMember(name); }

Variant BlankDocument::CallMethod(std::string_view name, std::span<const Variant>) { ThrowUnknownMember(name); }

IHTMLElement* BlankDocument::get_body() { return kind_ == Kind::bkViewer ? nullptr : elements_.back().get(); }
