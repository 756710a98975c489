#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/forms.h"
#include "platform/session_end.h"
#include "desktops/sim/sim_desktop.h"
#include "tests/support/transcript.h"

namespace {

// An application with its main form, and a top-level and a message-only window of the
// program's own that note what reaches them.
class SessionEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    application.CreateForm(form);
    form->OnCloseQuery = [this](TObject*, bool& can_close) { can_close = form_agrees; };
    top_level = application.Loop().AllocateHWnd(
        "top-level", [this](TMessage& message) { Note("top-level", message, 1); }, WindowKind::wkTopLevel);
    message_only = application.Loop().AllocateHWnd(
        "message-only", [this](TMessage& message) { Note("message-only", message, 1); });
  }

  void Note(const std::string& window, TMessage& message, LRESULT result) {
    heard.push_back(window + " " + std::to_string(message.Msg) + " " + std::to_string(message.WParam));
    message.Result = result;
  }

  SimDesktop desktop;
  TApplication application{desktop};
  TForm* form = nullptr;
  HWND top_level = 0;
  HWND message_only = 0;
  bool form_agrees = true;
  std::vector<std::string> heard;
};

TEST_F(SessionEnd, TheQueryGoesToEveryTopLevelWindowTheMainFormFirst) {
  const SessionAnswers answers = QueryEndSession(application);
  const SessionAnswers expected{{"form", 1}, {"application", 1}, {"top-level", 1}};
  EXPECT_EQ(answers, expected);
  EXPECT_TRUE(AllAgreed(answers));
  EXPECT_EQ(heard, std::vector<std::string>{"top-level 17 0"});
}

TEST_F(SessionEnd, OneRefusalIsARefusalOfAllButEveryWindowIsAsked) {
  form_agrees = false;
  const SessionAnswers answers = QueryEndSession(application);
  const SessionAnswers expected{{"form", 0}, {"application", 1}, {"top-level", 1}};
  EXPECT_EQ(answers, expected);
  EXPECT_FALSE(AllAgreed(answers));
}

TEST_F(SessionEnd, TheEndSaysWhetherTheSessionReallyEnds) {
  (void)EndSession(application, false);
  (void)EndSession(application, true);
  EXPECT_EQ(heard, (std::vector<std::string>{"top-level 22 0", "top-level 22 1"}));
  EXPECT_FALSE(application.Terminated());
}

TEST_F(SessionEnd, AnErrorInOneWindowIsReportedAndTheRoundGoesOn) {
  form->OnCloseQuery = [](TObject*, bool&) { throw EConvertError("broken"); };
  desktop.QueueAnswer({IDOK, 0});
  const SessionAnswers answers = QueryEndSession(application);
  const SessionAnswers expected{{"form", 0}, {"application", 1}, {"top-level", 1}};
  EXPECT_EQ(answers, expected);
  EXPECT_EQ(Transcript(desktop.Transcript()).Count("error", {{"text", "broken"}}), 1);
}

}  // namespace
