// vor: the client on the real Linux desktop. It takes no options.

#include <QApplication>

#include "app/vor_main.h"
#include "platform/qt/qt_desktop.h"
#include "platform/qt/qt_process.h"

int main(int, char** argv) {
  PrepareQtProcess();
  // Qt sees no command line either: the program has no options.
  int qt_argc = 1;
  QApplication qt(qt_argc, argv);
  QtDesktop desktop(UserConfigFolder());
  return VorMain(desktop);
}
