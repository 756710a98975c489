#include "desktops/qt/desktop_notifications.h"

#include <utility>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kDefaultAction = QStringLiteral("default");
// What the default action does, for servers that show it as a button.
const QString kDefaultActionLabel = QString::fromUtf8(u8"打开 vor");
// The servers whose click on the text closes the notification without the default action
// (dunst as it comes: its left click closes, its middle click acts).
const QStringList kTextClickClosesServers{QStringLiteral("Xfce Notify Daemon"), QStringLiteral("dunst")};
constexpr uint kDismissedByThePerson = 2;

// The picture as the protocol's image-data hint: width, height, row stride, alpha, bits
// per sample, channels, and the rows of RGBA bytes.
QVariant ImageData(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_RGBA8888);
  QDBusArgument argument;
  argument.beginStructure();
  argument << image.width() << image.height() << static_cast<int>(image.bytesPerLine()) << true << 8 << 4
           << QByteArray(reinterpret_cast<const char*>(image.constBits()), static_cast<int>(image.sizeInBytes()));
  argument.endStructure();
  return QVariant::fromValue(argument);
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::function<void(const QString&)> clicked) : clicked_(std::move(clicked)) {}

bool DesktopNotifications::ServiceThere() const {
  QDBusConnection bus = QDBusConnection::sessionBus();
  return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kService).value();
}

void DesktopNotifications::Connect() {
  if (connected_) return;
  connected_ = true;
  QDBusConnection bus = QDBusConnection::sessionBus();
  bus.connect(kService, kPath, kInterface, QStringLiteral("ActivationToken"), this,
              SLOT(ActivationToken(uint, QString)));
  bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this, SLOT(ActionInvoked(uint, QString)));
  bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
              SLOT(NotificationClosed(uint, uint)));
  const QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetServerInformation"));
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
    const QDBusPendingReply<QString, QString, QString, QString> reply = *finished;
    text_click_closes_ = !reply.isError() && kTextClickClosesServers.contains(reply.argumentAt<0>());
    finished->deleteLater();
  });
}

void DesktopNotifications::Show(const QString& title, const QString& text, const QImage& picture, int timeout_ms) {
  if (!ServiceThere()) return;
  Connect();
  QVariantMap hints;
  if (!picture.isNull()) hints.insert(QStringLiteral("image-data"), ImageData(picture));
  hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("vor"));
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
  call << QStringLiteral("vor") << id_ << QString() << title << text
       << QStringList{kDefaultAction, kDefaultActionLabel} << hints << timeout_ms;
  clicked_once_ = false;
  // The reply comes later; waiting for it here would stall the window on a slow service.
  auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
    const QDBusPendingReply<uint> reply = *finished;
    if (!reply.isError()) id_ = reply.value();
    finished->deleteLater();
  });
}

void DesktopNotifications::Hide() {
  if (id_ == 0) return;
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CloseNotification"));
  call << id_;
  QDBusConnection::sessionBus().asyncCall(call);
  id_ = 0;
  token_.clear();
}

void DesktopNotifications::ActivationToken(uint id, const QString& token) {
  if (id != 0 && id == id_) token_ = token;
}

void DesktopNotifications::ActionInvoked(uint id, const QString& action) {
  if (id == 0 || id != id_ || action != kDefaultAction) return;
  Click();
}

void DesktopNotifications::NotificationClosed(uint id, uint reason) {
  if (id != id_) return;
  // The text of the notification asks to be clicked; where that click only closes it, the
  // close is the click. A close after the default action has had its click is not another.
  if (text_click_closes_ && reason == kDismissedByThePerson && !clicked_once_) Click();
  id_ = 0;
  token_.clear();
}

void DesktopNotifications::Click() {
  clicked_once_ = true;
  // The token belongs to this click only; a later click of another kind brings none.
  clicked_(std::exchange(token_, QString()));
}
