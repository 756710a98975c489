// What vor-qt-sim cannot do ends the run with a script error that says why, never a hang
// and never a silent difference from the simulated desktop; what the person cannot reach
// takes no input, as there.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>

#include "tests/support/case_name.h"

namespace {

struct DriverErrorCase {
  const char* name;
  const char* scenario;
  const char* environment;  // put before the driver on its command line
  const char* expected;     // in what the driver wrote, on either stream
};

void PrintTo(const DriverErrorCase& c, std::ostream* os) { *os << c.name; }

// ctest runs the cases side by side, each in a process of its own.
std::string ScriptFile() { return ::testing::TempDir() + "qt_driver_" + std::to_string(getpid()) + ".vor"; }

class QtDriverErrors : public ::testing::TestWithParam<DriverErrorCase> {};

TEST_P(QtDriverErrors, RefusesWhatItCannotDo) {
  const DriverErrorCase& c = GetParam();
  const std::string script = ScriptFile();
  std::ofstream(script) << c.scenario;
  const std::string command =
      std::string(c.environment) + " " + VOR_QT_SIM_BINARY + " " + script + " 2>&1 | grep -v '^This plugin'";
  FILE* output = popen(command.c_str(), "r");
  ASSERT_NE(output, nullptr);
  std::string text;
  for (int c_read; (c_read = std::fgetc(output)) != EOF;) text += static_cast<char>(c_read);
  ASSERT_NE(pclose(output), -1);
  EXPECT_NE(text.find(c.expected), std::string::npos) << text;
}

// The pipe's status is grep's; the driver's own exit code is checked apart.
TEST(QtDriverExitCode, ScriptErrorExitsWithTwo) {
  const std::string script = ScriptFile();
  std::ofstream(script) << "latency 10\n";
  const int status = std::system((std::string(VOR_QT_SIM_BINARY) + " " + script + " >/dev/null 2>&1").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

// A page for the version check routes the service's host to the driver's own server.
constexpr const char* kStartedThenAnswer = "page client_get_param 1.00|http://sms.example.com/update|60\nstart\nanswer yes\n";
constexpr const char* kStartedThenClose = "page client_get_param 1.00|http://sms.example.com/update|60\nstart\nclose\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, QtDriverErrors,
    ::testing::Values(
        DriverErrorCase{"VirtualClock", "clock 1700000000\n", "",
                        R"("line":1,"message":"clock needs the simulated desktop)"},
        DriverErrorCase{"Latency", "latency 2000\n", "", R"("message":"latency needs the simulated desktop)"},
        DriverErrorCase{"Registry", "registry deny\n", "", R"("message":"registry needs the simulated desktop)"},
        DriverErrorCase{"NoDisplay", "start\n", "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM",
                        "vor-qt-sim: no display"},
        DriverErrorCase{"BoxThatNeverComes", kStartedThenAnswer, "",
                        R"("line":3,"message":"no box came for the answer 'yes' within 5000 ms")"},
        DriverErrorCase{"DisabledButton", "page client_login_ad <p>ad</p>\nstart\nclick sBitBtn1\n", "",
                        R"({"event":"click_ignored","control":"sBitBtn1","reason":"disabled"})"},
        DriverErrorCase{"BoxWithNoAnswer", kStartedThenClose, "",
                        R"("event":"script_error","line":3,"message":"a box opened with no answer queued)"}),
    ByCaseName());

}  // namespace
