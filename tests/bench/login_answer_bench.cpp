// The demo service refusing a login, for an unknown account and for a known one with a
// wrong password: the two should take the same time, so that the time tells nothing.

#include <benchmark/benchmark.h>

#include <string>

#include "tools/service/service_core.h"
#include "tools/service/signing.h"

namespace {

constexpr std::int64_t kNow = 1'800'000'000;

ServiceRequest LoginArea(const std::string& endpoint, const std::string& query) {
  ServiceRequest request;
  request.path = std::string(kLoginRoot) + endpoint;
  request.query = query;
  request.host = "sms.example.com";
  request.peer = "192.0.2.1";
  return request;
}

void RefusedLogin(benchmark::State& state, const std::string& user) {
  AccountBook accounts;
  accounts.Add({"10001", "demo-pass"});
  ServiceOptions options;
  // The limits would soon refuse every login before its password is looked at.
  options.login_limits.peer_failures = 1'000'000'000;
  options.login_limits.account_failures = 1'000'000'000;
  ServiceCore core(options, std::move(accounts), [] { return kNow; });
  const std::string timestamp = std::to_string(kNow);
  for (auto _ : state) {
    const std::string nonce = core.Handle(LoginArea("client_get_nonce", "userid=" + user)).body;
    const ServiceReply reply =
        core.Handle(LoginArea("client_login", "userid=" + user + "&pwd=" + Md5HexOf("guess") + "&timestamp=" +
                                                  timestamp + "&nonce=" + nonce +
                                                  "&signature=" + ExpectedSignature(timestamp, nonce, user)));
    benchmark::DoNotOptimize(reply.body.size());
  }
}

void UnknownAccount(benchmark::State& state) { RefusedLogin(state, "99999"); }
void WrongPassword(benchmark::State& state) { RefusedLogin(state, "10001"); }

}  // namespace

BENCHMARK(UnknownAccount)->Unit(benchmark::kMicrosecond);
BENCHMARK(WrongPassword)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
