#include "desktops/qt/peers/form_window.h"

#include <utility>

#include <QCloseEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPushButton>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include "desktops/qt/on_wayland.h"
#include "desktops/qt/peers/skin.h"
#include "desktops/qt/peers/widget_peer.h"

namespace {

// A compositor draws a window on the screen at the screen's rate; one that has not drawn
// it for this long has put it out of sight, however loaded the machine.
constexpr int kSightDeadlineMs = 3000;

// What the window found out about its being in sight, for whoever turns it on
// (QT_LOGGING_RULES="vor.sight.debug=true"): nothing on the screen shows a window that stayed.
Q_LOGGING_CATEGORY(lcSight, "vor.sight", QtWarningMsg)

}  // namespace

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

void FormWindow::LeaveMinimized() {
  // xdg-shell has no request that takes a window out of the minimized state, and a show
  // alone leaves it where it is: a window mapped anew is put on the screen.
  if (compositor_minimized_) hide();
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // Whether the window closes is the program's question to ask.
  event->ignore();
  handlers_.close_asked();
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
  // Enter that the focused control leaves alone (an edit, a check box) presses the default
  // button, as in a dialog; Qt's widgets do that only inside one.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    for (QPushButton* button : findChildren<QPushButton*>()) {
      if (button->isDefault() && button->isVisible() && button->isEnabled()) {
        button->click();
        return;
      }
    }
  }
  QWidget::keyPressEvent(event);
}

void FormWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A window the program has hidden comes back only through the program: what the window
  // manager reports of it afterwards (unmapped, it reads as no longer minimized) is no
  // person's doing.
  if (event->type() != QEvent::WindowStateChange || pushing || !isVisible()) return;
  const bool was = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
  if (was == isMinimized()) return;
  unminimize_to_confirm_ = false;
  const bool on_screen = windowHandle() && windowHandle()->isExposed();
  if (isMinimized()) {
    left_screen_ = !on_screen;
    handlers_.minimized_changed(true);
    return;
  }
  // A window manager may answer an earlier request (a maximize) after the window has been
  // minimized and before it has iconified it: for that moment the window reads as no longer
  // minimized though it never left the screen. A person can only restore a window that
  // went off the screen, and the report waits until it is back on it.
  if (!left_screen_) return;
  if (!on_screen) {
    unminimize_to_confirm_ = true;
    return;
  }
  handlers_.minimized_changed(false);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && event->type() == QEvent::UpdateRequest &&
      sight_probe_ == SightProbe::spAwaitingFrame) {
    SightProbed(true);
  }
  if (watched == windowHandle() && event->type() == QEvent::Expose) {
    if (!windowHandle()->isExposed()) {
      left_screen_ = true;
    } else if (unminimize_to_confirm_) {
      unminimize_to_confirm_ = false;
      if (!pushing && isVisible() && !isMinimized()) handlers_.minimized_changed(false);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void FormWindow::KeepSize(QSize size) {
  kept_size_ = size;
  setFixedSize(size);
}

void FormWindow::FreeSize() {
  const bool was_kept = kept_size_.isValid();
  kept_size_ = QSize();
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // A tiling compositor (sway) floats a window of fixed size when it is mapped, and keeps
  // it floating at that size whatever it asks for later, a maximize included; mapped anew,
  // the window is placed as any other: tiled, filling its workspace. Only a refused
  // maximize has the window mapped anew: on weston, a window mapped anew as it was being
  // maximized kept its page view blank.
  remap_if_refused_ = was_kept && OnWayland() && isVisible();
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Back from a maximize taken back, the window is held to its size again.
  if (kept_size_.isValid() && size() == kept_size_ && !windowState().testFlag(Qt::WindowMaximized)) {
    setMaximumSize(kept_size_);
  }
  FillClientArea(*this);
}

void FormWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!watching_exposure_) {
    watching_exposure_ = true;
    windowHandle()->installEventFilter(this);
  }
  if (!following_compositor_ && OnWayland()) FollowCompositor();
}

void FormWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (!event->spontaneous()) compositor_minimized_ = false;
}

void FormWindow::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (!maximize_to_take_back_ || size() == kept_size_) return;
  maximize_to_take_back_ = false;
  // A compositor compares a request with the state the window has committed: asked before
  // the maximized frame is on its way, the way back would change nothing there and be
  // dropped (weston drops it), leaving the window maximized. The frame painted here is
  // committed before the queued request runs.
  QMetaObject::invokeMethod(
      this, [this] { windowHandle()->setWindowStates(Qt::WindowNoState); }, Qt::QueuedConnection);
}

void FormWindow::FollowCompositor() {
  following_compositor_ = true;
  // A compositor also puts a window away by means of its own (sway's scratchpad or another
  // workspace, GNOME's hide), and tells the window only that it is no longer the active
  // one, as it does when the person turns to another window beside it. A window that is
  // no longer drawn is away, as if minimized; one the person can still see is not.
  sight_deadline_.setSingleShot(true);
  connect(&sight_deadline_, &QTimer::timeout, this, [this] { SightProbed(false); });
  connect(windowHandle(), &QWindow::activeChanged, this, [this] {
    if (windowHandle()->isActive()) {
      sight_probe_ = SightProbe::spNone;
      sight_deadline_.stop();
    } else {
      ProbeSight();
    }
  });
  // The minimize button of the title bar that Qt draws itself sets the window's state to
  // minimized, and nothing else ever tells: where the compositor draws the title bar, its
  // minimize reaches the window not at all.
  connect(windowHandle(), &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
    if (pushing || !isVisible()) return;
    if (std::exchange(remap_if_refused_, false) && state == Qt::WindowNoState) {
      // Not while Qt is still taking the compositor's answer.
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (!isVisible()) return;
            pushing = true;
            hide();
            showMaximized();
            pushing = false;
          },
          Qt::QueuedConnection);
      return;
    }
    if (state == Qt::WindowMaximized && kept_size_.isValid()) {
      // Qt's title bar offers to maximize whatever the border says. The compositor answers
      // with the maximized size, and a window held to its own would break the protocol with
      // its next frame: it takes that size, and the maximize is taken back once a frame at
      // that size has been committed (see paintEvent).
      setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      maximize_to_take_back_ = true;
      return;
    }
    // A minimize through the widget (the program's, or a driver's) has told the widget,
    // whose change event reports it: only the title bar's goes past the widget.
    if (state != Qt::WindowMinimized || compositor_minimized_ || isMinimized()) return;
    CompositorMinimized();
    handlers_.minimized_changed(true);
  });
}

void FormWindow::ProbeSight() {
  if (pushing || !isVisible() || isMinimized() || compositor_minimized_) return;
  // The frame painted now asks the compositor for word when it has been shown; an update
  // asked for after it comes only with that word.
  repaint();
  sight_probe_ = SightProbe::spAwaitingFrame;
  windowHandle()->requestUpdate();
  sight_deadline_.start(kSightDeadlineMs);
}

void FormWindow::SightProbed(bool drawn) {
  const bool probing = sight_probe_ != SightProbe::spNone;
  sight_probe_ = SightProbe::spNone;
  sight_deadline_.stop();
  if (!probing) return;
  qCDebug(lcSight) << (drawn ? "drawn" : "not drawn") << "since it lost the activation";
  if (drawn || pushing || !isVisible() || isMinimized() || windowHandle()->isActive()) return;
  handlers_.minimized_changed(true);
}

void FormWindow::CompositorMinimized() {
  compositor_minimized_ = true;
  // Qt's title bar asks for the minimized state alone, which also asks the compositor to
  // leave the maximized one: the window would take its size from before the maximize while
  // out of sight, and a frame drawn at that size before the compositor agrees breaks the
  // protocol. The state the window had is asked for again with the minimize.
  const Qt::WindowStates kept = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
  if (kept) windowHandle()->setWindowStates(Qt::WindowMinimized | kept);
}
