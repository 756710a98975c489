// vor: the client on the real Linux desktop. It takes no options.

#include <cstdio>

#include <QApplication>

#include "app/vor_main.h"
#include "desktops/qt/platform_choice.h"
#include "desktops/qt/qt_desktop.h"
#include "desktops/qt/qt_process.h"
#include "desktops/qt/session_instance.h"

int main(int, char** argv) {
  ChoosePlatformForSession();
  PrepareQtProcess();
  // Qt sees no command line either: the program has no options.
  int qt_argc = 1;
  QApplication qt(qt_argc, argv);
  // A second start in the session brings the running client's window back instead of
  // logging in again.
  SessionInstance instance;
  switch (instance.Claim()) {
    case SessionInstance::Start::stFirst:
      break;
    case SessionInstance::Start::stHandedOver:
      return 0;
    case SessionInstance::Start::stUnanswered:
      std::fputs("vor: the client already running in this session does not answer\n", stderr);
      return 1;
  }
  QtDesktop desktop(UserConfigFolder());
  instance.OnKnock([&desktop](const QString& token) { desktop.BringBack(token); });
  return VorMain(desktop);
}
