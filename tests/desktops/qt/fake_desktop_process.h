#pragma once
// The desktop's D-Bus services of the tests' own (vor-fake-desktop) as a child process on
// the test's private session bus: what reaches them arrives as JSON objects, and the tray
// host's and the person's doings go to them a line at a time.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

#include <functional>
#include <vector>

class FakeDesktopProcess {
 public:
  ~FakeDesktopProcess() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished(5000);
  }

  // Starts it and waits until its services are on the bus.
  [[nodiscard]] bool Start(const QStringList& services) {
    QObject::connect(&process_, &QProcess::readyReadStandardOutput, [this] { Read(); });
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(VOR_FAKE_DESKTOP_BINARY), services);
    if (!process_.waitForStarted(10'000)) return false;
    for (int i = 0; i < 200 && Find("ready") == nullptr; ++i) {
      process_.waitForReadyRead(100);
      Read();
    }
    return Find("ready") != nullptr;
  }

  void Send(const char* command) {
    process_.write(command);
    process_.write("\n");
  }

  // What has arrived so far; new lines are read while the program's loop runs Qt.
  [[nodiscard]] const std::vector<QJsonObject>& Events() const { return events_; }
  [[nodiscard]] std::vector<QJsonObject> EventsOf(const char* kind) const {
    std::vector<QJsonObject> found;
    for (const QJsonObject& event : events_) {
      if (event.value("event").toString() == QLatin1String(kind)) found.push_back(event);
    }
    return found;
  }
  [[nodiscard]] const QJsonObject* Find(const char* kind, std::size_t from = 0) const {
    for (std::size_t i = from; i < events_.size(); ++i) {
      if (events_[i].value("event").toString() == QLatin1String(kind)) return &events_[i];
    }
    return nullptr;
  }

 private:
  void Read() {
    while (process_.canReadLine()) {
      const QJsonObject event = QJsonDocument::fromJson(process_.readLine()).object();
      if (event.value("event").toString() == QLatin1String("error")) {
        ADD_FAILURE() << "the fake desktop: " << event.value("why").toString().toStdString();
      }
      events_.push_back(event);
    }
  }

  QProcess process_;
  std::vector<QJsonObject> events_;
};
