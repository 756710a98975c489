// What the renderer watchdog's heartbeat costs in a page nobody sees, as in the tray: one
// round trip of the heartbeat, with the CPU it takes in the client's process and in the
// renderer's. At one beat a second, their sum per beat in milliseconds is the share of a
// core in tenths of a percent.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QFile>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include "desktops/qt/web/renderer_watchdog.h"
#include "tests/desktops/qt/engine_harness.h"
#include "tests/desktops/qt/page_server.h"

namespace {

// CPU time a process has used, in milliseconds.
double ProcessCpuMs(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) throw std::runtime_error("no such process");
  const QByteArray line = stat.readAll();
  // The fields after the command's closing parenthesis, utime and stime being the 12th and 13th.
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  const double ticks = fields.at(11).toDouble() + fields.at(12).toDouble();
  return ticks * 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

void BM_HeartbeatInAHiddenPage(benchmark::State& state) {
  PageServer server;
  LoopDesktop desktop;
  EngineHarness harness{EngineKind::ekQt, desktop, std::chrono::milliseconds(2000)};
  if (!harness.Load(server.Url("/fields"))) throw std::runtime_error("the page never completed");
  QWebEnginePage& page = *static_cast<QWebEngineView*>(harness.QtEngine()->View())->page();
  const qint64 renderer = page.renderProcessPid();
  const double client_before = ProcessCpuMs(::getpid());
  const double renderer_before = ProcessCpuMs(renderer);
  for (auto _ : state) {
    bool answered = false;
    page.runJavaScript(RendererWatchdog::HeartbeatScript(), QWebEngineScript::ApplicationWorld,
                       [&answered](const QVariant&) { answered = true; });
    if (!desktop.RunUntil([&answered] { return answered; })) throw std::runtime_error("no answer");
  }
  const auto beats = static_cast<double>(state.iterations());
  state.counters["client_cpu_ms"] = (ProcessCpuMs(::getpid()) - client_before) / beats;
  state.counters["renderer_cpu_ms"] = (ProcessCpuMs(renderer) - renderer_before) / beats;
}
BENCHMARK(BM_HeartbeatInAHiddenPage)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
