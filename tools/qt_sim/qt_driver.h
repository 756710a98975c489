#pragma once
// Runs the real program on the real desktop as a scenario says, in the scenario language
// of the simulated desktop's driver, and writes the same JSON-lines transcript. User
// actions are real input to the real widgets; time is real; the scenario's pages come
// over HTTP from a server on loopback. What needs the simulated world (its virtual clock,
// its registry, its shell) ends the run with a script error naming the command.

#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "desktops/qt/qt_desktop.h"
#include "tools/qt_sim/scripted_qt_desktop.h"
#include "tools/sim/scenario_driver.h"
#include "tools/sim/temp_folder.h"

class PageServer;
class QWidget;

class QtDriver final : public ScenarioDriver {
 public:
  // shots is the folder the pictures go to, ending with '/'. The QApplication must exist.
  QtDriver(std::istream& script, std::ostream& transcript, std::string shots);
  ~QtDriver() override;

  // What the commands work with.
  [[nodiscard]] ScriptedQtDesktop& Desktop() { return desktop_; }
  [[nodiscard]] QtDesktop& Real() { return real_; }
  void Emit(const JsonObject& event) override { desktop_.Record(event); }
  // The widget that shows the main form's control of that name (the window itself for
  // the form's name).
  [[nodiscard]] QWidget& Widget(const std::string& name);
  [[nodiscard]] const std::string& ConfigFolder() const { return config_.Path(); }
  [[nodiscard]] const std::string& ShotsFolder() const { return shots_; }
  void StartProgram() { RunProgram(desktop_); }
  // Sends host's requests to address, and remembers it for the admin interface.
  void Route(const std::string& host, const std::string& address);
  [[nodiscard]] std::optional<std::string> RouteFor(const std::string& host) const;
  [[nodiscard]] PageServer& Pages();

 private:
  void Perform(const Command& command, const ScriptLine& line) override;
  [[nodiscard]] TApplication* DesktopApplication() const override { return desktop_.Application(); }
  void Step();

  TempFolder config_;
  std::string shots_;
  QtDesktop real_;
  ScriptedQtDesktop desktop_{real_};
  std::unique_ptr<PageServer> pages_;
  std::map<std::string, std::string> routes_;
  std::optional<std::int64_t> box_deadline_;
};
