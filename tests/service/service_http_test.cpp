// The service on a real loopback socket, asked by an ordinary HTTP client.

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <future>

#include "tests/support/demo_service.h"
#include "tools/service/signing.h"
#include "tests/support/case_name.h"

namespace {

class ServiceOverHttp : public ::testing::Test {
 protected:
  void Serve(const std::vector<std::string>& args = {}, ConnectionLimits limits = {}) {
    service_ = std::make_unique<DemoService>(args, limits);
    port_ = service_->Port();
    client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
  }
  httplib::Result Get(const std::string& endpoint) { return client_->Get(std::string(kLoginRoot) + endpoint); }

  std::unique_ptr<DemoService> service_;
  std::unique_ptr<httplib::Client> client_;
  int port_ = 0;
};

TEST_F(ServiceOverHttp, ALoginOverTheWireOpensAWebClientOnTheAddressAsked) {
  Serve();
  const auto nonce = Get("client_get_nonce?userid=%2010001%20");
  ASSERT_TRUE(nonce);
  EXPECT_EQ(nonce->get_header_value("Content-Type"), "text/html; charset=GBK");
  ASSERT_EQ(nonce->body.size(), 32u);
  const std::string timestamp = std::to_string(SystemUnixSeconds());
  const auto login = Get("client_login?userid=10001&pwd=" + Md5HexOf("demo-pass") + "&timestamp=" + timestamp +
                         "&nonce=" + nonce->body + "&signature=" + ExpectedSignature(timestamp, nonce->body, "10001"));
  ASSERT_TRUE(login);
  const std::string origin = "TRUE|http://127.0.0.1:" + std::to_string(port_);
  ASSERT_TRUE(login->body.starts_with(origin + "/ringpost_v2/index.php/Client/index?sid=")) << login->body;
  const auto page = client_->Get(login->body.substr(origin.size()));
  ASSERT_TRUE(page);
  EXPECT_NE(page->body.find(R"(id="client_exit" value="0")"), std::string::npos);

  const auto log = client_->Get("/admin/log", httplib::Headers{{"Host", "localhost:" + std::to_string(port_)}});
  ASSERT_TRUE(log);
  EXPECT_NE(log->body.find(R"("raw":"userid=%2010001%20","query":{"userid":" 10001 "})"), std::string::npos) << log->body;
  EXPECT_EQ(log->body.find(Md5HexOf("demo-pass")), std::string::npos) << log->body;
}

TEST_F(ServiceOverHttp, TheAdminInterfaceTakesFormsPostedToItsLoopbackAddressOnly) {
  Serve();
  const auto posted = client_->Post("/admin/exit", "user=10001", "application/x-www-form-urlencoded");
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->status, 200);
  EXPECT_EQ(posted->body, R"({"ok":true,"sessions":0})");
  const auto got = client_->Get("/admin/exit?user=10001");
  ASSERT_TRUE(got);
  EXPECT_EQ(got->status, 405);
  EXPECT_EQ(got->get_header_value("Allow"), "POST");
  const auto rebound = client_->Post("/admin/exit", httplib::Headers{{"Host", "sms.example.com"}}, "user=10001",
                                     "application/x-www-form-urlencoded");
  ASSERT_TRUE(rebound);
  EXPECT_EQ(rebound->status, 403);
  const auto from_a_page =
      client_->Post("/admin/exit", httplib::Headers{{"Origin", "http://pages.example.org"}}, "user=10001",
                    "application/x-www-form-urlencoded");
  ASSERT_TRUE(from_a_page);
  EXPECT_EQ(from_a_page->status, 403);
}

TEST_F(ServiceOverHttp, OtherMethodsAndUnknownPathsChangeNothing) {
  Serve();
  const auto posted = client_->Post(std::string(kLoginRoot) + "client_get_nonce?userid=10001", "", "text/plain");
  ASSERT_TRUE(posted);
  EXPECT_NE(posted->status, 200);
  const auto unknown = client_->Get("/../../etc/passwd");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->status, 404);
  EXPECT_TRUE(Get("client_get_param"));
}

