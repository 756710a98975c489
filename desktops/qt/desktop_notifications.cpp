#include "desktops/qt/desktop_notifications.h"

#include <utility>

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

}  // namespace

DesktopNotifications::DesktopNotifications(std::function<void(const QString&)> clicked) : clicked_(std::move(clicked)) {}

bool DesktopNotifications::ServiceThere() const {
  QDBusConnection bus = QDBusConnection::sessionBus();
  return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kService).value();
}

void DesktopNotifications::Show(const QString& title, const QString& text, int timeout_ms) {
  if (!ServiceThere()) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!connected_) {
    bus.connect(kService, kPath, kInterface, QStringLiteral("ActivationToken"), this,
                SLOT(ActivationToken(uint, QString)));
    bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(ActionInvoked(uint, QString)));
    bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                SLOT(NotificationClosed(uint, uint)));
    connected_ = true;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
  call << QStringLiteral("vor") << id_ << QStringLiteral("vor") << title << text
       << QStringList{kDefaultAction, title} << QVariantMap() << timeout_ms;
  // The reply comes later; waiting for it here would stall the window on a slow service.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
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
  // The token belongs to this click only; a later click of another kind brings none.
  clicked_(std::exchange(token_, QString()));
}

void DesktopNotifications::NotificationClosed(uint id, uint) {
  if (id != id_) return;
  id_ = 0;
  token_.clear();
}
