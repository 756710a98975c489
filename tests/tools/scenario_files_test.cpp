// The driver's main scenarios, read from tests/tools/scenarios: the client's start, a tray
// icon the shell refuses, and two runs on one machine; and the examples the README runs.

#include <gtest/gtest.h>

#include "login/service_address.h"
#include "tests/tools/scenario_run.h"

namespace {

TEST(StartupScenario, ShowsTheWaitingLoginWindowAndExitsWithZeroAfterTheTrayDelete) {
  const ScenarioRun run = RunScenarioFile("startup.vor");
  ASSERT_EQ(run.code, 0);

  // The icon enters the tray first, with the record the shell is given.
  ASSERT_FALSE(run.lines.empty());
  EXPECT_TRUE(run.At(0).Matches("shell_notify", kTrayIconAdded)) << run.At(0);

  // The construction's two navigations, while the stage is 1.
  const std::string base = AnsiToUtf8(ServiceBase());
  EXPECT_EQ(run.Count("navigate", {{"browser", "CppWebBrowser1"}, {"url", base + "client_get_param"}, {"stage", 1}}),
            1);
  EXPECT_EQ(run.Count("navigate", {{"browser", "CppWebBrowser2"}, {"url", base + "client_login_ad"}}), 1);

  const auto states = run.Events("state");
  ASSERT_EQ(states.size(), 2u);
  const TranscriptEvent& state = states[0];
  EXPECT_EQ(state.Text("form.caption"), U8(u8"翔羚vor登陆"));
  EXPECT_EQ(state.Number("form.clientWidth"), 305);
  EXPECT_EQ(state.Number("form.clientHeight"), 222);
  EXPECT_EQ(state.Number("form.left"), 527);
  EXPECT_EQ(state.Number("form.top"), 259);
  EXPECT_EQ(state.Text("controls.sLabel3.caption"), U8(u8"系统初始化中..."));
  EXPECT_FALSE(state.Flag("controls.sBitBtn1.enabled"));
  EXPECT_EQ(state.Number("stage"), 1);
  EXPECT_EQ(state.Number("fields.FCloseMode"), 1);
  // Answering "no" keeps everything as it was.
  EXPECT_EQ(states[1], states[0]);

  const auto boxes = run.Events("messagebox");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].Text("text"), U8(u8"\n你确定要退出吗？\n"));
  EXPECT_EQ(boxes[0].Text("caption"), U8(u8"系统退出提醒"));
  EXPECT_EQ(boxes[0].Number("style"), 4);
  EXPECT_EQ(boxes[0].Text("answer"), "no");
  EXPECT_EQ(boxes[1].Text("answer"), "yes");

  // The end: the yes, the icon's removal, the exit.
  ASSERT_GE(run.lines.size(), 3u);
  const std::size_t n = run.lines.size();
  EXPECT_EQ(run.At(n - 3), boxes[1]);
  EXPECT_TRUE(run.At(n - 2).Matches("shell_notify", {{"op", "delete"}, {"ok", true}})) << run.At(n - 2);
  EXPECT_EQ(run.lines[n - 1], R"({"event":"exit","code":0})");
}

TEST(RefusedTrayScenario, EndsAtOnceWithZeroAndShowsNothing) {
  const ScenarioRun run = RunScenarioFile("refused_tray.vor");
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.Count("shell_notify", {{"op", "add"}, {"ok", false}}), 1);
  EXPECT_TRUE(run.Events("show_window").empty());
  EXPECT_TRUE(run.Events("messagebox").empty());
  EXPECT_TRUE(run.Events("error").empty());
  EXPECT_TRUE(run.Events("navigate").empty());
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines.back(), R"({"event":"exit","code":0})");
}

TEST(SecondStartScenario, KeepsTheRegistryTheSettingsFileAndTheClock) {
  const ScenarioRun run = RunScenarioFile("second_start.vor");
  ASSERT_EQ(run.code, 0);
  EXPECT_EQ(run.Events("exit").size(), 2u);
  const auto stores = run.Events("store");
  ASSERT_EQ(stores.size(), 2u);
  EXPECT_EQ(stores[0].Text("registry.UserId"), "10001");
  EXPECT_EQ(stores[1], stores[0]);
  EXPECT_EQ(stores[1].Text("ini"), "[NOTES]\nkept=1");
  // The second run reads the number the first one saved.
  const auto states = run.Events("state");
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0].Text("controls.sEdit1.text"), "10001");
  EXPECT_TRUE(states[0].Flag("controls.sCheckBox1.checked"));
  // Its login is signed with the time that the first run's five seconds left.
  EXPECT_EQ(run.Count("navigate", {Within("url", "client_login?"), Within("url", "timestamp=1700000000&")}), 1);
  EXPECT_EQ(run.Count("navigate", {Within("url", "client_login?"), Within("url", "timestamp=1700000005&")}), 1);
}

TEST(ExitDuringWaitScenario, TheNextRunStartsWhereTheFirstEnded) {
  const ScenarioRun run = RunScenarioFile("exit_during_wait.vor");
  ASSERT_EQ(run.code, 0);
  EXPECT_EQ(run.Events("exit").size(), 2u);
  // The first run ended one second in; the second signs its login at that time.
  EXPECT_EQ(run.Count("navigate", {Within("url", "client_login?"), Within("url", "timestamp=1700000001&")}), 1);
}

TEST(Examples, RunToTheirEndWithExitCodeZero) {
  for (const char* name : {"startup.vor", "client.vor"}) {
    const ScenarioRun run = RunScenarioFile(name, VOR_EXAMPLES_DIR);
    EXPECT_EQ(run.code, 0) << name;
    EXPECT_TRUE(run.Events("script_error").empty()) << name;
    EXPECT_EQ(run.Events("exit").size(), 1u) << name;
  }
}

}  // namespace
