#pragma once
// The real Linux desktop: Qt widgets for the window and its boxes, the web engine for the
// browser controls, the tray, Qt's own texts in the user's language, and the user's
// configuration folder for the account. Qt runs only while the program's loop is idle,
// inside a box, or inside a page read; what the person does reaches the program as queued
// work, never as a call.

#include <chrono>
#include <memory>
#include <string>

#include <QTimer>

#include "platform/desktop.h"
#include "desktops/linux/file_hive.h"
#include "desktops/qt/activation_token.h"
#include "desktops/qt/end_signals.h"
#include "desktops/qt/qt_session.h"
#include "desktops/qt/qt_translations.h"
#include "desktops/qt/qt_tray.h"
#include "desktops/qt/web_context.h"

class QAbstractEventDispatcher;
class QMenu;
class FormPeer;

class QtDesktop final : public Desktop {
 public:
  // Made once the QApplication exists; goes before it. config_folder ends with '/'.
  explicit QtDesktop(std::string config_folder);
  ~QtDesktop() override;

  [[nodiscard]] QtWebContext& Web() { return web_; }
  [[nodiscard]] QtTray& Tray() { return tray_; }
  // Brings every form's window in step with the program now rather than at the next idle.
  void SyncWindows();
  // Asks the program for its window back, as the task bar's button does for a window that
  // is away: the program restores it in its own way, from the tray or the task bar. The
  // activation token of the start that asked goes with the raise.
  void BringBack(const QString& activation_token);

  // Desktop
  void Attach(TApplication* application) override;
  std::int64_t NowMs() override;
  std::int64_t UnixSeconds() override;
  void Idle(std::optional<std::int64_t> deadline_ms) override;
  void Wake() override;
  bool NotifyIcon(DWORD operation, const NOTIFYICONDATAA& record) override { return tray_.Notify(operation, record); }
  void TrayIconMenu(HWND window, UINT id, TPopupMenu* menu) override { tray_.SetMenu({window, id}, menu); }
  int ShowBox(const BoxRequest& request, ModalPump& pump) override;
  void ShellExecute(const AnsiString& operation, const AnsiString& file, int show) override;
  int ScreenWidth() override;
  int ScreenHeight() override;
  WindowFrame FrameOf() override { return frame_; }
  POINT CursorPos() override;
  short KeyState(int virtual_key) override;
  AnsiString SettingsDir() override;
  RegistryHive& Registry() override { return hive_; }
  std::unique_ptr<BrowserEngine> CreateBrowserEngine(BrowserEngine::Listener& listener) override;
  void WindowShown(const std::string& name, int show_command) override;
  void ForegroundSet(const std::string& name) override;
  void PopupMenu(TPopupMenu& menu, int x, int y) override;

  // Before any window has shown, the frame of a common window manager's windows.
  static constexpr WindowFrame kDefaultFrame{1, 20};

 private:
  [[nodiscard]] FormPeer* MainFormPeer() const;
  // A signal asks the program to end as its own end does: no question, nothing kept back.
  void EndOnSignal();
  void MeasureFrame();

  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  // Before anything that shows a text of Qt's own.
  QtTranslations translations_;
  std::string config_folder_;
  FileHive hive_;
  QtWebContext web_;
  ActivationToken activation_;
  QtTray tray_;
  QtSession session_;
  EndSignals end_signals_;
  TApplication* application_ = nullptr;
  QAbstractEventDispatcher* dispatcher_ = nullptr;
  QTimer deadline_;
  std::unique_ptr<QMenu> menu_;
  WindowFrame frame_ = kDefaultFrame;
  bool raise_wanted_ = false;
};

// The folder for the user's settings as the environment names it, made ready for use.
[[nodiscard]] std::string UserConfigFolder();
