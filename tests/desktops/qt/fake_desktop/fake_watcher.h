#pragma once
// A StatusNotifierWatcher with a host behind it, as a desktop's panel runs one: items
// register with it, and it tells of each registration.

#include <functional>

#include <QDBusMessage>
#include <QObject>
#include <QStringList>

class FakeWatcher final : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
  Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ RegisteredStatusNotifierItems)
  Q_PROPERTY(bool IsStatusNotifierHostRegistered READ IsStatusNotifierHostRegistered)
  Q_PROPERTY(int ProtocolVersion READ ProtocolVersion)

 public:
  // registered gets the item's bus name and object path.
  explicit FakeWatcher(std::function<void(const QString& service, const QString& path)> registered);

  [[nodiscard]] QStringList RegisteredStatusNotifierItems() const { return items_; }
  [[nodiscard]] bool IsStatusNotifierHostRegistered() const { return true; }
  [[nodiscard]] int ProtocolVersion() const { return 0; }

 public slots:
  void RegisterStatusNotifierItem(const QString& service, const QDBusMessage& message);
  void RegisterStatusNotifierHost(const QString& service);

 signals:
  void StatusNotifierItemRegistered(const QString& item);
  void StatusNotifierItemUnregistered(const QString& item);
  void StatusNotifierHostRegistered();

 private:
  std::function<void(const QString&, const QString&)> registered_;
  QStringList items_;
};
