// The controls the person works with. What they do goes to the program as a task; the
// program's own changes reach the widget at the next sync, unless the person's are newer.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/application.h"
#include "desktops/qt/peers/control_peers.h"
#include "desktops/qt/peers/skin.h"
#include "desktops/qt/qt_text.h"

EditPeer::EditPeer(TsEdit& edit, QWidget* form_window)
    : WidgetPeer(edit, new QLineEdit, form_window, Ownership::woOwned),
      edit_(edit),
      widget_(static_cast<QLineEdit*>(Widget())) {
  QObject::connect(widget_, &QLineEdit::textEdited, [this](const QString& text) {
    Post([this, typed = ProgramText(text)] {
      edit_.Text = typed;
      text_.Agree(typed);
    });
  });
}

void EditPeer::SyncOwn() {
  if (text_.Changed(edit_.Text)) widget_->setText(QtText(edit_.Text));
  const bool password_changed = password_char_.Changed(edit_.PasswordChar);
  if (password_changed) {
    widget_->setEchoMode(edit_.PasswordChar != '\0' ? QLineEdit::Password : QLineEdit::Normal);
  }
  if (color_.Changed(edit_.Color) || password_changed) widget_->setStyleSheet(EditStyleSheet());
}

QString EditPeer::EditStyleSheet() const {
  QString sheet = QStringLiteral("background-color: %1;").arg(ColorOf(edit_.Color).name());
  // The edit shows every typed character as the program's own mask character, not the
  // style's: a byte of a wider character could not stand alone, and keeps the style's.
  const auto mask = static_cast<unsigned char>(edit_.PasswordChar);
  if (mask != 0 && mask < 0x80) sheet += QStringLiteral(" lineedit-password-character: %1;").arg(mask);
  return sheet;
}

CheckBoxPeer::CheckBoxPeer(TsCheckBox& check_box, QWidget* form_window)
    : WidgetPeer(check_box, new QCheckBox, form_window, Ownership::woOwned),
      check_box_(check_box),
      widget_(static_cast<QCheckBox*>(Widget())) {
  QObject::connect(widget_, &QCheckBox::clicked, [this](bool checked) {
    Post([this, checked] {
      check_box_.Checked = checked;
      checked_.Agree(checked);
    });
  });
}

void CheckBoxPeer::SyncOwn() {
  if (caption_.Changed(check_box_.Caption)) widget_->setText(QtText(check_box_.Caption));
  if (checked_.Changed(check_box_.Checked)) widget_->setChecked(check_box_.Checked);
}

ButtonPeer::ButtonPeer(TsBitBtn& button, QWidget* form_window)
    : WidgetPeer(button, new QPushButton, form_window, Ownership::woOwned),
      button_(button),
      widget_(static_cast<QPushButton*>(Widget())) {
  QObject::connect(widget_, &QPushButton::clicked, [this] {
    Post([this] {
      // The program may have disabled or hidden the button since the press; then the
      // press never reached it.
      if (!button_.Enabled || !button_.Visible) return;
      button_.App().Dispatch([this] { button_.Click(); });
    });
  });
}

void ButtonPeer::SyncOwn() {
  if (caption_.Changed(button_.Caption)) widget_->setText(QtText(button_.Caption));
  if (default_.Changed(button_.Default)) widget_->setDefault(button_.Default);
}
