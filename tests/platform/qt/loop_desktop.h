#pragma once
// A desktop for the engine tests: the program's loop waits in Qt's event dispatcher, as on
// the real desktop, and nothing else of a desktop is there.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <functional>
#include <stdexcept>

#include "platform/desktop.h"
#include "platform/message_loop.h"
#include "desktops/sim/memory_hive.h"

class LoopDesktop final : public Desktop {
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

  void Attach(TApplication*) override {}
  std::int64_t NowMs() override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
  std::int64_t UnixSeconds() override { return NowMs() / 1000; }
  void Idle(std::optional<std::int64_t> deadline_ms) override {
    QTimer deadline;
    deadline.setSingleShot(true);
    if (deadline_ms) deadline.start(static_cast<int>(std::max<std::int64_t>(0, *deadline_ms - NowMs())));
    dispatcher_->processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void Wake() override { dispatcher_->wakeUp(); }

  bool NotifyIcon(DWORD, const NOTIFYICONDATAA&) override { return false; }
  void TrayIconMenu(HWND, UINT, TPopupMenu*) override {}
  int ShowBox(const BoxRequest&, ModalPump&) override { throw std::logic_error("no boxes on this desktop"); }
  void ShellExecute(const AnsiString&, const AnsiString&, int) override {}
  int ScreenWidth() override { return 1280; }
  int ScreenHeight() override { return 800; }
  WindowFrame FrameOf() override { return {}; }
  POINT CursorPos() override { return {}; }
  short KeyState(int) override { return 0; }
  AnsiString ExecutableDir() override { return "./"; }
  RegistryHive& Registry() override { return hive_; }
  std::unique_ptr<BrowserEngine> CreateBrowserEngine(BrowserEngine::Listener&) override {
    throw std::logic_error("the tests make their engines themselves");
  }
  void WindowShown(const std::string&, int) override {}
  void ForegroundSet(const std::string&) override {}
  void PopupMenu(TPopupMenu&, int, int) override {}

  TMessageLoop loop{*this};

 private:
  QAbstractEventDispatcher* dispatcher_;
  MemoryHive hive_;
};
