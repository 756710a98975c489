#include "desktops/qt/vector_icon.h"

#include <memory>
#include <utility>

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {

// Every mode and state look alike: the program's pictures are never shown disabled or
// selected.
class VectorIconEngine final : public QIconEngine {
 public:
  VectorIconEngine(std::shared_ptr<QSvgRenderer> renderer, QList<QSize> sizes)
      : renderer_(std::move(renderer)), sizes_(std::move(sizes)) {}

  // The picture keeps its shape in a place of another one, as a tray whose slots are wider
  // than high gives it: QIcon centres a rectangle of this size in the place and hands that
  // to paint.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    return renderer_->defaultSize().scaled(size, Qt::KeepAspectRatio);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    renderer_->render(painter, rect);
  }

  // QIcon asks in device pixels and sets the pixmap's device pixel ratio itself.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pixmap(actualSize(size, mode, state));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer_->render(&painter, QRectF(QPointF(0, 0), pixmap.size()));
    return pixmap;
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return sizes_; }
  bool isNull() override { return !renderer_->isValid(); }
  QString key() const override { return QStringLiteral("vor_vector"); }
  QIconEngine* clone() const override { return new VectorIconEngine(renderer_, sizes_); }

 private:
  // Shared by the copies QIcon makes: a picture is read once.
  std::shared_ptr<QSvgRenderer> renderer_;
  QList<QSize> sizes_;
};

}  // namespace

QIcon VectorIcon(const QString& svg_file, QList<QSize> sizes) {
  return QIcon(new VectorIconEngine(std::make_shared<QSvgRenderer>(svg_file), std::move(sizes)));
}
