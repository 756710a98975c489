#pragma once
// The way between the client and its mirror script in the page (mirror_script.h). The page
// reports on the console, each report behind a prefix holding a secret made for this
// engine; the client's requests go out as scripts in the engine's own world, and none is
// waited for: their answers come back as reports, in the order the page made them. So a
// page that never returns holds up nothing of the client's; it only stops reporting.

#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "platform/text.h"

class PageMirror;
class QWebEnginePage;

class MirrorChannel final {
 public:
  // answer_time: how long a request may go unanswered before the page counts as hung.
  MirrorChannel(QWebEnginePage& page, std::chrono::milliseconds answer_time);
  MirrorChannel(const MirrorChannel&) = delete;
  MirrorChannel& operator=(const MirrorChannel&) = delete;

  // Takes a message from the page's console; false when it is not a report of ours.
  [[nodiscard]] bool Take(const QString& message);

  // A new document is on its way: the load report to hand out is one that comes from now
  // on, and requests to the old document will not be answered.
  void LoadStarted();
  // Nothing asked of the ended renderer will be answered; what the client holds stays.
  void RendererEnded();
  // ready gets the mirror of the page that finished loading as load, once its load report
  // is in: at once when the page sent it by itself, or when it answers the request for it.
  void AwaitLoadReport(std::uint64_t load, std::function<void(std::shared_ptr<PageMirror>)> ready);
  // The mirror of the document shown, which later reports keep up to date.
  void Follow(std::shared_ptr<PageMirror> mirror);

  // Asks the page to report what changed, unless an answer is already on its way.
  void Refresh();
  // Asks for the whole value of INPUTs with id from now on, in this page and the next.
  void Watch(const WideString& id);
  [[nodiscard]] bool Watched(const WideString& id) const;
  // Asks the page to set the INPUT at index to value if it still holds version.
  void Write(std::size_t index, const WideString& id, std::uint64_t version, const WideString& value);

  // A request has gone unanswered for longer than the answer time: the page's script may
  // be in an endless loop.
  [[nodiscard]] bool Unresponsive() const;
  // The characters of every report taken so far, to show what crosses the way.
  [[nodiscard]] std::uint64_t CharactersTaken() const { return characters_taken_; }

 private:
  using Clock = std::chrono::steady_clock;

  void InstallScript();
  void Send(const QString& script);

  QWebEnginePage& page_;
  std::chrono::milliseconds answer_time_;
  QString prefix_;  // "vor:mirror:", the secret and a blank
  QStringList watched_;
  std::uint64_t requests_ = 0;
  std::uint64_t answered_ = 0;
  std::deque<std::pair<std::uint64_t, Clock::time_point>> unanswered_;
  std::uint64_t characters_taken_ = 0;

  bool loading_ = false;     // a load started and its mirror has not been handed out
  std::uint64_t load_ = 0;   // the load a report is awaited for, 0 before its end
  std::shared_ptr<PageMirror> incoming_;
  std::function<void(std::shared_ptr<PageMirror>)> ready_;
  std::shared_ptr<PageMirror> shown_;
};
