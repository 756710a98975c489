#pragma once
// A picture filling its widget, drawn at the resolution of the screen the widget is on,
// so that the drawing stays sharp at any scale and on any screen the window moves to.

#include <QIcon>
#include <QWidget>

class PictureView final : public QWidget {
 public:
  void SetPicture(QIcon picture);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QIcon picture_;
};
