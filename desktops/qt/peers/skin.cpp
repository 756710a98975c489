#include "desktops/qt/peers/skin.h"

QString FormStyleSheet() {
  return QStringLiteral(
      // Set here, as a widget's own style sheet would otherwise give it the default font.
      "* { font-family: \"WenQuanYi Micro Hei\"; font-size: 11px; }"
      "FormWindow { background-color: rgb(223, 235, 250); }"
      "QPushButton, QCheckBox::indicator {"
      "  border: 1px solid rgb(122, 160, 209); border-radius: 3px;"
      "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(250, 252, 255), stop:1 rgb(200, 222, 247)); }"
      "QPushButton:hover, QCheckBox::indicator:hover { border-color: rgb(60, 120, 200); }"
      "QPushButton:pressed { background: rgb(184, 210, 242); }"
      "QPushButton:disabled { color: rgb(140, 150, 165); border-color: rgb(170, 190, 215); }"
      "QCheckBox { background: transparent; }"
      "QCheckBox::indicator { width: 11px; height: 11px; }"
      "QCheckBox::indicator:checked { background: rgb(58, 123, 213); }"
      "QLineEdit { border: 1px solid rgb(122, 160, 209); color: black; font-weight: bold; }"
      "QLabel { background: transparent; }");
}

QFont FormFont() {
  QFont font(QStringLiteral("WenQuanYi Micro Hei"));
  font.setPixelSize(11);
  return font;
}

QColor ColorOf(TColor color) {
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}
