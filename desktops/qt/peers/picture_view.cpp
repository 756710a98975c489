#include "desktops/qt/peers/picture_view.h"

#include <utility>

#include <QPainter>

void PictureView::SetPicture(QIcon picture) {
  picture_ = std::move(picture);
  update();
}

void PictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  picture_.paint(&painter, rect());
}
