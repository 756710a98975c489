// vor-icon-png SVG FOLDER SIZE...: draws the SVG picture into FOLDER/SIZE.png, SIZE pixels
// square, for each size given: the icon theme's pictures for the sizes that do not scale
// an SVG themselves, made from the one picture the program shows.

#include <cstdio>
#include <string>

#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs("usage: vor-icon-png SVG FOLDER SIZE...\n", stderr);
    return 2;
  }
  QSvgRenderer picture(QString::fromLocal8Bit(argv[1]));
  if (!picture.isValid()) {
    std::fprintf(stderr, "vor-icon-png: cannot read %s\n", argv[1]);
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    const int size = std::stoi(argv[i]);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    picture.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    const QString path = QString::fromLocal8Bit(argv[2]) + QStringLiteral("/%1.png").arg(size);
    if (!image.save(path)) {
      std::fprintf(stderr, "vor-icon-png: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
