// The notification area: Qt's reports on an icon become the callback messages the
// program's tray component expects, and a desktop without a tray never loses the window.

#include <cstdlib>
#include <ostream>
#include <vector>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>

#include "platform/pictures.h"
#include "tests/desktops/qt/qt_program.h"
#include "tests/support/case_name.h"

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

// The row as its test name reads, so that ctest shows no dump of its bytes.
void PrintTo(const Gesture& g, std::ostream* out) { *out << g.name; }

class TrayGestures : public TrayCallbacks, public ::testing::WithParamInterface<Gesture> {};

TEST_P(TrayGestures, GestureArrivesAsTheShellsPressAndRelease) {
  desktop->Tray().Activated(Key(), GetParam().reason);
  // Posted, not called: nothing has happened before the loop runs.
  EXPECT_TRUE(events.empty());
  application->ProcessMessages();
  EXPECT_EQ(events, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(QtTray, TrayGestures, ::testing::ValuesIn(kGestures),
                         ByCaseName());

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

// A notification service of our own on the test's private session bus: it answers Notify
// with ids from 41 on, keeps every call, and sends the person's click when told to.
class FakeNotificationService final : public QDBusVirtualObject {
 public:
  struct Call {
    QString member;
    QVariantList arguments;
  };

  FakeNotificationService() : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-notifications")) {}
  ~FakeNotificationService() override { QDBusConnection::disconnectFromBus("fake-notifications"); }
  FakeNotificationService(const FakeNotificationService&) = delete;
  FakeNotificationService& operator=(const FakeNotificationService&) = delete;

  [[nodiscard]] bool Register() {
    return bus_.registerVirtualObject(kPath, this) && bus_.registerService("org.freedesktop.Notifications");
  }
  void Invoke(uint id, const QString& action) {
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, "ActionInvoked");
    signal << id << action;
    bus_.send(signal);
  }
  void Send(const QString& to, const QString& path) {
    QDBusMessage call = QDBusMessage::createMethodCall(to, path, "vor.test", "Arrived");
    call.setAutoStartService(false);
    bus_.send(call);
  }
  void Closed(uint id, uint reason) {
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, "NotificationClosed");
    signal << id << reason;
    bus_.send(signal);
  }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.interface() != kInterface) return false;
    calls.push_back({message.member(), message.arguments()});
    if (message.member() == "Notify") return connection.send(message.createReply(QVariant::fromValue(next_id_++)));
    if (message.member() == "CloseNotification") return connection.send(message.createReply());
    if (message.member() == "GetServerInformation") {
      return connection.send(message.createReply(QVariantList{name, QString("vendor"), QString("1"), QString("1.2")}));
    }
    return false;
  }
  [[nodiscard]] QString introspect(const QString&) const override { return {}; }

  std::vector<Call> calls;
  QString name = "test-notifications";  // the name the service gives itself

 private:
  static constexpr const char* kPath = "/org/freedesktop/Notifications";
  static constexpr const char* kInterface = "org.freedesktop.Notifications";
  QDBusConnection bus_;
  uint next_id_ = 41;
};

// Runs under a private session bus (dbus-run-session, a test of its own in the build):
// with no tray, a balloon is a desktop notification and its click the balloon's click.
class DesktopNotifications : public TrayCallbacks {
 protected:
  void SetUp() override {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) GTEST_SKIP() << "needs a private session bus";
    TrayCallbacks::SetUp();
    ASSERT_TRUE(service.Register());
  }
  void ShowBalloon(const char* title, const char* text, UINT timeout_ms) {
    std::strcpy(record.szInfoTitle, title);
    std::strcpy(record.szInfo, text);
    record.uTimeout = timeout_ms;
    ASSERT_TRUE(desktop->NotifyIcon(NIM_MODIFY, record));
  }
  [[nodiscard]] std::vector<FakeNotificationService::Call> CallsOf(const QString& member) const {
    std::vector<FakeNotificationService::Call> found;
    for (const auto& call : service.calls) {
      if (call.member == member) found.push_back(call);
    }
    return found;
  }

  FakeNotificationService service;
};

