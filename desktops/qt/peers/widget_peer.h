#pragma once
// The peer of a control inside a form: its widget at the control's bounds (or filling the
// form for alClient), shown and enabled as the control says.

#include <utility>

#include <QPointer>
#include <QWidget>

#include "platform/controls.h"
#include "desktops/qt/peers/qt_peer.h"

class WidgetPeer : public QtPeer {
 public:
  ~WidgetPeer() override;
  void Sync() override;
  [[nodiscard]] QWidget* Widget() const { return widget_; }

 protected:
  // Takes widget into the form's window. A widget owned elsewhere (a page view) is only
  // borrowed: the peer leaves it to its owner when it goes.
  enum class Ownership { woOwned, woBorrowed };
  WidgetPeer(TControl& control, QWidget* widget, QWidget* form_window, Ownership ownership);
  // What each kind of control adds to the common properties.
  virtual void SyncOwn() = 0;

 private:
  TControl& control_;
  QPointer<QWidget> widget_;
  Ownership ownership_;
  Shadow<std::pair<bool, QRect>> layout_;  // fills the client area, bounds
  Shadow<bool> visible_;
  Shadow<bool> enabled_;
};

// Sizes every alClient control's widget to its form's client area, as the form resizes.
void FillClientArea(QWidget& form_window);
