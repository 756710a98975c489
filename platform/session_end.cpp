#include "platform/session_end.h"

#include <algorithm>

#include "platform/application.h"
#include "platform/forms.h"

namespace {

SessionAnswers SendToTopLevelWindows(TApplication& application, UINT message, WPARAM wparam) {
  TMessageLoop& loop = application.Loop();
  std::vector<HWND> windows = loop.TopLevelWindows();
  // The system goes from the top of the windows' stack down, and the main form lies above
  // the program's hidden windows.
  if (const TForm* form = application.MainForm()) {
    const auto found = std::find(windows.begin(), windows.end(), form->Handle());
    if (found != windows.end()) std::rotate(windows.begin(), found, found + 1);
  }
  SessionAnswers answers;
  for (const HWND window : windows) {
    // A window that an earlier answer took away is asked nothing.
    if (!loop.IsWindow(window)) continue;
    LRESULT result = 0;
    // Each window handles the message inside the platform's dispatch, as a sent message is.
    application.Dispatch([&] { result = loop.SendMessage(window, message, wparam); });
    answers.emplace_back(loop.NameOf(window), result);
  }
  return answers;
}

}  // namespace

SessionAnswers QueryEndSession(TApplication& application) {
  return SendToTopLevelWindows(application, WM_QUERYENDSESSION, 0);
}

bool AllAgreed(const SessionAnswers& answers) {
  return std::all_of(answers.begin(), answers.end(), [](const auto& answer) { return answer.second != 0; });
}

SessionAnswers EndSession(TApplication& application, bool ending) {
  return SendToTopLevelWindows(application, WM_ENDSESSION, ending ? 1 : 0);
}
