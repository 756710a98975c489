#include "platform/qt/web/live_document.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include "platform/exceptions.h"
#include "platform/qt/web/page_caller.h"
#include "platform/qt/web/page_scripts.h"

namespace {

WideString ToWide(const QString& text) {
  return WideString(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

QString ToQString(const WideString& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

class LiveDocument::Element final : public IDispatch, public IHTMLElement {
 public:
  Element(LiveDocument& document, int index) : document_(document), index_(index) {}

  void Assign(const QJsonValue& tag, const QJsonValue& id, const QJsonValue& value) {
    tag_ = ToWide(tag.toString());
    id_ = ToWide(id.toString());
    is_input_ = value.isString();
    value_ = is_input_ ? ToWide(value.toString()) : WideString();
  }

  Variant GetProperty(std::string_view name) override {
    if (SameMemberName(name, "tagName")) return Variant::Lent(tag_);
    if (SameMemberName(name, "id")) return Variant::Lent(id_);
    // Elements other than INPUT have no value, and the call fails as it would in a browser.
    if (SameMemberName(name, "Value") && is_input_) return Variant(value_);
    if (SameMemberName(name, "outerText")) return Variant(get_outerText());
    ThrowUnknownMember(name);
  }

  void PutProperty(std::string_view name, const Variant& value) override {
    if (!SameMemberName(name, "Value") || !is_input_) ThrowUnknownMember(name);
    const QVariant now = document_.caller_.Call(
        CompareAndSetScript(index_, ToQString(id_), ToQString(value_), ToQString(value.ToWide())));
    // The field's value after the call: the one written, or the page's newer one when the
    // page changed it since the snapshot; the walk reads that again next time.
    if (now.typeId() == QMetaType::QString) value_ = ToWide(now.toString());
  }

  Variant CallMethod(std::string_view name, std::span<const Variant>) override { ThrowUnknownMember(name); }

  WideString get_outerText() override {
    const QVariant text = document_.caller_.Call(ElementTextScript(index_));
    return text.typeId() == QMetaType::QString ? ToWide(text.toString()) : WideString();
  }

 private:
  LiveDocument& document_;
  int index_;  // in document order, as of the snapshot
  WideString tag_;
  WideString id_;
  bool is_input_ = false;
  WideString value_;
};

class LiveDocument::Body final : public IDispatch, public IHTMLElement {
 public:
  explicit Body(PageCaller& caller) : caller_(caller) {}

  Variant GetProperty(std::string_view name) override {
    if (SameMemberName(name, "tagName")) return Variant::Lent(kTag);
    if (SameMemberName(name, "outerText")) return Variant(get_outerText());
    ThrowUnknownMember(name);
  }
  void PutProperty(std::string_view name, const Variant&) override { ThrowUnknownMember(name); }
  Variant CallMethod(std::string_view name, std::span<const Variant>) override { ThrowUnknownMember(name); }
  WideString get_outerText() override { return ToWide(caller_.CallForText(BodyTextScript())); }

 private:
  static inline const WideString kTag = u"BODY";
  PageCaller& caller_;
};

// document.all: "length", and "item(index)" counting from 0, over the latest snapshot.
class LiveDocument::Collection final : public IDispatch {
 public:
  explicit Collection(LiveDocument& document) : document_(document) {}

  Variant GetProperty(std::string_view name) override {
    if (SameMemberName(name, "length")) return Variant(document_.count_);
    ThrowUnknownMember(name);
  }
  void PutProperty(std::string_view name, const Variant&) override { ThrowUnknownMember(name); }
  Variant CallMethod(std::string_view name, std::span<const Variant> arguments) override {
    if (!SameMemberName(name, "item")) ThrowUnknownMember(name);
    if (arguments.size() != 1) throw EOleException("Invalid number of parameters");
    const int index = arguments.front().ToInt();
    if (index < 0 || index >= document_.count_) throw EOleException("Invalid index");
    return Variant(static_cast<IDispatch*>(document_.elements_[static_cast<std::size_t>(index)].get()));
  }

 private:
  LiveDocument& document_;
};

LiveDocument::LiveDocument(PageCaller& caller, bool has_body)
    : caller_(caller), body_(has_body ? std::make_unique<Body>(caller) : nullptr),
      all_(std::make_unique<Collection>(*this)) {}

LiveDocument::~LiveDocument() = default;

Variant LiveDocument::GetProperty(std::string_view name) {
  if (SameMemberName(name, "all")) {
    TakeSnapshot();
    return Variant(static_cast<IDispatch*>(all_.get()));
  }
  if (SameMemberName(name, "body")) return Variant(static_cast<IDispatch*>(body_.get()));
  ThrowUnknownMember(name);
}

void LiveDocument::PutProperty(std::string_view name, const Variant&) { ThrowUnknownMember(name); }

Variant LiveDocument::CallMethod(std::string_view name, std::span<const Variant>) { ThrowUnknownMember(name); }

IHTMLElement* LiveDocument::get_body() { return body_.get(); }

void LiveDocument::TakeSnapshot() {
  const QString json = caller_.CallForText(SnapshotScript());
  const QJsonArray entries = QJsonDocument::fromJson(json.toUtf8()).array();
  const int count = static_cast<int>(entries.size() / 3);
  while (static_cast<int>(elements_.size()) < count) {
    elements_.push_back(std::make_unique<Element>(*this, static_cast<int>(elements_.size())));
  }
  for (int i = 0; i < count; ++i) {
    elements_[static_cast<std::size_t>(i)]->Assign(entries[3 * i], entries[3 * i + 1], entries[3 * i + 2]);
  }
  count_ = count;
}

Variant FrameDispatch::GetProperty(std::string_view name) { ThrowUnknownMember(name); }

void FrameDispatch::PutProperty(std::string_view name, const Variant&) { ThrowUnknownMember(name); }

Variant FrameDispatch::CallMethod(std::string_view name, std::span<const Variant>) { ThrowUnknownMember(name); }
