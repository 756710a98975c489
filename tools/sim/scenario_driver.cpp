#include "tools/sim/scenario_driver.h"

#include "app/Unit1.h"
#include "app/vor_main.h"
#include "tools/sim/commands.h"
#include "util/json.h"
#include "tools/sim/script_error.h"

ScenarioDriver::ScenarioDriver(std::istream& script, std::ostream& transcript)
    : transcript_(transcript), reader_(script) {}

void ScenarioDriver::Print(const std::string& line) {
  if (muted_) return;
  transcript_ << line << '\n' << std::flush;
  // The desktop raises a script error right after it has recorded a box that no answer
  // was queued for; the teardown that follows is the script's doing, not the program's
  // story, so the transcript stops here.
  if (line.ends_with(R"("answer":"none"})")) muted_ = true;
}

int ScenarioDriver::Run() {
  try {
    while (const auto line = reader_.Next()) Execute(*line);
  } catch (const EndOfScript&) {
    // The run that was still going has been taken down without a word.
  } catch (const std::exception& error) {
    // Script errors of the driver and of the desktop alike; nothing else the driver does
    // may end the run with a crash either.
    muted_ = false;
    Emit(JsonObject().Add("event", "script_error").Add("line", line_).Add("message", error.what()));
    return kScriptErrorCode;
  }
  return last_code_;
}

void ScenarioDriver::Execute(const ScriptLine& line) {
  line_ = line.Line();
  const Command* command = FindCommand(line.Word(0));
  if (!command) throw ScriptError("unknown command '" + line.Word(0) + "'");
  const std::size_t arguments = line.WordCount() - 1;
  if (arguments < command->min_arguments || arguments > command->max_arguments) {
    throw ScriptError("malformed line: usage: " + std::string(command->usage));
  }
  try {
    Perform(*command, line);
  } catch (const Exception& error) {
    // Called from inside the program, an error of its own family would be taken for the
    // program's and end it silently.
    throw ScriptError(AnsiToUtf8(error.Message()));
  }
}

void ScenarioDriver::CheckWhen(const Command& command, const ScriptLine& line) const {
  if (command.when == Command::When::kRunning && !running_) {
    throw ScriptError(line.Word(0) + " needs a running program");
  }
  if (command.when == Command::When::kStopped && running_) {
    throw ScriptError(line.Word(0) + " needs the program to have exited");
  }
}

void ScenarioDriver::ExecuteInside(const std::optional<ScriptLine>& line) {
  if (!line) {
    Emit(JsonObject().Add("event", "end_of_script").Add("running", true));
    muted_ = true;
    throw EndOfScript{};
  }
  try {
    Execute(*line);
  } catch (const DesktopStop&) {
    // The error unwinds the program; its teardown is no part of the transcript.
    muted_ = true;
    throw;
  } catch (const std::exception& error) {
    // The program ends quietly on any other error that reaches its entry, which would hide
    // the driver's own failure behind an ordinary exit.
    muted_ = true;
    throw ScriptError(error.what());
  }
}

void ScenarioDriver::StopInside(int line, const std::string& message) {
  line_ = line;
  muted_ = true;
  throw ScriptError(message);
}

void ScenarioDriver::RunProgram(Desktop& desktop) {
  running_ = true;
  struct Stopped {
    bool& running;
    ~Stopped() { running = false; }
  } stopped{running_};
  last_code_ = VorMain(desktop);
  Emit(JsonObject().Add("event", "exit").Add("code", last_code_));
}

TApplication& ScenarioDriver::Application() {
  TApplication* application = DesktopApplication();
  if (!running_ || !application) throw ScriptError("no program runs");
  return *application;
}

TForm1& ScenarioDriver::Form() {
  auto* form = dynamic_cast<TForm1*>(Application().MainForm());
  if (!form) throw ScriptError("the program has no window");
  return *form;
}
