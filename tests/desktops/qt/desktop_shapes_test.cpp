// The client on the desktops people run, on a real X server with a window manager: a
// D-Bus tray (a StatusNotifierWatcher of the tests' own) and no tray at all, each with a
// notification service of the tests' own. The window is minimized through the window
// manager, and the tray host's and the notification service's calls come over the bus,
// as a person's doings reach the client there. tests/desktops/qt/on_x_desktop.sh runs
// these cases; elsewhere they are skipped.

#include <QApplication>
#include <QJsonArray>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include <cstdlib>
#include <string>

#include "monitor/balloon_text.h"
#include "tests/desktops/qt/fake_desktop_process.h"
#include "desktops/qt/qt_text.h"
#include "tests/desktops/qt/qt_program.h"

namespace {

using std::chrono::seconds;

// The shape of desktop the script has set up: "dbus" or "none".
[[nodiscard]] std::string Shape() {
  const char* shape = std::getenv("VOR_DESKTOP_SHAPE");
  return shape ? shape : "";
}

class OnTheDesktop : public QtProgram {
 protected:
  void SetUpOn(const char* shape, const QStringList& services) {
    if (Shape() != shape) GTEST_SKIP() << "runs on the desktop that on_x_desktop.sh " << shape << " sets up";
    // The services are there before the client asks what the desktop has.
    ASSERT_TRUE(fake.Start(services));
    QtProgram::SetUp();
    Serve({"--interval", "1"});
  }
  void TearDown() override {
    if (auto* box = QApplication::activeModalWidget()) box->close();
    QtProgram::TearDown();
  }

  // Waits for an event of the fake desktop's from index from on; null when none came.
  const QJsonObject* AwaitEvent(const char* kind, std::size_t from = 0, seconds limit = seconds(30)) {
    if (!RunUntil([&] { return fake.Find(kind, from) != nullptr; }, limit)) return nullptr;
    return fake.Find(kind, from);
  }

  // The window manager minimizes the window, as its button or key does.
  void MinimizeThroughTheWindowManager() {
    const QString window = QString::number(Window().winId());
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), window}), 0);
    ASSERT_TRUE(RunUntil([this] { return application->Minimized(); })) << "the program never saw the minimize";
  }

  // A message for the demo user; the page's script counts it and the poll announces it.
  void Deliver() { ASSERT_EQ(Admin("/admin/deliver", "user=10001&text=hello").status, 200); }

  // The window the window manager has made active, as the person sees it.
  [[nodiscard]] static WId ActiveWindowOnX() {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
    if (!xprop.waitForFinished()) return 0;
    const QString answer = QString::fromLatin1(xprop.readAllStandardOutput());
    return answer.section(QLatin1Char('#'), 1).trimmed().toULongLong(nullptr, 16);
  }

  // What the window is like now, for a failure's message.
  [[nodiscard]] std::string WindowState() {
    std::string state = Window().isVisible() ? "shown" : "hidden";
    if (Window().isMinimized()) state += ", minimized";
    if (application->Minimized()) state += ", minimized for the program";
    if (ActiveWindowOnX() != Window().winId()) state += ", not the active window";
    return state;
  }

  [[nodiscard]] bool WindowBackInFront() {
    return Window().isVisible() && !Window().isMinimized() && !application->Minimized() &&
           ActiveWindowOnX() == Window().winId();
  }

  // Delivered while the window is out of sight, a message is announced by a notification
  // whose default action brings the window back and to the front; bringing it back takes
  // the notification down, and no empty notification is ever sent.
  void ExpectANotificationThatRestores() {
    Deliver();
    const QJsonObject* notify = AwaitEvent("notify");
    ASSERT_NE(notify, nullptr) << "no notification";
    const int id = notify->value("id").toInt();
    EXPECT_EQ(notify->value("body").toString(), QtText(NewMessageBalloonText("1")));
    EXPECT_TRUE(notify->value("actions").toArray().contains("default"));
    fake.Send("invoke");
    EXPECT_TRUE(RunUntil([this] { return WindowBackInFront(); })) << "the notification did not bring it back: " << WindowState();
    const QJsonObject* closed = AwaitEvent("close");
    ASSERT_NE(closed, nullptr) << "bringing the window back left the notification up";
    EXPECT_EQ(closed->value("id").toInt(), id);
    for (const QJsonObject& shown : fake.EventsOf("notify")) {
      EXPECT_FALSE(shown.value("summary").toString().isEmpty() && shown.value("body").toString().isEmpty())
          << "an empty notification";
    }
  }

  FakeDesktopProcess fake;
};

