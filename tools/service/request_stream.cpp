#include "tools/service/request_stream.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr RequestStream::Millis kSlice{50};

// The numeric address and port of a socket name.
void NameOf(const sockaddr_storage& name, socklen_t length, std::string& ip, int& port) {
  char host[NI_MAXHOST] = "";
  char service[NI_MAXSERV] = "";
  if (getnameinfo(reinterpret_cast<const sockaddr*>(&name), length, host, sizeof host, service, sizeof service,
                  NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
    return;
  }
  ip = host;
  port = std::atoi(service);
}

}  // namespace

RequestStream::RequestStream(socket_t socket, Millis read_timeout, Millis write_timeout,
                             const std::atomic<bool>& stopping)
    : socket_(socket), read_timeout_(read_timeout), write_timeout_(write_timeout), stopping_(stopping) {}

bool RequestStream::AwaitRequest(Millis idle) {
  return begin_ < end_ || Wait(POLLIN, idle, Clock::time_point::max());
}

void RequestStream::BeginRequest(Clock::time_point deadline, std::size_t byte_budget) {
  deadline_ = deadline;
  budget_ = byte_budget;
}

bool RequestStream::Wait(short events, Millis timeout, Clock::time_point deadline) const {
  const Clock::time_point limit = std::min(Clock::now() + timeout, deadline);
  for (;;) {
    const Clock::time_point now = Clock::now();
    if (stopping_ || now >= limit) return false;
    const auto left = std::chrono::ceil<Millis>(limit - now);
    pollfd watched{socket_, events, 0};
    const int ready = poll(&watched, 1, static_cast<int>(std::min(left, kSlice).count()));
    // A closed or failed connection counts as ready: the read or write that follows says so.
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

bool RequestStream::is_readable() const { return begin_ < end_ || Wait(POLLIN, read_timeout_, deadline_); }

bool RequestStream::is_writable() const { return Wait(POLLOUT, write_timeout_, Clock::time_point::max()); }

ssize_t RequestStream::read(char* ptr, size_t size) {
  if (begin_ == end_) {
    if (budget_ == 0 || !is_readable()) return -1;
    const ssize_t received = recv(socket_, buffer_, std::min(sizeof buffer_, budget_), 0);
    if (received <= 0) return received;
    budget_ -= static_cast<std::size_t>(received);
    begin_ = 0;
    end_ = static_cast<std::size_t>(received);
  }
  const std::size_t taken = std::min(size, end_ - begin_);
  std::memcpy(ptr, buffer_ + begin_, taken);
  begin_ += taken;
  return static_cast<ssize_t>(taken);
}

ssize_t RequestStream::write(const char* ptr, size_t size) {
  if (!is_writable()) return -1;
  return send(socket_, ptr, size, MSG_NOSIGNAL);
}

void RequestStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage name{};
  socklen_t length = sizeof name;
  if (getpeername(socket_, reinterpret_cast<sockaddr*>(&name), &length) == 0) NameOf(name, length, ip, port);
}

void RequestStream::get_local_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage name{};
  socklen_t length = sizeof name;
  if (getsockname(socket_, reinterpret_cast<sockaddr*>(&name), &length) == 0) NameOf(name, length, ip, port);
}
