#include "desktops/qt/tray_presence.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <qpa/qplatformnativeinterface.h>

namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");

// The question Qt asks before it makes its first icon: a watcher with a host behind it.
bool StatusNotifierHostThere() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(kWatcherService).value()) {
    return false;
  }
  QDBusInterface watcher(kWatcherService, kWatcherPath, kWatcherService, bus);
  return watcher.isValid() && watcher.property("IsStatusNotifierHostRegistered").toBool();
}

}  // namespace

TrayPresence::TrayPresence(std::function<void()> changed)
    : changed_(std::move(changed)),
      watcher_(kWatcherService, QDBusConnection::sessionBus(),
               QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration) {
  on_dbus_ = StatusNotifierHostThere();
  // A D-Bus host found just now is the tray; asking the bus again would only repeat it.
  available_ = on_dbus_ || QSystemTrayIcon::isSystemTrayAvailable();
  connect(&watcher_, &QDBusServiceWatcher::serviceRegistered, this, &TrayPresence::Recheck);
  connect(&watcher_, &QDBusServiceWatcher::serviceUnregistered, this, &TrayPresence::Recheck);
  // A host may register with a watcher that was there before it.
  QDBusConnection bus = QDBusConnection::sessionBus();
  for (const char* host_changed : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"}) {
    bus.connect(kWatcherService, kWatcherPath, kWatcherService, QString::fromLatin1(host_changed), this,
                SLOT(Recheck()));
  }
  // X reports a tray's coming and going to Qt's native interface, which passes it on.
  QObject* native = QGuiApplication::platformNativeInterface();
  if (native && native->metaObject()->indexOfSignal("systemTrayWindowChanged(QScreen*)") >= 0) {
    connect(native, SIGNAL(systemTrayWindowChanged(QScreen*)), this, SLOT(Recheck()));
  }
}

bool TrayPresence::TrayThere() const {
  return on_dbus_ ? StatusNotifierHostThere() : QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayPresence::Recheck() {
  const bool available = TrayThere();
  if (available == available_) return;
  available_ = available;
  changed_();
}
