#pragma once
// SIGTERM, SIGINT and SIGHUP ask the program to end. The handler only writes the signal's
// number to a pipe; the GUI thread reads it there and tells the owner. A signal that the
// process was started with ignored (nohup, a background job) stays ignored. One instance
// at a time: a signal handler knows no object.

#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;

class EndSignals final {
 public:
  // Made once the QApplication exists; arrived runs on the GUI thread.
  explicit EndSignals(std::function<void()> arrived);
  ~EndSignals();
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

 private:
  void Read();

  std::function<void()> arrived_;
  std::unique_ptr<QSocketNotifier> notifier_;
  struct sigaction previous_[3] = {};
  bool installed_[3] = {};
};
