#include "desktops/qt/session_instance.h"

#include <QDBusConnection>
#include <QThread>

#include "desktops/qt/bus_door.h"
#include "desktops/qt/socket_door.h"

namespace {

// A holder may be going away, or only just taking the door, while a start knocks; the
// start tries again for a few seconds before it runs without a door.
constexpr int kAttempts = 30;
constexpr unsigned long kAttemptPauseMs = 100;

}  // namespace

SessionInstance::SessionInstance() = default;

SessionInstance::~SessionInstance() = default;

SessionInstance::Start SessionInstance::Claim() {
  const auto knocked = [this](const QString& token) { Knocked(token); };
  const QDBusConnection bus = QDBusConnection::sessionBus();
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    KnockAnswer answer = KnockAnswer::kaNobody;
    if (bus.isConnected()) {
      bus_door_ = BusDoor::Open(bus, knocked);
      if (bus_door_) return Start::stFirst;
      answer = BusDoor::Knock(bus);
    } else {
      socket_door_ = SocketDoor::Open([knocked] { knocked(QString()); });
      if (socket_door_) return Start::stFirst;
      answer = SocketDoor::Knock();
    }
    if (answer == KnockAnswer::kaAnswered) return Start::stHandedOver;
    if (answer == KnockAnswer::kaSilent) return Start::stUnanswered;
    QThread::msleep(kAttemptPauseMs);
  }
  // A door that can be neither taken nor knocked at (a bus that refuses the name, a runtime
  // folder that cannot be written) must not keep the client from running.
  return Start::stFirst;
}

void SessionInstance::Knocked(const QString& token) const {
  if (bring_back_) bring_back_(token);
}
