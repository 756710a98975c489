// The controls that only show something: labels, the banner picture, and the page view.

#include <QLabel>

#include "desktops/qt/peers/accessible_form.h"
#include "desktops/qt/peers/control_peers.h"
#include "desktops/qt/peers/picture_view.h"
#include "desktops/qt/peers/skin.h"
#include "desktops/qt/qt_pictures.h"
#include "desktops/qt/qt_text.h"

LabelPeer::LabelPeer(TsLabel& label, QWidget* form_window)
    : WidgetPeer(label, new QLabel, form_window, Ownership::woOwned),
      label_(label),
      widget_(static_cast<QLabel*>(Widget())) {
  if (label_.FocusControl == nullptr) MarkStatusLine(*widget_);
}

void LabelPeer::SyncOwn() {
  if (caption_.Changed(label_.Caption)) {
    const QString before = widget_->text();
    widget_->setText(QtText(label_.Caption));
    if (IsStatusLine(*widget_)) TellStatus(*widget_, before);
  }
  // Accessibility clients name the control by its label, and the label as its label.
  const auto* named = label_.FocusControl ? dynamic_cast<const WidgetPeer*>(label_.FocusControl->Peer()) : nullptr;
  if (QWidget* buddy = named ? named->Widget() : nullptr; names_.Changed(buddy)) widget_->setBuddy(buddy);
  if (color_.Changed(label_.FontColor)) {
    widget_->setStyleSheet(QStringLiteral("color: %1;").arg(ColorOf(label_.FontColor).name()));
  }
}

ImagePeer::ImagePeer(TImage& image, QWidget* form_window)
    : WidgetPeer(image, new PictureView, form_window, Ownership::woOwned),
      image_(image),
      widget_(static_cast<PictureView*>(Widget())) {}

void ImagePeer::SyncOwn() {
  if (picture_.Changed(image_.Picture)) widget_->SetPicture(PictureIcon(image_.Picture));
}

BrowserPeer::BrowserPeer(TCppWebBrowser& browser, QWidget* view, QWidget* form_window)
    : WidgetPeer(browser, view, form_window, Ownership::woBorrowed) {}
