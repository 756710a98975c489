#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/application.h"
#include "desktops/sim/sim_desktop.h"
#include "tests/support/transcript.h"

namespace {

class MessageLoopTest : public ::testing::Test {
 protected:
  SimDesktop desktop;
  TApplication application{desktop};
  TMessageLoop& loop = application.Loop();
};

TEST_F(MessageLoopTest, TimersTickWithVirtualTimeAndZeroNeverFires) {
  int ticks = 0;
  TTimer timer(&application);
  timer.OnTimer = [&](TObject*) { ++ticks; };
  timer.SetInterval(1000);
  desktop.Settle(3500);
  EXPECT_EQ(ticks, 3);
  timer.SetInterval(0);
  desktop.Settle(5000);
  EXPECT_EQ(ticks, 3);
  timer.SetInterval(500);
  timer.SetEnabled(false);
  desktop.Settle(5000);
  EXPECT_EQ(ticks, 3);
}

TEST_F(MessageLoopTest, PostedMessagesComeInOrderBeforeTimers) {
  std::vector<UINT> seen;
  const HWND window = loop.AllocateHWnd("probe", [&](TMessage& message) { seen.push_back(message.Msg); });
  loop.SetTimer(window, 1, 10);
  desktop.Settle(10);
  seen.clear();
  loop.SetTimer(window, 1, 10);
  desktop.WaitFor(0);
  loop.PostMessage(window, WM_USER + 1);
  loop.PostMessage(window, WM_USER + 2);
  desktop.Settle(10);
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[0], WM_USER + 1);
  EXPECT_EQ(seen[1], WM_USER + 2);
  EXPECT_EQ(seen[2], WM_TIMER);
  loop.DeallocateHWnd(window);
}

TEST_F(MessageLoopTest, HandlerErrorsAreReportedAndTheLoopGoesOn) {
  int ticks = 0;
  TTimer timer(&application);
  timer.OnTimer = [&](TObject*) {
    ++ticks;
    throw EConvertError("'x' is not a valid integer value");
  };
  timer.SetInterval(100);
  desktop.QueueAnswer({IDOK, 0});
  desktop.QueueAnswer({IDOK, 0});
  desktop.Settle(200);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(Transcript(desktop.Transcript()).Count("error", {{"text", "'x' is not a valid integer value"}}), 2);
}

TEST_F(MessageLoopTest, ABoxWithoutAnAnswerIsAScriptErrorNotAHang) {
  EXPECT_THROW(application.MessageBox("?", "c", MB_YESNO), SimScriptError);
}

TEST_F(MessageLoopTest, TimersKeepTickingWhileABoxIsOpen) {
  int ticks = 0;
  TTimer timer(&application);
  timer.OnTimer = [&](TObject*) { ++ticks; };
  timer.SetInterval(1000);
  desktop.QueueAnswer({IDNO, 3500});
  EXPECT_EQ(application.MessageBox("?", "c", MB_YESNO), IDNO);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(desktop.NowMs(), 3500);
}

// A process that was stopped finds every timer long overdue when it goes on: each ticks
// once, and from then on at its interval from that tick, not in a burst that makes up for
// the ticks it missed.
TEST_F(MessageLoopTest, AfterAStopEachTimerTicksOnceAndThenAtItsIntervalFromThatTick) {
  const std::vector<UINT> intervals{300, 1000, 3000};
  std::vector<std::vector<std::int64_t>> ticks(intervals.size());
  const HWND window = loop.AllocateHWnd("probe", [&](TMessage& message) {
    if (message.Msg == WM_TIMER) ticks.at(message.WParam).push_back(desktop.NowMs());
  });
  for (std::size_t id = 0; id < intervals.size(); ++id) loop.SetTimer(window, id, intervals[id]);
  desktop.Settle(3100);
  for (auto& each : ticks) each.clear();

  desktop.Stop(20'000);
  const std::int64_t resumed = desktop.NowMs();
  desktop.Settle();
  for (std::size_t id = 0; id < intervals.size(); ++id) {
    EXPECT_EQ(ticks[id], std::vector<std::int64_t>{resumed}) << "interval " << intervals[id];
  }
  desktop.Settle(6000);
  for (std::size_t id = 0; id < intervals.size(); ++id) {
    std::vector<std::int64_t> expected;
    for (std::int64_t at = resumed; at <= resumed + 6000; at += intervals[id]) expected.push_back(at);
    EXPECT_EQ(ticks[id], expected) << "interval " << intervals[id];
  }
  loop.DeallocateHWnd(window);
}

TEST_F(MessageLoopTest, TasksFromOtherThreadsRunOnTheLoop) {
  bool ran = false;
  std::thread worker([&] { loop.PostTask([&] { ran = true; }); });
  worker.join();
  EXPECT_FALSE(ran);
  desktop.Settle();
  EXPECT_TRUE(ran);
}

}  // namespace
