#include "tests/desktops/qt/fake_desktop/fake_notifications.h"

FakeNotifications::FakeNotifications(std::function<void(const Shown&)> shown, std::function<void(uint)> closed)
    : shown_(std::move(shown)), closed_(std::move(closed)) {}

uint FakeNotifications::Notify(const QString&, uint replaces_id, const QString&, const QString& summary,
                               const QString& body, const QStringList& actions, const QVariantMap&,
                               int expire_timeout) {
  const uint id = replaces_id != 0 ? replaces_id : next_id_++;
  shown_({id, replaces_id, summary, body, actions, expire_timeout});
  return id;
}

void FakeNotifications::CloseNotification(uint id) {
  closed_(id);
  // Reason 3: closed by a call to CloseNotification.
  emit NotificationClosed(id, 3);
}

QStringList FakeNotifications::GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }

QString FakeNotifications::GetServerInformation(QString& vendor, QString& version, QString& spec_version) {
  vendor = QStringLiteral("vor tests");
  version = QStringLiteral("1");
  spec_version = QStringLiteral("1.2");
  return QStringLiteral("fake-notifications");
}

void FakeNotifications::Invoke(uint id, const QString& action, const QString& token) {
  emit ActivationToken(id, token);
  emit ActionInvoked(id, action);
}
