#include "platform/qt/qt_pictures.h"

#include "platform/pictures.h"

namespace {

QIcon ApplicationIcon() {
  QIcon icon;
  for (const int size : {16, 32, 48, 64}) icon.addFile(QStringLiteral(":/vor/icon-%1.png").arg(size), QSize(size, size));
  return icon;
}

}  // namespace

QIcon PictureIcon(HICON picture) {
  switch (picture) {
    case kApplicationIcon:
      return ApplicationIcon();
    case kTrayPicture:
      return QIcon(QStringLiteral(":/vor/icon-16.png"));
    case kBannerPicture:
      return QIcon(PicturePixmap(picture));
    default:
      return {};
  }
}

QPixmap PicturePixmap(HICON picture) {
  switch (picture) {
    case kApplicationIcon:
      return QPixmap(QStringLiteral(":/vor/icon-32.png"));
    case kTrayPicture:
      return QPixmap(QStringLiteral(":/vor/icon-16.png"));
    case kBannerPicture:
      return QPixmap(QStringLiteral(":/vor/banner.png"));
    default:
      return {};
  }
}
