#include "tools/sim/sim_driver.h"

#include "tools/sim/commands.h"
#include "tools/sim/script_error.h"

namespace {

// A page on the network may keep the program waiting; the script goes on after this long
// in real time even when it has not arrived.
constexpr std::chrono::seconds kNetworkPatience{30};

}  // namespace

SimDriver::SimDriver(std::istream& script, std::ostream& transcript)
    : ScenarioDriver(script, transcript), exe_dir_(temp_folder_.Path()) {
  desktop_.SetSettingsDir(Utf8ToAnsi(exe_dir_));
  desktop_.SetSink([this](const std::string& line) { Print(line); });
  desktop_.SetIdleHook([this] { ExecuteInside(NextLine()); });
}

void SimDriver::Perform(const Command& command, const ScriptLine& line) {
  CheckWhen(command, line);
  command.run(*this, line);
}

void SimDriver::StartProgram() {
  struct Stopped {
    SimDriver& driver;
    ~Stopped() {
      if (driver.network_) driver.network_->Detach();
      // A wait that the exit cut short ends here; left pending, it would make the clock
      // jump at the next run's first idle moment, after that run's timers were set.
      driver.desktop_.WaitFor(0);
    }
  } stopped{*this};
  RunProgram(desktop_);
}

void SimDriver::SetExecutableDir(std::string dir) {
  if (!dir.ends_with('/')) dir += '/';
  // The scenario names the folder in UTF-8, as the file system does; the program names it
  // in its code page, and a folder that page cannot name is out of the program's reach.
  const AnsiString program_dir = Utf8ToAnsi(dir);
  if (AnsiToUtf8(program_dir) != dir) throw ScriptError("the folder " + dir + " cannot be named in code page 936");
  exe_dir_ = std::move(dir);
  desktop_.SetSettingsDir(program_dir);
}

RoutedNetwork& SimDriver::Network() {
  if (!network_) {
    network_ = std::make_unique<RoutedNetwork>(desktop_);
    desktop_.WebPages().SetNetwork(network_.get());
    desktop_.SetOutsideWork([network = network_.get()] { return network->Busy(); }, kNetworkPatience);
  }
  return *network_;
}

int RunScenario(std::istream& script, std::ostream& transcript) { return SimDriver(script, transcript).Run(); }
