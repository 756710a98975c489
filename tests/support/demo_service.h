#pragma once
// The demo service in this process, on a free loopback port, with the demo account. The
// including target links vor_service.

#include <memory>
#include <string>
#include <vector>

#include "tools/service/service_core.h"
#include "tools/service/service_server.h"

class DemoService final {
 public:
  static constexpr const char* kUser = "10001";
  static constexpr const char* kPassword = "demo-pass";

  // args are the service's command-line options.
  explicit DemoService(const std::vector<std::string>& args = {"--interval", "5"}, ConnectionLimits limits = {})
      : core_(ParseServiceOptions(args), Accounts(), SystemUnixSeconds), server_(core_, limits) {
    port_ = server_.Bind("127.0.0.1", 0);
    server_.Start();
  }

  [[nodiscard]] ServiceCore& Core() { return core_; }
  [[nodiscard]] const ServiceCore& Core() const { return core_; }
  [[nodiscard]] int Port() const { return port_; }
  // "127.0.0.1:PORT", where a route for the service's host points.
  [[nodiscard]] std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  // Stops serving before the object goes.
  void Stop() { server_.Stop(); }

 private:
  static AccountBook Accounts() {
    AccountBook accounts;
    accounts.Add({kUser, kPassword});
    return accounts;
  }

  ServiceCore core_;
  ServiceServer server_;
  int port_ = 0;
};
