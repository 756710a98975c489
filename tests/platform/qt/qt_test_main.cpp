// The Qt desktop's tests share one QApplication, made once the test list is asked for
// real: listing the tests needs no display.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include <QApplication>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The web engine's sandbox cannot start for root, as on a test machine.
  if (::geteuid() == 0) ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
  std::unique_ptr<QApplication> application;
  if (!GTEST_FLAG_GET(list_tests)) application = std::make_unique<QApplication>(argc, argv);
  return RUN_ALL_TESTS();
}
