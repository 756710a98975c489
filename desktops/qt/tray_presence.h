#pragma once
// Whether the desktop has a tray, and which kind: found out once, then followed as tray
// hosts come and go. Asking Qt on every turn of the loop costs a bus connection and two
// round trips where the tray is on D-Bus, so nobody asks more often than a host changes.
//
// Qt chooses the kind of its icons once a process. Icons on D-Bus show only in a D-Bus
// host: where that host has gone and an XEmbed tray has come instead, which Qt counts as
// a tray, there is none for them.

#include <functional>

#include <QDBusServiceWatcher>
#include <QObject>

class TrayPresence final : public QObject {
  Q_OBJECT

 public:
  // changed runs after the answer of Available() has changed.
  explicit TrayPresence(std::function<void()> changed);

  [[nodiscard]] bool Available() const { return available_; }
  // Whether icons go to a StatusNotifierWatcher over D-Bus rather than into an XEmbed tray.
  // Qt decides that once, when its first icon is made; so does this.
  [[nodiscard]] bool OnDBus() const { return on_dbus_; }

 private slots:
  // Qt's own report that the X tray's window has changed, on X, and the watcher's that a
  // host has come or gone.
  void Recheck();

 private:
  [[nodiscard]] bool TrayThere() const;

  std::function<void()> changed_;
  QDBusServiceWatcher watcher_;
  bool on_dbus_ = false;
  bool available_ = false;
};
