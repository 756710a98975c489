#include "tests/desktops/qt/fake_desktop/fake_watcher.h"

FakeWatcher::FakeWatcher(std::function<void(const QString&, const QString&)> registered)
    : registered_(std::move(registered)) {}

void FakeWatcher::RegisterStatusNotifierItem(const QString& service, const QDBusMessage& message) {
  // An item names itself by its bus name, or by its object path on the caller's connection.
  const bool by_path = service.startsWith(QLatin1Char('/'));
  const QString name = by_path ? message.service() : service;
  const QString path = by_path ? service : QStringLiteral("/StatusNotifierItem");
  items_.append(name + path);
  registered_(name, path);
  emit StatusNotifierItemRegistered(name + path);
}

void FakeWatcher::RegisterStatusNotifierHost(const QString&) {}
