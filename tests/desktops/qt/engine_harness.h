#pragma once
// Either page engine, made as its desktop makes it, with a listener that records what it
// hears, and the reads the program makes of a page by late binding.

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "html/web_view.h"
#include "desktops/linux/curl_fetcher.h"
#include "desktops/qt/web_context.h"
#include "tests/desktops/qt/loop_desktop.h"

enum class EngineKind { ekBuiltIn, ekQt };

inline const char* EngineName(EngineKind kind) { return kind == EngineKind::ekBuiltIn ? "BuiltIn" : "Qt"; }
inline void PrintTo(EngineKind kind, std::ostream* out) { *out << EngineName(kind); }

// A completion as the listener heard it.
struct Completion {
  bool top = false;
  IDispatch* frame = nullptr;  // null for the page's own
  std::string url;
  bool busy = false;  // what the engine said of itself at the time
};

class EngineHarness final : public BrowserEngine::Listener {
 public:
  EngineHarness(EngineKind kind, LoopDesktop& desktop, std::chrono::milliseconds read_timeout) : desktop_(desktop) {
    if (kind == EngineKind::ekBuiltIn) {
      fetcher_ = std::make_unique<CurlFetcher>();
      fetcher_->SetLoop(&desktop.loop);
      engine_ = std::make_unique<WebView>(*fetcher_, *this);
    } else {
      context_ = std::make_unique<QtWebContext>();
      context_->SetReadTimeout(read_timeout);
      auto engine = context_->CreateEngine(desktop.loop, *this);
      qt_engine_ = engine.get();
      engine_ = std::move(engine);
    }
  }
  ~EngineHarness() override {
    engine_.reset();
    if (fetcher_) fetcher_->SetLoop(nullptr);
  }

  [[nodiscard]] BrowserEngine& Engine() { return *engine_; }
  [[nodiscard]] QtBrowserEngine* QtEngine() { return qt_engine_; }
  void Route(const std::string& host, const std::string& target) {
    if (fetcher_) fetcher_->AddRoute(host, target);
    if (context_) context_->Route(host, target);
  }
  // Navigates and runs the loop until the page has completed; says whether it did.
  bool Load(const std::string& url) {
    engine_->Navigate(url);
    return desktop_.RunUntil([this] { return !engine_->Busy(); }, 20'000);
  }
  [[nodiscard]] const std::vector<Completion>& Completions() const { return completions_; }
  void ForgetCompletions() { completions_.clear(); }

 private:
  void FrameComplete(IDispatch* frame, const std::string& url) override {
    completions_.push_back({false, frame, url, engine_->Busy()});
  }
  void DocumentComplete(const std::string& url) override { completions_.push_back({true, nullptr, url, engine_->Busy()}); }

  LoopDesktop& desktop_;
  std::unique_ptr<QtWebContext> context_;  // goes after the engine made from it
  std::unique_ptr<CurlFetcher> fetcher_;
  std::unique_ptr<BrowserEngine> engine_;
  QtBrowserEngine* qt_engine_ = nullptr;
  std::vector<Completion> completions_;
};

// Every INPUT of the document as (id, value), read as the program's walk reads them.
inline std::vector<std::pair<std::string, std::string>> InputFields(IDispatch* document) {
  const Variant all = Variant(document).OlePropertyGet("all");
  const int count = all.OlePropertyGet("length").ToInt();
  std::vector<std::pair<std::string, std::string>> fields;
  for (int i = 0; i < count; ++i) {
    const Variant element = all.OleFunction("item", Variant(i));
    if (element.OlePropertyGet("tagName").ToWide() != u"INPUT") continue;
    fields.emplace_back(WideToUtf8(element.OlePropertyGet("id").ToWide()),
                        WideToUtf8(element.OlePropertyGet("Value").ToWide()));
  }
  return fields;
}

// One pass of the program's field walk: reads the field with id, and writes value back
// where it differs. Answers the value read and the value the field holds after the write.
struct FieldPass {
  std::string read;
  std::string after;
};

inline FieldPass AccessField(IDispatch* document, const std::u16string& id, const std::u16string& value) {
  const Variant all = Variant(document).OlePropertyGet("all");
  const int count = all.OlePropertyGet("length").ToInt();
  FieldPass pass;
  for (int i = 0; i < count; ++i) {
    const Variant element = all.OleFunction("item", Variant(i));
    if (element.OlePropertyGet("tagName").WideView() != u"INPUT") continue;
    if (element.OlePropertyGet("id").WideView() != id) continue;
    const WideString read = element.OlePropertyGet("Value").ToWide();
    if (read != value) element.OlePropertySet("Value", Variant(value));
    pass.read = WideToUtf8(read);
    pass.after = WideToUtf8(element.OlePropertyGet("Value").ToWide());
  }
  return pass;
}

// The text of the document's body, or nothing when it has none.
inline std::optional<std::string> BodyText(IDispatch* document) {
  auto* html = QueryInterface<IHTMLDocument2>(document);
  if (!html || !html->get_body()) return std::nullopt;
  return WideToUtf8(html->get_body()->get_outerText());
}
