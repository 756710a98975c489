#pragma once
// How wide a window must be for its title bar to show its caption whole. The title bar is
// the desktop's (a window manager's on X, Qt's own decoration on a Wayland compositor
// without server-side ones), and each cuts a caption that does not fit beside its buttons.

#include <QFont>
#include <QString>

// The caption's width in the title font, and on each side room for a title bar's three
// buttons and its margin, as a decoration that centres the title keeps it clear of the
// buttons on the right; never more than screen_width.
[[nodiscard]] int CaptionWidth(const QString& caption, const QFont& title_font, int screen_width);
