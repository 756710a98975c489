#include "desktops/qt/qt_process.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include <QCoreApplication>

void PrepareQtProcess() {
  // The engine would otherwise slow a hidden page down to a tick a minute.
  std::string flags = "--disable-background-timer-throttling --disable-renderer-backgrounding "
                      "--disable-features=IntensiveWakeUpThrottling";
  if (const char* set = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS"); set && *set) flags = std::string(set) + " " + flags;
  ::setenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.c_str(), 1);
  // The engine's sandbox cannot start for root (as on a test machine); for anyone else
  // it stays on.
  if (::geteuid() == 0) ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
