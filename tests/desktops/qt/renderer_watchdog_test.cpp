// Renderers that hang or die under the real desktop's web engine: the page comes back in a
// new renderer, and one that cannot be shown ends its load and says so in the view.

#include <gtest/gtest.h>
#include <signal.h>

#include <QLabel>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <atomic>

#include "desktops/qt/web/renderer_watchdog.h"
#include "tests/desktops/qt/engine_harness.h"
#include "tests/desktops/qt/page_server.h"

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kReadTimeout{1000};
// Every try of a page may take the watchdog's interval and bound to give up on, and the
// page's own load besides; generous, for a loaded machine.
constexpr std::int64_t kGiveUpBoundMs =
    (RendererWatchdog::kRestarts + 1) * (RendererWatchdog::kInterval + RendererWatchdog::kBound + 20s).count();
// A try of the 50 MB page takes its transfer and parse as well.
constexpr std::int64_t kHugeGiveUpBoundMs = (RendererWatchdog::kRestarts + 1) * 60'000;

const char kSpinsAfterLoad[] =
    "<html><body>Busy<input id=\"client_exit\" value=\"0\"><script>"
    "addEventListener('load', () => setTimeout(() => { for (;;) {} }, 0));"
    "</script></body></html>";

// Hostile pages, and how often each was asked for.
class TroublePages {
 public:
  void AddTo(httplib::Server& server) {
    server.Get("/spins-while-loading", [this](const httplib::Request&, httplib::Response& response) {
      ++spins_while_loading;
      response.set_content("<html><body>Loading<script>for (;;) {}</script></body></html>", "text/html");
    });
    // The first answer spins once loaded; later ones are well.
    server.Get("/spins-once", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content(spins_once++ == 0 ? kSpinsAfterLoad : PageServer::kFieldsPage, "text/html");
    });
    server.Get("/allocates", [this](const httplib::Request&, httplib::Response& response) {
      ++allocates;
      response.set_content(
          "<html><body>Growing<script>"
          "const kept = []; for (;;) kept.push(new Array(100000).fill(Math.random()));"
          "</script></body></html>",
          "text/html");
    });
    server.Get("/huge", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(HugePage(), "text/html");
    });
  }

  std::atomic<int> spins_while_loading = 0;
  std::atomic<int> spins_once = 0;
  std::atomic<int> allocates = 0;

 private:
  // 50 MB of short paragraphs, which no renderer lays out in a bearable time or memory.
  static const std::string& HugePage() {
    static const std::string page = [] {
      std::string text = "<html><body>";
      while (text.size() < 50'000'000) text += "<p>Lorem ipsum dolor sit amet, consectetur adipiscing elit.</p>\n";
      return text + "</body></html>";
    }();
    return page;
  }
};

class RendererWatchdogTest : public ::testing::Test {
 protected:
  [[nodiscard]] QWebEngineView* View() { return static_cast<QWebEngineView*>(harness.QtEngine()->View()); }
  [[nodiscard]] QWebEnginePage* Page() { return View()->page(); }
  [[nodiscard]] QLabel* Notice() { return View()->findChild<QLabel*>(QStringLiteral("vor-trouble-notice")); }
  [[nodiscard]] bool NoticeShown() { return Notice() != nullptr && !Notice()->isHidden(); }
  [[nodiscard]] int TopCompletions() const {
    int top = 0;
    for (const Completion& completion : harness.Completions()) top += completion.top ? 1 : 0;
    return top;
  }
  // Waits until a renderer other than old serves the page again.
  bool NewRendererServes(qint64 old) {
    return desktop.RunUntil(
        [&] {
          const qint64 pid = Page()->renderProcessPid();
          return pid != 0 && pid != old && harness.Engine().Document() != nullptr;
        },
        kGiveUpBoundMs);
  }

  TroublePages pages;
  PageServer server{[this](httplib::Server& http) { pages.AddTo(http); }};
  LoopDesktop desktop;
  EngineHarness harness{EngineKind::ekQt, desktop, kReadTimeout};
};

