#include "desktops/qt/web/web_engine.h"

#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include "platform/message_loop.h"
#include "platform/page_type.h"
#include "desktops/qt/web/blank_document.h"
#include "desktops/qt/web/live_document.h"
#include "desktops/qt/web/mirror_channel.h"
#include "desktops/qt/web/page_mirror.h"
#include "desktops/qt/web/page_scripts.h"
#include "desktops/qt/web/request_router.h"
#include "desktops/qt/web/trouble_notice.h"

// A page that hands its console on to the engine, which picks out the reports of its own
// scripts; everything else there is the page's own business.
class ReportingPage final : public QWebEnginePage {
 public:
  ReportingPage(QWebEngineProfile& profile, std::function<void(const QString&)> report)
      : QWebEnginePage(&profile), report_(std::move(report)) {}

 protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                const QString&) override {
    report_(message);
  }

 private:
  std::function<void(const QString&)> report_;
};

namespace {

const QString kFrameScriptName = QStringLiteral("vor-frame-report");

}  // namespace

QtWebEngine::QtWebEngine(QWebEngineProfile& profile, const RequestRouter& router,
                         std::chrono::milliseconds read_timeout, TMessageLoop& loop, BrowserEngine::Listener& listener)
    : loop_(loop), listener_(listener), router_(router), alive_(std::make_shared<QtWebEngine*>(this)) {
  page_ = std::make_unique<ReportingPage>(profile, [this](const QString& message) { ConsoleMessage(message); });
  mirror_ = std::make_unique<MirrorChannel>(*page_, read_timeout);
  view_ = new QWebEngineView();
  view_->setPage(page_.get());
  notice_ = new TroubleNotice(*view_);
  // A window hidden from its minimized state, as on the way to the tray, hears from the
  // window manager that it is no longer minimized, and Qt then shows its children again
  // though the window stays hidden. A page that counts as visible keeps the compositor
  // drawing frames that nobody sees; its timers run at full rate hidden or not.
  QObject::connect(page_.get(), &QWebEnginePage::visibleChanged, page_.get(), [this](bool visible) {
    const QWebEngineView* view = view_.data();
    if (visible && (view == nullptr || !view->isVisible())) page_->setVisible(false);
  });
  QObject::connect(page_.get(), &QWebEnginePage::titleChanged, view_, [this] { NameView(); });
  QObject::connect(page_.get(), &QWebEnginePage::loadStarted, page_.get(), [this] { LoadStarted(); });
  QObject::connect(page_.get(), &QWebEnginePage::loadFinished, page_.get(), [this](bool ok) { LoadFinished(ok); });
  QObject::connect(page_.get(), &QWebEnginePage::renderProcessTerminated, page_.get(),
                   [this] { RendererEnded(); });
  watchdog_ = std::make_unique<RendererWatchdog>(*page_, static_cast<RendererWatchdog::Listener&>(*this));
}

QtWebEngine::~QtWebEngine() {
  *alive_ = nullptr;
  watchdog_.reset();
  delete view_.data();
  // The page goes before the profile it was made from, which outlives every engine.
  page_.reset();
}

QWidget* QtWebEngine::View() { return view_.data(); }

void QtWebEngine::NameView() {
  // The view is a Tab stop once its page has come; a screen reader names it by the page's
  // title, as a browser's tab is named. Focus lands on the view's inner widget, which a new
  // renderer may replace.
  const QString title = page_->title();
  view_->setAccessibleName(title);
  if (QWidget* inner = view_->focusProxy()) inner->setAccessibleName(title);
}

void QtWebEngine::Navigate(const std::string& url) {
  ++navigation_;
  QWebEngineScriptCollection& scripts = page_->scripts();
  for (const QWebEngineScript& old : scripts.find(kFrameScriptName)) scripts.remove(old);
  QWebEngineScript report;
  report.setName(kFrameScriptName);
  report.setSourceCode(FrameReportScript(navigation_));
  report.setInjectionPoint(QWebEngineScript::DocumentReady);
  report.setWorldId(QWebEngineScript::ApplicationWorld);
  report.setRunsOnSubFrames(true);
  scripts.insert(report);
  BeginLoad(url);
  restoring_shown_ = false;
  watchdog_->PageAsked();
  if (notice_) notice_->hide();
  // A renderer stuck in the page's own endless loop takes no next page either; the watchdog
  // ends it, and this load goes on in a new one.
  page_->load(QUrl(QString::fromStdString(url)));
}

void QtWebEngine::RendererEnded() {
  mirror_->RendererEnded();
  // A load under way goes on in the next renderer, under a new number: a failure the ended
  // renderer reported for it, already posted, is stale.
  if (busy_) ++load_;
  page_lost_ = true;
  restoring_shown_ = false;
  watchdog_->RendererEnded();
}

void QtWebEngine::RestartPage() {
  // A load under way goes on in the new renderer and completes as asked for. The page shown
  // comes back without a completion: the program asked for nothing, and a stage would act
  // on it again.
  if (!busy_) restoring_shown_ = true;
  page_->load(QUrl(QString::fromStdString(url_)));
}

