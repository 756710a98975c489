#pragma once
// What a form tells accessibility clients (screen readers) beyond what Qt's widgets tell of
// themselves: its window is a frame named by its caption that holds what can be seen, a
// status line says its news as a status, and a password edit's typing reaches them masked.

#include <QString>

class QLabel;

// Has Qt ask here for the accessible interfaces of the forms' windows and status lines, and
// mask the password edits' text events; once, before the first form is made.
void ServeFormAccessibility();

// Makes label a status line, before anything has asked for its accessible interface.
void MarkStatusLine(QLabel& label);
[[nodiscard]] bool IsStatusLine(const QLabel& label);
// Tells accessibility clients that the status line now says its text in place of before.
void TellStatus(QLabel& label, const QString& before);
