// The parameters reply at start: the poll interval, the version check and its update path.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/program_fixture.h"

namespace {

constexpr UINT kTimerDefault = 1000;  // Timer1's interval before any reply

class VersionCheck : public ProgramFixture {
 protected:
  void StartWithParameters(const std::string& reply) {
    ServeEndpoint("client_get_param", reply);
    Start();
  }
  [[nodiscard]] int Boxes() const { return CountEvents("messagebox") + CountEvents("showmessage"); }
};

TEST_F(VersionCheck, CurrentVersionEnablesLoginSetsThePollAndLoadsTheAccount) {
  desktop.Hive().SetString("\\Software\\xiangling", "UserId", "42");
  StartWithParameters("1.00|http://u/x|60");
  EXPECT_TRUE(form->sBitBtn1->Enabled);
  EXPECT_EQ(form->Timer1->Interval(), 60000u);
  EXPECT_EQ(form->sEdit1->Text, "42");
  EXPECT_EQ(Boxes(), 0);
  EXPECT_EQ(CountEvents("shell_open"), 0);
  EXPECT_FALSE(application->Terminated());
}

TEST_F(VersionCheck, EmptyUpdateAddressStillLogsIn) {
  StartWithParameters("1.00||30");
  EXPECT_TRUE(form->sBitBtn1->Enabled);
  EXPECT_EQ(form->Timer1->Interval(), 30000u);
}

class PageWithoutSeparator : public VersionCheck, public ::testing::WithParamInterface<const char*> {};

TEST_P(PageWithoutSeparator, ChangesNothing) {
  desktop.Hive().SetString("\\Software\\xiangling", "UserId", "42");
  StartWithParameters(GetParam());
  EXPECT_FALSE(form->sBitBtn1->Enabled);
  EXPECT_EQ(form->Timer1->Interval(), kTimerDefault);
  EXPECT_EQ(form->sEdit1->Text, "");
  EXPECT_EQ(Boxes() + CountEvents("error"), 0);
  EXPECT_EQ(form->CppWebBrowser1->Tag, 1);
}

INSTANTIATE_TEST_SUITE_P(Replies, PageWithoutSeparator, ::testing::Values("", "1.00", "1.00 U 60"),
    ByValue());

struct BadIntervalCase {
  std::string reply;
  std::string named;  // the text the error names
  std::string shown;  // what the error box shows of it
};

std::string NotAnInteger(const std::string& named) { return "'" + named + "' is not a valid integer value"; }

// The row as its test name reads, so that the name carries no dump of its bytes.
void PrintTo(const BadIntervalCase& c, std::ostream* out) { *out << ReadableName(c.named); }

class BadInterval : public VersionCheck, public ::testing::WithParamInterface<BadIntervalCase> {};

TEST_P(BadInterval, ShowsTheErrorAndStopsBeforeTheVersion) {
  desktop.Hive().SetString("\\Software\\xiangling", "UserId", "42");
  Answer(IDOK);
  StartWithParameters(GetParam().reply);
  EXPECT_EQ(CountEvents("error", {{"text", GetParam().shown}}), 1);
  EXPECT_FALSE(form->sBitBtn1->Enabled);
  EXPECT_EQ(form->Timer1->Interval(), kTimerDefault);
  EXPECT_EQ(form->sEdit1->Text, "");
  EXPECT_EQ(Boxes(), 0);
  EXPECT_FALSE(application->Terminated());
}

const std::string kThousandsOfDigits(4000, '9');

INSTANTIATE_TEST_SUITE_P(Replies, BadInterval,
                         ::testing::Values(BadIntervalCase{"1.00|U", "U", NotAnInteger("U")},
                                           BadIntervalCase{"1.00|U|30|x", "30|x", NotAnInteger("30|x")},
                                           BadIntervalCase{"1.00|U|", "", NotAnInteger("")},
                                           BadIntervalCase{"1.01|U|sixty", "sixty", NotAnInteger("sixty")},
                                           // The box shows the first 512 bytes, marked as cut.
                                           BadIntervalCase{"1.00|U|" + kThousandsOfDigits, kThousandsOfDigits,
                                                           "'" + std::string(511, '9') + U8(u8"…")}),
    ByText<&BadIntervalCase::named>());

struct ClampCase {
  std::string seconds;
  UINT ms;
};

// The row as its test name reads, so that the name carries no dump of its bytes.
void PrintTo(const ClampCase& c, std::ostream* out) { *out << ReadableName(c.seconds); }

class IntervalClamp : public VersionCheck, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(IntervalClamp, HoldsThePollWithinTheTimerRange) {
  StartWithParameters("1.00|http://u/x|" + GetParam().seconds);
  EXPECT_EQ(form->Timer1->Interval(), GetParam().ms);
  EXPECT_TRUE(form->sBitBtn1->Enabled);
}

INSTANTIATE_TEST_SUITE_P(Replies, IntervalClamp,
                         ::testing::Values(ClampCase{"-5", 0u}, ClampCase{"-2147483648", 0u},
                                           ClampCase{"2147483", 2147483000u}, ClampCase{"2147484", 2147483647u},
                                           ClampCase{"2147483647", 2147483647u}, ClampCase{" +7", 7000u}),
    ByText<&ClampCase::seconds>());

struct UpdateCase {
  std::string version;
  std::string address;
  bool opened;
};

// The row as its test name reads, so that the name carries no dump of its bytes.
void PrintTo(const UpdateCase& c, std::ostream* out) { *out << ReadableName(c.version + " " + c.address); }

class UpdatePath : public VersionCheck, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(UpdatePath, ShowsTheNoticeOpensOnlyWebAddressesAndAsksToClose) {
  desktop.Hive().SetString("\\Software\\xiangling", "UserId", "42");
  Answer(IDOK);  // the notice
  Answer(IDNO);  // the close question
  StartWithParameters(GetParam().version + "|" + GetParam().address + "|60");
  EXPECT_EQ(form->Timer1->Interval(), 60000u);
  EXPECT_EQ(CountEvents("messagebox",
                        {{"text", U8(u8"有新版本，需要更新...")}, {"caption", U8(u8"版本更新")}, {"style", 64}}),
            1);
  EXPECT_EQ(CountEvents("shell_open", {{"operation", "open"}, {"file", GetParam().address}, {"show", 5}}),
            GetParam().opened ? 1 : 0);
  EXPECT_EQ(CountEvents("shell_open"), GetParam().opened ? 1 : 0);
  EXPECT_EQ(CountEvents("messagebox", {Within("text", U8(u8"你确定要退出吗？"))}), 1);
  // The notice comes before the shell and the question after it.
  std::vector<std::string> order;
  const Transcript transcript = Events();
  for (const TranscriptEvent& event : transcript.All()) {
    if (event.Kind() == "shell_open") order.push_back("open");
    if (event.Kind() == "messagebox") order.push_back(event.Text("caption") == U8(u8"版本更新") ? "notice" : "question");
  }
  const std::vector<std::string> expected =
      GetParam().opened ? std::vector<std::string>{"notice", "open", "question"}
                        : std::vector<std::string>{"notice", "question"};
  EXPECT_EQ(order, expected);
  EXPECT_FALSE(application->Terminated());
  EXPECT_FALSE(form->sBitBtn1->Enabled);
  EXPECT_EQ(form->sEdit1->Text, "");  // the account is not loaded in this run
  EXPECT_EQ(Inspect().FCloseMode(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, UpdatePath,
    ::testing::Values(UpdateCase{"1.01", "http://u/x", true}, UpdateCase{"1.0", "http://u/x", true},
                      UpdateCase{"0.99", "HTTPS://U/new", true}, UpdateCase{"1.00 ", "http://u/x", true},
                      UpdateCase{"1.01", "file:///x", false}, UpdateCase{"1.01", "calc.exe", false},
                      UpdateCase{"1.01", "", false}),
    [](const ::testing::TestParamInfo<UpdateCase>& param_info) {
      return ReadableName(param_info.param.version + " " + param_info.param.address);
    });

TEST_F(VersionCheck, YesToTheCloseQuestionEndsTheProgram) {
  Answer(IDOK);
  Answer(IDYES);
  StartWithParameters("1.01|http://u/x|60");
  EXPECT_TRUE(application->Terminated());
}

}  // namespace