void QtWebEngine::GiveUp(RendererWatchdog::Trouble last) {
  if (notice_) notice_->Show(last);
  // A load under way ends as one that failed, without a page: a login stage then reads the
  // empty text of a missing answer, and the web client a control without a document.
  if (busy_) PostForLoad(load_, [this] { Complete(Outcome::ocUnshowable, nullptr); });
}

void QtWebEngine::BeginLoad(const std::string& url) {
  ++load_;
  busy_ = true;
  url_ = url;
}

void QtWebEngine::LoadStarted() {
  mirror_->LoadStarted();
  // A load the page starts by itself (a link, a script that moves on) completes like one
  // asked for.
  if (!busy_ && !restoring_shown_) BeginLoad(page_->requestedUrl().toString().toStdString());
}

void QtWebEngine::LoadFinished(bool ok) {
  NameView();
  if (restoring_shown_) {
    restoring_shown_ = false;
    if (ok) AwaitShownAgain();
    return;
  }
  // The engine reports when the page stops loading, not each navigation: a navigation that
  // overtakes a load under way takes its place, and only the newest one is reported.
  if (!busy_) return;
  const std::uint64_t load = load_;
  if (!ok) {
    // A load whose renderer went is the watchdog's: it is loaded again, or given up on.
    if (page_->renderProcessPid() == 0) return;
    PostForLoad(load, [this] {
      if (page_->renderProcessPid() != 0) Complete(Outcome::ocFailed, nullptr);
    });
    return;
  }
  // The page is handed out once the client holds its mirror, so that the program's first
  // read, the login's reading of the reply among them, finds it there. A page whose script
  // holds the renderer before its load report is out does not complete.
  mirror_->AwaitLoadReport(load, [this, load](std::shared_ptr<PageMirror> mirror) {
    const Outcome outcome = IsPageType(mirror->ContentType().toStdString()) ? Outcome::ocPage : Outcome::ocNoPage;
    PostForLoad(load, [this, outcome, mirror] { Complete(outcome, mirror); });
  });
}

void QtWebEngine::AwaitShownAgain() {
  // The page shown, loaded again in a new renderer, is read from its new copy once that is
  // in; until then the control reads as one without a page, not as the page before.
  const std::uint64_t load = load_;
  mirror_->AwaitLoadReport(load, [this, load](std::shared_ptr<PageMirror> mirror) {
    loop_.PostTask([alive = alive_, load, mirror = std::move(mirror)] {
      QtWebEngine* engine = *alive;
      if (engine && !engine->busy_ && engine->load_ == load) engine->ShowAgain(mirror);
    });
  });
}

void QtWebEngine::ShowAgain(const std::shared_ptr<PageMirror>& mirror) {
  if (!IsPageType(mirror->ContentType().toStdString())) return;
  mirror_->Follow(mirror);
  auto live = std::make_unique<LiveDocument>(*mirror_, mirror);
  document_ = live.get();
  shown_ = std::move(live);
  page_lost_ = false;
}

void QtWebEngine::ConsoleMessage(const QString& message) {
  if (message.startsWith(FrameReportMarker())) {
    FrameReported(message.mid(FrameReportMarker().size()));
    return;
  }
  (void)mirror_->Take(message);
}

void QtWebEngine::FrameReported(const QString& message) {
  const qsizetype space = message.indexOf(' ');
  if (space < 0 || message.left(space).toULongLong() != navigation_ || !busy_) return;
  const std::string url = router_.Unrouted(message.mid(space + 1)).toStdString();
  PostForLoad(load_, [this, url] {
    frames_.push_back(std::make_unique<FrameDispatch>());
    listener_.FrameComplete(frames_.back().get(), url);
  });
}

void QtWebEngine::PostForLoad(std::uint64_t load, std::function<void()> task) {
  loop_.PostTask([alive = alive_, load, task = std::move(task)] {
    const QtWebEngine* engine = *alive;
    if (engine && engine->busy_ && engine->load_ == load) task();
  });
}

void QtWebEngine::Complete(Outcome outcome, const std::shared_ptr<PageMirror>& mirror) {
  std::unique_ptr<IUnknown> document;
  IDispatch* dispatch = nullptr;
  mirror_->Follow(outcome == Outcome::ocPage ? mirror : nullptr);
  if (outcome == Outcome::ocPage) {
    auto live = std::make_unique<LiveDocument>(*mirror_, mirror);
    dispatch = live.get();
    document = std::move(live);
  } else if (outcome != Outcome::ocUnshowable) {
    // A page given up on leaves nothing to read, and its notice stands in the view instead.
    // A failed load shows an empty page rather than leave the previous one readable; a
    // reply that is no page shows as a viewer's document, which answers nothing.
    auto blank = std::make_unique<BlankDocument>(outcome == Outcome::ocFailed ? BlankDocument::Kind::bkEmptyPage
                                                                              : BlankDocument::Kind::bkViewer);
    dispatch = blank.get();
    document = std::move(blank);
  }
  // The load is over before the listener hears of it, so that it may navigate again at once.
  shown_ = std::move(document);
  document_ = dispatch;
  page_lost_ = false;
  shown_frames_ = std::move(frames_);
  frames_.clear();
  busy_ = false;
  const std::string url = url_;
  listener_.DocumentComplete(url);
}
