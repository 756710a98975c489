#pragma once
// What the road benchmarks share beyond the road: the service they all talk to, the road
// on the simulated desktop as a benchmark of its own, and the run that ends with how many
// times one road's time is another's.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tests/bench/service_road.h"

// Up while RunRoadBenchmarks runs.
inline ServiceChild* road_service = nullptr;

inline void SimulatedRoads(benchmark::State& state) {
  for (auto _ : state) {
    if (!RunSimulatedRoad(road_service->Address())) state.SkipWithError("the client did not reach its web client");
  }
}

// The ratio printed at the end: the real time per iteration of the benchmark `measured`
// over that of `reference`, named by `label` beside its goal.
struct RoadRatio {
  const char* measured = "";
  const char* reference = "";
  const char* label = "";
  const char* goal = "";
};

// Keeps each benchmark's real time per iteration for the ratio.
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) times[run.run_name.function_name] = run.GetAdjustedRealTime();
  }
  std::map<std::string, double> times;
};

// Runs the benchmarks the command line asks for against a fresh vor-service, then prints
// the ratio when both of its benchmarks ran.
inline void RunRoadBenchmarks(const RoadRatio& ratio) {
  ServiceChild child;
  road_service = &child;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  road_service = nullptr;
  const auto measured = reporter.times.find(ratio.measured);
  const auto reference = reporter.times.find(ratio.reference);
  if (measured != reporter.times.end() && reference != reporter.times.end() && reference->second > 0) {
    std::printf("%s: %.2f (goal: at most %s)\n", ratio.label, measured->second / reference->second, ratio.goal);
  }
}
