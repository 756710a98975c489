// The road from start to the client layout against vor-service on loopback, on the real
// desktop (Qt widgets and the web engine, offscreen) beside the same road on the simulated
// desktop with real HTTP: the difference is the web engine's. Each road on the real
// desktop starts from a fresh configuration folder and a fresh web engine context.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>

#include <QApplication>
#include <QTimer>

#include "platform/linux/config_folder.h"
#include "platform/qt/qt_desktop.h"
#include "tests/bench/service_road.h"

namespace {

ServiceChild* service = nullptr;

// Runs the program's loop until done() holds or the time is up; false when it is up.
template <class Done>
bool RunQtUntil(TApplication& application, Done done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    application.HandleMessage();
  }
  return true;
}

bool RunQtRoad(const std::string& config) {
  QtDesktop desktop(config);
  desktop.Web().Route(ServiceHost().bytes(), service->Address());
  TApplication application(desktop);
  application.Initialize();
  TForm1* form = nullptr;
  application.CreateForm(form);
  form->Show();
  if (!RunQtUntil(application, [&] { return form->sBitBtn1->Enabled; })) return false;
  form->sEdit1->Text = kRoadUser;
  form->sEdit2->Text = kRoadPassword;
  application.Dispatch([form] { form->sBitBtn1->Click(); });
  const bool arrived = RunQtUntil(application, [&] {
    return form->CppWebBrowser1->Tag == 9 && !form->CppWebBrowser1->Busy() &&
           form->WindowState == TWindowState::wsMaximized;
  });
  // The client layout is on screen once the windows are in step with it.
  desktop.SyncWindows();
  return arrived;
}

void QtDesktopRoad(benchmark::State& state) {
  // Idle never waits longer than this, so the time limit is noticed.
  QTimer pulse;
  pulse.start(50);
  const std::filesystem::path root = std::filesystem::temp_directory_path() / ("qt_road_bench." + std::to_string(::getpid()));
  int road = 0;
  for (auto _ : state) {
    const std::string config = (root / std::to_string(road++)).string() + "/";
    if (!PrepareConfigFolder(config)) state.SkipWithError("no configuration folder");
    if (!RunQtRoad(config)) state.SkipWithError("the client did not reach its web client");
  }
  std::filesystem::remove_all(root);
}

void SimulatedDesktopRoad(benchmark::State& state) {
  for (auto _ : state) {
    if (!RunSimulatedRoad(service->Address())) state.SkipWithError("the client did not reach its web client");
  }
}

BENCHMARK(QtDesktopRoad)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SimulatedDesktopRoad)->UseRealTime()->Unit(benchmark::kMillisecond);

// Keeps each benchmark's real time per iteration for the ratio printed at the end.
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) times[run.run_name.function_name] = run.GetAdjustedRealTime();
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) qputenv("QT_LOGGING_RULES", "qt.webenginecontext=false");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  ServiceChild child;
  service = &child;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto real = reporter.times.find("QtDesktopRoad");
  const auto simulated = reporter.times.find("SimulatedDesktopRoad");
  if (real != reporter.times.end() && simulated != reporter.times.end() && simulated->second > 0) {
    std::printf("real desktop road / simulated desktop road: %.2f (goal: at most 3)\n",
                real->second / simulated->second);
  }
  benchmark::Shutdown();
  return 0;
}
