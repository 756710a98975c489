// vor-qt-sim: runs the client on the real desktop as a scenario says, in the language of
// vor-sim, printing the same transcript. The scenario comes from the file named on the
// command line, or from standard input; `--shots DIR` says where pictures go (the
// current folder when not given).

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include <QApplication>

#include "desktops/qt/qt_process.h"
#include "tools/qt_sim/qt_driver.h"
#include "tools/sim/sim_driver.h"

namespace {

// Whether Qt will find a display: a platform named outright, or an X or Wayland server.
bool DisplayNamed() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    if (const char* value = std::getenv(name); value && *value) return true;
  }
  return false;
}

int Usage() {
  std::cerr << "usage: vor-qt-sim [--shots DIR] [SCENARIO]\n";
  return kScriptErrorCode;
}

}  // namespace

int main(int argc, char** argv) {
  std::string shots = "./";
  std::string scenario_path;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--shots" && i + 1 < argc) {
      shots = argv[++i];
      if (!shots.ends_with('/')) shots += '/';
    } else if (scenario_path.empty() && !argument.starts_with("--")) {
      scenario_path = argument;
    } else {
      return Usage();
    }
  }
  // Qt ends the process itself when it cannot open a display; the driver says why first.
  if (!DisplayNamed()) {
    std::cerr << "vor-qt-sim: no display: set DISPLAY or WAYLAND_DISPLAY, or QT_QPA_PLATFORM=offscreen\n";
    return kScriptErrorCode;
  }
  std::ifstream file;
  if (!scenario_path.empty()) {
    file.open(scenario_path);
    if (!file) {
      std::cerr << "vor-qt-sim: cannot read " << scenario_path << '\n';
      return kScriptErrorCode;
    }
  }
  PrepareQtProcess();
  int qt_argc = 1;
  QApplication qt(qt_argc, argv);
  QtDriver driver(scenario_path.empty() ? std::cin : file, std::cout, shots);
  return driver.Run();
}
