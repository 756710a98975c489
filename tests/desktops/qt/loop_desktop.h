#pragma once
// The loop of the engine tests: the program's loop waits in Qt's event dispatcher, as on
// the real desktop, and nothing else of a desktop is there.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <functional>

#include "platform/loop_backend.h"
#include "platform/message_loop.h"

class LoopDesktop final : public LoopBackend {
 public:
  LoopDesktop() : dispatcher_(QAbstractEventDispatcher::instance()) {}

  // Runs the loop until done says so or bound_ms have passed; says whether done came.
  bool RunUntil(const std::function<bool()>& done, std::int64_t bound_ms = 10'000) {
    const std::int64_t end = NowMs() + bound_ms;
    loop.CallAt(end, [] {});
    for (;;) {
      MSG message;
      while (loop.PeekMessage(message)) {
        loop.DispatchMessage(message);
        if (done()) return true;
      }
      if (done()) return true;
      if (NowMs() >= end) return false;
      loop.WaitMessage();
    }
  }
  // Lets ms pass with the loop running.
  void RunFor(std::int64_t ms) { (void)RunUntil([] { return false; }, ms); }

  std::int64_t NowMs() override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
  void Idle(std::optional<std::int64_t> deadline_ms) override {
    QTimer deadline;
    deadline.setSingleShot(true);
    if (deadline_ms) deadline.start(static_cast<int>(std::max<std::int64_t>(0, *deadline_ms - NowMs())));
    dispatcher_->processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void Wake() override { dispatcher_->wakeUp(); }

  TMessageLoop loop{*this};

 private:
  QAbstractEventDispatcher* dispatcher_;
};
