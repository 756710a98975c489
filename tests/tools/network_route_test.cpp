// With a route, addresses that no scripted page matches go over real HTTP to a local
// server, under the program's own service host name.

#include <gtest/gtest.h>

#include <mutex>

#include "login/service_address.h"
#include "tests/tools/scenario_run.h"
#include "tools/loopback_server.h"

namespace {

// A local stand-in for the service that answers the parameters request and notes what it
// was asked.
class LocalService {
 public:
  [[nodiscard]] int Port() const { return server_.Port(); }
  [[nodiscard]] std::vector<std::string> Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> requests_;
  LoopbackServer server_{[this](httplib::Server& server) {
    server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
      {
        std::lock_guard lock(mutex_);
        requests_.push_back(request.get_header_value("Host") + request.path);
      }
      if (request.path.ends_with("client_get_param")) response.set_content("1.00|http://example.org/u|60", "text/html");
    });
  }};
};

TEST(Route, UnscriptedPagesComeFromTheNetworkUnderTheServiceHost) {
  LocalService service;
  const ScenarioRun run = RunScenarioText("route " + ServiceHost().bytes() + " 127.0.0.1:" + std::to_string(service.Port()) +
                                          "\npage client_login_ad <html><body>scripted</body></html>\nstart\nstate\n");
  const auto states = run.Events("state");
  ASSERT_EQ(states.size(), 1u);
  // The parameters reply came over HTTP: the version is current and the interval is set.
  EXPECT_TRUE(states[0].Flag("controls.sBitBtn1.enabled"));
  EXPECT_EQ(states[0].Number("timers.Timer1.interval"), 60000);
  const auto requests = service.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], ServiceHost().bytes() + "/ringpost_v2/index.php/Login/client_get_param");
}

}  // namespace