class DBusTray : public OnTheDesktop {
 protected:
  void SetUp() override {
    SetUpOn("dbus", {"--watcher", "--notifications"});
    if (IsSkipped()) return;
    LogInByHand(*desktop);
    ASSERT_NE(AwaitEvent("registered"), nullptr) << "the icon never registered with the watcher";
  }
};

TEST_F(DBusTray, TheItemCarriesEveryIconSizeAToolTipAndTheTrayMenu) {
  fake.Send("item");
  const QJsonObject* item = AwaitEvent("item");
  ASSERT_NE(item, nullptr);
  const QJsonArray sizes = item->value("icon_sizes").toArray();
  for (const int size : {16, 22, 24, 32, 48, 64}) EXPECT_TRUE(sizes.contains(size)) << "no " << size << " px icon";
  EXPECT_EQ(item->value("tool_tip").toString(), "vor");
  EXPECT_NE(item->value("menu").toString(), "/NO_DBUSMENU");

  fake.Send("menu");
  const QJsonObject* menu = AwaitEvent("menu");
  ASSERT_NE(menu, nullptr);
  QStringList labels;
  for (const auto& entry : menu->value("items").toArray()) labels.append(entry.toObject().value("label").toString());
  EXPECT_EQ(labels, (QStringList{QString::fromUtf8(u8"退出"), QString::fromUtf8(u8"取消自动登陆"),
                                 QString::fromUtf8(u8"关于翔羚vor")}));
}

TEST_F(DBusTray, TheMenusFirstItemAsksTheCloseQuestionAndNoKeepsTheClient) {
  // The question holds the program in its own loop until somebody answers it.
  QString question;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !question.isEmpty()) return;
    question = box->windowTitle();
    box->button(QMessageBox::No)->click();
  });
  answer.start(50);
  fake.Send("click 0");
  ASSERT_TRUE(RunUntil([&] { return !question.isEmpty(); })) << "no question";
  EXPECT_EQ(question, QString::fromUtf8(u8"系统退出提醒"));
  RunFor(std::chrono::milliseconds(500));
  EXPECT_FALSE(application->Terminated());
  EXPECT_TRUE(Window().isVisible());
}

TEST_F(DBusTray, ActivateBringsTheWindowBackFromTheTray) {
  MinimizeThroughTheWindowManager();
  ASSERT_TRUE(RunUntil([this] { return !Window().isVisible(); })) << "the window did not go to the tray";
  fake.Send("activate");
  EXPECT_TRUE(RunUntil([this] { return WindowBackInFront(); })) << "Activate left the window in the tray: " << WindowState();
}

TEST_F(DBusTray, ARestartedWatcherGetsTheItemAgain) {
  const std::size_t before = fake.Events().size();
  fake.Send("restart");
  ASSERT_NE(AwaitEvent("restarted", before), nullptr);
  EXPECT_NE(AwaitEvent("registered", before), nullptr) << "the icon did not come back to the new watcher";
}

TEST_F(DBusTray, ABalloonIsANotificationWhoseDefaultActionRestores) {
  MinimizeThroughTheWindowManager();
  ExpectANotificationThatRestores();
}

class NoTrayOnX : public OnTheDesktop {
 protected:
  void SetUp() override {
    SetUpOn("none", {"--notifications"});
    if (IsSkipped()) return;
    LogInByHand(*desktop);
  }
};

TEST_F(NoTrayOnX, AMinimizedClientStaysMinimizedAndItsNotificationBringsItBack) {
  MinimizeThroughTheWindowManager();
  // Nothing may bring it back by itself: the window manager's answers to a resize once
  // did, within a second.
  RunFor(seconds(10));
  EXPECT_TRUE(application->Minimized());
  EXPECT_TRUE(Window().isMinimized()) << "the window came back by itself";
  EXPECT_TRUE(Window().isMaximized()) << "the window lost its maximized size on its way down";
  ExpectANotificationThatRestores();
  EXPECT_TRUE(Window().isMaximized());
}

}  // namespace
