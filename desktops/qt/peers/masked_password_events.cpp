#include "desktops/qt/peers/masked_password_events.h"

#include <QAccessible>
#include <QLineEdit>
#include <QStyle>

namespace {

QAccessible::UpdateHandler next_handler = nullptr;

void Mask(QAccessibleEvent* event);

void HandOn(QAccessibleEvent* event) {
  if (next_handler != nullptr) {
    next_handler(event);
    return;
  }
  // Qt gives an event either to the installed handler or to its bridge: to reach the
  // bridge, this handler stands aside for the one call.
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(&Mask);
}

void Mask(QAccessibleEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(event->object());
  if (edit == nullptr || edit->echoMode() == QLineEdit::Normal) {
    HandOn(event);
    return;
  }
  const QChar mask(edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, edit));
  const auto masked = [mask](const QString& text) { return QString(text.size(), mask); };
  switch (event->type()) {
    case QAccessible::TextInserted: {
      const auto* typed = static_cast<const QAccessibleTextInsertEvent*>(event);
      QAccessibleTextInsertEvent told(edit, typed->changePosition(), masked(typed->textInserted()));
      told.setCursorPosition(typed->cursorPosition());
      HandOn(&told);
      return;
    }
    case QAccessible::TextRemoved: {
      const auto* typed = static_cast<const QAccessibleTextRemoveEvent*>(event);
      QAccessibleTextRemoveEvent told(edit, typed->changePosition(), masked(typed->textRemoved()));
      told.setCursorPosition(typed->cursorPosition());
      HandOn(&told);
      return;
    }
    case QAccessible::TextUpdated: {
      const auto* typed = static_cast<const QAccessibleTextUpdateEvent*>(event);
      QAccessibleTextUpdateEvent told(edit, typed->changePosition(), masked(typed->textRemoved()),
                                      masked(typed->textInserted()));
      told.setCursorPosition(typed->cursorPosition());
      HandOn(&told);
      return;
    }
    default:
      HandOn(event);
  }
}

}  // namespace

void MaskPasswordEvents() { next_handler = QAccessible::installUpdateHandler(&Mask); }
