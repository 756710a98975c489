// vor: the client on the real Linux desktop. It takes no options.

#include <unistd.h>

#include <cstdlib>
#include <string>

#include <QApplication>

#include "app/vor_main.h"
#include "platform/qt/qt_desktop.h"

namespace {

// The web client's own timers must keep their pace while the window is in the tray, where
// the engine would otherwise slow a hidden page down to a tick a minute.
void KeepPagesAwake() {
  std::string flags = "--disable-background-timer-throttling --disable-renderer-backgrounding "
                      "--disable-features=IntensiveWakeUpThrottling";
  if (const char* set = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS"); set && *set) flags = std::string(set) + " " + flags;
  ::setenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.c_str(), 1);
}

}  // namespace

int main(int, char** argv) {
  KeepPagesAwake();
  // The engine's sandbox cannot start for root (as on a test machine); for anyone else
  // it stays on.
  if (::geteuid() == 0) ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  // Qt sees no command line either: the program has no options.
  int qt_argc = 1;
  QApplication qt(qt_argc, argv);
  QtDesktop desktop(UserConfigFolder());
  return VorMain(desktop);
}
