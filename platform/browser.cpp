#include "platform/browser.h"

#include "platform/application.h"

TCppWebBrowser::TCppWebBrowser(TComponent* AOwner)
    : TControl(AOwner), engine_(AOwner->App().WebEngines().CreateBrowserEngine(*this)) {
  handle_ = App().Loop().AllocateHWnd("browser", [](TMessage&) {});
}

TCppWebBrowser::~TCppWebBrowser() { App().Loop().DeallocateHWnd(handle_); }

void TCppWebBrowser::Navigate(const WideString& URL) {
  const std::string address = WideToUtf8(URL);
  if (DesktopObserver* observer = App().Observer()) {
    observer->BrowserNavigating(std::string(Name.bytes()), address, Tag);
  }
  engine_->Navigate(address);
}

IDispatch* TCppWebBrowser::Document() const { return engine_->Document(); }

IDispatch* TCppWebBrowser::Application() { return engine_->Document() ? &in_place_ : nullptr; }

void TCppWebBrowser::FrameComplete(IDispatch* frame, const std::string& url) { Raise(frame, url, false); }

void TCppWebBrowser::DocumentComplete(const std::string& url) { Raise(&automation_, url, true); }

void TCppWebBrowser::Raise(IDispatch* frame, const std::string& url, bool top) {
  if (DesktopObserver* observer = App().Observer()) {
    observer->BrowserCompleted(std::string(Name.bytes()), url, top);
  }
  if (OnDocumentComplete) {
    // Completions arrive from the page engine, outside any other handler.
    App().Dispatch([&] { OnDocumentComplete(this, frame, Utf8ToWide(url)); });
  }
}

Variant TCppWebBrowser::Automation::GetProperty(std::string_view name) {
  if (SameMemberName(name, "Document")) return Variant(owner_.Document());
  if (SameMemberName(name, "Busy")) return Variant(owner_.Busy());
  ThrowUnknownMember(name);
}

void TCppWebBrowser::Automation::PutProperty(std::string_view name, const Variant&) { ThrowUnknownMember(name); }

Variant TCppWebBrowser::Automation::CallMethod(std::string_view name, std::span<const Variant>) {
  ThrowUnknownMember(name);
}

Variant TCppWebBrowser::InPlaceObject::GetProperty(std::string_view name) { ThrowUnknownMember(name); }

void TCppWebBrowser::InPlaceObject::PutProperty(std::string_view name, const Variant&) { ThrowUnknownMember(name); }

Variant TCppWebBrowser::InPlaceObject::CallMethod(std::string_view name, std::span<const Variant>) {
  ThrowUnknownMember(name);
}

HRESULT TCppWebBrowser::InPlaceObject::TranslateAccelerator(MSG* lpmsg) {
  if (!lpmsg) return S_FALSE;
  // The page's own keys reach it as the focused widget's input; only a record is kept.
  if (DesktopObserver* observer = owner_.App().Observer()) observer->AcceleratorOffered(*lpmsg);
  return S_FALSE;
}
