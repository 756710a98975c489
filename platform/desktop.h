#pragma once
// The seam between the platform layer and the outside world, cut by job: the loop's
// backend, the wall clock, the shell, boxes, screen and input, storage and the web engine.
// A desktop provides them all: the simulated desktop for tests and scripted runs, or a real
// one. The program never sees which; main installs one and hands it to the application
// object. A part of the platform that needs one job takes that job alone.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/browser_engine.h"
#include "platform/loop_backend.h"
#include "platform/text.h"
#include "platform/windows.h"

class RegistryHive;
class TApplication;
class TPopupMenu;

// The mark of an exception that a desktop raises to take the program down from outside, as
// a scripted desktop does when its script fails or ends. The process entry lets such an
// exception through, while any error of the program's own ends the program quietly.
struct DesktopStop {};

// Runs the message loop while a modal box is open, so that timers keep ticking.
class ModalPump {
 public:
  virtual ~ModalPump() = default;
  // Processes messages, timers included, for ms of the desktop's time.
  virtual void RunFor(std::int64_t ms) = 0;
  // Processes messages, timers included, until done says so or the application has been
  // terminated; done is asked after every message and every wait.
  virtual void RunUntil(const std::function<bool()>& done) = 0;
};

// What the program does that only a record of it would show: the simulated desktop's
// transcript listens; a real desktop has nothing to add to what the person sees.
class DesktopObserver {
 public:
  virtual ~DesktopObserver() = default;
  virtual void BrowserNavigating(const std::string& browser, const std::string& url, int tag) = 0;
  virtual void BrowserCompleted(const std::string& browser, const std::string& url, bool top) = 0;
  virtual void AcceleratorOffered(const MSG& message) = 0;
};

enum class BoxKind { bkMessageBox, bkShowMessage, bkError };

struct BoxRequest {
  BoxKind kind = BoxKind::bkMessageBox;
  AnsiString text;
  AnsiString caption;
  UINT style = MB_OK;
};

struct WindowFrame {
  int border = 0;   // on each side
  int caption = 0;  // above the client area
};

// The notification area and the shell's actions.
class DesktopShell {
 public:
  virtual ~DesktopShell() = default;
  // Returns false when the shell refuses.
  virtual bool NotifyIcon(DWORD operation, const NOTIFYICONDATAA& record) = 0;
  // The menu of the icon that window and id name (null for none), for trays that show an
  // icon's menu themselves rather than report the click that opens it.
  virtual void TrayIconMenu(HWND window, UINT id, TPopupMenu* menu) = 0;
  // The shell's action on a file or address (its result is not looked at by the program).
  virtual void ShellExecute(const AnsiString& operation, const AnsiString& file, int show) = 0;
};

class DesktopBoxes {
 public:
  virtual ~DesktopBoxes() = default;
  // A modal box; returns the button pressed (IDOK, IDYES, IDNO).
  virtual int ShowBox(const BoxRequest& request, ModalPump& pump) = 0;
};

// The screen, the input devices, and what the user sees of windows and menus.
class DesktopScreen {
 public:
  virtual ~DesktopScreen() = default;
  [[nodiscard]] virtual int ScreenWidth() = 0;
  [[nodiscard]] virtual int ScreenHeight() = 0;
  [[nodiscard]] virtual WindowFrame FrameOf() = 0;
  [[nodiscard]] virtual POINT CursorPos() = 0;
  [[nodiscard]] virtual short KeyState(int virtual_key) = 0;
  // name is the window's or control's name ("application" for the application window).
  virtual void WindowShown(const std::string& name, int show_command) = 0;
  virtual void ForegroundSet(const std::string& name) = 0;
  // Shows the menu at screen coordinates; the item chosen arrives later as its click.
  virtual void PopupMenu(TPopupMenu& menu, int x, int y) = 0;
};

// Where the program keeps its settings.
class DesktopStorage {
 public:
  virtual ~DesktopStorage() = default;
  // The folder of the settings file, ending with a path separator: where the executable
  // lies on the simulated desktop, the configuration folder on a real one.
  [[nodiscard]] virtual AnsiString SettingsDir() = 0;
  [[nodiscard]] virtual RegistryHive& Registry() = 0;
};

// The wall clock, which the program reads for the time it signs its requests with.
class WallClock {
 public:
  virtual ~WallClock() = default;
  // Unix seconds.
  [[nodiscard]] virtual std::int64_t UnixSeconds() = 0;
};

class WebEngineFactory {
 public:
  virtual ~WebEngineFactory() = default;
  // The page engine of one browser control; listener hears of its completions.
  [[nodiscard]] virtual std::unique_ptr<BrowserEngine> CreateBrowserEngine(BrowserEngine::Listener& listener) = 0;
};

class Desktop : public LoopBackend,
                public WallClock,
                public DesktopShell,
                public DesktopBoxes,
                public DesktopScreen,
                public DesktopStorage,
                public WebEngineFactory {
 public:
  // The application that runs on this desktop, from its construction (null once it is gone).
  virtual void Attach(TApplication* application) = 0;
  // Null where nobody listens.
  [[nodiscard]] virtual DesktopObserver* Observer() { return nullptr; }
};
