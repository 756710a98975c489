// What only the real desktop's web engine faces: the page's own scripts racing the walk,
// pages that hang, fields too large to copy at every tick, and a window that hides the page.

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindowStateChangeEvent>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "desktops/qt/web/mirror_channel.h"
#include "desktops/qt/web/web_engine.h"
#include "tests/desktops/qt/engine_harness.h"
#include "tests/desktops/qt/page_server.h"

namespace {

constexpr std::chrono::milliseconds kReadTimeout{1000};

class QtEngineTest : public ::testing::Test {
 protected:
  [[nodiscard]] QWebEnginePage* Page() { return static_cast<QWebEngineView*>(harness.QtEngine()->View())->page(); }

  PageServer server;
  LoopDesktop desktop;
  EngineHarness harness{EngineKind::ekQt, desktop, kReadTimeout};
};

TEST_F(QtEngineTest, NoRaiseIsLostWhileThePageRaisesTheFieldDuringTheWalk) {
  ASSERT_TRUE(harness.Load(server.Url("/race")));
  IDispatch* document = harness.Engine().Document();
  std::set<int> seen;
  int walks = 0;
  const auto take = [&seen](const std::string& read) {
    std::istringstream numbers(read);
    for (std::string number; std::getline(numbers, number, ',');) {
      if (number != "0") seen.insert(std::stoi(number));
    }
  };
  const auto done = [&] {
    return InputFields(document).back().second == std::to_string(PageServer::kRaises) &&
           static_cast<int>(seen.size()) == PageServer::kRaises;
  };
  // The walk reads and resets the field between the loop's turns, as the timers do, until
  // the page has stopped raising it and every raise has been read.
  ASSERT_TRUE(desktop.RunUntil([&] {
    take(AccessField(document, u"count", u"0").read);
    ++walks;
    return done();
  }, 30'000)) << seen.size() << " raises read in " << walks << " walks";
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), PageServer::kRaises);
  EXPECT_GT(walks, 10) << "the walk raced the page";
  RecordProperty("walks", walks);
}

// Counts the turns of Qt's event loop, so that a test can tell that a call ran none.
class LoopTurns final {
 public:
  LoopTurns() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { ++turns_; });
    timer_.start(0);
  }
  [[nodiscard]] int Count() const { return turns_; }

 private:
  QTimer timer_;
  int turns_ = 0;
};

TEST_F(QtEngineTest, AWalkOfAHungPageAnswersFromTheMirrorAtOnceAndTheEngineMovesOn) {
  ASSERT_TRUE(harness.Load(server.Url("/hang")));
  IDispatch* document = harness.Engine().Document();
  ASSERT_NE(document, nullptr);
  // A script sent before the page's loop starts would be answered.
  ASSERT_TRUE(desktop.RunUntil([&] { return server.Spinning(); }, 30'000)) << "the page never started its loop";
  bool answered = false;
  // A renderer the watchdog ends meanwhile calls back with no result, which is no answer.
  Page()->runJavaScript(QStringLiteral("1"), [&answered](const QVariant& result) { answered = result.isValid(); });
  LoopTurns turns;
  for (int tick = 0; tick < 3; ++tick) {
    ASSERT_TRUE(desktop.RunUntil([&] { return turns.Count() > 0; }));
    const int before = turns.Count();
    EXPECT_EQ(AccessField(document, u"client_exit", u"0").read, "0");
    EXPECT_EQ(BodyText(document), "Busy");
    EXPECT_EQ(turns.Count(), before) << "the walk waited for the page";
  }
  // Past the time-out of the requests the walks made, the page counts as hung.
  desktop.RunFor(2 * kReadTimeout.count());
  EXPECT_FALSE(answered) << "the page was not spinning";
  ASSERT_TRUE(harness.Load(server.Url("/fields"))) << "the engine cannot leave a hung page";
  EXPECT_EQ(AccessField(harness.Engine().Document(), u"client_new_msg", u"0").read, "3");
}

TEST_F(QtEngineTest, LargeFieldsThatNobodyReadsDoNotCrossOverAtAnyTick) {
  ASSERT_TRUE(harness.Load(server.Url("/large")));
  IDispatch* document = harness.Engine().Document();
  const MirrorChannel& mirror = dynamic_cast<QtWebEngine&>(*harness.QtEngine()).Mirror();
  constexpr std::uint64_t kFieldSize = 1 << 20;
  const std::uint64_t at_load = mirror.CharactersTaken();
  EXPECT_LT(at_load, kFieldSize) << "the load report carried a large field whole";
  constexpr int kTicks = 10;
  for (int tick = 0; tick < kTicks; ++tick) {
    EXPECT_EQ(AccessField(document, u"client_exit", u"0").read, "0");
    desktop.RunFor(150);
  }
  const std::uint64_t per_tick = (mirror.CharactersTaken() - at_load) / kTicks;
  RecordProperty("characters_at_load", static_cast<int>(at_load));
  RecordProperty("characters_per_tick", static_cast<int>(per_tick));
  EXPECT_LT(per_tick, 1024u);
}

TEST_F(QtEngineTest, AFieldReadOnceIsMirroredWholeFromThenOn) {
  ASSERT_TRUE(harness.Load(server.Url("/large")));
  IDispatch* document = harness.Engine().Document();
  // Reads the field's value as the walk does, without writing it.
  const auto length_read = [document] {
    const Variant all = Variant(document).OlePropertyGet("all");
    for (int i = 0; i < all.OlePropertyGet("length").ToInt(); ++i) {
      const Variant element = all.OleFunction("item", Variant(i));
      if (element.OlePropertyGet("id").WideView() == u"large0") return element.OlePropertyGet("Value").ToWide().size();
    }
    return std::size_t{0};
  };
  EXPECT_LT(length_read(), 1024u) << "a field nobody read before is mirrored in part";
  ASSERT_TRUE(desktop.RunUntil([&] { return length_read() == (1u << 20); }));
}

TEST_F(QtEngineTest, APageFollowsItsViewIntoHidingAndStaysHiddenWhenTheWindowLeavesMinimized) {
  ASSERT_TRUE(harness.Load(server.Url("/fields")));
  QWidget* view = harness.QtEngine()->View();
  view->show();
  ASSERT_TRUE(desktop.RunUntil([this] { return Page()->isVisible(); }));
  view->hide();
  desktop.RunFor(50);
  EXPECT_FALSE(Page()->isVisible());
  // What the window manager reports of a window that went from minimized to the tray: Qt
  // shows the hidden window's children again on it.
  QWindowStateChangeEvent no_longer_minimized(Qt::WindowMinimized);
  QCoreApplication::sendEvent(view, &no_longer_minimized);
  desktop.RunFor(50);
  EXPECT_FALSE(view->isVisible());
  EXPECT_FALSE(Page()->isVisible()) << "a page nobody sees keeps the compositor drawing";
}

}  // namespace
