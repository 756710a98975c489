// The road from start to the client layout against vor-service on loopback, beside the
// same four GETs (parameters, nonce, login, web client) made back to back by one libcurl
// handle. The service runs as a child process, so the peak memory reported is the client's.

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <sys/resource.h>

#include "tests/bench/road_benchmarks.h"
#include "tools/service/signing.h"

namespace {

void ClientRoad(benchmark::State& state) { SimulatedRoads(state); }

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

void BareRequests(benchmark::State& state) {
  const std::string base = AnsiToUtf8(ServiceBase());
  curl_slist* route = curl_slist_append(nullptr, (ServiceHost().bytes() + ":80:" + road_service->Address()).c_str());
  for (auto _ : state) {
    CURL* handle = curl_easy_init();
    std::string body;
    curl_easy_setopt(handle, CURLOPT_CONNECT_TO, route);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
    const auto get = [&](const std::string& url) {
      body.clear();
      curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
      curl_easy_perform(handle);
      return body;
    };
    (void)get(base + "client_get_param");
    const std::string nonce = get(base + "client_get_nonce?userid=" + kRoadUser);
    const std::string timestamp = std::to_string(std::time(nullptr));
    const std::string login = get(base + "client_login?userid=" + kRoadUser + "&pwd=" + Md5HexOf(kRoadPassword) +
                                  "&timestamp=" + timestamp + "&nonce=" + nonce +
                                  "&signature=" + ExpectedSignature(timestamp, nonce, kRoadUser));
    if (!login.starts_with("TRUE|")) state.SkipWithError("the bare login was refused");
    benchmark::DoNotOptimize(get(login.substr(5)));
    curl_easy_cleanup(handle);
  }
  curl_slist_free_all(route);
}

BENCHMARK(ClientRoad)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BareRequests)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  curl_global_init(CURL_GLOBAL_DEFAULT);
  RunRoadBenchmarks(
      {.measured = "ClientRoad", .reference = "BareRequests", .label = "road / bare requests", .goal = "1.5"});
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("client peak memory (ru_maxrss): %ld KiB\n", usage.ru_maxrss);
  benchmark::Shutdown();
  return 0;
}
