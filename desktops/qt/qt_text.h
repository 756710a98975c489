#pragma once
// The program's code-page-936 texts at the edge of Qt, converted by the platform's own
// converters (Qt has no code page 936 of its own here).

#include <QString>

#include "platform/text.h"

[[nodiscard]] inline QString QtText(const AnsiString& text) { return QString::fromStdString(AnsiToUtf8(text)); }

[[nodiscard]] inline AnsiString ProgramText(const QString& text) { return Utf8ToAnsi(text.toStdString()); }
