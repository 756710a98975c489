#pragma once
// The real desktop as the scripted driver runs it: every call goes to the Qt desktop, and
// what the outside world sees is recorded as the simulated desktop records it, so the two
// transcripts can be laid side by side. Time is real: a wait lets real time pass, the
// script goes on once the pages have stopped loading, and a box stays on screen until
// the driver presses the answer's button on it.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "platform/forwarding_desktop.h"
#include "desktops/qt/qt_desktop.h"
#include "desktops/sim/transcript_events.h"
#include "util/json.h"

class ScriptedQtDesktop final : public ForwardingDesktop, private TranscriptObserver {
 public:
  struct BoxAnswer {
    int button = IDOK;
    std::int64_t after_ms = 0;  // how long the box stays open, timers ticking
    int line = 0;               // the scenario line that gave it, to name a box that never came
  };

  explicit ScriptedQtDesktop(QtDesktop& real) : ForwardingDesktop(real), real_(real) {}

  [[nodiscard]] QtDesktop& Real() { return real_; }
  [[nodiscard]] TApplication* Application() const { return application_; }
  void SetSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
  void Record(const JsonObject& event) override;
  // Called when the program is idle, its pages loaded and no wait is under way.
  void SetIdleHook(std::function<void()> hook) { idle_hook_ = std::move(hook); }
  // Lets ms of real time pass before the idle hook is called again.
  void WaitFor(std::int64_t ms) { wait_until_ = NowMs() + ms; }
  void QueueAnswer(BoxAnswer answer) { answers_.push_back(answer); }
  [[nodiscard]] const std::deque<BoxAnswer>& PendingAnswers() const { return answers_; }
  // The icon the program put first into the notification area and has not taken away.
  [[nodiscard]] std::optional<QtTray::IconKey> FirstIcon() const;

  // Desktop: what the Qt desktop does, with the record and the script's pace added
  void Attach(TApplication* application) override;
  void Idle(std::optional<std::int64_t> deadline_ms) override;
  bool NotifyIcon(DWORD operation, const NOTIFYICONDATAA& record) override;
  int ShowBox(const BoxRequest& request, ModalPump& pump) override;
  void ShellExecute(const AnsiString& operation, const AnsiString& file, int show) override;
  std::unique_ptr<BrowserEngine> CreateBrowserEngine(BrowserEngine::Listener& listener) override;
  void WindowShown(const std::string& name, int show_command) override;
  void ForegroundSet(const std::string& name) override;
  void PopupMenu(TPopupMenu& menu, int x, int y) override;
  DesktopObserver* Observer() override { return this; }

 private:
  struct OpenBox {
    BoxAnswer answer;
    std::int64_t press_at = 0;
    bool pressed = false;
  };

  // Lets Qt run until the deadline, or until something may have been posted.
  void RunQt(std::optional<std::int64_t> deadline_ms, std::int64_t until_ms);
  // Presses the answer's button once it is due and the box is on screen.
  void AnswerBox(std::optional<std::int64_t> deadline_ms);
  [[nodiscard]] bool PagesLoading() const;

  QtDesktop& real_;
  TApplication* application_ = nullptr;
  std::function<void(const std::string&)> sink_;
  std::function<void()> idle_hook_;
  std::optional<std::int64_t> wait_until_;
  std::int64_t quiet_since_ = 0;
  std::int64_t loading_since_ = 0;
  std::deque<BoxAnswer> answers_;
  std::optional<OpenBox> box_;
  std::set<QtTray::IconKey> icons_;
};
