// The machine and the world around the program: screen, clock, shell, pages, network,
// registry, settings file, message-box answers, and starting the program.

#include <ctime>
#include <limits>

#include "login/service_address.h"
#include "tools/sim/commands.h"
#include "tools/sim/script_error.h"
#include "tools/sim/script_reader.h"
#include "tools/sim/script_values.h"
#include "tools/sim/service_admin.h"
#include "tools/sim/settings_file.h"
#include "tools/sim/sim_driver.h"
#include "tools/sim/store_json.h"

namespace {

using When = Command::When;
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr std::size_t kFreeText = Command::kFreeText;
// The last second of the year 9999: far enough for any story, and far enough from the end
// of the clock's range that no wait can run past it.
constexpr std::int64_t kLatestClock = 253'402'300'799;

void Screen(SimDriver& driver, const ScriptLine& line) {
  driver.Desktop().SetScreen(IntArgument(line, 1, 0, kIntMax), IntArgument(line, 2, 0, kIntMax));
}

void Clock(SimDriver& driver, const ScriptLine& line) {
  // A real service judges the login's timestamp by its own clock, which is the machine's.
  if (line.Word(1) == "now") {
    driver.Desktop().SetClock(static_cast<std::int64_t>(std::time(nullptr)));
    return;
  }
  driver.Desktop().SetClock(Int64Argument(line, 1, 0, kLatestClock));
}

void Latency(SimDriver& driver, const ScriptLine& line) {
  driver.Desktop().WebPages().SetLatency(IntArgument(line, 1, 0, kIntMax));
}

void Shell(SimDriver& driver, const ScriptLine& line) {
  (void)Choice(line, 1, {"refuse"});
  using enum SimDesktop::ShellRefusal;
  constexpr SimDesktop::ShellRefusal kRefusals[] = {srAdd, srDelete, srNone};
  driver.Desktop().SetShellRefusal(kRefusals[Choice(line, 2, {"add", "delete", "none"})]);
}

void Page(SimDriver& driver, const ScriptLine& line) {
  std::string url = line.Word(1);
  // Scenarios name the service's endpoints by name, whatever host the build chose.
  if (!url.starts_with("http")) url = AnsiToUtf8(ServiceBase()) + url;
  driver.Desktop().WebPages().Serve(url, line.Text(2));
}

void Route(SimDriver& driver, const ScriptLine& line) {
  driver.Network().AddRoute(line.Word(1), AddressArgument(line, 2));
}

void Service(SimDriver& driver, const ScriptLine& line) {
  RunServiceLine(
      line, [&driver](const std::string& host) { return driver.Network().RouteFor(host); },
      [&driver](const JsonObject& event) { driver.Emit(event); });
}

void Registry(SimDriver& driver, const ScriptLine& line) {
  MemoryHive& hive = driver.Desktop().Hive();
  const std::size_t action = Choice(line, 1, {"deny", "allow", "clear", "set", "setdword"});
  // "set" ends with free text (an empty value included); the others take fixed words.
  const std::size_t words = line.WordCount();
  const bool well_formed = action < 3 ? words == 2 : action == 3 ? words >= 3 : words == 4;
  if (!well_formed) {
    throw ScriptError("malformed line: usage: registry deny|allow|clear|set NAME VALUE|setdword NAME N");
  }
  switch (action) {
    case 0:
      hive.SetDenied(true);
      break;
    case 1:
      hive.SetDenied(false);
      break;
    case 2:
      hive.Clear(HKEY_LOCAL_MACHINE, kAccountKey);
      break;
    case 3:
      hive.SetString(kAccountKey, Utf8ToAnsi(line.Word(2)), Utf8ToAnsi(line.Text(3)));
      break;
    default:
      hive.SetDword(HKEY_LOCAL_MACHINE, kAccountKey, Utf8ToAnsi(line.Word(2)),
                    IntArgument(line, 3, std::numeric_limits<int>::min(), kIntMax));
      break;
  }
}

void Ini(SimDriver& driver, const ScriptLine& line) {
  // The program reads its settings file as code-page-936 text.
  WriteSettingsFile(driver.ExecutableDir() + kSettingsFile, Utf8ToAnsi(line.Text(1)).bytes());
}

void Exe(SimDriver& driver, const ScriptLine& line) { driver.SetExecutableDir(line.Text(1)); }

void Answer(SimDriver& driver, const ScriptLine& line) {
  const AnswerLine answer = ReadAnswer(line);
  driver.Desktop().QueueAnswer(SimDesktop::BoxAnswer{answer.button, answer.after_ms});
}

void Store(SimDriver& driver, const ScriptLine&) {
  driver.Emit(StoreJson(driver.Desktop().Hive(), driver.ExecutableDir()));
}

void Start(SimDriver& driver, const ScriptLine&) { driver.StartProgram(); }

const CommandEntry kCommands[] = {
    {"screen", {"screen W H", 2, 2, When::kAnyTime, Screen}},
    {"clock", {"clock UNIXSECONDS|now", 1, 1, When::kAnyTime, Clock}},
    {"latency", {"latency MS", 1, 1, When::kAnyTime, Latency}},
    {"shell", {"shell refuse add|delete|none", 2, 2, When::kAnyTime, Shell}},
    {"page", {"page URL BODY", 1, kFreeText, When::kAnyTime, Page}},
    {"route", {"route HOST ADDRESS:PORT", 2, 2, When::kAnyTime, Route}},
    {"service", {"service deliver USER TEXT|exit USER|log", 1, kFreeText, When::kAnyTime, Service}},
    {"registry", {"registry deny|allow|clear|set NAME VALUE|setdword NAME N", 1, kFreeText, When::kAnyTime, Registry}},
    {"ini", {"ini TEXT", 0, kFreeText, When::kAnyTime, Ini}},
    {"exe", {"exe DIR", 1, kFreeText, When::kAnyTime, Exe}},
    {"answer", {"answer yes|no|ok [after MS]", 1, 3, When::kAnyTime, Answer}},
    {"store", {"store", 0, 0, When::kAnyTime, Store}},
    {"start", {"start", 0, 0, When::kStopped, Start}},
};

}  // namespace

std::span<const CommandEntry> MachineCommands() { return kCommands; }
