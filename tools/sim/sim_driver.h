#pragma once
// Runs the real program on the simulated desktop as a scenario says, and writes the
// transcript of what the outside world sees, one JSON object a line.
//
// Commands before `start` set up the machine. `start` runs the program; whenever it is idle,
// the driver reads and executes the next command inside it, so that user actions arrive as
// real input does, through the message loop. When the program has exited, reading goes on
// outside it, and another `start` may follow on the same machine.

#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "desktops/sim/sim_desktop.h"
#include "tools/sim/routed_network.h"
#include "tools/sim/scenario_driver.h"
#include "tools/sim/temp_folder.h"

class SimDriver final : public ScenarioDriver {
 public:
  SimDriver(std::istream& script, std::ostream& transcript);

  // What the commands work with.
  [[nodiscard]] SimDesktop& Desktop() { return desktop_; }
  void Emit(const JsonObject& event) override { desktop_.Record(event); }
  // Runs the program until it exits.
  void StartProgram();
  // The folder the program takes for its executable's, in UTF-8 as the file system names
  // it, ending with a path separator.
  [[nodiscard]] const std::string& ExecutableDir() const { return exe_dir_; }
  void SetExecutableDir(std::string dir);
  // The real network behind the scripted pages, set up on first use.
  [[nodiscard]] RoutedNetwork& Network();

 private:
  void Perform(const Command& command, const ScriptLine& line) override;
  [[nodiscard]] TApplication* DesktopApplication() const override { return desktop_.Application(); }

  SimDesktop desktop_;
  TempFolder temp_folder_;
  std::string exe_dir_;
  std::unique_ptr<RoutedNetwork> network_;
};

// Runs a whole scenario on a fresh simulated machine.
[[nodiscard]] int RunScenario(std::istream& script, std::ostream& transcript);
