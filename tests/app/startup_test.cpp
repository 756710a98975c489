#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>

#include "app/vor_main.h"
#include "tests/support/case_name.h"
#include "tests/support/program_fixture.h"

namespace {

class Startup : public ProgramFixture {};

TEST_F(Startup, ConstructionShowsTheWaitingLoginWindow) {
  // The pages are still on their way while the window first shows.
  desktop.WebPages().SetLatency(1000);
  Start();
  EXPECT_EQ(form->Caption, "翔羚vor登陆");
  EXPECT_EQ(form->ClientWidth, 305);
  EXPECT_EQ(form->ClientHeight, 222);
  EXPECT_EQ(form->sLabel3->Caption, "系统初始化中...");
  EXPECT_FALSE(form->sBitBtn1->Enabled);
  EXPECT_EQ(form->CppWebBrowser2->Width, 0);
  EXPECT_TRUE(form->BorderIcons.biSystemMenu);
  EXPECT_FALSE(form->BorderIcons.biMinimize);
  EXPECT_FALSE(form->BorderIcons.biMaximize);
  FormInspector fields = Inspect();
  EXPECT_EQ(fields.FVersion(), "1.00");
  EXPECT_EQ(fields.FAutoRun(), "0");
  EXPECT_EQ(fields.FNonce(), "");
  EXPECT_EQ(fields.FSavedUserId(), "");
  EXPECT_EQ(fields.FSavedPassword(), "");
  EXPECT_EQ(fields.FCloseMode(), 1);
  EXPECT_EQ(fields.FActiveObject(), nullptr);
  EXPECT_EQ(form->CppWebBrowser1->Tag, 1);
  const std::string base = AnsiToUtf8(ServiceBase());
  EXPECT_EQ(
      CountEvents("navigate", {{"browser", "CppWebBrowser1"}, {"url", base + "client_get_param"}, {"stage", 1}}), 1);
  EXPECT_EQ(CountEvents("navigate", {{"browser", "CppWebBrowser2"}, {"url", base + "client_login_ad"}}), 1);
  EXPECT_EQ(CountEvents("shell_notify", kTrayIconAdded), 1);
  EXPECT_EQ(desktop.Icons().size(), 1u);
}

struct CentringCase {
  int screen_width;
  int screen_height;
  int left;
  int top;
};

// The row as its test name reads, so that the name carries no dump of its bytes.
void PrintTo(const CentringCase& c, std::ostream* out) { *out << "Screen" << c.screen_width << "x" << c.screen_height; }

class Centring : public ProgramFixture, public ::testing::WithParamInterface<CentringCase> {};

TEST_P(Centring, UsesTheOuterSizeAndTruncatesTowardZero) {
  desktop.SetScreen(GetParam().screen_width, GetParam().screen_height);
  Start();
  EXPECT_EQ(form->Width(), 305 + 2 * SimDesktop::kFrame.border);
  EXPECT_EQ(form->Height(), 222 + SimDesktop::kFrame.caption + 2 * SimDesktop::kFrame.border);
  EXPECT_EQ(form->Left, GetParam().left);
  EXPECT_EQ(form->Top, GetParam().top);
}

// The outer window is 311 x 250 on the simulated desktop.
INSTANTIATE_TEST_SUITE_P(Startup, Centring,
                         ::testing::Values(CentringCase{1366, 768, 527, 259}, CentringCase{1366, 969, 527, 359},
                                           CentringCase{308, 250, -1, 0}, CentringCase{300, 240, -5, -5},
                                           CentringCase{1920, 1080, 804, 415}),
    [](const ::testing::TestParamInfo<CentringCase>& param_info) {
                           return "Screen" + std::to_string(param_info.param.screen_width) + "x" +
                                  std::to_string(param_info.param.screen_height);
                         });

class CloseQuery : public ProgramFixture {};

TEST_F(CloseQuery, NoKeepsEverythingAndYesEndsTheApplication) {
  Start();
  Answer(IDNO);
  form->Close();
  EXPECT_FALSE(application->Terminated());
  EXPECT_EQ(Inspect().FCloseMode(), 1);
  EXPECT_EQ(CountEvents("messagebox", {{"text", U8(u8"\n你确定要退出吗？\n")}, {"caption", U8(u8"系统退出提醒")}, {"style", 4}}), 1);
  Answer(IDYES);
  form->Close();
  EXPECT_TRUE(application->Terminated());
}

TEST_F(CloseQuery, OnlyModeTwoClosesWithoutAsking) {
  Start();
  for (int mode : {0, 1}) {
    Inspect().SetCloseMode(mode);
    Answer(IDNO);
    form->Close();
    EXPECT_FALSE(application->Terminated()) << "mode " << mode;
  }
  Inspect().SetCloseMode(2);
  form->Close();
  EXPECT_TRUE(application->Terminated());
  EXPECT_EQ(CountEvents("messagebox"), 2);
}

TEST_F(CloseQuery, TheSessionEndQueryAsksTheSameQuestion) {
  Start();
  Answer(IDNO);
  EXPECT_EQ(application->Loop().SendMessage(form->Handle(), WM_QUERYENDSESSION), 0);
  Answer(IDYES);
  EXPECT_EQ(application->Loop().SendMessage(form->Handle(), WM_QUERYENDSESSION), 1);
}

TEST(ProcessEntry, ARefusedTrayIconEndsTheProgramSilentlyWithZero) {
  SimDesktop desktop;
  desktop.SetShellRefusal(SimDesktop::ShellRefusal::srAdd);
  desktop.SetIdleHook([] { FAIL() << "the program must not wait for input"; });
  EXPECT_EQ(VorMain(desktop), 0);
  // The refused icon is all that happened: no window, no box, no page asked for; the
  // removal on the way out finds no icon either.
  const Transcript transcript(desktop.Transcript());
  ASSERT_EQ(transcript.All().size(), 2u) << transcript.All().back();
  EXPECT_TRUE(transcript.All()[0].Matches("shell_notify", {{"op", "add"}, {"ok", false}})) << transcript.All()[0];
  EXPECT_TRUE(transcript.All()[1].Matches("shell_notify", {{"op", "delete"}, {"ok", false}})) << transcript.All()[1];
  EXPECT_TRUE(desktop.Icons().empty());
}

TEST(ProcessEntry, ClosingTheWindowReturnsZeroAfterTheTrayIconLeaves) {
  SimDesktop desktop;
  bool asked = false;
  desktop.SetIdleHook([&] {
    ASSERT_FALSE(asked) << "the program kept running after the close";
    asked = true;
    desktop.QueueAnswer({IDYES, 0});
    TApplication& application = *desktop.Application();
    application.Loop().PostMessage(application.MainForm()->Handle(), WM_CLOSE);
  });
  EXPECT_EQ(VorMain(desktop), 0);
  // The loop ran until the close, whose question was asked and answered, and the icon
  // left the tray as the last thing the program did.
  EXPECT_TRUE(asked);
  EXPECT_TRUE(desktop.Icons().empty());
  const Transcript transcript(desktop.Transcript());
  EXPECT_EQ(transcript.Count("messagebox", {{"caption", U8(u8"系统退出提醒")}, {"answer", "yes"}}), 1);
  ASSERT_FALSE(transcript.All().empty());
  EXPECT_TRUE(transcript.All().back().Matches("shell_notify", {{"op", "delete"}, {"ok", true}}))
      << transcript.All().back();
}

enum class Moment { moConstruction, moLoop };

struct EscapeCase {
  const char* name;
  Moment moment;
  std::function<void()> raise;
};

void PrintTo(const EscapeCase& c, std::ostream* out) { *out << c.name; }

class ErrorLeavingTheEntry : public ::testing::TestWithParam<EscapeCase> {};

// The desktop fails under the program: during construction as the tray icon is added, or
// in the loop as the program waits for input.
TEST_P(ErrorLeavingTheEntry, EndsTheProgramSilentlyWithZero) {
  SimDesktop desktop;
  bool raised = false;
  const auto raise = [&] {
    raised = true;
    GetParam().raise();
  };
  if (GetParam().moment == Moment::moConstruction) {
    desktop.SetSink([&](const std::string& line) {
      if (!raised && TranscriptEvent(line).Kind() == "shell_notify") raise();
    });
    desktop.SetIdleHook([] { FAIL() << "the program must not wait for input"; });
  } else {
    desktop.SetIdleHook(raise);
  }
  EXPECT_EQ(VorMain(desktop), 0);
  EXPECT_TRUE(raised);
  // The icon that was added is taken out again on the way out.
  EXPECT_TRUE(desktop.Icons().empty());
  const Transcript transcript(desktop.Transcript());
  EXPECT_EQ(transcript.Count("shell_notify", {{"op", "add"}, {"ok", true}}), 1);
  EXPECT_EQ(transcript.Count("shell_notify", {{"op", "delete"}, {"ok", true}}), 1);
  const bool shown = GetParam().moment == Moment::moLoop;
  EXPECT_EQ(transcript.Count("show_window"), shown ? 1 : 0);
  for (const char* box : {"messagebox", "showmessage", "error"}) {
    EXPECT_EQ(transcript.Count(box), 0) << box;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ErrorLeavingTheEntry,
    ::testing::Values(
        EscapeCase{"RuntimeErrorInConstruction", Moment::moConstruction, [] { throw std::runtime_error("broken"); }},
        EscapeCase{"RuntimeErrorInTheLoop", Moment::moLoop, [] { throw std::runtime_error("broken"); }},
        EscapeCase{"OutOfMemoryInTheLoop", Moment::moLoop, [] { throw std::bad_alloc(); }},
        EscapeCase{"PlatformErrorInTheLoop", Moment::moLoop, [] { throw EConvertError("broken"); }},
        EscapeCase{"NoExceptionClassInConstruction", Moment::moConstruction, [] { throw 7; }}),
    ByCaseName());

// The desktop's own stop is not the program's error: it goes on to whoever drives it.
TEST(ProcessEntry, TheDesktopsScriptErrorPassesThrough) {
  SimDesktop desktop;
  EXPECT_THROW((void)VorMain(desktop), SimScriptError);
  EXPECT_EQ(desktop.Application(), nullptr);
  EXPECT_TRUE(desktop.Icons().empty());
}

}  // namespace
