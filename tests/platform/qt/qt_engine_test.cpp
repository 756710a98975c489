// What only the real desktop's web engine faces: the page's own scripts racing the walk,
// a page that hangs under a read, and a window that hides the page.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWindowStateChangeEvent>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "platform/exceptions.h"
#include "tests/platform/qt/engine_harness.h"
#include "tests/platform/qt/page_server.h"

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
  int consumed = 0;
  int refused = 0;
  int walks = 0;
  const std::int64_t give_up = desktop.NowMs() + 30'000;
  // The walk reads and resets the count until the page has stopped raising it.
  while (InputFields(document).back().second != std::to_string(PageServer::kRaises)) {
    ASSERT_LT(desktop.NowMs(), give_up) << "the page stopped raising the field";
    const FieldPass pass = AccessField(document, u"count", u"0");
    ++walks;
    // A write the page overtook leaves the field holding its newer value, for the next walk.
    if (pass.after == "0") {
      consumed += std::stoi(pass.read);
    } else {
      ++refused;
    }
  }
  const int left = std::stoi(AccessField(document, u"count", u"0").read);
  EXPECT_EQ(consumed + left, PageServer::kRaises) << walks << " walks, " << refused << " writes refused";
  EXPECT_GT(walks, 10) << "the walk raced the page";
  RecordProperty("walks", walks);
  RecordProperty("refused", refused);
}

TEST_F(QtEngineTest, AHungPageFailsTheReadWithinTheTimeOutAndTheEngineMovesOn) {
  ASSERT_TRUE(harness.Load(server.Url("/hang")));
  IDispatch* document = harness.Engine().Document();
  ASSERT_NE(document, nullptr);
  EXPECT_THROW((void)AccessField(document, u"client_exit", u"0"), EOleException);
  EXPECT_THROW((void)BodyText(document), EOleException);
  ASSERT_TRUE(harness.Load(server.Url("/fields"))) << "the engine cannot leave a hung page";
  EXPECT_EQ(AccessField(harness.Engine().Document(), u"client_new_msg", u"0").read, "3");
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
