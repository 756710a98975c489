// Each scenario of examples/ that needs no virtual time runs on both desktops, each
// against a demo service of its own, and the two transcripts must tell the same story.
// Only what differs by nature is set aside: see Normalised.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/service_process.h"

namespace {

struct Transcript {
  int code = -1;
  std::vector<std::string> lines;
};

// Runs the scenario through driver against a fresh demo service routed in front of it.
Transcript RunOn(const std::string& driver, const std::string& scenario) {
  ServiceProcess service({"--port", "0", "--account", "10001:demo-pass", "--interval", "5"});
  const std::string first = service.Line();
  const std::smatch port = [&] {
    std::smatch match;
    std::regex_search(first, match, std::regex(R"("port":(\d+))"));
    return match;
  }();
  if (port.empty()) return {};
  // ctest runs the cases side by side, each in a process of its own.
  const std::string script = ::testing::TempDir() + "desktop_compare_" + std::to_string(getpid()) + ".vor";
  {
    std::ifstream in(std::string(VOR_EXAMPLES_DIR) + scenario);
    std::ofstream out(script);
    out << "route sms.example.com 127.0.0.1:" << port[1] << '\n' << in.rdbuf();
  }
  Transcript transcript;
  FILE* output = popen((driver + " " + script + " 2>/dev/null").c_str(), "r");
  if (!output) return {};
  std::string line;
  for (int c; (c = std::fgetc(output)) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    transcript.lines.push_back(line);
    line.clear();
  }
  const int status = pclose(output);
  transcript.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return transcript;
}

bool Contains(const std::string& line, const char* piece) { return line.find(piece) != std::string::npos; }

// The transcript without what differs by nature, in two streams: the advertisement's
// browser with its requests in the service's log, and everything else, each in its own order (the two browsers load side by side,
// so their events interleave as the network has it).
std::vector<std::string> Normalised(const std::vector<std::string>& lines) {
  // Real input gives a task for each key typed, and real time ticks timers as it passes:
  // the tasks (WM_VOR_TASK) and timer messages (WM_TIMER) offered to the browser are counted
  // by the clock, not by the story.
  const std::regex counted(R"("event":"accelerator","message":(32769|275),)");
  // The tray names its icon by the program's own handle, an address; and the real tray
  // reports a click once it is over, which the desktop passes on as press and release, so
  // a repeated callback counts once.
  const std::regex icon_id(R"(("message":1025,"wParam":)\d+)");
  // The menu opens where the pointer is.
  const std::regex pointer(R"(("event":"popup","menu":"\w+"),"x":-?\d+,"y":-?\d+)");
  // A route on the real desktop redirects to loopback, so the service sees that address as
  // its host and names its web client by it.
  const std::regex loopback(R"(127\.0\.0\.1:\d+)");
  // Nonces, session ids, digests and the login's time are new in every run.
  const std::regex token("[0-9a-f]{32}");
  const std::regex stamp(R"((timestamp[=\\":]+)\d+)");
  // The web client's own script counts a delivery too, which on the simulated desktop only
  // the scenario's field line does: the balloon's count depends on which came first.
  const std::regex count("(\xe6\x82\xa8\xe6\x9c\x89)[0-9]+");
  std::vector<std::string> browser2;
  std::vector<std::string> rest;
  for (const std::string& line : lines) {
    if (std::regex_search(line, counted)) continue;
    // The real engine asks for the site's icon; the page's script polls the service.
    if (Contains(line, "service_log") && (Contains(line, "/favicon.ico") || Contains(line, "/Client/status"))) continue;
    std::string kept = std::regex_replace(line, icon_id, "$1ID");
    kept = std::regex_replace(kept, pointer, "$1");
    kept = std::regex_replace(kept, loopback, "sms.example.com");
    kept = std::regex_replace(kept, token, "HEX");
    kept = std::regex_replace(kept, stamp, "$1T");
    kept = std::regex_replace(kept, count, "$1N");
    // The service logs the advertisement's requests among the others as they arrive.
    const bool advertisement =
        Contains(line, "\"CppWebBrowser2\"") || (Contains(line, "service_log") && Contains(line, "/client_login_ad"));
    std::vector<std::string>& stream = advertisement ? browser2 : rest;
    if (Contains(kept, "\"message\":1025,") && !stream.empty() && stream.back() == kept) continue;
    stream.push_back(kept);
  }
  rest.push_back("--- the advertisement's browser ---");
  rest.insert(rest.end(), browser2.begin(), browser2.end());
  return rest;
}

class DesktopCompare : public ::testing::TestWithParam<const char*> {};

TEST_P(DesktopCompare, RealDesktopTellsTheSimulatedDesktopsStory) {
  const Transcript simulated = RunOn(VOR_SIM_BINARY, GetParam());
  const Transcript real = RunOn(VOR_QT_SIM_BINARY, GetParam());
  ASSERT_FALSE(simulated.lines.empty());
  EXPECT_EQ(real.code, simulated.code);
  EXPECT_EQ(Normalised(real.lines), Normalised(simulated.lines));
}

// client.vor sets the clock and startup.vor a latency: both need virtual time. desktop.vor
// counts on the page's own script, which the simulated desktop's browser does not run.
INSTANTIATE_TEST_SUITE_P(Examples, DesktopCompare, ::testing::Values("service.vor", "closing.vor"),
                         [](const auto& param_info) {
                           std::string name = param_info.param;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
