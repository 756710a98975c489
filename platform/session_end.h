#pragma once
// The system's round at the end of a session, as it reaches the program: first the query,
// which every top-level window of the program answers, then the end, which tells them
// whether the session really ends. What the program does at the end is its own; a desktop
// whose session ends goes on to end the program itself.

#include <string>
#include <utility>
#include <vector>

#include "platform/windows.h"

class TApplication;

// What each window answered, by its name, in the order the windows were asked.
using SessionAnswers = std::vector<std::pair<std::string, LRESULT>>;

// WM_QUERYENDSESSION to every top-level window.
[[nodiscard]] SessionAnswers QueryEndSession(TApplication& application);
// Whether every window let the session end.
[[nodiscard]] bool AllAgreed(const SessionAnswers& answers);
// WM_ENDSESSION to every top-level window; ending says whether the session really ends.
SessionAnswers EndSession(TApplication& application, bool ending);
