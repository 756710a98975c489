// The client on the real desktop against the demo service, with the web client page's own
// script at work: what the service is told reaches the program only through the marker
// fields that the script keeps, and the program announces it from the tray.

#include <ostream>
#include <string>
#include <vector>

#include "monitor/balloon_text.h"
#include "tests/desktops/qt/box_watch.h"
#include "tests/desktops/qt/qt_program.h"
#include "tests/desktops/qt/tray_record_desktop.h"
#include "tests/support/case_name.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using std::chrono::steady_clock;

// The page asks the service for news every 3 seconds; the exit watch looks every 3.
constexpr seconds kPagePoll{3};
constexpr seconds kExitWatch{3};
// The new-message poll, as the service hands it out at login.
constexpr seconds kNewMessagePoll{1};
// The status request and the loop's turn: well under a second on loopback.
constexpr milliseconds kRoundTrip{1000};

class ServiceRoad : public QtProgram {
 protected:
  void SetUp() override {
    QtProgram::SetUp();
    recorder = std::make_unique<TrayRecordDesktop>(*desktop);
    Serve({"--interval", std::to_string(kNewMessagePoll.count())});
    box_watch_ = std::make_unique<BoxWatch>();
  }
  void TearDown() override {
    box_watch_.reset();
    application.reset();
    recorder.reset();
    QtProgram::TearDown();
  }

  void LogIn() { LogInByHand(*recorder); }

  // The window manager minimizes the window; the program goes to its tray and watches.
  void MinimizeToTheTray() {
    Window().showMinimized();
    ASSERT_TRUE(RunUntil([this] { return application->Minimized(); }));
  }

  // The balloons the program asked the shell for: every record that carries balloon text
  // shows it again.
  [[nodiscard]] std::vector<AnsiString> Balloons() const {
    std::vector<AnsiString> texts;
    for (const auto& notice : recorder->Notices()) {
      const NOTIFYICONDATAA& record = notice.record;
      if (notice.operation != NIM_MODIFY || !(record.uFlags & NIF_INFO) || record.szInfo[0] == '\0') continue;
      texts.emplace_back(record.szInfo);
    }
    return texts;
  }

  [[nodiscard]] const std::vector<QString>& Boxes() const { return box_watch_->texts; }

  std::unique_ptr<TrayRecordDesktop> recorder;

 private:
  std::unique_ptr<BoxWatch> box_watch_;
};

struct Delivery {
  const char* name;
  int messages;
};

// The row as its test name reads, so that ctest shows no dump of its bytes.
void PrintTo(const Delivery& d, std::ostream* out) { *out << d.name; }

class DeliveredMessages : public ServiceRoad, public ::testing::WithParamInterface<Delivery> {};

// A delivery shows as one balloon that counts the messages; none shows nothing over the
// same time. The time covers the page's poll, the program's poll and the round trip, with
// a poll of each to spare in which a second balloon would show.
TEST_P(DeliveredMessages, ShowOneBalloonWithTheirCountOrNoneWithoutThem) {
  LogIn();
  MinimizeToTheTray();
  for (int i = 0; i < GetParam().messages; ++i) {
    ASSERT_EQ(Admin("/admin/deliver", "user=10001&text=message" + std::to_string(i)).status, 200);
  }
  RunFor(2 * (kPagePoll + kNewMessagePoll) + kRoundTrip);

  std::vector<AnsiString> expected;
  if (GetParam().messages > 0) expected.push_back(NewMessageBalloonText(IntToStr(GetParam().messages)));
  EXPECT_EQ(Balloons(), expected);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_FALSE(application->Terminated());
}

const Delivery kDeliveries[] = {{"TwoMessages", 2}, {"NoMessage", 0}};

INSTANTIATE_TEST_SUITE_P(QtService, DeliveredMessages, ::testing::ValuesIn(kDeliveries),
                         ByCaseName());

TEST_F(ServiceRoad, ExitRequestClosesTheClientWithoutAQuestionWithinBothPolls) {
  LogIn();
  MinimizeToTheTray();
  ASSERT_EQ(Admin("/admin/exit", "user=10001").status, 200);
  const auto asked = steady_clock::now();
  ASSERT_TRUE(RunUntil([this] { return application->Terminated(); }, seconds(20))) << "the client never closed";
  const auto took = std::chrono::duration_cast<milliseconds>(steady_clock::now() - asked);
  EXPECT_LE(took, kExitWatch + kPagePoll + kRoundTrip);
  EXPECT_TRUE(Boxes().empty()) << Boxes().front().toStdString();
}

}  // namespace