TEST_F(DesktopNotifications, ABalloonIsANotificationAndItsClickTheBalloonsClick) {
  // "New message" in code page 936.
  record.hIcon = kTrayPicture;
  ShowBalloon("vor", "\xd0\xc2\xb6\xcc\xd0\xc5", 5000);
  ASSERT_TRUE(RunUntil([this] { return CallsOf("Notify").size() == 1; }));
  const QVariantList notify = CallsOf("Notify").front().arguments;
  ASSERT_EQ(notify.size(), 8);
  EXPECT_EQ(notify[1].toUInt(), 0u) << "the first replaces nothing";
  EXPECT_EQ(notify[3].toString(), "vor");
  EXPECT_EQ(notify[4].toString(), QString::fromUtf8(u8"新短信"));
  EXPECT_EQ(notify[5].toStringList(), (QStringList{"default", QString::fromUtf8(u8"打开 vor")}));
  EXPECT_EQ(notify[7].toInt(), 10'000) << "as the shell, at least 10 s";
  // The picture goes with it, as rows of RGBA bytes, drawn: no icon theme knows the program.
  const auto hints = qdbus_cast<QVariantMap>(notify[6]);
  ASSERT_TRUE(hints.contains("image-data"));
  const auto image = hints.value("image-data").value<QDBusArgument>();
  int width = 0, height = 0, stride = 0, bits = 0, channels = 0;
  bool alpha = false;
  QByteArray pixels;
  image.beginStructure();
  image >> width >> height >> stride >> alpha >> bits >> channels >> pixels;
  image.endStructure();
  EXPECT_EQ(width, 64);
  EXPECT_EQ(height, 64);
  EXPECT_TRUE(alpha);
  EXPECT_EQ(bits, 8);
  EXPECT_EQ(channels, 4);
  ASSERT_EQ(pixels.size(), stride * height);
  int opaque = 0;
  for (int i = 3; i < pixels.size(); i += 4) opaque += static_cast<unsigned char>(pixels[i]) == 255;
  EXPECT_GT(opaque, width * height / 4) << "the picture is not drawn";

  // A click on another notification, or on another action of ours, is not the balloon's.
  service.Invoke(40, "default");
  service.Invoke(41, "other");
  service.Invoke(41, "default");
  ASSERT_TRUE(RunUntil([this] {
    application->ProcessMessages();
    return !events.empty();
  }));
  application->ProcessMessages();
  EXPECT_EQ(events, std::vector<LPARAM>{NIN_BALLOONUSERCLICK});
}

TEST_F(DesktopNotifications, ANewBalloonReplacesTheOneUpAndTheIconsEndTakesItDown) {
  // A click counts only once the service's answer has told which notification is ours,
  // so each click waited for shows that the answer is in.
  const auto shown_and_clicked = [this](const char* text, uint id) {
    const std::size_t shown = CallsOf("Notify").size();
    ShowBalloon("vor", text, 60'000);
    if (!RunUntil([this, shown] { return CallsOf("Notify").size() > shown; })) return false;
    const std::size_t clicks = events.size();
    service.Invoke(id, "default");
    return RunUntil([this, clicks] {
      application->ProcessMessages();
      return events.size() > clicks;
    });
  };
  ASSERT_TRUE(shown_and_clicked("first", 41));
  ASSERT_TRUE(shown_and_clicked("second", 42));
  const auto notify = CallsOf("Notify");
  ASSERT_EQ(notify.size(), 2u);
  EXPECT_EQ(notify[1].arguments[1].toUInt(), 41u);
  EXPECT_EQ(notify[1].arguments[7].toInt(), 30'000) << "as the shell, at most 30 s";

  ASSERT_TRUE(desktop->NotifyIcon(NIM_DELETE, record));
  ASSERT_TRUE(RunUntil([this] { return !CallsOf("CloseNotification").empty(); }));
  EXPECT_EQ(CallsOf("CloseNotification").front().arguments.value(0).toUInt(), 42u);
}

// Where a click on the notification's text only closes it (xfce4-notifyd, dunst), the person's
// close counts as the click its text asks for; nowhere else, and never a second time.
struct TextClick {
  const char* name;
  const char* server;
  bool action_first;
  uint reason;
  std::size_t clicks;
};

const TextClick kTextClicks[] = {
    {"XfceClickOnTheText", "Xfce Notify Daemon", false, 2, 1},
    {"XfceExpired", "Xfce Notify Daemon", false, 1, 0},
    {"XfceButtonThenClose", "Xfce Notify Daemon", true, 2, 1},
    {"DunstLeftClick", "dunst", false, 2, 1},
    {"OtherServerDismissed", "Notification Daemon", false, 2, 0},
    {"OtherServerAction", "Notification Daemon", true, 2, 1},
};

void PrintTo(const TextClick& c, std::ostream* out) { *out << c.name; }

class NotificationTextClick : public DesktopNotifications, public ::testing::WithParamInterface<TextClick> {};

// A call the service sends the client's connection after its signals: once it has
// arrived, so have they.
class Sentinel final : public QDBusVirtualObject {
 public:
  bool handleMessage(const QDBusMessage&, const QDBusConnection&) override {
    arrived = true;
    return true;
  }
  [[nodiscard]] QString introspect(const QString&) const override { return {}; }
  bool arrived = false;
};

TEST_P(NotificationTextClick, CountsAsTheBalloonsClickOnlyWhereTheServerTakesItSo) {
  const TextClick& given = GetParam();
  service.name = given.server;
  Sentinel sentinel;
  QDBusConnection client = QDBusConnection::sessionBus();
  ASSERT_TRUE(client.registerVirtualObject("/sentinel", &sentinel));
  ShowBalloon("vor", "text", 5000);
  // The service answers before it sends anything else, so the answers reach the client first.
  ASSERT_TRUE(RunUntil([this] { return !CallsOf("GetServerInformation").empty() && !CallsOf("Notify").empty(); }));
  if (given.action_first) service.Invoke(41, "default");
  service.Closed(41, given.reason);
  service.Send(client.baseService(), "/sentinel");
  ASSERT_TRUE(RunUntil([&sentinel] { return sentinel.arrived; }));
  application->ProcessMessages();
  client.unregisterObject("/sentinel");
  EXPECT_EQ(events, std::vector<LPARAM>(given.clicks, NIN_BALLOONUSERCLICK));
}

INSTANTIATE_TEST_SUITE_P(Servers, NotificationTextClick, ::testing::ValuesIn(kTextClicks), ByCaseName{});

// The program started as the process entry does, on a desktop whose tray can bring a
// hidden window back.
class WithATray : public QtProgram {
 protected:
  void SetUp() override {
    QtProgram::SetUp();
    application = std::make_unique<TApplication>(*desktop);
    application->Initialize();
    application->CreateForm(form);
    form->Show();
    application->ProcessMessages();
    // The window's peer keeps the tray it was made with.
    SyncForms(*application, [] { return true; });
    FormInspector(*form).EnterClientMode();
    desktop->SyncWindows();
  }
};

TEST_F(WithATray, AWindowOnItsWayToTheTrayStaysThereWhateverTheWindowManagerReports) {
  // The person minimizes the window, and the program takes it to the tray.
  Window().showMinimized();
  application->ProcessMessages();
  ASSERT_TRUE(application->Minimized());
  ASSERT_TRUE(Window().isVisible()) << "not hidden before the next step";
  // While iconifying it, the window manager reports it as no longer minimized.
  Window().setWindowState(Qt::WindowNoState);
  application->ProcessMessages();
  desktop->SyncWindows();
  EXPECT_TRUE(application->Minimized());
  EXPECT_FALSE(Window().isVisible()) << "a window in the tray came back by itself";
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
