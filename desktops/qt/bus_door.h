#pragma once
// The running client's door on the session bus: the application's well-known name, and on
// its object the Activate method of the desktop's application interface, which a later
// start (or any tool of the desktop) calls to have the window brought back. A start
// from a launcher carries the launcher's activation token, which the knock hands over for
// the raise: on Wayland a window comes to the front only with one.

#include <functional>
#include <memory>

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include "desktops/qt/knock_answer.h"

class BusDoor final : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

 public:
  // Takes the name for this process; null while another process holds it. knocked gets
  // the knock's activation token, empty where the start had none.
  using Knocked = std::function<void(const QString& token)>;
  [[nodiscard]] static std::unique_ptr<BusDoor> Open(QDBusConnection bus, Knocked knocked);
  // Asks the process holding the name to bring its window back, with this start's token.
  [[nodiscard]] static KnockAnswer Knock(QDBusConnection bus);

  ~BusDoor() override;

 public Q_SLOTS:
  Q_SCRIPTABLE void Activate(const QVariantMap& platform_data);

 private:
  BusDoor(QDBusConnection bus, Knocked knocked);

  QDBusConnection bus_;
  Knocked knocked_;
};
