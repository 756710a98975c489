// The exit watch's tick (one walk of the page for its marker) over a page of 5,000
// elements on the real desktop's web engine, against one bare script round trip to the
// same page, and the same tick while the page's script spins for ever: the tick reads the
// client's mirror of the page, so it should cost less than any trip to the renderer and
// the same whether the renderer answers or not.

#include <benchmark/benchmark.h>

#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include "tests/desktops/qt/engine_harness.h"
#include "tests/desktops/qt/page_server.h"

namespace {

struct ManyElementsPage {
  explicit ManyElementsPage(const std::string& path) {
    if (!harness.Load(server.Url(path))) throw std::runtime_error("the page never completed");
  }
  PageServer server;
  LoopDesktop desktop;
  EngineHarness harness{EngineKind::ekQt, desktop, std::chrono::milliseconds(2000)};
};

void ExitWatchTicks(benchmark::State& state, const std::string& path) {
  ManyElementsPage page(path);
  IDispatch* document = page.harness.Engine().Document();
  for (auto _ : state) benchmark::DoNotOptimize(AccessField(document, u"client_exit", u"0"));
}

void BM_ExitWatchTick(benchmark::State& state) { ExitWatchTicks(state, "/many"); }
BENCHMARK(BM_ExitWatchTick)->Unit(benchmark::kMillisecond);

void BM_ExitWatchTickOnSpinningPage(benchmark::State& state) { ExitWatchTicks(state, "/many-hang"); }
BENCHMARK(BM_ExitWatchTickOnSpinningPage)->Unit(benchmark::kMillisecond);

void BM_BareScriptRoundTrip(benchmark::State& state) {
  ManyElementsPage page("/many");
  QWebEnginePage& web_page = *static_cast<QWebEngineView*>(page.harness.QtEngine()->View())->page();
  for (auto _ : state) {
    bool answered = false;
    web_page.runJavaScript(QStringLiteral("0"), QWebEngineScript::ApplicationWorld,
                           [&answered](const QVariant&) { answered = true; });
    if (!page.desktop.RunUntil([&answered] { return answered; })) state.SkipWithError("the page did not answer");
  }
}
BENCHMARK(BM_BareScriptRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace
