// The Qt tests need one application object for the whole run, made before any widget or
// web engine and gone after them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests needs no display, and the listing runs where none may be set.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  // The engine's sandbox cannot start as root, as on a test machine.
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  // The page's timers run at full rate, as the client's own start sets them: otherwise a
  // page nobody sees has them slowed, and the field race would crawl.
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) {
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            "--disable-background-timer-throttling --disable-renderer-backgrounding "
            "--disable-features=IntensiveWakeUpThrottling");
  }
  if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) qputenv("QT_LOGGING_RULES", "qt.webenginecontext=false");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
