// The driver's `service` command as the demo service sees it: forms posted to the address
// the service's host is routed to, and replies taken up to a limit.

#include <gtest/gtest.h>

#include <mutex>

#include "login/service_address.h"
#include "tests/tools/scenario_run.h"
#include "tools/loopback_server.h"
#include "tools/sim/service_admin.h"
#include "tests/support/case_name.h"

namespace {

// A stand-in for the service's admin interface that notes each request and answers with a
// body of the size it is told.
class AdminStandIn {
 public:
  explicit AdminStandIn(std::size_t reply_size = 2, bool chunked = false)
      : server_([this, reply_size, chunked](httplib::Server& server) { Answer(server, reply_size, chunked); }) {}
  [[nodiscard]] std::string Route() const {
    return "route " + ServiceHost().bytes() + " " + server_.Address() + "\n";
  }
  [[nodiscard]] std::string Address() const { return server_.Address(); }
  [[nodiscard]] std::vector<std::string> Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  void Answer(httplib::Server& server, std::size_t reply_size, bool chunked) {
    const auto answer = [this, reply_size, chunked](const httplib::Request& request, httplib::Response& response) {
      {
        std::lock_guard lock(mutex_);
        requests_.push_back(request.method + " " + request.path + " " + request.get_header_value("Host") + " " +
                            request.get_header_value("Content-Type") + " " + request.body);
      }
      if (!chunked) return response.set_content(std::string(reply_size, 'x'), "application/json");
      response.set_chunked_content_provider("application/json", [reply_size](std::size_t offset, httplib::DataSink& sink) {
        if (offset >= reply_size) {
          sink.done();
          return true;
        }
        const std::string piece(std::min<std::size_t>(64 * 1024, reply_size - offset), 'x');
        return sink.write(piece.data(), piece.size());
      });
    };
    server.Get(".*", answer);
    server.Post(".*", answer);
  }

  std::mutex mutex_;
  std::vector<std::string> requests_;
  LoopbackServer server_;
};

TEST(ServiceCommand, PostsWhatChangesTheServiceAndNamesItsLoopbackAddress) {
  AdminStandIn service;
  const ScenarioRun run =
      RunScenarioText(service.Route() + U8(u8"service deliver 10001 你好 a+b\nservice exit 10001\nservice log\n"));
  ASSERT_TRUE(run.Events("script_error").empty()) << run.Events("script_error").front();
  const std::string form = " application/x-www-form-urlencoded ";
  EXPECT_EQ(service.Requests(),
            (std::vector<std::string>{
                "POST /admin/deliver " + service.Address() + form + "user=10001&text=%E4%BD%A0%E5%A5%BD%20a%2Bb",
                "POST /admin/exit " + service.Address() + form + "user=10001",
                "GET /admin/log " + service.Address() + "  ",
            }));
}

struct ReplySizeCase {
  const char* name;
  std::size_t size;
  bool chunked;  // sent without a length, so the size shows only while it is read
  bool refused;
};

void PrintTo(const ReplySizeCase& c, std::ostream* out) { *out << c.name; }

class ServiceReplySizes : public ::testing::TestWithParam<ReplySizeCase> {};

TEST_P(ServiceReplySizes, AReplyBeyondTheLimitIsAScriptError) {
  const ReplySizeCase& c = GetParam();
  AdminStandIn service(c.size, c.chunked);
  const ScenarioRun run = RunScenarioText(service.Route() + "service exit 10001\n");
  if (c.refused) {
    EXPECT_EQ(run.code, kScriptErrorCode);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.Count("script_error", {{"line", 2}, Within("message", "longer than 1048576 bytes")}), 1)
        << run.lines.back();
    EXPECT_TRUE(run.Events("service").empty());
  } else {
    EXPECT_EQ(run.code, 0);
    ASSERT_EQ(run.Events("service").size(), 1u);
    EXPECT_EQ(run.Events("service")[0].Text("reply").size(), c.size);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ServiceReplySizes,
                         ::testing::Values(ReplySizeCase{"AtTheLimit", kMaxAdminReply, false, false},
                                           ReplySizeCase{"JustOver", kMaxAdminReply + 1, false, true},
                                           ReplySizeCase{"ChunkedAtTheLimit", kMaxAdminReply, true, false},
                                           ReplySizeCase{"ChunkedFarOver", 64 * kMaxAdminReply, true, true}),
                         ByCaseName());

}  // namespace
