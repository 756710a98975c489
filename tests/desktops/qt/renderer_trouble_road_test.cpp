// The client on the real desktop when the renderer behind its browsers hangs or is killed:
// in the login window as in the web client, the person gets on or is told, never left with
// a silent hang or a box at every tick.

#include <signal.h>

#include <QWebEnginePage>
#include <QWebEngineView>

#include "desktops/qt/web/renderer_watchdog.h"
#include "tests/desktops/qt/box_watch.h"
#include "tests/desktops/qt/page_server.h"
#include "tests/desktops/qt/qt_program.h"

namespace {

using std::chrono::seconds;

constexpr seconds kExitWatch{3};
// Three tries of a page that spins, each ended by the watchdog, with time to spare.
constexpr seconds kGiveUp{(RendererWatchdog::kRestarts + 1) * 30};

class RendererTroubleRoad : public QtProgram {
 protected:
  void SetUp() override {
    QtProgram::SetUp();
    box_watch_ = std::make_unique<BoxWatch>();
  }
  void TearDown() override {
    box_watch_.reset();
    QtProgram::TearDown();
  }

  [[nodiscard]] const std::vector<QString>& Boxes() const { return box_watch_->texts; }
  [[nodiscard]] static QWebEnginePage& PageOf(TCppWebBrowser& browser) {
    QWidget* view = dynamic_cast<QtBrowserEngine&>(browser.Engine()).View();
    return *static_cast<QWebEngineView*>(view)->page();
  }
  // Types the demo account and clicks the login button, as the person does.
  void ClickLogIn() {
    QTest::keyClicks(Child<QLineEdit>("sEdit1"), QStringLiteral("10001"));
    QTest::keyClicks(Child<QLineEdit>("sEdit2"), QStringLiteral("demo-pass"));
    ASSERT_TRUE(RunUntil([this] { return form->sEdit2->Text == "demo-pass"; }));
    QTest::mouseClick(Child<QPushButton>("sBitBtn1"), Qt::LeftButton);
  }
  // Kills the browser's renderer and waits until the page it showed is back in a new one.
  bool KillRendererAndAwaitItsPage(TCppWebBrowser& browser) {
    QWebEnginePage& page = PageOf(browser);
    const qint64 killed = page.renderProcessPid();
    if (killed == 0 || ::kill(static_cast<pid_t>(killed), SIGKILL) != 0) return false;
    return RunUntil([&] {
      const qint64 pid = page.renderProcessPid();
      return pid != 0 && pid != killed && browser.Document() != nullptr;
    });
  }

 private:
  std::unique_ptr<BoxWatch> box_watch_;
};

TEST_F(RendererTroubleRoad, ALoginReplyThatSpinsEndsInTheFailedLoginMessages) {
  const std::string login = "/ringpost_v2/index.php/Login/";
  PageServer service([&login](httplib::Server& http) {
    const auto answer = [&http](const std::string& path, const std::string& page) {
      http.Get(path, [page](const httplib::Request&, httplib::Response& response) {
        response.set_content(page, "text/html");
      });
    };
    answer(login + "client_get_param", "1.00||5");
    answer(login + "client_login_ad", "<html><body>ad</body></html>");
    answer(login + "client_get_nonce", "nonce");
    answer(login + "client_login", "<html><body>TRUE|<script>for (;;) {}</script></body></html>");
  });
  desktop->Web().Route(ServiceHost().bytes(), "127.0.0.1:" + std::to_string(service.Port()));
  Start();
  ASSERT_TRUE(RunUntil([this] { return form->sBitBtn1->Enabled; })) << "the version check never passed";
  ClickLogIn();
  ASSERT_TRUE(RunUntil([this] { return Boxes().size() >= 2; }, kGiveUp)) << "a silent hang";
  // A reply that never came reads as an empty one: no separator, and an empty result.
  EXPECT_EQ(Boxes(), (std::vector<QString>{QStringLiteral("登陆异常！"), QStringLiteral("登陆失败:")}));
  EXPECT_EQ(form->CppWebBrowser1->Tag, 3);
  EXPECT_TRUE(form->sBitBtn1->Enabled);
}

TEST_F(RendererTroubleRoad, TheLoginWindowsPagesComeBackAfterTheirRenderersAreKilled) {
  Serve();
  Start();
  ASSERT_TRUE(RunUntil([this] { return form->sBitBtn1->Enabled && !form->CppWebBrowser2->Busy(); }));
  ASSERT_TRUE(KillRendererAndAwaitItsPage(*form->CppWebBrowser2)) << "the advertisement never came back";
  ASSERT_TRUE(KillRendererAndAwaitItsPage(*form->CppWebBrowser1)) << "the version reply never came back";
  // The pages came back without completing again: the version check did not run twice.
  EXPECT_EQ(form->CppWebBrowser1->Tag, 1);
  ClickLogIn();
  EXPECT_TRUE(RunUntil([this] { return form->CppWebBrowser1->Tag == 9 && !form->CppWebBrowser1->Busy(); }))
      << "no web client";
  EXPECT_TRUE(Boxes().empty()) << Boxes().front().toStdString();
}

TEST_F(RendererTroubleRoad, TheWebClientComesBackInTheTrayAfterItsRendererIsKilled) {
  Serve();
  LogInByHand(*desktop);
  Window().showMinimized();
  ASSERT_TRUE(RunUntil([this] { return application->Minimized(); }));
  ASSERT_TRUE(KillRendererAndAwaitItsPage(*form->CppWebBrowser1)) << "the web client never came back";
  // The exit watch ticks on, finding the page again, and tells of nothing.
  RunFor(2 * kExitWatch);
  EXPECT_TRUE(Boxes().empty()) << Boxes().front().toStdString();
  ASSERT_FALSE(application->Terminated());
  // The page's own script is at work again: the service's exit request reaches the program.
  ASSERT_EQ(Admin("/admin/exit", "user=10001").status, 200);
  EXPECT_TRUE(RunUntil([this] { return application->Terminated(); }, seconds(20))) << "the page never came back";
  EXPECT_TRUE(Boxes().empty()) << Boxes().front().toStdString();
}

}  // namespace
