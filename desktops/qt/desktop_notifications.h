#pragma once
// Balloons where no tray can show them: desktop notifications over D-Bus
// (org.freedesktop.Notifications), whose default action counts as a click on the balloon.
// Without a notification service on the session bus they show nothing. A service of the
// protocol's version 1.2 sends the activation token of the click just before the click
// itself, for the window the click brings to the front.
//
// Each notification carries the program's picture itself, since no icon theme knows the
// program unless it is installed. Servers that draw the default action as a button show
// it with a label that says what it does; one whose click on the text only closes the
// notification (xfce4-notifyd, dunst) has that close count as the click the text asks for.

#include <cstdint>
#include <functional>

#include <QImage>
#include <QObject>
#include <QString>

class DesktopNotifications final : public QObject {
  Q_OBJECT

 public:
  // clicked runs when the person invokes the notification shown last, with the click's
  // activation token (empty where the service sends none).
  explicit DesktopNotifications(std::function<void(const QString& token)> clicked);

  // Shows the notification with the picture, replacing the one shown before.
  void Show(const QString& title, const QString& text, const QImage& picture, int timeout_ms);
  // Takes down the notification shown last, if it is still up.
  void Hide();

 public slots:
  // The service's ActivationToken, ActionInvoked and NotificationClosed signals.
  void ActivationToken(uint id, const QString& token);
  void ActionInvoked(uint id, const QString& action);
  void NotificationClosed(uint id, uint reason);

 private:
  [[nodiscard]] bool ServiceThere() const;
  void Connect();
  void Click();

  std::function<void(const QString&)> clicked_;
  uint id_ = 0;  // 0 while none of ours is up
  QString token_;  // the token sent for ours, until its click comes
  bool clicked_once_ = false;  // ours has had its click
  bool text_click_closes_ = false;  // the service's quirk, once it has named itself
  bool connected_ = false;
};