// A client that takes the service for its proxy reaches it under the real service's host
// name; the admin interface still answers only its loopback address.
TEST_F(ServiceOverHttp, AsAProxyItAnswersForTheHostNamedInTheAddress) {
  Serve();
  httplib::Client proxied("sms.example.com");
  proxied.set_proxy("127.0.0.1", port_);
  const auto param = proxied.Get(std::string(kLoginRoot) + "client_get_param");
  ASSERT_TRUE(param);
  EXPECT_EQ(param->status, 200);
  EXPECT_TRUE(param->body.starts_with("1.00|")) << param->body;
  const auto exit = proxied.Post("/admin/exit", "user=10001", "application/x-www-form-urlencoded");
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->status, 403);

  const auto log = client_->Get("/admin/log");
  ASSERT_TRUE(log);
  EXPECT_NE(log->body.find(R"("path":")" + std::string(kLoginRoot) + R"(client_get_param")"), std::string::npos)
      << log->body;
}

TEST_F(ServiceOverHttp, AnOversizedRequestIsRefusedWithAReason) {
  Serve();
  const auto reply = Get("client_get_nonce?userid=" + std::string(10000, '1'));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 414);
  EXPECT_EQ(reply->body, "FALSE|请求过长");
  EXPECT_TRUE(Get("client_get_param"));
}

struct WireFault {
  const char* name;
  const char* fault;
};

void PrintTo(const WireFault& c, std::ostream* out) { *out << c.name; }

class ServiceWireFaults : public ServiceOverHttp, public ::testing::WithParamInterface<WireFault> {};

TEST_P(ServiceWireFaults, TheClientNeverGetsAWholePageAndTheServerStillStops) {
  Serve({"--fault", GetParam().fault});
  client_->set_read_timeout(1, 0);
  EXPECT_FALSE(Get("client_get_param"));
  service_->Stop();  // returns although a connection may still be stalled
  EXPECT_EQ(service_->Core().Log().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ServiceWireFaults,
                         ::testing::Values(WireFault{"Reset", "reset"}, WireFault{"Stall", "stall"}),
                         ByCaseName());

// A peer that connects to the service and sends its request a little at a time, for as
// long as the server lets it.
class TricklingPeer final {
 public:
  TricklingPeer(int port, const std::string& opening, std::string drop) : drop_(std::move(drop)) {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) closed_ = true;
    Send(opening);
  }
  ~TricklingPeer() { close(socket_); }
  TricklingPeer(const TricklingPeer&) = delete;
  TricklingPeer& operator=(const TricklingPeer&) = delete;

  // Sends the next drop; false once the server has closed the connection.
  bool Drip() {
    Send(drop_);
    for (char reply[512]; !closed_;) {
      const ssize_t received = recv(socket_, reply, sizeof reply, MSG_DONTWAIT);
      if (received > 0) continue;
      if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
      closed_ = true;
    }
    return !closed_;
  }

 private:
  void Send(const std::string& bytes) {
    if (!closed_ && !bytes.empty() && send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0 &&
        errno != EAGAIN && errno != EWOULDBLOCK) {
      closed_ = true;
    }
  }

  int socket_ = -1;
  std::string drop_;
  bool closed_ = false;
};

struct SlowPeerCase {
  const char* name;
  std::string opening;
  std::string drop;
};

void PrintTo(const SlowPeerCase& c, std::ostream* out) { *out << c.name; }

class SlowPeers : public ServiceOverHttp, public ::testing::WithParamInterface<SlowPeerCase> {
 protected:
  enum class Until { kAnswered, kAnsweredAndAllCutOff };

