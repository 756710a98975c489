#pragma once
// What a message box shows of a text. Box texts come from the service too (a login
// refusal's reason, an address), and a box as tall as a megabyte of text has its buttons
// far off the screen and takes the desktop seconds to lay out.

#include "platform/text.h"

// At most this many bytes of the text are shown: a service's reason of several sentences,
// or a path of the usual depth, and still a box of a dozen lines or so.
inline constexpr int kBoxTextMostBytes = 512;
// At most this many lines, however short they are, so that the box fits on any screen.
inline constexpr int kBoxTextMostLines = 16;

// The text unchanged when it is within both bounds; otherwise as much of it as fits them,
// cut between two characters of the code page, followed by "…" to show it was cut.
[[nodiscard]] AnsiString BoxText(const AnsiString& text);
