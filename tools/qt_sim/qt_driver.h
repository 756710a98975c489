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

#include "platform/qt/qt_desktop.h"
#include "tools/qt_sim/scripted_qt_desktop.h"
#include "tools/sim/script_reader.h"
#include "tools/sim/temp_folder.h"

class PageServer;
class QWidget;
class TForm1;

class QtDriver final {
 public:
  // shots is the folder the pictures go to, ending with '/'. The QApplication must exist.
  QtDriver(std::istream& script, std::ostream& transcript, std::string shots);
  ~QtDriver();
  QtDriver(const QtDriver&) = delete;
  QtDriver& operator=(const QtDriver&) = delete;

  // Runs the scenario to its end. Returns the exit code of the last run of the program
  // that ended (0 when none did), or the script error code.
  [[nodiscard]] int Run();

  // What the commands work with.
  [[nodiscard]] ScriptedQtDesktop& Desktop() { return desktop_; }
  [[nodiscard]] QtDesktop& Real() { return real_; }
  void Emit(const JsonObject& event) { desktop_.Record(event); }
  [[nodiscard]] int LineNumber() const { return line_; }
  [[nodiscard]] TApplication& Application();
  [[nodiscard]] TForm1& Form();
  // The widget that shows the main form's control of that name (the window itself for
  // the form's name).
  [[nodiscard]] QWidget& Widget(const std::string& name);
  [[nodiscard]] const std::string& ConfigFolder() const { return config_.Path(); }
  [[nodiscard]] const std::string& ShotsFolder() const { return shots_; }
  void StartProgram();
  // Sends host's requests to address, and remembers it for the admin interface.
  void Route(const std::string& host, const std::string& address);
  [[nodiscard]] std::optional<std::string> RouteFor(const std::string& host) const;
  [[nodiscard]] PageServer& Pages();

 private:
  void Print(const std::string& line);
  void Step();
  void Execute(const ScriptLine& line);

  std::ostream& transcript_;
  ScriptReader reader_;
  TempFolder config_;
  std::string shots_;
  QtDesktop real_;
  ScriptedQtDesktop desktop_{real_};
  std::unique_ptr<PageServer> pages_;
  std::map<std::string, std::string> routes_;
  std::optional<std::int64_t> box_deadline_;
  bool running_ = false;
  bool muted_ = false;
  int line_ = 0;
  int last_code_ = 0;
};
