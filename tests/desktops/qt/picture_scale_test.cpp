// The desktop's pictures on a screen scaled 2x are drawn again at the screen's resolution,
// not blown up from their 1x drawing: the login window's banner, and the tray icon at
// every size a tray asks for, and in its own shape in a slot of another.

#include <cmath>
#include <algorithm>
#include <cstdlib>

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "platform/pictures.h"
#include "desktops/qt/qt_pictures.h"
#include "tests/desktops/qt/qt_program.h"

namespace {

QImage Grey(const QImage& image) { return image.convertToFormat(QImage::Format_Grayscale8); }

// How sharp the edges are: the sum of the squared steps in grey level between neighbouring
// pixels. An edge drawn at 2x steps as steeply as at 1x, over twice as many rows; the 1x
// edge enlarged smoothly becomes a ramp of half steps, which have a quarter of the square.
double EdgeEnergy(const QImage& image) {
  const QImage grey = Grey(image);
  double energy = 0;
  for (int y = 0; y + 1 < grey.height(); ++y) {
    const uchar* row = grey.constScanLine(y);
    const uchar* next = grey.constScanLine(y + 1);
    for (int x = 0; x + 1 < grey.width(); ++x) {
      energy += std::pow(row[x + 1] - row[x], 2) + std::pow(next[x] - row[x], 2);
    }
  }
  return energy;
}

// How far the pixels of each 2x2 block stray from the block's mean, on average: none in a
// 1x picture enlarged without smoothing, whose pixels come in blocks of four.
double StrayInBlocks(const QImage& image) {
  const QImage grey = Grey(image);
  double stray = 0;
  int pixels = 0;
  for (int y = 0; y + 1 < grey.height(); y += 2) {
    const uchar* top = grey.constScanLine(y);
    const uchar* bottom = grey.constScanLine(y + 1);
    for (int x = 0; x + 1 < grey.width(); x += 2) {
      const int block[] = {top[x], top[x + 1], bottom[x], bottom[x + 1]};
      const double mean = (block[0] + block[1] + block[2] + block[3]) / 4.0;
      for (const int level : block) stray += std::abs(level - mean);
      pixels += 4;
    }
  }
  return stray / pixels;
}

// The mean difference in grey level between the 2x drawing brought down to 1x and the 1x
// drawing: small when both show the same picture.
double DifferenceAtOneX(const QImage& two, const QImage& one) {
  const QImage reduced = Grey(two.scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  const QImage grey = Grey(one);
  double difference = 0;
  for (int y = 0; y < grey.height(); ++y) {
    for (int x = 0; x < grey.width(); ++x) difference += std::abs(reduced.constScanLine(y)[x] - grey.constScanLine(y)[x]);
  }
  return difference / (grey.width() * grey.height());
}

// Fails unless two, drawn for a 2x screen, is one drawn anew rather than the 1x drawing
// one enlarged, smoothly or not.
void ExpectDrawnAgain(const QImage& two, const QImage& one) {
  const QImage smoothed = one.scaled(one.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  EXPECT_GT(EdgeEnergy(two), 2 * EdgeEnergy(smoothed)) << "the edges are as soft as the 1x drawing enlarged";
  EXPECT_GT(StrayInBlocks(two), 0.25) << "the pixels come in blocks of four";
  EXPECT_LT(DifferenceAtOneX(two, one), 3.0) << "the 2x drawing shows another picture";
}

// The widget as a screen of the given scale shows it, in device pixels.
QImage Drawn(QWidget& widget, qreal ratio) {
  QImage image(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  widget.render(&image);
  return image;
}

class PictureScale : public QtProgram {};

TEST_F(PictureScale, BannerIsDrawnAgainForATwiceScaledScreen) {
  Start();
  auto* banner = Child<QWidget>("Image1");
  ASSERT_NE(banner, nullptr);
  ASSERT_EQ(banner->size(), QSize(289, 97));
  ExpectDrawnAgain(Drawn(*banner, 2), Drawn(*banner, 1));
}

class TrayIconScale : public QtProgram, public ::testing::WithParamInterface<int> {};

TEST_P(TrayIconScale, IconIsDrawnAtTheSizeAskedAtEitherScale) {
  const int size = GetParam();
  const QIcon icon = PictureIcon(kTrayPicture);
  const QPixmap one = icon.pixmap(QSize(size, size), 1.0);
  const QPixmap two = icon.pixmap(QSize(size, size), 2.0);
  EXPECT_EQ(one.size(), QSize(size, size));
  EXPECT_EQ(two.size(), QSize(2 * size, 2 * size));
  EXPECT_EQ(two.devicePixelRatio(), 2.0);
  ExpectDrawnAgain(two.toImage(), one.toImage());
}

INSTANTIATE_TEST_SUITE_P(QtDesktop, TrayIconScale, ::testing::Values(16, 22, 24, 32, 48, 64),
                         [](const auto& param_info) { return std::to_string(param_info.param) + "px"; });

// Where a tray's slot is not square (an XEmbed tray gives a scaled client a slot as wide as
// the client's icon size and as high as its panel), the icon keeps its square shape,
// centred, as a picture-based icon does.
class TrayIconSlot : public QtProgram, public ::testing::WithParamInterface<QSize> {};

TEST_P(TrayIconSlot, IconKeepsItsShapeCentredInTheSlot) {
  const QSize slot = GetParam();
  const int side = std::min(slot.width(), slot.height());
  const QIcon icon = PictureIcon(kTrayPicture);
  QImage painted(slot, QImage::Format_ARGB32_Premultiplied);
  painted.fill(Qt::transparent);
  {
    QPainter painter(&painted);
    icon.paint(&painter, QRect(QPoint(0, 0), slot));
  }
  QRect drawn;
  for (int y = 0; y < slot.height(); ++y) {
    for (int x = 0; x < slot.width(); ++x) {
      if (qAlpha(painted.pixel(x, y)) > 0) drawn |= QRect(x, y, 1, 1);
    }
  }
  ASSERT_FALSE(drawn.isEmpty()) << "nothing drawn";
  EXPECT_LE(drawn.width(), side + 1);
  EXPECT_LE(drawn.height(), side + 1);
  EXPECT_LE(std::abs(drawn.center().x() - QRect(QPoint(0, 0), slot).center().x()), 1);
  EXPECT_LE(std::abs(drawn.center().y() - QRect(QPoint(0, 0), slot).center().y()), 1);
  EXPECT_EQ(icon.pixmap(slot, 1.0).size(), QSize(side, side));
}

INSTANTIATE_TEST_SUITE_P(QtDesktop, TrayIconSlot, ::testing::Values(QSize(44, 22), QSize(22, 44), QSize(48, 48)),
                         [](const auto& param_info) {
                           return std::to_string(param_info.param.width()) + "x" +
                                  std::to_string(param_info.param.height());
                         });

}  // namespace
