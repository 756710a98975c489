// vor-timer-probe CONFIG_FOLDER: the program's message loop on the real desktop with three
// timers and nothing else. It names each timer once ("timer ID INTERVAL_MS") and then each
// tick as the application takes it from the queue ("tick ID TIME_MS", the loop's
// clock when it took the tick), so that a test can stop and continue the process and see
// what followed. It ends on SIGTERM.

#include <array>
#include <iostream>

#include <QApplication>

#include "platform/application.h"
#include "platform/message_loop.h"
#include "desktops/qt/qt_desktop.h"
#include "desktops/qt/qt_process.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: vor-timer-probe CONFIG_FOLDER\n";
    return 2;
  }
  PrepareQtProcess();
  QApplication qt(argc, argv);
  QtDesktop desktop(argv[1]);
  TApplication application(desktop);
  application.Initialize();
  TApplicationEvents events(&application);
  events.OnMessage = [](MSG& message, bool&) {
    if (message.message == WM_TIMER) std::cout << "tick " << message.wParam << ' ' << message.time << std::endl;
  };
  // Intervals that meet only now and then, so that a stop leaves all three overdue by
  // different amounts.
  constexpr std::array<UINT, 3> kIntervals{500, 1300, 3000};
  TMessageLoop& loop = application.Loop();
  const HWND window = loop.AllocateHWnd("timers", [](TMessage&) {});
  for (std::size_t id = 0; id < kIntervals.size(); ++id) {
    loop.SetTimer(window, id, kIntervals[id]);
    std::cout << "timer " << id << ' ' << kIntervals[id] << std::endl;
  }
  application.Run();
  return 0;
}
