#pragma once
// A connection's socket as the HTTP layer reads and writes it, under limits the layer does
// not keep by itself: each request must arrive whole (line, headers and body) within a
// deadline and a byte budget, so a peer that trickles a byte at a time cannot hold a
// worker for longer than that, however short each single wait is. Every wait also ends
// when the server stops.

#include <httplib.h>

#include <atomic>
#include <cstddef>
#include <thread>  // with the durations; <chrono> does not compile with a GBK execution charset

class RequestStream final : public httplib::Stream {
 public:
  using Clock = std::chrono::steady_clock;
  using Millis = std::chrono::milliseconds;

  RequestStream(socket_t socket, Millis read_timeout, Millis write_timeout, const std::atomic<bool>& stopping);

  // Waits at most idle for the first byte of a request; false when none comes.
  [[nodiscard]] bool AwaitRequest(Millis idle);
  // Opens the limits of the request that is starting.
  void BeginRequest(Clock::time_point deadline, std::size_t byte_budget);

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return socket_; }

 private:
  // Polls for events until timeout or the deadline, whichever comes first, in short slices
  // so that a stopping server is noticed.
  [[nodiscard]] bool Wait(short events, Millis timeout, Clock::time_point deadline) const;

  const socket_t socket_;
  const Millis read_timeout_;
  const Millis write_timeout_;
  const std::atomic<bool>& stopping_;
  Clock::time_point deadline_ = Clock::time_point::max();
  std::size_t budget_ = 0;
  char buffer_[4096];
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};
