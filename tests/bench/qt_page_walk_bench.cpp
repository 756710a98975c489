// One exit-watch walk over a page of 5,000 elements on the real desktop's web engine,
// against one bare snapshot call on the same page: the walk should cost little more than
// the one round trip it makes.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QWebEngineView>

#include "platform/qt/web/page_caller.h"
#include "platform/qt/web/page_scripts.h"
#include "tests/platform/qt/engine_harness.h"
#include "tests/platform/qt/page_server.h"

namespace {

struct ManyElementsPage {
  ManyElementsPage() {
    if (!harness.Load(server.Url("/many"))) throw std::runtime_error("the page never completed");
  }
  PageServer server;
  LoopDesktop desktop;
  EngineHarness harness{EngineKind::ekQt, desktop, std::chrono::milliseconds(2000)};
};

void BM_ExitWatchWalk(benchmark::State& state) {
  ManyElementsPage page;
  IDispatch* document = page.harness.Engine().Document();
  for (auto _ : state) benchmark::DoNotOptimize(AccessField(document, u"client_exit", u"0"));
}
BENCHMARK(BM_ExitWatchWalk)->Unit(benchmark::kMillisecond);

void BM_BareSnapshotCall(benchmark::State& state) {
  ManyElementsPage page;
  auto* view = static_cast<QWebEngineView*>(page.harness.QtEngine()->View());
  PageCaller caller(*view->page(), std::chrono::milliseconds(2000));
  for (auto _ : state) benchmark::DoNotOptimize(caller.CallForText(SnapshotScript()));
}
BENCHMARK(BM_BareSnapshotCall)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
