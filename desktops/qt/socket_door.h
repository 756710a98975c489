#pragma once
// The running client's door where there is no session bus: a lock file and a local socket
// in the user's runtime folder, both named after the user. The lock says who holds the
// door; a holder that crashed leaves a lock whose process is gone, which the next start
// takes over, removing the socket left with it.

#include <functional>
#include <memory>

#include <QLocalServer>
#include <QLockFile>

#include "desktops/qt/knock_answer.h"

class SocketDoor final {
 public:
  // Takes the door for this process; null while another process holds it.
  [[nodiscard]] static std::unique_ptr<SocketDoor> Open(std::function<void()> knocked);
  // Asks the process holding the door to bring its window back.
  [[nodiscard]] static KnockAnswer Knock();

 private:
  explicit SocketDoor(std::function<void()> knocked);
  void Welcome(QLocalSocket* visitor);

  std::function<void()> knocked_;
  QLockFile lock_;
  QLocalServer server_;
};
