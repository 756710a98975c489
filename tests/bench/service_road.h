#pragma once
// The road from start to the client layout against vor-service on loopback, shared by the
// benchmarks that time it: the service as a child process, and the road itself on the
// simulated desktop with real HTTP. The including target defines VOR_SERVICE_BINARY.

#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/Unit1.h"
#include "login/service_address.h"
#include "desktops/linux/curl_fetcher.h"
#include "desktops/sim/sim_desktop.h"
#include "tests/support/log_in_by_hand.h"
#include "tests/support/real_network.h"
#include "tests/support/service_process.h"

inline constexpr const char* kRoadUser = "10001";
inline constexpr const char* kRoadPassword = "demo-pass";

// vor-service on a free loopback port; its log lines are read and dropped so that it never
// blocks on a full pipe.
class ServiceChild final {
 public:
  ServiceChild()
      : process_({"--port", "0", "--account", std::string(kRoadUser) + ":" + kRoadPassword, "--interval", "5"}) {
    if (std::sscanf(process_.Line().c_str(), "{\"event\":\"listening\",\"port\":%d", &port_) != 1) {
      throw std::runtime_error("vor-service did not say where it listens");
    }
    drain_ = std::thread([this] {
      while (!process_.Line().empty()) {
      }
    });
  }
  ~ServiceChild() {
    (void)process_.Stop(SIGTERM);
    drain_.join();
  }
  ServiceChild(const ServiceChild&) = delete;
  ServiceChild& operator=(const ServiceChild&) = delete;
  [[nodiscard]] std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  ServiceProcess process_;
  int port_ = 0;
  std::thread drain_;
};

// The whole road on the simulated desktop: start, version check, login by the fields and
// the button, the web client loaded. False when the client never got there.
[[nodiscard]] inline bool RunSimulatedRoad(const std::string& service_address) {
  SimDesktop desktop;
  CurlFetcher fetcher;
  fetcher.AddRoute(ServiceHost().bytes(), service_address);
  PutOnNetwork(desktop, fetcher);
  desktop.SetClock(std::time(nullptr));
  TApplication application(desktop);
  fetcher.SetLoop(&application.Loop());
  application.Initialize();
  TForm1* form = nullptr;
  application.CreateForm(form);
  form->Show();
  // The user clicks as soon as the version check lets them; the advertisement may still be
  // loading.
  RunUntil(application, [&] { return form->sBitBtn1->Enabled || fetcher.InFlight() == 0; });
  LogInByHand(application, *form, kRoadUser, kRoadPassword);
  // The road ends when the web client has loaded and the window has its client layout.
  RunUntil(application, [&] {
    return (form->CppWebBrowser1->Tag == 9 && !form->CppWebBrowser1->Busy()) || fetcher.InFlight() == 0;
  });
  const bool arrived = form->CppWebBrowser1->Tag == 9 && !form->CppWebBrowser1->Busy();
  fetcher.SetLoop(nullptr);
  return arrived;
}