  // Starts peers of the case, then asks the service as an ordinary client would while they
  // go on dripping, until the client is answered (and, if asked, every peer cut off) or a
  // generous deadline passes. Returns whether the client was answered; alive tells how
  // many peers the server had not cut off by then.
  bool AnsweredAmong(std::size_t peer_count, Until until, std::size_t& alive) {
    std::vector<std::unique_ptr<TricklingPeer>> peers;
    for (std::size_t i = 0; i < peer_count; ++i) {
      peers.push_back(std::make_unique<TricklingPeer>(port_, GetParam().opening, GetParam().drop));
    }
    auto answer = std::async(std::launch::async, [port = port_] {
      httplib::Client client("127.0.0.1", port);
      client.set_connection_timeout(60);
      client.set_read_timeout(60);
      const auto reply = client.Get(std::string(kLoginRoot) + "client_get_param");
      return reply && reply->status == 200;
    });
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool answered = false;
    for (;;) {
      alive = 0;
      for (const auto& peer : peers) alive += peer->Drip() ? 1u : 0u;
      answered = answer.wait_for(std::chrono::milliseconds(50)) == std::future_status::ready;
      if (answered && (until == Until::kAnswered || alive == 0)) break;
      if (std::chrono::steady_clock::now() > give_up) break;
    }
    service_->Stop();  // frees the client, should it still wait
    return answered && answer.get();
  }
};

// Fewer workers than peers: the peers must be cut off for the client to get its turn.
TEST_P(SlowPeers, AreCutOffSoThatAnOrdinaryClientIsStillAnswered) {
  Serve({}, ConnectionLimits{2, 500});
  std::size_t alive = 0;
  EXPECT_TRUE(AnsweredAmong(4, Until::kAnsweredAndAllCutOff, alive));
  EXPECT_EQ(alive, 0u);
}

// The service's own limits: a handful of peers cannot take every worker.
TEST_P(SlowPeers, AHandfulCannotHoldEveryWorker) {
  Serve();
  std::size_t alive = 0;
  EXPECT_TRUE(AnsweredAmong(8, Until::kAnswered, alive));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlowPeers,
    ::testing::Values(
        SlowPeerCase{"HeadersAByteAtATime",
                     "GET /ringpost_v2/index.php/Login/client_get_param HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ", "a"},
        SlowPeerCase{"BodyAByteAtATime",
                     "POST /admin/exit HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                     "application/x-www-form-urlencoded\r\nContent-Length: 1000\r\n\r\nuser=",
                     "1"},
        SlowPeerCase{"Silent", "", ""},
        SlowPeerCase{"EndlessHeaders", "GET / HTTP/1.1\r\n", "X-Filler: " + std::string(4000, 'x') + "\r\n"}),
    ByCaseName());

// The limits count the address a connection comes from: a second loopback address is a
// peer of its own.
TEST_F(ServiceOverHttp, FailedLoginsLockThePeerAddressTheyCameFrom) {
  Serve({"--peer-failures", "2", "--account-failures", "100"});
  httplib::Client other("127.0.0.1", port_);
  other.set_socket_options([](int socket) {
    sockaddr_in source{};
    source.sin_family = AF_INET;
    source.sin_addr.s_addr = htonl(0x7F000002);  // 127.0.0.2
    ASSERT_EQ(bind(socket, reinterpret_cast<const sockaddr*>(&source), sizeof source), 0) << errno;
  });
  const auto log_in = [](httplib::Client& client, const std::string& password) {
    const auto nonce = client.Get(std::string(kLoginRoot) + "client_get_nonce?userid=10001");
    if (!nonce) return std::string("no nonce");
    const std::string timestamp = std::to_string(SystemUnixSeconds());
    const auto login = client.Get(std::string(kLoginRoot) + "client_login?userid=10001&pwd=" + Md5HexOf(password) +
                                  "&timestamp=" + timestamp + "&nonce=" + nonce->body +
                                  "&signature=" + ExpectedSignature(timestamp, nonce->body, "10001"));
    return login ? login->body.substr(0, 5) : std::string("no login");
  };
  EXPECT_EQ(log_in(*client_, "guess"), "FALSE");
  EXPECT_EQ(log_in(*client_, "guess"), "FALSE");
  EXPECT_EQ(log_in(*client_, "demo-pass"), "FALSE");
  EXPECT_EQ(log_in(other, "demo-pass"), "TRUE|");
}

}  // namespace
