#include "tools/qt_sim/scripted_qt_desktop.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include "platform/application.h"
#include "platform/browser.h"
#include "desktops/sim/sim_desktop.h"
#include "tools/sim/script_error.h"

namespace {

// How long the pages must have stopped loading before the script goes on: long enough for
// a completion to be handled and the next address to be asked for.
constexpr std::int64_t kQuietMs = 200;
// A page that keeps loading longer than this does not hold the script up any more.
constexpr std::int64_t kNetworkPatienceMs = 30'000;
// How long a box may take to show once its answer is due.
constexpr std::int64_t kBoxPatienceMs = 5'000;
// How often a box that is due but not yet on screen is looked for.
constexpr std::int64_t kBoxLookMs = 20;

QMessageBox* BoxOnScreen() {
  if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) return box;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) return box;
  }
  return nullptr;
}

QMessageBox::StandardButton StandardButtonOf(int button) {
  switch (button) {
    case IDYES:
      return QMessageBox::Yes;
    case IDNO:
      return QMessageBox::No;
    default:
      return QMessageBox::Ok;
  }
}

bool AnyBrowserBusy(const TComponent& owner) {
  for (const TComponent* component : owner.Components()) {
    if (const auto* browser = dynamic_cast<const TCppWebBrowser*>(component); browser && browser->Busy()) return true;
    if (AnyBrowserBusy(*component)) return true;
  }
  return false;
}

}  // namespace

void ScriptedQtDesktop::Record(const JsonObject& event) {
  if (sink_) sink_(event.str());
}

void ScriptedQtDesktop::Attach(TApplication* application) {
  application_ = application;
  real_.Attach(application);
  quiet_since_ = loading_since_ = NowMs();
}

bool ScriptedQtDesktop::PagesLoading() const { return application_ && AnyBrowserBusy(*application_); }

void ScriptedQtDesktop::RunQt(std::optional<std::int64_t> deadline_ms, std::int64_t until_ms) {
  real_.Idle(deadline_ms ? std::min(*deadline_ms, until_ms) : until_ms);
}

void ScriptedQtDesktop::Idle(std::optional<std::int64_t> deadline_ms) {
  if (box_) return AnswerBox(deadline_ms);
  const std::int64_t now = NowMs();
  if (wait_until_) {
    if (now < *wait_until_) return RunQt(deadline_ms, *wait_until_);
    wait_until_.reset();
  }
  if (PagesLoading() && now - loading_since_ < kNetworkPatienceMs) {
    quiet_since_ = now;
    return RunQt(deadline_ms, now + kQuietMs);
  }
  if (now - quiet_since_ < kQuietMs) return RunQt(deadline_ms, quiet_since_ + kQuietMs);
  if (!idle_hook_) throw ScriptError("the program waits for input and no script drives it");
  idle_hook_();
  // Whatever the command set going gets its moment before the next one is read.
  quiet_since_ = loading_since_ = NowMs();
}

int ScriptedQtDesktop::ShowBox(const BoxRequest& request, ModalPump& pump) {
  const std::optional<BoxAnswer> answer = TakeBoxAnswer(answers_, request, *this);
  if (!answer) throw ScriptError("a box opened with no answer queued: " + AnsiToUtf8(request.text));
  box_ = OpenBox{*answer, NowMs() + answer->after_ms};
  struct Closed {
    std::optional<OpenBox>& box;
    ~Closed() { box.reset(); }
  } closed{box_};
  return real_.ShowBox(request, pump);
}

void ScriptedQtDesktop::AnswerBox(std::optional<std::int64_t> deadline_ms) {
  const std::int64_t now = NowMs();
  if (box_->pressed || now < box_->press_at) {
    return RunQt(deadline_ms, box_->pressed ? now + kBoxLookMs : box_->press_at);
  }
  QMessageBox* box = BoxOnScreen();
  QAbstractButton* button = box ? box->button(StandardButtonOf(box_->answer.button)) : nullptr;
  if (!button) {
    if (now - box_->press_at > kBoxPatienceMs) {
      throw ScriptError("the box answered at line " + std::to_string(box_->answer.line) +
                        " never showed its button '" + BoxButtonName(box_->answer.button) + "'");
    }
    return RunQt(deadline_ms, now + kBoxLookMs);
  }
  box_->pressed = true;
  QTest::mouseClick(button, Qt::LeftButton);
}

bool ScriptedQtDesktop::NotifyIcon(DWORD operation, const NOTIFYICONDATAA& record) {
  const bool ok = real_.NotifyIcon(operation, record);
  const QtTray::IconKey key{record.hWnd, record.uID};
  if (ok && operation == NIM_ADD) icons_.insert(key);
  if (ok && operation == NIM_DELETE) icons_.erase(key);
  Record(ShellNotifyEvent(operation, ok, record));
  return ok;
}

void ScriptedQtDesktop::ShellExecute(const AnsiString& operation, const AnsiString& file, int show) {
  // A scripted run goes unattended: the address is recorded, no browser is started for it.
  Record(ShellOpenEvent(operation, file, show));
}

std::unique_ptr<BrowserEngine> ScriptedQtDesktop::CreateBrowserEngine(BrowserEngine::Listener& listener) {
  return real_.CreateBrowserEngine(listener);
}

void ScriptedQtDesktop::WindowShown(const std::string& name, int show_command) {
  Record(ShowWindowEvent(name, show_command));
  real_.WindowShown(name, show_command);
}

void ScriptedQtDesktop::ForegroundSet(const std::string& name) {
  Record(ForegroundEvent(name));
  real_.ForegroundSet(name);
}

void ScriptedQtDesktop::PopupMenu(TPopupMenu& menu, int x, int y) {
  Record(PopupEvent(menu, x, y));
  real_.PopupMenu(menu, x, y);
}

std::optional<QtTray::IconKey> ScriptedQtDesktop::FirstIcon() const {
  if (icons_.empty()) return std::nullopt;
  return *icons_.begin();
}
