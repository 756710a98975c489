#pragma once
// A TCP socket on a free loopback port, closed with this object: bound alone, so that
// connections to it are refused, or listening, so that they are taken.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

class LoopbackSocket final {
 public:
  enum class Mode { smBound, smListening };

  explicit LoopbackSocket(Mode mode) {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        (mode == Mode::smListening && ::listen(socket_, 16) != 0) ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      if (socket_ >= 0) ::close(socket_);
      throw std::runtime_error("no loopback port to hold");
    }
    port_ = ntohs(address.sin_port);
  }
  ~LoopbackSocket() { ::close(socket_); }
  LoopbackSocket(const LoopbackSocket&) = delete;
  LoopbackSocket& operator=(const LoopbackSocket&) = delete;

  [[nodiscard]] int Descriptor() const { return socket_; }
  [[nodiscard]] int Port() const { return port_; }

 private:
  int socket_ = -1;
  int port_ = 0;
};
