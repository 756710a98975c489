#include "tools/qt_sim/qt_driver.h"

#include <chrono>
#include <limits>
#include <thread>

#include <QWidget>

#include "app/Unit1.h"
#include "desktops/qt/peers/form_peer.h"
#include "desktops/sim/sim_desktop.h"
#include "tools/qt_sim/page_server.h"
#include "tools/qt_sim/qt_commands.h"
#include "tools/sim/commands.h"
#include "tools/sim/script_error.h"
#include "tools/sim/script_values.h"

namespace {

// How long the driver waits at the end of the scenario for a box it holds an answer for.
constexpr std::int64_t kBoxPatienceMs = 5'000;
constexpr std::int64_t kBoxLookMs = 50;

}  // namespace

QtDriver::QtDriver(std::istream& script, std::ostream& transcript, std::string shots)
    : ScenarioDriver(script, transcript), shots_(std::move(shots)), real_(config_.Path()) {
  desktop_.SetSink([this](const std::string& line) { Print(line); });
  desktop_.SetIdleHook([this] { Step(); });
}

QtDriver::~QtDriver() = default;

void QtDriver::Perform(const Command& command, const ScriptLine& line) {
  // The language is the simulated desktop's, its table has passed the words; only what the
  // commands do is the real desktop's.
  // Real time goes on between lines: the program may have ended before a wait that was
  // to see it end is read, and the rest of the wait passes outside it.
  if (line.Word(0) == "wait" && !Running()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(IntArgument(line, 1, 0, std::numeric_limits<int>::max())));
    return;
  }
  CheckWhen(command, line);
  RunQtCommand(*this, line);
}

void QtDriver::Step() {
  // An answer still queued at the end of the scenario waits a while for its box.
  if (box_deadline_) {
    if (desktop_.PendingAnswers().empty()) {
      box_deadline_.reset();
    } else if (desktop_.NowMs() >= *box_deadline_) {
      const auto& answer = desktop_.PendingAnswers().front();
      StopInside(answer.line, "no box came for the answer '" + std::string(BoxButtonName(answer.button)) +
                                  "' within " + std::to_string(kBoxPatienceMs) + " ms");
    } else {
      return desktop_.WaitFor(kBoxLookMs);
    }
  }
  const auto line = NextLine();
  if (!line && !desktop_.PendingAnswers().empty() && !box_deadline_) {
    box_deadline_ = desktop_.NowMs() + kBoxPatienceMs;
    return desktop_.WaitFor(kBoxLookMs);
  }
  ExecuteInside(line);
}

QWidget& QtDriver::Widget(const std::string& name) {
  TForm1& form = Form();
  // The widgets follow the program's changes at every sync; input goes to what is current.
  real_.SyncWindows();
  auto* peer = static_cast<FormPeer*>(form.Peer());
  if (!peer) throw ScriptError("the window is not on the desktop");
  QWidget& window = peer->Window();
  if (window.objectName().toStdString() == name) return window;
  auto* widget = window.findChild<QWidget*>(QString::fromStdString(name));
  if (!widget) throw ScriptError("the window shows no control named '" + name + "'");
  return *widget;
}

void QtDriver::Route(const std::string& host, const std::string& address) {
  routes_[host] = address;
  real_.Web().Route(host, address);
}

std::optional<std::string> QtDriver::RouteFor(const std::string& host) const {
  const auto found = routes_.find(host);
  if (found == routes_.end()) return std::nullopt;
  return found->second;
}

PageServer& QtDriver::Pages() {
  if (!pages_) pages_ = std::make_unique<PageServer>();
  return *pages_;
}
