#include "desktops/qt/qt_desktop.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QMenu>
#include <QScreen>
#include <QUrl>

#include "platform/application.h"
#include "desktops/linux/config_folder.h"
#include "platform/pictures.h"
#include "desktops/qt/on_wayland.h"
#include "desktops/qt/peers/form_peer.h"
#include "desktops/qt/qt_box.h"
#include "desktops/qt/qt_menu.h"
#include "desktops/qt/qt_pictures.h"
#include "desktops/qt/qt_text.h"

// The pictures live in a static library, whose resource table the linker would drop.
// Outside any namespace, as the resource's initializer is declared where this expands.
static void LoadPictures() { Q_INIT_RESOURCE(vor); }

std::string UserConfigFolder() {
  std::string folder = ConfigFolderPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  // A folder that cannot be made leaves every store refusing changes; the program starts
  // with its defaults and says so when it cannot save.
  (void)PrepareConfigFolder(folder);
  return folder;
}

QtDesktop::QtDesktop(std::string config_folder)
    : config_folder_(std::move(config_folder)),
      hive_(config_folder_ + "registry"),
      tray_(activation_),
      end_signals_([this] { EndOnSignal(); }),
      dispatcher_(QAbstractEventDispatcher::instance()) {
  LoadPictures();
  QApplication::setWindowIcon(PictureIcon(kApplicationIcon));
  // The program decides when it ends, never the last window closing.
  QApplication::setQuitOnLastWindowClosed(false);
  deadline_.setSingleShot(true);
}

QtDesktop::~QtDesktop() = default;

void QtDesktop::Attach(TApplication* application) {
  application_ = application;
  session_.SetApplication(application);
  tray_.SetLoop(application ? &application->Loop() : nullptr);
  if (!application) menu_.reset();
}

std::int64_t QtDesktop::NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
}

std::int64_t QtDesktop::UnixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void QtDesktop::SyncWindows() {
  if (!application_) return;
  // On Wayland a window the compositor holds minimized comes back only by a token of its
  // own, which weston, for one, never hands out, and the program would not hear of it; a
  // hidden window comes back through the tray, the balloon's notification, or a second start.
  SyncForms(*application_, [this] { return tray_.CanBringBack() || OnWayland(); });
  tray_.SyncMenus();
  MeasureFrame();
  if (raise_wanted_) {
    raise_wanted_ = false;
    if (FormPeer* peer = MainFormPeer()) activation_.Raise([peer] { peer->Raise(); });
  }
}

void QtDesktop::BringBack(const QString& activation_token) {
  if (!application_) return;
  activation_.Keep(activation_token);
  application_->Loop().PostMessage(application_->Handle(), WM_SYSCOMMAND, SC_RESTORE);
  Wake();
}

void QtDesktop::Idle(std::optional<std::int64_t> deadline_ms) {
  SyncWindows();
  const bool wait = !deadline_ms || *deadline_ms > NowMs();
  // The timer only ends the wait; its timeout needs no handler.
  if (deadline_ms && wait) deadline_.start(static_cast<int>(std::min<std::int64_t>(*deadline_ms - NowMs(), INT32_MAX)));
  dispatcher_->processEvents(wait ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
  deadline_.stop();
  // deleteLater() is carried out by a running QEventLoop, which this loop is not.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void QtDesktop::Wake() { dispatcher_->wakeUp(); }

int QtDesktop::ShowBox(const BoxRequest& request, ModalPump& pump) {
  SyncWindows();
  FormPeer* peer = MainFormPeer();
  QWidget* parent = peer && peer->Window().isVisible() ? &peer->Window() : nullptr;
  return RunMessageBox(request, pump, parent);
}

void QtDesktop::ShellExecute(const AnsiString& operation, const AnsiString& file, int) {
  if (operation != "open") return;
  const QUrl url(QtText(file));
  // Only web addresses are opened; anything else could start a program.
  if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
    QDesktopServices::openUrl(url);
  }
}

int QtDesktop::ScreenWidth() { return QGuiApplication::primaryScreen()->geometry().width(); }

int QtDesktop::ScreenHeight() { return QGuiApplication::primaryScreen()->geometry().height(); }

POINT QtDesktop::CursorPos() {
  const QPoint position = QCursor::pos();
  return POINT{position.x(), position.y()};
}

short QtDesktop::KeyState(int virtual_key) {
  const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
  bool down = false;
  switch (virtual_key) {
    case VK_SHIFT:
      down = modifiers & Qt::ShiftModifier;
      break;
    case VK_CONTROL:
      down = modifiers & Qt::ControlModifier;
      break;
    case VK_MENU:
      down = modifiers & Qt::AltModifier;
      break;
    default:
      break;
  }
  return down ? static_cast<short>(0x8000) : 0;
}

AnsiString QtDesktop::SettingsDir() { return Utf8ToAnsi(config_folder_); }

std::unique_ptr<BrowserEngine> QtDesktop::CreateBrowserEngine(BrowserEngine::Listener& listener) {
  return web_.CreateEngine(application_->Loop(), listener);
}

void QtDesktop::WindowShown(const std::string&, int show_command) {
  // The window follows the form's state at the next sync; a restore also brings it forward.
  if (show_command == SW_RESTORE) raise_wanted_ = true;
}

void QtDesktop::ForegroundSet(const std::string&) { raise_wanted_ = true; }

void QtDesktop::PopupMenu(TPopupMenu& menu, int x, int y) { menu_ = ShowPopupMenu(menu, x, y); }

void QtDesktop::EndOnSignal() {
  if (!application_) return;
  TApplication* application = application_;
  application->Loop().PostTask([application] { application->Terminate(); });
}

FormPeer* QtDesktop::MainFormPeer() const {
  TForm* form = application_ ? application_->MainForm() : nullptr;
  return form ? static_cast<FormPeer*>(form->Peer()) : nullptr;
}

void QtDesktop::MeasureFrame() {
  FormPeer* peer = MainFormPeer();
  if (!peer) return;
  const QWidget& window = peer->Window();
  if (!window.isVisible() || window.isMinimized()) return;
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  frame_ = WindowFrame{inner.left() - outer.left(), inner.top() - outer.top()};
}
