#pragma once
// One browser control's engine on the real desktop: a page of the shared profile shown in
// its own view. Qt's signals only note what happened and post it to the program's loop;
// the listener hears of completions there, frames first, and only for the load under way.

#include <QPointer>
#include <chrono>
#include <functional>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "desktops/qt/web/renderer_watchdog.h"
#include "desktops/qt/web_context.h"

class FrameDispatch;
class MirrorChannel;
class PageMirror;
class QWebEngineProfile;
class QWebEngineView;
class ReportingPage;
class RequestRouter;
class TroubleNotice;

class QtWebEngine final : public QtBrowserEngine, private RendererWatchdog::Listener {
 public:
  // router gives the frame addresses that pages report back their routed hosts.
  QtWebEngine(QWebEngineProfile& profile, const RequestRouter& router, std::chrono::milliseconds read_timeout,
              TMessageLoop& loop, BrowserEngine::Listener& listener);
  ~QtWebEngine() override;
  QtWebEngine(const QtWebEngine&) = delete;
  QtWebEngine& operator=(const QtWebEngine&) = delete;

  void Navigate(const std::string& url) override;
  [[nodiscard]] bool Busy() const override { return busy_; }
  // None while the page shown has lost its renderer: the program then reads what it reads
  // of a control without a page, rather than an empty page that would look like one.
  [[nodiscard]] IDispatch* Document() const override { return page_lost_ ? nullptr : document_; }
  [[nodiscard]] QWidget* View() override;
  // The way to the page's mirror script, for what crosses it.
  [[nodiscard]] const MirrorChannel& Mirror() const { return *mirror_; }

 private:
  // How a finished load turned out.
  enum class Outcome { ocFailed, ocPage, ocNoPage, ocUnshowable };

  void BeginLoad(const std::string& url);
  void LoadStarted();
  void RendererEnded();
  void RestartPage() override;
  void GiveUp(RendererWatchdog::Trouble last) override;
  void LoadFinished(bool ok);
  void NameView();
  void AwaitShownAgain();
  void ShowAgain(const std::shared_ptr<PageMirror>& mirror);
  void ConsoleMessage(const QString& message);
  void FrameReported(const QString& message);
  // Posts task to the program's loop; it runs only while this engine lives and the load
  // numbered load is still the one under way.
  void PostForLoad(std::uint64_t load, std::function<void()> task);
  // mirror: the page's, for a load that did not fail.
  void Complete(Outcome outcome, const std::shared_ptr<PageMirror>& mirror);

  TMessageLoop& loop_;
  BrowserEngine::Listener& listener_;
  const RequestRouter& router_;
  std::shared_ptr<QtWebEngine*> alive_;
  std::unique_ptr<ReportingPage> page_;
  QPointer<QWebEngineView> view_;  // the window that shows it may delete it first
  std::unique_ptr<MirrorChannel> mirror_;
  std::unique_ptr<RendererWatchdog> watchdog_;
  QPointer<TroubleNotice> notice_;  // a child of the view

  std::uint64_t load_ = 0;        // counts loads, so that a late report can tell it is stale
  std::uint64_t navigation_ = 0;  // the number the frame reports of the page asked for carry
  bool busy_ = false;
  bool page_lost_ = false;        // the page shown went with its renderer and is not back
  bool restoring_shown_ = false;  // the page shown is loading again in a new renderer
  std::string url_;       // as asked for; the completion reports it

  std::unique_ptr<IUnknown> shown_;  // the document shown, until the next page completes
  IDispatch* document_ = nullptr;
  // Frame objects handed out since the last completion, and those of the page shown.
  std::vector<std::unique_ptr<FrameDispatch>> frames_;
  std::vector<std::unique_ptr<FrameDispatch>> shown_frames_;
};
