#pragma once
// Keeps the renderer behind one page alive. A heartbeat runs in the page's own script world
// while the page is shown and while it loads; a renderer that does not answer it in time is
// ended. A renderer that ended, whether ended here, killed from outside, crashed or out of
// memory, is replaced by loading the page again, a bounded number of times for one trouble,
// and then given up on.

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <memory>

class QWebEnginePage;

class RendererWatchdog final {
 public:
  // Why the last renderer went.
  enum class Trouble { trHung, trEnded };

  class Listener {
   public:
    virtual ~Listener() = default;
    // The renderer has gone: the page must be loaded again, which starts a new one.
    virtual void RestartPage() = 0;
    // The page's renderers went too often: it stays without one until a new page is asked for.
    virtual void GiveUp(Trouble last) = 0;
  };

  // A heartbeat follows the last answer after this long. One beat a second in a page nobody
  // sees costs a fraction of a millisecond of CPU in each process (see qt_heartbeat_bench).
  static constexpr std::chrono::milliseconds kInterval{1000};
  // An answer that takes longer means the page's script does not give the renderer back.
  // Generous, so that a slow machine or a page's long layout is not taken for a hang.
  static constexpr std::chrono::milliseconds kBound{5000};
  // Loads of the page after its renderer went, before it is given up on: with the first
  // load the page is tried three times, which ends a page that spins as it loads within
  // about 20 s.
  static constexpr int kRestarts = 2;
  // A page that has run this long since its last restart is well again: its next trouble is
  // a new one.
  static constexpr std::chrono::milliseconds kWellAgain{60'000};

  RendererWatchdog(QWebEnginePage& page, Listener& listener);
  ~RendererWatchdog();
  RendererWatchdog(const RendererWatchdog&) = delete;
  RendererWatchdog& operator=(const RendererWatchdog&) = delete;

  // The cheapest script there is: its answer only shows that the page's main thread came
  // round to it.
  [[nodiscard]] static QString HeartbeatScript() { return QStringLiteral("1"); }

  // A new page was asked for: its troubles are counted afresh.
  void PageAsked();
  // The page's renderer has gone, for whatever reason.
  void RendererEnded();

 private:
  void Beat();
  // held: the page answered; a beat handed back empty went with the document it was sent to.
  void Answered(std::uint64_t beat, bool held);
  void Overdue();

  QWebEnginePage& page_;
  Listener& listener_;
  std::shared_ptr<RendererWatchdog*> alive_;  // what a late answer finds
  QTimer next_beat_;
  QTimer deadline_;
  // The page is loaded again from the loop rather than inside the engine's report of the
  // end, which a new load would re-enter.
  QTimer restart_;
  std::uint64_t beat_ = 0;  // the beat awaited; earlier answers are stale
  qint64 beat_pid_ = 0;     // the renderer it was sent to
  bool ending_hung_ = false;
  bool given_up_ = false;
  int restarts_ = 0;
  QElapsedTimer since_restart_;
  QElapsedTimer since_beat_;
};
