#pragma once
// The transcript's events, one JSON object each, as the scripted desktops record them: one
// spelling for both, so that the simulated and the real desktop's transcripts compare.

#include <deque>
#include <optional>
#include <string>

#include "platform/desktop.h"
#include "util/json.h"

// The record as the transcript shows it.
[[nodiscard]] JsonObject NotifyRecordJson(const NOTIFYICONDATAA& record);
// A box as the transcript shows it, before its answer, and an answer's name in it.
[[nodiscard]] JsonObject BoxRequestJson(const BoxRequest& request);
[[nodiscard]] const char* BoxButtonName(int button);

[[nodiscard]] JsonObject ShellNotifyEvent(DWORD operation, bool ok, const NOTIFYICONDATAA& record);
[[nodiscard]] JsonObject ShellOpenEvent(const AnsiString& operation, const AnsiString& file, int show);
[[nodiscard]] JsonObject ShowWindowEvent(const std::string& target, int show_command);
[[nodiscard]] JsonObject ForegroundEvent(const std::string& target);
[[nodiscard]] JsonObject PopupEvent(const TPopupMenu& menu, int x, int y);
[[nodiscard]] JsonObject NavigateEvent(const std::string& browser, const std::string& url, int stage);
[[nodiscard]] JsonObject CompleteEvent(const std::string& browser, const std::string& url, bool top);
[[nodiscard]] JsonObject AcceleratorEvent(const MSG& message);

// What the program does that only the transcript shows, recorded as its events; a scripted
// desktop is one and says where its records go.
class TranscriptObserver : public DesktopObserver {
 public:
  virtual void Record(const JsonObject& event) = 0;

 private:
  void BrowserNavigating(const std::string& browser, const std::string& url, int tag) final;
  void BrowserCompleted(const std::string& browser, const std::string& url, bool top) final;
  void AcceleratorOffered(const MSG& message) final;
};

// Takes the answer that the script queued for the box that request opens, and records the
// box with it. With no answer queued, records the box unanswered and returns nothing: the
// script has gone wrong, which the caller reports in its own way.
template <class Answer>
[[nodiscard]] std::optional<Answer> TakeBoxAnswer(std::deque<Answer>& answers, const BoxRequest& request,
                                                  TranscriptObserver& transcript) {
  JsonObject event = BoxRequestJson(request);
  if (answers.empty()) {
    transcript.Record(event.Add("answer", "none"));
    return std::nullopt;
  }
  const Answer answer = answers.front();
  answers.pop_front();
  transcript.Record(event.Add("answer", BoxButtonName(answer.button)));
  return answer;
}
