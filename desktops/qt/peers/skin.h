#pragma once
// The look that stands for the skin of the login window: a light blue window with buttons
// and check boxes alike, and the fonts that hold the program's Chinese texts.

#include <QColor>
#include <QFont>
#include <QString>

#include "platform/controls.h"

// The style sheet of a form; the controls inside it follow it.
[[nodiscard]] QString FormStyleSheet();
// The form's font, standing for "MS Sans Serif" at 8 points.
[[nodiscard]] QFont FormFont();
// A colour of the program: red in the low byte, blue in the third.
[[nodiscard]] QColor ColorOf(TColor color);
