// The road from start to the client layout against vor-service on loopback, on the real
// desktop (Qt widgets and the web engine, offscreen) beside the same road on the simulated
// desktop with real HTTP: the difference is the web engine's. Each road has a fresh
// configuration folder; the real desktop's web engine context is fresh for each road, or
// already up in the warm variant.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <QApplication>
#include <QTimer>

#include "desktops/linux/config_folder.h"
#include "desktops/qt/qt_desktop.h"
#include "tests/bench/road_benchmarks.h"

namespace {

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

bool RunQtRoad(QtDesktop& desktop) {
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

// A configuration folder of its own for each road, all removed at the end.
class ConfigFolders final {
 public:
  ~ConfigFolders() { std::filesystem::remove_all(root_); }
  [[nodiscard]] std::string Next() {
    const std::string folder = (root_ / std::to_string(count_++)).string() + "/";
    if (!PrepareConfigFolder(folder)) throw std::runtime_error("no configuration folder " + folder);
    return folder;
  }

 private:
  const std::filesystem::path root_ =
      std::filesystem::temp_directory_path() / ("qt_road_bench." + std::to_string(::getpid()));
  int count_ = 0;
};

// From a cold start: the desktop and its web engine context are made for each road.
void QtDesktopRoad(benchmark::State& state) {
  // Idle never waits longer than this, so the time limit is noticed.
  QTimer pulse;
  pulse.start(50);
  ConfigFolders folders;
  for (auto _ : state) {
    QtDesktop desktop(folders.Next());
    desktop.Web().Route(ServiceHost().bytes(), road_service->Address());
    if (!RunQtRoad(desktop)) state.SkipWithError("the client did not reach its web client");
  }
}

// The same road with the desktop and its web engine context already up, to tell the
// engine's start from its page loads.
void QtDesktopRoadWarmEngine(benchmark::State& state) {
  QTimer pulse;
  pulse.start(50);
  ConfigFolders folders;
  QtDesktop desktop(folders.Next());
  desktop.Web().Route(ServiceHost().bytes(), road_service->Address());
  for (auto _ : state) {
    if (!RunQtRoad(desktop)) state.SkipWithError("the client did not reach its web client");
  }
}

void SimulatedDesktopRoad(benchmark::State& state) { SimulatedRoads(state); }

BENCHMARK(QtDesktopRoad)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(QtDesktopRoadWarmEngine)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SimulatedDesktopRoad)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) qputenv("QT_LOGGING_RULES", "qt.webenginecontext=false");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  RunRoadBenchmarks({.measured = "QtDesktopRoad",
                     .reference = "SimulatedDesktopRoad",
                     .label = "real desktop road / simulated desktop road",
                     .goal = "3"});
  benchmark::Shutdown();
  return 0;
}
