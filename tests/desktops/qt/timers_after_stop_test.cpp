// The program's loop on the real desktop, its process stopped (SIGSTOP) for 20 s and then
// continued: every timer is long overdue, and each ticks once and then at its interval from
// that tick, never in a burst that makes up for the ticks it missed. The ticks carry the
// loop's own clock, so the test reads what happened from them and times nothing itself.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <QElapsedTimer>
#include <QProcess>

#include "tests/support/temp_folder_test.h"

namespace {

constexpr std::int64_t kStopMs = 20'000;
// Bounds for what a loaded machine may take to start the probe or to show its ticks.
constexpr int kBoundMs = 60'000;

class TimersAfterAStop : public TempFolderTest {
 protected:
  void TearDown() override {
    if (probe_.state() != QProcess::NotRunning) {
      ::kill(static_cast<pid_t>(probe_.processId()), SIGCONT);
      probe_.kill();
      probe_.waitForFinished(10'000);
    }
  }

  // Reads the probe's lines until done says so; false if bound_ms passed first.
  bool ReadUntil(const std::function<bool()>& done) {
    QElapsedTimer elapsed;
    elapsed.start();
    for (;;) {
      while (probe_.canReadLine()) Take(probe_.readLine().toStdString());
      if (done()) return true;
      if (elapsed.hasExpired(kBoundMs) || probe_.state() == QProcess::NotRunning) return false;
      probe_.waitForReadyRead(100);
    }
  }

  void Take(const std::string& line) {
    std::istringstream fields(line);
    std::string kind;
    std::size_t id = 0;
    std::int64_t value = 0;
    fields >> kind >> id >> value;
    if (kind == "timer") intervals_[id] = value;
    if (kind == "tick") ticks_[id].push_back(value);
  }

  // How many ticks each timer has after its first gap of at least half the stop (all of
  // them, until there is such a gap).
  [[nodiscard]] std::size_t TicksAfterTheStop(std::size_t id) const {
    const auto found = ticks_.find(id);
    if (found == ticks_.end()) return 0;
    const std::vector<std::int64_t>& ticks = found->second;
    for (std::size_t i = 1; i < ticks.size(); ++i) {
      if (ticks[i] - ticks[i - 1] >= kStopMs / 2) return ticks.size() - i;
    }
    return 0;
  }

  [[nodiscard]] bool EachTimer(const std::function<bool(std::size_t id)>& holds) const {
    if (intervals_.size() != 3) return false;
    for (const auto& [id, interval] : intervals_) {
      if (!holds(id)) return false;
    }
    return true;
  }

  QProcess probe_;
  std::map<std::size_t, std::int64_t> intervals_;
  std::map<std::size_t, std::vector<std::int64_t>> ticks_;
};

TEST_F(TimersAfterAStop, EachTimerTicksOnceWhenTheProcessGoesOnAndThenAtItsInterval) {
  probe_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  probe_.start(QStringLiteral(VOR_TIMER_PROBE_BINARY), {QString::fromStdString(folder.string() + "/")});
  ASSERT_TRUE(probe_.waitForStarted(kBoundMs));
  ASSERT_TRUE(ReadUntil([&] { return EachTimer([&](std::size_t id) { return ticks_[id].size() >= 2; }); }));

  const auto pid = static_cast<pid_t>(probe_.processId());
  ASSERT_EQ(::kill(pid, SIGSTOP), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(kStopMs));
  ASSERT_EQ(::kill(pid, SIGCONT), 0);
  ASSERT_TRUE(ReadUntil([&] { return EachTimer([&](std::size_t id) { return TicksAfterTheStop(id) >= 3; }); }));

  for (const auto& [id, interval] : intervals_) {
    const std::vector<std::int64_t>& ticks = ticks_[id];
    std::int64_t shortest = kStopMs;
    for (std::size_t i = 1; i < ticks.size(); ++i) shortest = std::min(shortest, ticks[i] - ticks[i - 1]);
    EXPECT_GE(shortest, interval) << "the shortest time between two of the " << ticks.size() << " ticks of timer "
                                  << id;
  }
  probe_.terminate();
  ASSERT_TRUE(probe_.waitForFinished(kBoundMs));
  EXPECT_EQ(probe_.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(probe_.exitCode(), 0);
}

}  // namespace
