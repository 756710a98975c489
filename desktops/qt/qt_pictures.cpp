#include "desktops/qt/qt_pictures.h"

#include "platform/pictures.h"
#include "desktops/qt/vector_icon.h"

namespace {

// The sizes that trays and window managers ask an application's icon for.
const QList<QSize> kIconSizes{{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};

}  // namespace

QIcon PictureIcon(HICON picture) {
  switch (picture) {
    // The tray picture is the application's icon: a tray that shows icons larger than
    // 16 px, or reads every size over D-Bus, gets them drawn for it.
    case kApplicationIcon:
    case kTrayPicture:
      return VectorIcon(QStringLiteral(":/vor/icon.svg"), kIconSizes);
    case kBannerPicture:
      return VectorIcon(QStringLiteral(":/vor/banner.svg"), {QSize(289, 97)});
    default:
      return {};
  }
}
