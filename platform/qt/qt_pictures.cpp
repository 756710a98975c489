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
    // The tray picture is the application's icon at its smallest; a tray that shows icons
    // larger than 16 px, or reads every size over D-Bus, gets the sizes drawn for it.
    case kApplicationIcon:
    case kTrayPicture:
      return ApplicationIcon();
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
