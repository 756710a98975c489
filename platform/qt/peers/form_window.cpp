#include "platform/qt/peers/form_window.h"

#include <QCloseEvent>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include "platform/qt/peers/skin.h"
#include "platform/qt/peers/widget_peer.h"

FormWindow::FormWindow(Handlers handlers) : handlers_(std::move(handlers)) {
  // The style sheet's background rule for this class needs a styled background.
  setAttribute(Qt::WA_StyledBackground);
  setFont(FormFont());
  setStyleSheet(FormStyleSheet());
}

void FormWindow::ChangeFlags(Qt::WindowFlags flags) {
  QWindow* window = windowHandle();
  if (!window) {
    setWindowFlags(flags);
    return;
  }
  // setWindowFlags would withdraw a shown window and map it again at once. The window
  // manager clears a withdrawn window's state when it comes round to the withdrawal, which
  // may be after the new map has asked to be maximized: the window then comes back at its
  // login size. A window that exists takes the flags in place instead, as hints that the
  // window manager follows while the window stays on the screen.
  overrideWindowFlags(flags);
  window->setFlags(flags);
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
