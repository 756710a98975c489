#pragma once
// The Qt desktop with a record of what the program asks of the notification area. Where
// no tray host runs, a balloon leaves no trace on screen, so a test reads the shell
// records the program sent instead; everything else goes to the Qt desktop unchanged.

#include <vector>

#include "desktops/qt/qt_desktop.h"

class TrayRecordDesktop final : public Desktop {
 public:
  struct Notice {
    DWORD operation;
    NOTIFYICONDATAA record;
  };

  explicit TrayRecordDesktop(QtDesktop& desktop) : desktop_(desktop) {}

  [[nodiscard]] const std::vector<Notice>& Notices() const { return notices_; }

  void Attach(TApplication* application) override { desktop_.Attach(application); }
  std::int64_t NowMs() override { return desktop_.NowMs(); }
  std::int64_t UnixSeconds() override { return desktop_.UnixSeconds(); }
  void Idle(std::optional<std::int64_t> deadline_ms) override { desktop_.Idle(deadline_ms); }
  void Wake() override { desktop_.Wake(); }
  bool NotifyIcon(DWORD operation, const NOTIFYICONDATAA& record) override {
    notices_.push_back({operation, record});
    return desktop_.NotifyIcon(operation, record);
  }
  void TrayIconMenu(HWND window, UINT id, TPopupMenu* menu) override { desktop_.TrayIconMenu(window, id, menu); }
  int ShowBox(const BoxRequest& request, ModalPump& pump) override { return desktop_.ShowBox(request, pump); }
  void ShellExecute(const AnsiString& operation, const AnsiString& file, int show) override {
    desktop_.ShellExecute(operation, file, show);
  }
  int ScreenWidth() override { return desktop_.ScreenWidth(); }
  int ScreenHeight() override { return desktop_.ScreenHeight(); }
  WindowFrame FrameOf() override { return desktop_.FrameOf(); }
  POINT CursorPos() override { return desktop_.CursorPos(); }
  short KeyState(int virtual_key) override { return desktop_.KeyState(virtual_key); }
  AnsiString ExecutableDir() override { return desktop_.ExecutableDir(); }
  RegistryHive& Registry() override { return desktop_.Registry(); }
  std::unique_ptr<BrowserEngine> CreateBrowserEngine(BrowserEngine::Listener& listener) override {
    return desktop_.CreateBrowserEngine(listener);
  }
  void WindowShown(const std::string& name, int show_command) override { desktop_.WindowShown(name, show_command); }
  void ForegroundSet(const std::string& name) override { desktop_.ForegroundSet(name); }
  void PopupMenu(TPopupMenu& menu, int x, int y) override { desktop_.PopupMenu(menu, x, y); }

 private:
  QtDesktop& desktop_;
  std::vector<Notice> notices_;
};
