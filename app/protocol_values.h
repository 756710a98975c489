#pragma once
// The values the window's handlers pass to each other through plain fields: the stage of
// the conversation with the service (CppWebBrowser1's Tag), how a close request is taken
// (FCloseMode) and the stored auto-login flag (FAutoRun). They are stored and compared
// exactly as written here.

// The stage names the request whose reply the next document completion of CppWebBrowser1
// answers.
inline constexpr int kStageParameters = 1;  // parameters and version check
inline constexpr int kStageNonce = 2;
inline constexpr int kStageLogin = 3;
inline constexpr int kStageWebClient = 9;  // never left: every later page lands here

// Only kCloseQuiet closes without asking; the two others ask alike and differ only in who
// set them.
inline constexpr int kCloseAskWebClient = 0;  // set when the web client is shown
inline constexpr int kCloseAsk = 1;
inline constexpr int kCloseQuiet = 2;  // the page asked the program to quit

// The auto-login flag, as the saved account stores it.
inline constexpr const char* kFlagYes = "1";
inline constexpr const char* kFlagNo = "0";
