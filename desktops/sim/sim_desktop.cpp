#include "desktops/sim/sim_desktop.h"

#include "platform/application.h"
#include "platform/controls.h"

SimDesktop::SimDesktop() = default;

void SimDesktop::SetClock(std::int64_t unix_seconds) { unix_base_ = unix_seconds - now_ms_ / 1000; }

void SimDesktop::SetKeyDown(int virtual_key, bool down) { keys_down_[virtual_key] = down; }

short SimDesktop::KeyState(int virtual_key) {
  const auto found = keys_down_.find(virtual_key);
  return found != keys_down_.end() && found->second ? static_cast<short>(0x8000) : 0;
}

void SimDesktop::Attach(TApplication* application) {
  application_ = application;
  web_.SetLoop(application ? &application->Loop() : nullptr);
}

void SimDesktop::Idle(std::optional<std::int64_t> deadline_ms) {
  // Inside a box the pump gives its own end as the deadline.
  if (box_depth_ > 0) {
    if (deadline_ms && *deadline_ms > now_ms_) now_ms_ = *deadline_ms;
    return;
  }
  if (horizon_) {
    if (deadline_ms && *deadline_ms <= *horizon_) {
      if (*deadline_ms > now_ms_) now_ms_ = *deadline_ms;
      return;
    }
    now_ms_ = *horizon_;
    horizon_.reset();
    return;
  }
  if (outside_busy_ && outside_busy_()) {
    std::unique_lock lock(wake_mutex_);
    wake_signal_.wait_for(lock, outside_max_wait_, [this] { return woken_; });
    if (woken_) {
      woken_ = false;
      return;
    }
  }
  if (!idle_hook_) throw SimScriptError("the program waits for input and no script drives it");
  idle_hook_();
}

void SimDesktop::Wake() {
  {
    std::lock_guard lock(wake_mutex_);
    woken_ = true;
  }
  wake_signal_.notify_all();
}

void SimDesktop::Settle(std::int64_t ms) {
  if (!application_) throw std::logic_error("no application runs on this desktop");
  TMessageLoop& loop = application_->Loop();
  const std::int64_t end = now_ms_ + ms;
  for (;;) {
    application_->ProcessMessages();
    const auto next = loop.NextDeadline();
    if (!next || *next > end) break;
    if (*next > now_ms_) now_ms_ = *next;
  }
  now_ms_ = end;
  application_->ProcessMessages();
}

void SimDesktop::Record(const JsonObject& event) {
  const std::string line = event.str();
  transcript_.push_back(line);
  if (sink_) sink_(line);
}

bool SimDesktop::NotifyIcon(DWORD operation, const NOTIFYICONDATAA& record) {
  const IconKey key{record.hWnd, record.uID};
  bool ok = false;
  switch (operation) {
    case NIM_ADD:
      ok = refusal_ != ShellRefusal::srAdd && !icons_.contains(key);
      if (ok) icons_[key] = record;
      break;
    case NIM_MODIFY:
      ok = icons_.contains(key);
      if (ok) icons_[key] = record;
      break;
    case NIM_DELETE:
      ok = refusal_ != ShellRefusal::srDelete && icons_.erase(key) > 0;
      break;
    default:
      break;
  }
  Record(ShellNotifyEvent(operation, ok, record));
  return ok;
}

int SimDesktop::ShowBox(const BoxRequest& request, ModalPump& pump) {
  const std::optional<BoxAnswer> taken = TakeBoxAnswer(answers_, request, *this);
  if (!taken) throw SimScriptError("a box opened with no answer queued: " + AnsiToUtf8(request.text));
  const BoxAnswer answer = *taken;
  if (answer.after_ms > 0) {
    ++box_depth_;
    try {
      pump.RunFor(answer.after_ms);
    } catch (...) {
      --box_depth_;
      throw;
    }
    --box_depth_;
  }
  return answer.button;
}

void SimDesktop::ShellExecute(const AnsiString& operation, const AnsiString& file, int show) {
  Record(ShellOpenEvent(operation, file, show));
}

void SimDesktop::WindowShown(const std::string& name, int show_command) {
  Record(ShowWindowEvent(name, show_command));
}

void SimDesktop::ForegroundSet(const std::string& name) {
  Record(ForegroundEvent(name));
}

std::unique_ptr<BrowserEngine> SimDesktop::CreateBrowserEngine(BrowserEngine::Listener& listener) {
  return std::make_unique<WebView>(web_, listener);
}

void SimDesktop::PopupMenu(TPopupMenu& menu, int x, int y) {
  Record(PopupEvent(menu, x, y));
}
