#pragma once
// A loopback port where nothing listens, for as long as this object lives. The socket is
// bound but never listens: connections to it are refused, and no other test running at
// the same time can take the port and answer in its place (a port merely closed again
// could be handed to a server that stalls, and the client would wait for ever).

#include "tests/net/loopback_socket.h"

class ClosedPort final {
 public:
  [[nodiscard]] int Port() const { return socket_.Port(); }

 private:
  LoopbackSocket socket_{LoopbackSocket::Mode::smBound};
};
