#include "desktops/qt/web/live_document.h"

#include "platform/exceptions.h"
#include "desktops/qt/web/mirror_channel.h"
#include "desktops/qt/web/page_mirror.h"

class LiveDocument::Element final : public IDispatch {
 public:
  Element(LiveDocument& document, std::size_t index) : document_(document), index_(index) {}

  // The texts lent stay as they are until the page's next report, which comes between the
  // program's messages, after the walk that reads them.
  Variant GetProperty(std::string_view name) override {
    const MirroredElement& element = Mirrored();
    if (SameMemberName(name, "tagName")) return Variant::Lent(element.tag);
    if (SameMemberName(name, "id")) return Variant::Lent(element.id);
    // Elements other than INPUT have no value, and the call fails as it would in a browser.
    if (SameMemberName(name, "Value") && element.is_input) {
      // A value read once is mirrored whole from then on; until the page has sent it whole,
      // its beginning stands for it.
      if (!document_.channel_.Watched(element.id)) document_.channel_.Watch(element.id);
      return Variant(element.value);
    }
    ThrowUnknownMember(name);
  }

  void PutProperty(std::string_view name, const Variant& value) override {
    const MirroredElement& element = Mirrored();
    if (!SameMemberName(name, "Value") || !element.is_input) ThrowUnknownMember(name);
    const std::uint64_t version = element.version;
    const WideString id = element.id;
    WideString text = value.ToWide();
    document_.channel_.Write(index_, id, version, text);
    document_.mirror_->Written(index_, std::move(text));
  }

  Variant CallMethod(std::string_view name, std::span<const Variant>) override { ThrowUnknownMember(name); }

 private:
  [[nodiscard]] const MirroredElement& Mirrored() const {
    const std::vector<MirroredElement>& elements = document_.mirror_->Elements();
    if (index_ >= elements.size()) throw EOleException("The element is no longer on the page");
    return elements[index_];
  }

  LiveDocument& document_;
  std::size_t index_;  // in document order
};

class LiveDocument::Body final : public IDispatch, public IHTMLElement {
 public:
  explicit Body(const PageMirror& mirror) : mirror_(mirror) {}

  Variant GetProperty(std::string_view name) override {
    if (SameMemberName(name, "tagName")) return Variant::Lent(kTag);
    if (SameMemberName(name, "outerText")) return Variant(get_outerText());
    ThrowUnknownMember(name);
  }
  void PutProperty(std::string_view name, const Variant&) override { ThrowUnknownMember(name); }
  Variant CallMethod(std::string_view name, std::span<const Variant>) override { ThrowUnknownMember(name); }
  // The text as the page's load left it, which is when the program reads it.
  WideString get_outerText() override { return *mirror_.BodyText(); }

 private:
  static inline const WideString kTag = u"BODY";
  const PageMirror& mirror_;
};

// document.all: "length", and "item(index)" counting from 0.
class LiveDocument::Collection final : public IDispatch {
 public:
  explicit Collection(LiveDocument& document) : document_(document) {}

  Variant GetProperty(std::string_view name) override {
    if (SameMemberName(name, "length")) return Variant(static_cast<int>(document_.mirror_->Elements().size()));
    ThrowUnknownMember(name);
  }
  void PutProperty(std::string_view name, const Variant&) override { ThrowUnknownMember(name); }
  Variant CallMethod(std::string_view name, std::span<const Variant> arguments) override {
    if (!SameMemberName(name, "item")) ThrowUnknownMember(name);
    if (arguments.size() != 1) throw EOleException("Invalid number of parameters");
    const int index = arguments.front().ToInt();
    if (index < 0 || static_cast<std::size_t>(index) >= document_.mirror_->Elements().size()) {
      throw EOleException("Invalid index");
    }
    auto& elements = document_.elements_;
    while (elements.size() <= static_cast<std::size_t>(index)) {
      elements.push_back(std::make_unique<Element>(document_, elements.size()));
    }
    return Variant(static_cast<IDispatch*>(elements[static_cast<std::size_t>(index)].get()));
  }

 private:
  LiveDocument& document_;
};

LiveDocument::LiveDocument(MirrorChannel& channel, std::shared_ptr<PageMirror> mirror)
    : channel_(channel), mirror_(std::move(mirror)),
      body_(mirror_->BodyText() ? std::make_unique<Body>(*mirror_) : nullptr),
      all_(std::make_unique<Collection>(*this)) {}

LiveDocument::~LiveDocument() = default;

Variant LiveDocument::GetProperty(std::string_view name) {
  if (SameMemberName(name, "all")) {
    // The walk reads what the mirror holds now; the page is asked to report what changed,
    // for the walks to come, and so shows whether it still answers.
    channel_.Refresh();
    return Variant(static_cast<IDispatch*>(all_.get()));
  }
  if (SameMemberName(name, "body")) return Variant(static_cast<IDispatch*>(body_.get()));
  ThrowUnknownMember(name);
}

void LiveDocument::PutProperty(std::string_view name, const Variant&) { ThrowUnknownMember(name); }

Variant LiveDocument::CallMethod(std::string_view name, std::span<const Variant>) { ThrowUnknownMember(name); }

IHTMLElement* LiveDocument::get_body() { return body_.get(); }

Variant FrameDispatch::GetProperty(std::string_view name) { ThrowUnknownMember(name); }

void FrameDispatch::PutProperty(std::string_view name, const Variant&) { ThrowUnknownMember(name); }

Variant FrameDispatch::CallMethod(std::string_view name, std::span<const Variant>) { ThrowUnknownMember(name); }