TEST_F(RendererWatchdogTest, APageThatSpinsWhileLoadingEndsAsAFailedLoadAfterItsTriesAndSaysSo) {
  harness.Engine().Navigate(server.Url("/spins-while-loading"));
  ASSERT_TRUE(desktop.RunUntil([this] { return !harness.Engine().Busy(); }, kGiveUpBoundMs))
      << "the load never completed: a silent hang";
  EXPECT_EQ(TopCompletions(), 1);
  // The program reads what a control without a page answers: the empty text of a missing
  // reply, and no marker field.
  EXPECT_EQ(harness.Engine().Document(), nullptr);
  EXPECT_EQ(pages.spins_while_loading, RendererWatchdog::kRestarts + 1);
  ASSERT_TRUE(NoticeShown());
  EXPECT_TRUE(Notice()->text().contains(QStringLiteral("stopped responding"))) << Notice()->text().toStdString();
  // Given up on, the page is tried no more and its renderer no longer takes a core.
  desktop.RunFor((RendererWatchdog::kInterval + RendererWatchdog::kBound).count() + 1000);
  EXPECT_EQ(pages.spins_while_loading, RendererWatchdog::kRestarts + 1);
  EXPECT_EQ(Page()->renderProcessPid(), 0);
  EXPECT_EQ(TopCompletions(), 1) << "one trouble, one completion";

  // The next page asked for is tried afresh, and the notice goes.
  ASSERT_TRUE(harness.Load(server.Url("/fields")));
  EXPECT_FALSE(NoticeShown());
  EXPECT_EQ(AccessField(harness.Engine().Document(), u"client_new_msg", u"0").read, "3");
}

TEST_F(RendererWatchdogTest, APageThatSpinsAfterItsLoadIsEndedAndComesBackWithoutACompletion) {
  ASSERT_TRUE(harness.Load(server.Url("/spins-once")));
  const qint64 spinning = Page()->renderProcessPid();
  ASSERT_NE(spinning, 0);
  ASSERT_TRUE(NewRendererServes(spinning)) << "the spinning renderer was never replaced";
  EXPECT_EQ(AccessField(harness.Engine().Document(), u"client_new_msg", u"0").read, "3");
  EXPECT_EQ(pages.spins_once, 2);
  EXPECT_FALSE(NoticeShown());
  // The program asked for nothing, so it hears of nothing: a stage would act on it again.
  EXPECT_EQ(TopCompletions(), 1);
}

TEST_F(RendererWatchdogTest, ARendererKilledFromOutsideComesBackWithThePageShown) {
  ASSERT_TRUE(harness.Load(server.Url("/fields")));
  const qint64 killed = Page()->renderProcessPid();
  ASSERT_NE(killed, 0);
  bool document_while_gone = true;
  // Connected after the engine's own, so it sees the engine's state once it heard.
  QObject::connect(Page(), &QWebEnginePage::renderProcessTerminated,
                   [&] { document_while_gone = harness.Engine().Document() != nullptr; });
  ::kill(static_cast<pid_t>(killed), SIGKILL);
  ASSERT_TRUE(NewRendererServes(killed)) << "the page never came back";
  EXPECT_FALSE(document_while_gone) << "the page without its renderer read as a page";
  EXPECT_EQ(AccessField(harness.Engine().Document(), u"client_new_msg", u"0").read, "3");
  EXPECT_FALSE(NoticeShown());
  EXPECT_EQ(TopCompletions(), 1);
}

// Run by ctest with the renderer's script heap held small, so that a page that allocates
// dies of memory in a moment rather than after gigabytes of the machine.
class RendererMemoryTest : public RendererWatchdogTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--max-old-space-size="))
        << "run through ctest (qt_renderer_memory), which caps the renderer's script heap";
  }
};

TEST_F(RendererMemoryTest, APageThatAllocatesUntilItsRendererDiesSaysSoInTheWindow) {
  harness.Engine().Navigate(server.Url("/allocates"));
  ASSERT_TRUE(desktop.RunUntil([this] { return !harness.Engine().Busy(); }, kGiveUpBoundMs));
  EXPECT_EQ(TopCompletions(), 1);
  EXPECT_EQ(harness.Engine().Document(), nullptr);
  EXPECT_EQ(pages.allocates, RendererWatchdog::kRestarts + 1);
  ASSERT_TRUE(NoticeShown()) << "a blank window with no message";
  EXPECT_TRUE(Notice()->text().contains(QStringLiteral("memory ran out"))) << Notice()->text().toStdString();
}

TEST_F(RendererMemoryTest, AFiftyMegabytePageSaysSoInTheWindow) {
  harness.Engine().Navigate(server.Url("/huge"));
  ASSERT_TRUE(desktop.RunUntil([this] { return !harness.Engine().Busy(); }, kHugeGiveUpBoundMs));
  EXPECT_EQ(TopCompletions(), 1);
  EXPECT_EQ(harness.Engine().Document(), nullptr);
  // Whether its renderer stopped answering or died first depends on the machine; either way
  // the person reads that the page cannot be shown.
  ASSERT_TRUE(NoticeShown()) << "a blank window with no message";
  EXPECT_TRUE(Notice()->text().contains(QStringLiteral("cannot be shown"))) << Notice()->text().toStdString();
}

}  // namespace
