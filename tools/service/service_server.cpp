#include "tools/service/service_server.h"

#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>  // with the durations; <chrono> does not compile with a GBK execution charset

#include "tools/service/request_stream.h"
#include "tools/service/service_core.h"
#include "tools/service/service_pages.h"

namespace {

// The most a request may bring: its line and headers, and a form body well over what the
// admin interface takes.
constexpr std::size_t kMaxBody = 64 * 1024;
constexpr std::size_t kMaxRequestBytes = 64 * 1024 + kMaxBody;

// The HTTP server, with each connection read through a RequestStream: the library's own
// read timeout applies to every single wait, which a peer sending a byte now and then
// never runs into.
class GuardedServer final : public httplib::Server {
 public:
  GuardedServer(const ConnectionLimits& limits, const std::atomic<bool>& stopping)
      : deadline_(limits.request_deadline_ms), stopping_(stopping) {}

 private:
  bool process_and_close_socket(socket_t socket) override {
    using Millis = RequestStream::Millis;
    RequestStream stream(socket, std::chrono::seconds(read_timeout_sec_), std::chrono::seconds(write_timeout_sec_),
                         stopping_);
    bool served = true;
    for (std::size_t count = keep_alive_max_count_; count > 0; --count) {
      if (!stream.AwaitRequest(std::chrono::seconds(keep_alive_timeout_sec_))) break;
      stream.BeginRequest(RequestStream::Clock::now() + Millis(deadline_), kMaxRequestBytes);
      bool closed = false;
      served = process_request(stream, count == 1 || stopping_, closed, nullptr);
      if (!served || closed) break;
    }
    shutdown(socket, SHUT_RDWR);
    close(socket);
    return served;
  }

  const int deadline_;
  const std::atomic<bool>& stopping_;
};

// A client that takes the service for its HTTP proxy names the whole address in the request
// line; the service then answers as the host that address names, which the Host header
// repeats. This is how a client built for the real service's host name is pointed here.
std::string OriginFormPath(const std::string& path) {
  constexpr std::string_view kScheme = "http://";
  if (!path.starts_with(kScheme)) return path;
  const std::size_t slash = path.find('/', kScheme.size());
  return slash == std::string::npos ? "/" : path.substr(slash);
}

}  // namespace

class ServiceServer::Impl final {
 public:
  Impl(ServiceCore& core, const ConnectionLimits& limits) : core_(core), server_(limits, stopping_) {
    server_.new_task_queue = [workers = limits.workers] { return new httplib::ThreadPool(workers); };
    // Idle keep-alive connections hold a worker; a short wait lets Stop come back soon.
    server_.set_keep_alive_timeout(1);
    server_.set_payload_max_length(kMaxBody);
    // Headers and body leave in separate writes; without this, the body of every reply on a
    // kept-alive connection waits for the client's delayed acknowledgement.
    server_.set_tcp_nodelay(true);
    const auto serve = [this](const httplib::Request& request, httplib::Response& response) {
      Serve(request, response);
    };
    server_.Get(".*", serve);
    server_.Post(".*", serve);
    // Requests the HTTP layer refuses before they reach the core still get an answer the
    // client can read.
    server_.set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request&, httplib::Response& response) {
          if (response.status != 414) return httplib::Server::HandlerResponse::Unhandled;
          response.set_content(TextPage("FALSE|请求过长"), kPageType);
          return httplib::Server::HandlerResponse::Handled;
        }));
  }

  int Bind(const std::string& address, int port) {
    const int bound = port == 0 ? server_.bind_to_any_port(address) : (server_.bind_to_port(address, port) ? port : -1);
    if (bound < 0) throw std::runtime_error("cannot listen on " + address + ":" + std::to_string(port));
    return bound;
  }

  // Returns once the server accepts connections: a Stop that came earlier would find no
  // server running and leave the listening thread to wait for ever.
  void Start() {
    thread_ = std::thread([this] {
      server_.listen_after_bind();
      listening_ended_ = true;
    });
    while (!server_.is_running() && !listening_ended_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  void Stop() {
    stopping_ = true;
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }

 private:
  void Serve(const httplib::Request& request, httplib::Response& response) {
    ServiceRequest asked;
    asked.path = OriginFormPath(request.path);
    asked.method = request.method;
    // A form comes in the body of a POST; every other request brings its parameters in
    // the query.
    if (request.method == "POST") {
      asked.query = request.body;
    } else if (const auto mark = request.target.find('?'); mark != std::string::npos) {
      asked.query = request.target.substr(mark + 1);
    }
    asked.host = request.get_header_value("Host");
    asked.origin = request.get_header_value("Origin");
    asked.port = request.local_port;
    asked.from_loopback = IsLoopbackAddress(request.remote_addr);
    asked.peer = request.remote_addr;
    ServiceReply reply = core_.Handle(asked);
    response.status = reply.status;
    if (!reply.allow.empty()) response.set_header("Allow", reply.allow);
    if (!reply.transport_fault) {
      response.set_content(reply.body, reply.content_type.c_str());
      return;
    }
    // Half the page goes out under the full length; then the connection either stalls
    // until the server stops or is dropped.
    const bool stall = *reply.transport_fault == Fault::fStall;
    const std::size_t length = reply.body.size();
    response.set_content_provider(
        length, reply.content_type,
        [this, stall, body = std::move(reply.body)](std::size_t offset, std::size_t, httplib::DataSink& sink) {
          if (offset == 0 && body.size() > 1) return sink.write(body.data(), body.size() / 2);
          while (stall && !stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
          return false;
        });
  }

  ServiceCore& core_;
  std::atomic<bool> stopping_ = false;
  GuardedServer server_;
  std::thread thread_;
  std::atomic<bool> listening_ended_ = false;
};

ServiceServer::ServiceServer(ServiceCore& core, ConnectionLimits limits)
    : impl_(std::make_unique<Impl>(core, limits)) {}

ServiceServer::~ServiceServer() { impl_->Stop(); }

int ServiceServer::Bind(const std::string& address, int port) { return impl_->Bind(address, port); }

void ServiceServer::Start() { impl_->Start(); }

void ServiceServer::Stop() { impl_->Stop(); }
