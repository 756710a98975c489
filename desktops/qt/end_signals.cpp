#include "desktops/qt/end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <QSocketNotifier>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

int pipe_ends[2] = {-1, -1};

void Handle(int signal) {
  const int saved = errno;
  const char number = static_cast<char>(signal);
  // A full pipe already holds a signal that has not been read: nothing is lost.
  (void)::write(pipe_ends[1], &number, 1);
  errno = saved;
}

}  // namespace

EndSignals::EndSignals(std::function<void()> arrived) : arrived_(std::move(arrived)) {
  // Without the pipe the signals keep their own action: the process ends, only not
  // through the program's end.
  if (::pipe2(pipe_ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(pipe_ends[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Read(); });
  struct sigaction action = {};
  action.sa_handler = Handle;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    (void)::sigaction(kSignals[i], nullptr, &previous_[i]);
    if (previous_[i].sa_handler == SIG_IGN) continue;
    installed_[i] = ::sigaction(kSignals[i], &action, nullptr) == 0;
  }
}

EndSignals::~EndSignals() {
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    if (installed_[i]) (void)::sigaction(kSignals[i], &previous_[i], nullptr);
  }
  if (!notifier_) return;
  notifier_.reset();
  ::close(pipe_ends[0]);
  ::close(pipe_ends[1]);
  pipe_ends[0] = pipe_ends[1] = -1;
}

void EndSignals::Read() {
  char numbers[16];
  bool any = false;
  while (::read(pipe_ends[0], numbers, sizeof numbers) > 0) any = true;
  if (any) arrived_();
}
