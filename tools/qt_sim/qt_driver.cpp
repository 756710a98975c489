#include "tools/qt_sim/qt_driver.h"

#include <chrono>
#include <limits>
#include <thread>

#include <QWidget>

#include "app/Unit1.h"
#include "app/vor_main.h"
#include "platform/qt/peers/form_peer.h"
#include "tools/qt_sim/page_server.h"
#include "tools/qt_sim/qt_commands.h"
#include "tools/sim/commands.h"
#include "tools/sim/script_error.h"
#include "tools/sim/script_values.h"
#include "tools/sim/sim_driver.h"

namespace {

// How long the driver waits at the end of the scenario for a box it holds an answer for.
constexpr std::int64_t kBoxPatienceMs = 5'000;
constexpr std::int64_t kBoxLookMs = 50;

}  // namespace

QtDriver::QtDriver(std::istream& script, std::ostream& transcript, std::string shots)
    : transcript_(transcript), reader_(script), shots_(std::move(shots)), real_(config_.Path()) {
  desktop_.SetSink([this](const std::string& line) { Print(line); });
  desktop_.SetIdleHook([this] { Step(); });
}

QtDriver::~QtDriver() = default;

void QtDriver::Print(const std::string& line) {
  if (muted_) return;
  transcript_ << line << '\n' << std::flush;
  // As on the simulated desktop: what follows a box with no answer is the script's doing.
  if (line.ends_with(R"("answer":"none"})")) muted_ = true;
}

int QtDriver::Run() {
  try {
    while (const auto line = reader_.Next()) Execute(*line);
  } catch (const EndOfScript&) {
  } catch (const std::exception& error) {
    muted_ = false;
    Emit(JsonObject().Add("event", "script_error").Add("line", line_).Add("message", error.what()));
    return kScriptErrorCode;
  }
  return last_code_;
}

void QtDriver::Execute(const ScriptLine& line) {
  line_ = line.Line();
  // The language is the simulated desktop's: its table says what a line may hold.
  const Command* command = FindCommand(line.Word(0));
  if (!command) throw ScriptError("unknown command '" + line.Word(0) + "'");
  const std::size_t arguments = line.WordCount() - 1;
  if (arguments < command->min_arguments || arguments > command->max_arguments) {
    throw ScriptError("malformed line: usage: " + std::string(command->usage));
  }
  // Real time goes on between lines: the program may have ended before a wait that was
  // to see it end is read, and the rest of the wait passes outside it.
  if (line.Word(0) == "wait" && !running_) {
    std::this_thread::sleep_for(std::chrono::milliseconds(IntArgument(line, 1, 0, std::numeric_limits<int>::max())));
    return;
  }
  if (command->when == Command::When::kRunning && !running_) {
    throw ScriptError(line.Word(0) + " needs a running program");
  }
  if (command->when == Command::When::kStopped && running_) {
    throw ScriptError(line.Word(0) + " needs the program to have exited");
  }
  try {
    RunQtCommand(*this, line);
  } catch (const Exception& error) {
    throw ScriptError(AnsiToUtf8(error.Message()));
  }
}

void QtDriver::Step() {
  // An answer still queued at the end of the scenario waits a while for its box.
  if (box_deadline_) {
    if (desktop_.PendingAnswers().empty()) {
      box_deadline_.reset();
    } else if (desktop_.NowMs() >= *box_deadline_) {
      const auto& answer = desktop_.PendingAnswers().front();
      line_ = answer.line;
      muted_ = true;
      throw ScriptError("no box came for the answer '" + std::string(BoxButtonName(answer.button)) + "' within " +
                        std::to_string(kBoxPatienceMs) + " ms");
    } else {
      return desktop_.WaitFor(kBoxLookMs);
    }
  }
  const auto line = reader_.Next();
  if (!line) {
    if (!desktop_.PendingAnswers().empty() && !box_deadline_) {
      box_deadline_ = desktop_.NowMs() + kBoxPatienceMs;
      return desktop_.WaitFor(kBoxLookMs);
    }
    Emit(JsonObject().Add("event", "end_of_script").Add("running", true));
    muted_ = true;
    throw EndOfScript{};
  }
  try {
    Execute(*line);
  } catch (const DesktopStop&) {
    muted_ = true;
    throw;
  } catch (const std::exception& error) {
    muted_ = true;
    throw ScriptError(error.what());
  }
}

void QtDriver::StartProgram() {
  running_ = true;
  struct Stopped {
    QtDriver& driver;
    ~Stopped() { driver.running_ = false; }
  } stopped{*this};
  last_code_ = VorMain(desktop_);
  Emit(JsonObject().Add("event", "exit").Add("code", last_code_));
}

TApplication& QtDriver::Application() {
  TApplication* application = desktop_.Application();
  if (!running_ || !application) throw ScriptError("no program runs");
  return *application;
}

TForm1& QtDriver::Form() {
  auto* form = dynamic_cast<TForm1*>(Application().MainForm());
  if (!form) throw ScriptError("the program has no window");
  return *form;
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
