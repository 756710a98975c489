#pragma once
// A notification service (org.freedesktop.Notifications) that tells of every call and
// sends the person's click on a notification when told to, preceded by the click's
// activation token as the protocol's version 1.2 has it.

#include <functional>

#include <QObject>
#include <QStringList>
#include <QVariantMap>

class FakeNotifications final : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  struct Shown {
    uint id;
    uint replaces;
    QString summary;
    QString body;
    QStringList actions;
    int timeout;
  };
  FakeNotifications(std::function<void(const Shown&)> shown, std::function<void(uint id)> closed);

  // What the person's click on notification id sends: the token, then the action.
  void Invoke(uint id, const QString& action, const QString& token);
  [[nodiscard]] uint Last() const { return next_id_ - 1; }

 public slots:
  uint Notify(const QString& app_name, uint replaces_id, const QString& app_icon, const QString& summary,
              const QString& body, const QStringList& actions, const QVariantMap& hints, int expire_timeout);
  void CloseNotification(uint id);
  QStringList GetCapabilities();
  QString GetServerInformation(QString& vendor, QString& version, QString& spec_version);

 signals:
  void ActivationToken(uint id, const QString& activation_token);
  void ActionInvoked(uint id, const QString& action_key);
  void NotificationClosed(uint id, uint reason);

 private:
  std::function<void(const Shown&)> shown_;
  std::function<void(uint)> closed_;
  uint next_id_ = 41;
};
