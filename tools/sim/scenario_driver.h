#pragma once
// What the drivers of the scenario language share, whatever desktop the program runs on:
// reading the scenario, checking each line against the command table, the transcript and
// the point where it falls silent, and the loop that runs the lines outside the program
// and, while it runs, inside it whenever it is idle.

#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "tools/sim/script_reader.h"

class Desktop;
class JsonObject;
class TApplication;
class TForm1;
struct Command;

// The driver's exit code after a script error.
inline constexpr int kScriptErrorCode = 2;

class ScenarioDriver {
 public:
  virtual ~ScenarioDriver() = default;
  ScenarioDriver(const ScenarioDriver&) = delete;
  ScenarioDriver& operator=(const ScenarioDriver&) = delete;

  // Runs the scenario to its end. Returns the exit code of the last run of the program
  // that ended (0 when none did), or kScriptErrorCode after a script error.
  [[nodiscard]] int Run();

  // What the commands work with.
  virtual void Emit(const JsonObject& event) = 0;
  [[nodiscard]] TApplication& Application();
  [[nodiscard]] TForm1& Form();

 protected:
  ScenarioDriver(std::istream& script, std::ostream& transcript);

  [[nodiscard]] bool Running() const { return running_; }
  // Where the desktop writes the transcript's lines.
  void Print(const std::string& line);
  [[nodiscard]] std::optional<ScriptLine> NextLine() { return reader_.Next(); }
  // Executes a line read while the program is idle; the end of the scenario takes the
  // program down.
  void ExecuteInside(const std::optional<ScriptLine>& line);
  // Ends the scenario from inside the program with a script error at that line.
  [[noreturn]] void StopInside(int line, const std::string& message);
  // Throws a script error when the command cannot come with the program as it is.
  void CheckWhen(const Command& command, const ScriptLine& line) const;
  // Runs the program on the desktop until it exits.
  void RunProgram(Desktop& desktop);

 private:
  // Carries out a line whose words the command table has passed.
  virtual void Perform(const Command& command, const ScriptLine& line) = 0;
  // The running program's application on the desktop, or null.
  [[nodiscard]] virtual TApplication* DesktopApplication() const = 0;
  void Execute(const ScriptLine& line);

  std::ostream& transcript_;
  ScriptReader reader_;
  bool running_ = false;
  bool muted_ = false;
  int line_ = 0;
  int last_code_ = 0;
};
