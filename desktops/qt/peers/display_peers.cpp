// The controls that only show something: labels, the banner picture, and the page view.

#include <QLabel>

#include "desktops/qt/peers/control_peers.h"
#include "desktops/qt/peers/picture_view.h"
#include "desktops/qt/peers/skin.h"
#include "desktops/qt/qt_pictures.h"
#include "desktops/qt/qt_text.h"

LabelPeer::LabelPeer(TsLabel& label, QWidget* form_window)
    : WidgetPeer(label, new QLabel, form_window, Ownership::woOwned),
      label_(label),
      widget_(static_cast<QLabel*>(Widget())) {}

void LabelPeer::SyncOwn() {
  if (caption_.Changed(label_.Caption)) widget_->setText(QtText(label_.Caption));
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
