#pragma once
// An HTTP server on a free loopback port, answering from a thread of its own for as long as
// this object lives: the real-desktop driver's pages, and the stand-ins the tests talk to.

#include <httplib.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

class LoopbackServer final {
 public:
  // routes sets up the handlers, which must be in place before the server listens.
  explicit LoopbackServer(const std::function<void(httplib::Server&)>& routes) {
    routes(server_);
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("no loopback port to serve on");
    // The socket listens from the bind on: requests made before the thread runs wait in its
    // backlog.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~LoopbackServer() {
    server_.stop();
    thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  [[nodiscard]] int Port() const { return port_; }
  // "127.0.0.1:PORT"
  [[nodiscard]] std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};
