// The notification area: Qt's reports on an icon become the callback messages the
// program's tray component expects, and a desktop without a tray never loses the window.

#include <vector>

#include "tests/platform/qt/qt_program.h"

namespace {

constexpr UINT kCallback = WM_USER + 1;
constexpr UINT kIconId = 7;

struct Gesture {
  const char* name;
  QSystemTrayIcon::ActivationReason reason;
  std::vector<LPARAM> events;
};

const Gesture kGestures[] = {
    {"Click", QSystemTrayIcon::Trigger, {WM_LBUTTONDOWN, WM_LBUTTONUP}},
    {"DoubleClick", QSystemTrayIcon::DoubleClick, {WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
    {"RightClick", QSystemTrayIcon::Context, {WM_RBUTTONDOWN, WM_RBUTTONUP}},
    {"MiddleClick", QSystemTrayIcon::MiddleClick, {WM_MBUTTONDOWN, WM_MBUTTONUP}},
    {"Unknown", QSystemTrayIcon::Unknown, {}},
};

// An application with a window that records the tray's callbacks.
class TrayCallbacks : public QtProgram {
 protected:
  void SetUp() override {
    QtProgram::SetUp();
    application = std::make_unique<TApplication>(*desktop);
    window = application->Loop().AllocateHWnd("probe", [this](TMessage& message) {
      if (message.Msg == kCallback && message.WParam == kIconId) events.push_back(message.LParam);
    });
    record.hWnd = window;
    record.uID = kIconId;
    record.uCallbackMessage = kCallback;
    record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_INFO;
    ASSERT_TRUE(desktop->NotifyIcon(NIM_ADD, record));
  }
  [[nodiscard]] QtTray::IconKey Key() const { return {window, kIconId}; }

  HWND window = 0;
  NOTIFYICONDATAA record{};
  std::vector<LPARAM> events;
};

class TrayGestures : public TrayCallbacks, public ::testing::WithParamInterface<Gesture> {};

TEST_P(TrayGestures, GestureArrivesAsTheShellsPressAndRelease) {
  desktop->Tray().Activated(Key(), GetParam().reason);
  // Posted, not called: nothing has happened before the loop runs.
  EXPECT_TRUE(events.empty());
  application->ProcessMessages();
  EXPECT_EQ(events, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(QtTray, TrayGestures, ::testing::ValuesIn(kGestures),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(TrayCallbacks, BalloonClickArrivesAsTheBalloonClickNotice) {
  desktop->Tray().BalloonClicked(Key());
  application->ProcessMessages();
  EXPECT_EQ(events, std::vector<LPARAM>{NIN_BALLOONUSERCLICK});
}

TEST_F(TrayCallbacks, IconsAreKeptByWindowAndId) {
  EXPECT_FALSE(desktop->NotifyIcon(NIM_ADD, record)) << "the same icon twice";
  NOTIFYICONDATAA other = record;
  other.uID = kIconId + 1;
  EXPECT_FALSE(desktop->NotifyIcon(NIM_MODIFY, other));
  EXPECT_TRUE(desktop->NotifyIcon(NIM_ADD, other));
  EXPECT_TRUE(desktop->NotifyIcon(NIM_DELETE, record));
  EXPECT_FALSE(desktop->NotifyIcon(NIM_DELETE, record));
  // A gesture on an icon that is gone goes nowhere.
  desktop->Tray().Activated(Key(), QSystemTrayIcon::Trigger);
  application->ProcessMessages();
  EXPECT_TRUE(events.empty());
}

// Offscreen there is no tray: the record is accepted, so the program starts, but no icon
// could bring a hidden window back; balloons, with no notification service, show nothing.
TEST_F(TrayCallbacks, WithoutATrayTheIconIsAcceptedButCannotBringAWindowBack) {
  ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
  EXPECT_EQ(desktop->Tray().IconOf(Key()), nullptr);
  EXPECT_FALSE(desktop->Tray().CanBringBack());
  std::strcpy(record.szInfoTitle, "title");
  std::strcpy(record.szInfo, "text");
  EXPECT_TRUE(desktop->NotifyIcon(NIM_MODIFY, record));
}

class NoTray : public QtProgram {};

TEST_F(NoTray, MinimizeToTheTrayKeepsTheWindowOnTheTaskBarAndItsRestoreRunsTheProgramsRestore) {
  Start();
  FormInspector(*form).EnterClientMode();
  desktop->SyncWindows();
  ASSERT_TRUE(Window().isMaximized());

  // The window manager minimizes the window: the program goes to its tray.
  Window().showMinimized();
  ASSERT_TRUE(RunUntil([this] { return application->Minimized(); }));
  EXPECT_FALSE(application->WindowVisible());
  EXPECT_FALSE(form->Visible);
  EXPECT_TRUE(Window().isVisible()) << "a window no icon can bring back was hidden";
  EXPECT_TRUE(Window().isMinimized());

  // The person restores it from the task bar: the program's own restore runs.
  Window().showNormal();
  ASSERT_TRUE(RunUntil([this] { return !application->Minimized(); }));
  EXPECT_TRUE(form->Visible);
  EXPECT_TRUE(application->WindowVisible());
  EXPECT_TRUE(Window().isVisible());
  EXPECT_FALSE(Window().isMinimized());
  EXPECT_TRUE(Window().isMaximized());
}

}  // namespace
