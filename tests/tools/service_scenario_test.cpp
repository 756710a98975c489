// The README's main job: examples/service.vor run against the demo service on a free
// loopback port, with the route that tools/run.sh puts before it.

#include <gtest/gtest.h>

#include "login/service_address.h"
#include "tests/support/demo_service.h"
#include "tests/tools/scenario_run.h"

namespace {

class ServiceScenario : public ::testing::Test {
 protected:
  [[nodiscard]] std::string Route() const { return "route " + ServiceHost().bytes() + " " + service_.Address() + "\n"; }

  DemoService service_;
};

TEST_F(ServiceScenario, LogsInAnnouncesTheDeliveredMessageAndLeavesWhenTheServiceAsks) {
  const ScenarioRun run = RunScenarioFile("service.vor", VOR_EXAMPLES_DIR, Route());
  ASSERT_TRUE(run.Events("script_error").empty()) << run.Events("script_error").front();
  EXPECT_EQ(run.code, 0);

  // The service took the login: the password, the nonce and the signature all held.
  EXPECT_EQ(run.Count("service_log", {Within("line", "/Login/client_login\""), Within("line", "TRUE|")}), 1);
  EXPECT_EQ(run.Count("navigate", {{"browser", "CppWebBrowser1"}, Within("url", "/Client/index?sid="), {"stage", 9}}),
            1);
  // The delivered message was announced in the tray, and the exit came without a question.
  EXPECT_EQ(run.Count("service", {{"request", "deliver"}, {"status", 200}}), 1);
  EXPECT_EQ(run.Count("shell_notify", {{"record.szInfo", U8(u8"  您有1条新短信!\n\n单击此气球查看新短信")}}), 1);
  EXPECT_TRUE(run.Events("messagebox").empty());
  EXPECT_EQ(run.Count("exit"), 1);
  EXPECT_EQ(run.Count("exit", {{"code", 0}}), 1);
}

TEST_F(ServiceScenario, AdminRequestsNeedARouteToTheService) {
  const ScenarioRun run = RunScenarioText("service exit 10001\n");
  EXPECT_EQ(run.code, kScriptErrorCode);
  EXPECT_EQ(run.Count("script_error", {{"message", "service needs a route for " + ServiceHost().bytes()}}), 1);
}

TEST_F(ServiceScenario, AnUnknownUserIsTheServicesAnswerNotAScriptError) {
  const ScenarioRun run = RunScenarioText(Route() + "service deliver 99999 hello\n");
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.Count("service", {{"status", 404}, Within("reply", "unknown user")}), 1);
}

}  // namespace
