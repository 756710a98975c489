// The window brought back on a Wayland desktop with a D-Bus tray: the activation token of
// the person's click, from the tray's host or from the notification service, or of the
// launcher that made a second start, goes to the compositor with the raise that the click
// or the start brings about, and with no other raise.
// tests/desktops/qt/on_sway_desktop.sh runs these on a compositor that has the
// activation protocol and names the client's protocol log (WAYLAND_DEBUG) in
// VOR_WAYLAND_LOG; elsewhere they are skipped.

#include <QFile>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "desktops/qt/bus_door.h"
#include "desktops/qt/qt_text.h"
#include "tests/desktops/qt/fake_desktop_process.h"
#include "tests/desktops/qt/qt_program.h"

namespace {

using std::chrono::seconds;

class WaylandActivation : public QtProgram {
 protected:
  void SetUp() override {
    const char* shape = std::getenv("VOR_DESKTOP_SHAPE");
    if (shape == nullptr || std::string(shape) != "wayland") {
      GTEST_SKIP() << "runs on the desktop that on_sway_desktop.sh sets up";
    }
    // The services are there before the client asks what the desktop has.
    ASSERT_TRUE(fake.Start({"--watcher", "--notifications"}));
    QtProgram::SetUp();
    Start();
    FormInspector(*form).EnterClientMode();
    desktop->SyncWindows();
    ASSERT_TRUE(RunUntil([this] { return fake.Find("registered") != nullptr; })) << "the icon never registered";
  }

  // The person minimizes the window, and the program takes it to the tray.
  void SendToTheTray() {
    Window().showMinimized();
    ASSERT_TRUE(RunUntil([this] { return application->Minimized() && !Window().isVisible(); }))
        << "the window did not go to the tray";
  }

  // How often the client has handed token to the compositor to activate a surface.
  [[nodiscard]] static int ActivationsWith(const QString& token) {
    QFile log(QString::fromLocal8Bit(std::getenv("VOR_WAYLAND_LOG")));
    if (!log.open(QIODevice::ReadOnly)) return -1;
    const QByteArray needle = ".activate(\"" + token.toUtf8() + "\"";
    int count = 0;
    for (const QByteArray& line : log.readAll().split('\n')) {
      if (line.contains("xdg_activation_v1@") && line.contains(needle)) ++count;
    }
    return count;
  }

  // Brings the window back with click, then asks for a raise that no click brought about,
  // and expects token to have gone with the first only.
  void ExpectTheTokenWithTheClicksRaiseOnly(const char* click, const QString& token) {
    ExpectTheTokenWithTheRaiseOnly([this, click] { fake.Send(click); }, token);
  }
  void ExpectTheTokenWithTheRaiseOnly(const std::function<void()>& bring_back, const QString& token) {
    bring_back();
    EXPECT_TRUE(RunUntil([&] { return Window().isVisible() && ActivationsWith(token) > 0; }))
        << "the window came back: " << Window().isVisible() << "; activations with the token: "
        << ActivationsWith(token);
    desktop->ForegroundSet("");
    RunFor(seconds(1));
    EXPECT_EQ(ActivationsWith(token), 1);
    EXPECT_TRUE(qEnvironmentVariableIsEmpty("XDG_ACTIVATION_TOKEN")) << "the token was left for others";
  }

  FakeDesktopProcess fake;
};

TEST_F(WaylandActivation, TheHostsTokenGoesWithTheRaiseItsActivateBringsAbout) {
  SendToTheTray();
  ExpectTheTokenWithTheClicksRaiseOnly("activate host-click-1", QStringLiteral("host-click-1"));
}

TEST_F(WaylandActivation, TheNotificationsTokenGoesWithTheRaiseItsClickBringsAbout) {
  SendToTheTray();
  form->TrayIcon1->ShowBalloon("vor", "hello", application->Icon);
  ASSERT_TRUE(RunUntil([this] { return fake.Find("notify") != nullptr; })) << "no notification";
  // The click counts once the service's answer has told the client which one is its own.
  RunFor(seconds(1));
  ExpectTheTokenWithTheClicksRaiseOnly("invoke", QStringLiteral("fake-notification-token-1"));
}

TEST_F(WaylandActivation, ASecondStartsTokenGoesWithTheRaiseItsKnockBringsAbout) {
  SendToTheTray();
  // The running client's door; the second start knocks from this process, with the token
  // its launcher left it.
  const std::unique_ptr<BusDoor> door = BusDoor::Open(
      QDBusConnection::sessionBus(), [this](const QString& token) { desktop->BringBack(token); });
  ASSERT_NE(door, nullptr);
  const QString token = QStringLiteral("launcher-token-1");
  ExpectTheTokenWithTheRaiseOnly(
      [&token] {
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
        EXPECT_EQ(BusDoor::Knock(QDBusConnection::sessionBus()), KnockAnswer::kaAnswered);
        qunsetenv("XDG_ACTIVATION_TOKEN");
      },
      token);
}

}  // namespace
