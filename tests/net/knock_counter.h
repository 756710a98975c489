#pragma once
// A loopback port that takes every connection and closes it at once, counting them. A
// client speaking any protocol to it learns nothing and waits for nothing, and the count
// tells whether it came at all.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <thread>

class KnockCounter final {
 public:
  KnockCounter() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      if (listener_ >= 0) ::close(listener_);
      throw std::runtime_error("the knock counter cannot listen");
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] {
      for (;;) {
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) return;  // the listener was shut down
        ++knocks_;
        ::close(connection);
      }
    });
  }
  ~KnockCounter() {
    ::shutdown(listener_, SHUT_RDWR);
    acceptor_.join();
    ::close(listener_);
  }
  KnockCounter(const KnockCounter&) = delete;
  KnockCounter& operator=(const KnockCounter&) = delete;

  [[nodiscard]] int Port() const { return port_; }
  [[nodiscard]] int Knocks() const { return knocks_; }

 private:
  int listener_ = -1;
  int port_ = 0;
  std::atomic<int> knocks_{0};
  std::thread acceptor_;
};
