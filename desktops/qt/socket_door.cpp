#include "desktops/qt/socket_door.h"

#include <unistd.h>

#include <QLocalSocket>
#include <QStandardPaths>

namespace {

// The runtime folder is the user's own; the user's id in the names keeps users apart even
// where several share one folder.
QString PathOf(const char* suffix) {
  return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/vor-") +
         QString::number(::getuid()) + QLatin1String(suffix);
}

const QByteArray kKnock = "activate\n";
const QByteArray kAnswer = "ok\n";
// As on the session bus: long enough for a client busy starting its web engine.
constexpr int kAnswerMs = 20'000;

}  // namespace

SocketDoor::SocketDoor(std::function<void()> knocked) : knocked_(std::move(knocked)), lock_(PathOf(".lock")) {
  // Only a lock whose process is gone is stale, however old it is.
  lock_.setStaleLockTime(0);
}

std::unique_ptr<SocketDoor> SocketDoor::Open(std::function<void()> knocked) {
  std::unique_ptr<SocketDoor> door(new SocketDoor(std::move(knocked)));
  if (!door->lock_.tryLock(0)) return nullptr;
  const QString path = PathOf(".socket");
  // What is there now was left by a holder that crashed: the lock was free. Qt's listen is
  // documented to fail on such a socket.
  QLocalServer::removeServer(path);
  door->server_.setSocketOptions(QLocalServer::UserAccessOption);
  if (!door->server_.listen(path)) return nullptr;
  QObject::connect(&door->server_, &QLocalServer::newConnection, [raw = door.get()] {
    while (QLocalSocket* visitor = raw->server_.nextPendingConnection()) raw->Welcome(visitor);
  });
  return door;
}

void SocketDoor::Welcome(QLocalSocket* visitor) {
  QObject::connect(visitor, &QLocalSocket::disconnected, visitor, &QObject::deleteLater);
  QObject::connect(visitor, &QLocalSocket::readyRead, visitor, [this, visitor] {
    if (!visitor->canReadLine()) return;
    if (visitor->readLine() == kKnock) {
      knocked_();
      visitor->write(kAnswer);
    }
    visitor->disconnectFromServer();
  });
}

KnockAnswer SocketDoor::Knock() {
  QLocalSocket socket;
  socket.connectToServer(PathOf(".socket"));
  if (!socket.waitForConnected(kAnswerMs)) return KnockAnswer::kaNobody;
  socket.write(kKnock);
  while (!socket.canReadLine()) {
    if (!socket.waitForReadyRead(kAnswerMs)) return KnockAnswer::kaSilent;
  }
  return socket.readLine() == kAnswer ? KnockAnswer::kaAnswered : KnockAnswer::kaSilent;
}
