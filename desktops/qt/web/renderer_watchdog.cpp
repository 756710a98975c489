#include "desktops/qt/web/renderer_watchdog.h"

#include <signal.h>

#include <QWebEnginePage>
#include <QWebEngineScript>

RendererWatchdog::RendererWatchdog(QWebEnginePage& page, Listener& listener)
    : page_(page), listener_(listener), alive_(std::make_shared<RendererWatchdog*>(this)) {
  next_beat_.setSingleShot(true);
  next_beat_.setInterval(kInterval);
  QObject::connect(&next_beat_, &QTimer::timeout, [this] { Beat(); });
  deadline_.setSingleShot(true);
  deadline_.setInterval(kBound);
  QObject::connect(&deadline_, &QTimer::timeout, [this] { Overdue(); });
  restart_.setSingleShot(true);
  restart_.setInterval(0);
  QObject::connect(&restart_, &QTimer::timeout, [this] {
    if (given_up_) {
      listener_.GiveUp(ending_hung_ ? Trouble::trHung : Trouble::trEnded);
    } else {
      listener_.RestartPage();
    }
    ending_hung_ = false;
  });
  next_beat_.start();
}

RendererWatchdog::~RendererWatchdog() { *alive_ = nullptr; }

void RendererWatchdog::PageAsked() {
  restarts_ = 0;
  given_up_ = false;
  // Whatever was to follow the last end belongs to the page no longer asked for.
  restart_.stop();
  ending_hung_ = false;
  if (!next_beat_.isActive() && !deadline_.isActive()) next_beat_.start();
}

void RendererWatchdog::RendererEnded() {
  deadline_.stop();
  // Two ends before the page is loaded again are one trouble.
  if (restart_.isActive()) return;
  next_beat_.stop();
  if (given_up_) return;
  if (restarts_ == kRestarts) {
    given_up_ = true;
  } else {
    ++restarts_;
    since_restart_.start();
    next_beat_.start();
  }
  restart_.start();
}

void RendererWatchdog::Beat() {
  beat_pid_ = page_.renderProcessPid();
  // A page without a renderer yet, or between two, has nobody to answer; a beat sent now
  // would wait for a renderer that never hears of it.
  if (beat_pid_ == 0) {
    next_beat_.start();
    return;
  }
  const std::uint64_t beat = ++beat_;
  page_.runJavaScript(HeartbeatScript(), QWebEngineScript::ApplicationWorld,
                      [alive = std::weak_ptr(alive_), beat](const QVariant& answer) {
                        // The page also hands back the beats it still holds, empty, when it goes.
                        const std::shared_ptr<RendererWatchdog*> watchdog = alive.lock();
                        if (watchdog && *watchdog) (*watchdog)->Answered(beat, answer.isValid());
                      });
  since_beat_.start();
  deadline_.start();
}

void RendererWatchdog::Answered(std::uint64_t beat, bool held) {
  if (beat != beat_ || !deadline_.isActive()) return;
  deadline_.stop();
  // A new document in the same renderer drops the beats the old one held: that renderer
  // is answering, and the next beat asks the new document.
  if (!held) {
    next_beat_.start();
    return;
  }
  ending_hung_ = false;
  if (restarts_ > 0 && since_restart_.hasExpired(kWellAgain.count())) restarts_ = 0;
  next_beat_.start();
}

void RendererWatchdog::Overdue() {
  const qint64 pid = page_.renderProcessPid();
  // A navigation that moved the page to another renderer drops the beats the old one held.
  if (pid != beat_pid_ || pid == 0) {
    Beat();
    return;
  }
  // A deadline that comes far later than set means this process itself was held up (a
  // loaded machine, a stop): the answer may be waiting behind it, and gets a bound of its own.
  if (since_beat_.elapsed() > 2 * kBound.count()) {
    Beat();
    return;
  }
  // The end is reported like any other, and the restart follows from there; should it not
  // be, beating goes on.
  ending_hung_ = true;
  ::kill(static_cast<pid_t>(pid), SIGKILL);
  next_beat_.start();
}
