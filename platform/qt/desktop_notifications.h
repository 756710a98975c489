#pragma once
// Balloons where no tray can show them: desktop notifications over D-Bus
// (org.freedesktop.Notifications), whose default action counts as a click on the balloon.
// Without a notification service on the session bus they show nothing.

#include <cstdint>
#include <functional>

#include <QObject>
#include <QString>

class DesktopNotifications final : public QObject {
  Q_OBJECT

 public:
  // clicked runs when the person invokes the notification shown last.
  explicit DesktopNotifications(std::function<void()> clicked);

  // Shows the notification, replacing the one shown before.
  void Show(const QString& title, const QString& text, int timeout_ms);
  // Takes down the notification shown last, if it is still up.
  void Hide();

 public slots:
  // The service's ActionInvoked and NotificationClosed signals.
  void ActionInvoked(uint id, const QString& action);
  void NotificationClosed(uint id, uint reason);

 private:
  [[nodiscard]] bool ServiceThere() const;

  std::function<void()> clicked_;
  uint id_ = 0;  // 0 while none of ours is up
  bool connected_ = false;
};
