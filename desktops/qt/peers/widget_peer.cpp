#include "desktops/qt/peers/widget_peer.h"

#include "platform/application.h"

namespace {

// Marks the widgets that follow their form's size, so the form can lay them out itself
// when the window manager resizes it.
constexpr const char* kFillsClient = "vorFillsClient";

}  // namespace

WidgetPeer::WidgetPeer(TControl& control, QWidget* widget, QWidget* form_window, Ownership ownership)
    : QtPeer(control.App().Loop()), control_(control), widget_(widget), ownership_(ownership) {
  widget_->setParent(form_window);
  widget_->setObjectName(QString::fromStdString(control.Name.bytes()));
}

WidgetPeer::~WidgetPeer() {
  if (ownership_ == Ownership::woOwned) delete widget_.data();
}

void WidgetPeer::Sync() {
  QWidget* const widget = widget_;
  if (widget == nullptr) return;
  SyncOwn();
  const bool fills = control_.Align == TAlign::alClient;
  const QRect bounds(control_.Left, control_.Top, control_.Width, control_.Height);
  if (layout_.Changed({fills, bounds})) {
    widget->setProperty(kFillsClient, fills);
    if (!fills) widget->setGeometry(bounds);
  }
  // The form's size is the window manager's to change, so a filling widget follows it
  // whatever the program's bounds say.
  QWidget* const parent = widget->parentWidget();
  if (fills && parent) widget->setGeometry(parent->rect());
  if (enabled_.Changed(control_.Enabled)) widget->setEnabled(control_.Enabled);
  // A control of no size shows nothing, and hidden it is neither a stop of the Tab order
  // nor anything accessibility clients offer the person: a page view that only fetches
  // the service's answers, or an advertisement pane before its page has come.
  const bool shown = control_.Visible && (fills || !bounds.isEmpty());
  if (visible_.Changed(shown)) widget->setVisible(shown);
}

void FillClientArea(QWidget& form_window) {
  for (QWidget* child : form_window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (child->property(kFillsClient).toBool()) child->setGeometry(form_window.rect());
  }
}
