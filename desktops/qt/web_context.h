#pragma once
// The web engine of the real desktop: one browsing profile that every browser control
// shares (cookies, the page's text encoding, routes for host names), and the engines
// made from it. Included only by the Qt backend; keep non-ASCII literals out.

#include <chrono>
#include <memory>
#include <string>

#include "platform/browser_engine.h"

class QWidget;
class TMessageLoop;

// A browser control's engine on the real desktop.
class QtBrowserEngine : public BrowserEngine {
 public:
  // The widget that shows the page; the control's peer puts it into the window.
  [[nodiscard]] virtual QWidget* View() = 0;
};

class QtWebContext final {
 public:
  // Made once the Qt application exists; goes before it.
  QtWebContext();
  ~QtWebContext();
  QtWebContext(const QtWebContext&) = delete;
  QtWebContext& operator=(const QtWebContext&) = delete;

  // Sends every request for host to target ("127.0.0.1:PORT") instead; for tests and the
  // scripted driver, which run the service on loopback.
  void Route(const std::string& host, const std::string& target);
  // How long a request to a page may go unanswered before the page counts as hung.
  void SetReadTimeout(std::chrono::milliseconds timeout);

  // An engine whose completions reach listener as tasks on loop, never inside a Qt call.
  [[nodiscard]] std::unique_ptr<QtBrowserEngine> CreateEngine(TMessageLoop& loop, BrowserEngine::Listener& listener);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
