#include "desktops/qt/caption_width.h"

#include <algorithm>

#include <QFontMetrics>

namespace {

// Minimize, maximize and close: the most a title bar shows beside a dialog's caption.
constexpr int kTitleButtons = 3;
// Title bars are about twice as tall as their text, and their buttons about square.
constexpr int kButtonLines = 2;
// A line's height at each end of the bar, between its edge and what it shows.
constexpr int kMarginLines = 1;

}  // namespace

int CaptionWidth(const QString& caption, const QFont& title_font, int screen_width) {
  const QFontMetrics metrics(title_font);
  const int side = (kTitleButtons * kButtonLines + kMarginLines) * metrics.height();
  return std::min(metrics.horizontalAdvance(caption) + 2 * side, screen_width);
}
