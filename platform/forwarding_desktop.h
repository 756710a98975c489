#pragma once
// A desktop that hands every job to another one: the base of a desktop that adds to a real
// one (records what the program asks, answers boxes from a script) and overrides only what
// it adds to.

#include "platform/desktop.h"

class ForwardingDesktop : public Desktop {
 public:
  explicit ForwardingDesktop(Desktop& inner) : inner_(inner) {}

  void Attach(TApplication* application) override { inner_.Attach(application); }
  std::int64_t UnixSeconds() override { return inner_.UnixSeconds(); }
  DesktopObserver* Observer() override { return inner_.Observer(); }

  std::int64_t NowMs() override { return inner_.NowMs(); }
  void Idle(std::optional<std::int64_t> deadline_ms) override { inner_.Idle(deadline_ms); }
  void Wake() override { inner_.Wake(); }

  bool NotifyIcon(DWORD operation, const NOTIFYICONDATAA& record) override { return inner_.NotifyIcon(operation, record); }
  void TrayIconMenu(HWND window, UINT id, TPopupMenu* menu) override { inner_.TrayIconMenu(window, id, menu); }
  void ShellExecute(const AnsiString& operation, const AnsiString& file, int show) override {
    inner_.ShellExecute(operation, file, show);
  }

  int ShowBox(const BoxRequest& request, ModalPump& pump) override { return inner_.ShowBox(request, pump); }

  int ScreenWidth() override { return inner_.ScreenWidth(); }
  int ScreenHeight() override { return inner_.ScreenHeight(); }
  WindowFrame FrameOf() override { return inner_.FrameOf(); }
  POINT CursorPos() override { return inner_.CursorPos(); }
  short KeyState(int virtual_key) override { return inner_.KeyState(virtual_key); }
  void WindowShown(const std::string& name, int show_command) override { inner_.WindowShown(name, show_command); }
  void ForegroundSet(const std::string& name) override { inner_.ForegroundSet(name); }
  void PopupMenu(TPopupMenu& menu, int x, int y) override { inner_.PopupMenu(menu, x, y); }

  AnsiString SettingsDir() override { return inner_.SettingsDir(); }
  RegistryHive& Registry() override { return inner_.Registry(); }

  std::unique_ptr<BrowserEngine> CreateBrowserEngine(BrowserEngine::Listener& listener) override {
    return inner_.CreateBrowserEngine(listener);
  }

 private:
  Desktop& inner_;
};
