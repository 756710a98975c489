#pragma once
// What the window shows where a page cannot be shown: a notice of our own over the view, so
// that the person reads why instead of facing a blank page. It needs no renderer, which is
// what is missing.

#include <QLabel>

#include "desktops/qt/web/renderer_watchdog.h"

class TroubleNotice final : public QLabel {
 public:
  // A child of view, which owns it; hidden until shown.
  explicit TroubleNotice(QWidget& view);

  void Show(RendererWatchdog::Trouble trouble);

 protected:
  // Keeps the notice over the whole view.
  bool eventFilter(QObject* watched, QEvent* event) override;
};
