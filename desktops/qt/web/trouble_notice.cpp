#include "desktops/qt/web/trouble_notice.h"

#include <QEvent>

TroubleNotice::TroubleNotice(QWidget& view) : QLabel(&view) {
  setObjectName(QStringLiteral("vor-trouble-notice"));
  setAlignment(Qt::AlignCenter);
  setWordWrap(true);
  setAutoFillBackground(true);
  setMargin(24);
  hide();
  view.installEventFilter(this);
}

void TroubleNotice::Show(RendererWatchdog::Trouble trouble) {
  const QString why = trouble == RendererWatchdog::Trouble::trHung
                          ? QStringLiteral("页面长时间没有响应，已被结束。\nThe page stopped responding and was ended.")
                          : QStringLiteral(
                                "页面的渲染进程已退出，可能是页面过大或内存不足。\n"
                                "The process that shows the page ended, perhaps because the page is too large or "
                                "memory ran out.");
  setText(QStringLiteral("页面无法显示\nThe page cannot be shown\n\n") + why +
          QStringLiteral("\n\n请重新启动 vor 后再试。\nPlease restart vor and try again."));
  setGeometry(parentWidget()->rect());
  show();
  raise();
}

bool TroubleNotice::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return false;
}
