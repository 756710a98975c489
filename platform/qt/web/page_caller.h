#pragma once
// Synchronous calls into the page shown. The page's scripts run in another process, so a
// call waits for its answer in a nested loop that takes no user input, and gives up after
// the read time-out: a page in an endless loop or a renderer that died raises the
// automation error of a page that cannot answer, and the window is frozen no longer than
// one time-out.

#include <QString>
#include <QVariant>
#include <chrono>

class QWebEnginePage;

class PageCaller final {
 public:
  PageCaller(QWebEnginePage& page, std::chrono::milliseconds timeout);
  PageCaller(const PageCaller&) = delete;
  PageCaller& operator=(const PageCaller&) = delete;

  // Runs script in the engine's own script world, out of reach of what the page does to
  // its globals, and returns its result. Raises EOleException when no answer comes.
  [[nodiscard]] QVariant Call(const QString& script);
  // A result that must be a text: anything else means the page could not answer.
  [[nodiscard]] QString CallForText(const QString& script);

  // A renderer that ended answers nothing until a new page has started.
  void RendererEnded() { renderer_ended_ = true; }
  void PageStarted() { renderer_ended_ = false; }

 private:
  QWebEnginePage& page_;
  std::chrono::milliseconds timeout_;
  bool renderer_ended_ = false;
};
