#pragma once
// Runs a scenario through the driver in this process and keeps what it printed: the lines
// as they were, and the same lines read as events.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/transcript.h"
#include "tools/sim/sim_driver.h"

struct ScenarioRun {
  int code = 0;
  std::vector<std::string> lines;
  Transcript events;

  [[nodiscard]] std::vector<TranscriptEvent> Events(const std::string& kind, Fields where = {}) const {
    return events.Events(kind, where);
  }
  [[nodiscard]] int Count(const std::string& kind, Fields where = {}) const { return events.Count(kind, where); }
  [[nodiscard]] int IndexOf(const std::string& kind, Fields where = {}) const { return events.IndexOf(kind, where); }
  // The event printed on line i.
  [[nodiscard]] const TranscriptEvent& At(std::size_t i) const { return events.All().at(i); }
};

inline ScenarioRun RunScenarioText(const std::string& text) {
  std::istringstream script(text);
  std::ostringstream out;
  const int code = RunScenario(script, out);
  std::vector<std::string> lines;
  std::istringstream printed(out.str());
  for (std::string line; std::getline(printed, line);) lines.push_back(line);
  Transcript events(lines);
  return {code, std::move(lines), std::move(events)};
}

// A scenario file of tests/tools/scenarios, or of another folder, after lines of set-up
// that the file leaves to whoever runs it.
inline ScenarioRun RunScenarioFile(const std::string& name, const std::string& folder = VOR_SCENARIO_DIR,
                                   const std::string& setup = "") {
  std::ifstream file(folder + name);
  std::ostringstream text;
  text << setup << file.rdbuf();
  return RunScenarioText(text.str());
}
