#include "platform/qt/peers/form_window.h"

#include <QCloseEvent>
#include <QWindowStateChangeEvent>

#include "platform/qt/peers/skin.h"
#include "platform/qt/peers/widget_peer.h"

FormWindow::FormWindow(Handlers handlers) : handlers_(std::move(handlers)) {
  // The style sheet's background rule for this class needs a styled background.
  setAttribute(Qt::WA_StyledBackground);
  setFont(FormFont());
  setStyleSheet(FormStyleSheet());
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // Whether the window closes is the program's question to ask.
  event->ignore();
  handlers_.close_asked();
}

void FormWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A window the program has hidden comes back only through the program: what the window
  // manager reports of it afterwards (unmapped, it reads as no longer minimized) is no
  // person's doing.
  if (event->type() != QEvent::WindowStateChange || pushing || !isVisible()) return;
  const bool was = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
  if (was != isMinimized()) handlers_.minimized_changed(isMinimized());
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FillClientArea(*this);
}
