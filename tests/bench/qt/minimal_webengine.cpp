// The least a Qt WebEngine program does to show a page: one view in one window, loading
// the address it is given. The desktop benchmark times its start beside vor's.

#include <unistd.h>

#include <QApplication>
#include <QUrl>
#include <QWebEngineView>

int main(int argc, char** argv) {
  // The engine's sandbox cannot start for root, as vor's own start knows too.
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  QWebEngineView view;
  view.setWindowTitle(QStringLiteral("minimal webengine"));
  view.resize(640, 480);
  view.load(QUrl(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("about:blank")));
  view.show();
  return QApplication::exec();
}
