#pragma once
// A loopback port that takes every connection and closes it at once, counting them. A
// client speaking any protocol to it learns nothing and waits for nothing, and the count
// tells whether it came at all.

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "tests/net/loopback_socket.h"

class KnockCounter final {
 public:
  KnockCounter()
      : acceptor_([this] {
          for (;;) {
            const int connection = ::accept(socket_.Descriptor(), nullptr, nullptr);
            if (connection < 0) return;  // the socket was shut down
            ++knocks_;
            ::close(connection);
          }
        }) {}
  ~KnockCounter() {
    ::shutdown(socket_.Descriptor(), SHUT_RDWR);
    acceptor_.join();
  }
  KnockCounter(const KnockCounter&) = delete;
  KnockCounter& operator=(const KnockCounter&) = delete;

  [[nodiscard]] int Port() const { return socket_.Port(); }
  [[nodiscard]] int Knocks() const { return knocks_; }

 private:
  LoopbackSocket socket_{LoopbackSocket::Mode::smListening};
  std::atomic<int> knocks_{0};
  std::thread acceptor_;
};
