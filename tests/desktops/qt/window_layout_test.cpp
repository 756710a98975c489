// The window's two layouts as real widgets: where each control sits, how it looks, and
// what the login window looks like as a whole.

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

#include "tests/desktops/qt/qt_program.h"

namespace {

struct Placed {
  const char* name;
  QRect bounds;
  bool visible;
};

// The login layout at the pixel positions the window's layout gives.
const Placed kLoginLayout[] = {
    {"Image1", QRect(8, 8, 289, 97), true},     {"sLabel1", QRect(48, 117, 57, 13), true},
    {"sEdit1", QRect(112, 112, 121, 21), true}, {"sLabel2", QRect(48, 141, 57, 13), true},
    {"sEdit2", QRect(112, 136, 121, 21), true}, {"sCheckBox1", QRect(48, 168, 73, 19), true},
    {"sCheckBox2", QRect(160, 168, 73, 19), true}, {"sLabel3", QRect(16, 200, 193, 13), true},
    {"sBitBtn1", QRect(224, 192, 75, 25), true},
};

class WindowLayout : public QtProgram {};

TEST_F(WindowLayout, LoginControlsSitAtTheirPlacesInAFixedWindowWithOnlyACloseButton) {
  Start();
  QWidget& window = Window();
  ASSERT_TRUE(window.isVisible());
  EXPECT_EQ(window.size(), QSize(305, 222));
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8(u8"翔羚vor登陆"));
  EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(window.pos(), QPoint(form->Left, form->Top));
  for (const Placed& placed : kLoginLayout) {
    SCOPED_TRACE(placed.name);
    QWidget* widget = Child<QWidget>(placed.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), placed.bounds);
    EXPECT_EQ(widget->isVisible(), placed.visible);
  }
}

TEST_F(WindowLayout, ControlsShowTheProgramsTextsFontsAndColours) {
  Start();
  EXPECT_EQ(Child<QLabel>("sLabel1")->text(), QString::fromUtf8(u8"用户号码"));
  EXPECT_EQ(Child<QLabel>("sLabel3")->text(), QString::fromUtf8(u8"系统初始化中..."));
  EXPECT_EQ(Child<QCheckBox>("sCheckBox2")->text(), QString::fromUtf8(u8"自动登陆"));
  EXPECT_EQ(Child<QPushButton>("sBitBtn1")->text(), QString::fromUtf8(u8"登陆"));
  // The button waits for the version check.
  EXPECT_FALSE(Child<QPushButton>("sBitBtn1")->isEnabled());
  EXPECT_EQ(Child<QLineEdit>("sEdit1")->echoMode(), QLineEdit::Normal);
  EXPECT_EQ(Child<QLineEdit>("sEdit2")->echoMode(), QLineEdit::Password);
  // Each typed character shows as the program's mask, not the style's dot.
  Child<QLineEdit>("sEdit2")->setText(QStringLiteral("pa55"));
  EXPECT_EQ(Child<QLineEdit>("sEdit2")->displayText(), QStringLiteral("****"));
  // The banner draws its picture: the title, dark over the light sky.
  const QImage banner = Child<QWidget>("Image1")->grab().toImage();
  bool title = false;
  for (int x = 0; x < banner.width() && !title; ++x) {
    for (int y = 0; y < banner.height() && !title; ++y) title = qGray(banner.pixel(x, y)) < 100;
  }
  EXPECT_TRUE(title);

  const QFont font = Child<QLabel>("sLabel1")->font();
  EXPECT_EQ(font.family(), QStringLiteral("WenQuanYi Micro Hei"));
  EXPECT_EQ(font.pixelSize(), 11);
  // What the style gives shows only in the drawing.
  const QImage edit = Child<QLineEdit>("sEdit1")->grab().toImage();
  EXPECT_EQ(edit.pixelColor(edit.width() / 2, edit.height() / 2), QColor(237, 245, 255));
  const QImage status = Child<QLabel>("sLabel3")->grab().toImage();
  bool red = false;
  for (int x = 0; x < status.width() && !red; ++x) {
    for (int y = 0; y < status.height() && !red; ++y) {
      const QColor pixel = status.pixelColor(x, y);
      red = pixel.red() > 200 && pixel.green() < 80 && pixel.blue() < 80;
    }
  }
  EXPECT_TRUE(red) << "the status line is not drawn in red";
}

TEST_F(WindowLayout, TabOrderFollowsTheLayout) {
  Start();
  // Button (1), number (2), password (3), save (4), automatic login (5).
  QWidget* button = Child<QWidget>("sBitBtn1");
  EXPECT_EQ(button->nextInFocusChain(), Child<QWidget>("sEdit1"));
  EXPECT_EQ(Child<QWidget>("sEdit1")->nextInFocusChain(), Child<QWidget>("sEdit2"));
  EXPECT_EQ(Child<QWidget>("sEdit2")->nextInFocusChain(), Child<QWidget>("sCheckBox1"));
  EXPECT_EQ(Child<QWidget>("sCheckBox1")->nextInFocusChain(), Child<QWidget>("sCheckBox2"));
}

TEST_F(WindowLayout, ClientLayoutFillsTheMaximizedWindowWithThePage) {
  Start();
  FormInspector(*form).EnterClientMode();
  desktop->SyncWindows();
  QWidget& window = Window();
  EXPECT_TRUE(window.isMaximized());
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8(u8"翔羚vor"));
  EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
  // A window manager that obeys the border's functions maximizes only a window that offers it.
  EXPECT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
  for (const char* hidden : {"sBitBtn1", "sCheckBox1", "sCheckBox2", "sEdit1", "sEdit2", "sLabel1", "sLabel2", "sLabel3"}) {
    EXPECT_FALSE(Child<QWidget>(hidden)->isVisible()) << hidden;
  }
  QWidget* page = Child<QWidget>("CppWebBrowser1");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->isVisible());
  // The platform window takes its maximized size a moment later.
  EXPECT_TRUE(RunUntil([&window] { return window.width() > 305; }, std::chrono::seconds(5)));
  EXPECT_EQ(page->geometry(), window.rect());
  // The window manager's resize is followed without the program.
  window.resize(700, 500);
  EXPECT_EQ(page->geometry(), QRect(0, 0, 700, 500));
}

// Counts the times a widget is taken off the screen.
class HideCounter final : public QObject {
 public:
  int hides = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide) ++hides;
    return QObject::eventFilter(watched, event);
  }
};

// A window withdrawn and mapped again races with the window manager, which may clear the
// maximized state asked for by the new map when it comes round to the withdrawal.
TEST_F(WindowLayout, ClientLayoutTakesItsBorderWithoutTakingTheWindowOffTheScreen) {
  Start();
  QWidget& window = Window();
  ASSERT_TRUE(window.isVisible());
  const WId native = window.winId();
  HideCounter counter;
  window.installEventFilter(&counter);
  FormInspector(*form).EnterClientMode();
  desktop->SyncWindows();
  EXPECT_EQ(counter.hides, 0);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.winId(), native);
  EXPECT_TRUE(window.windowHandle()->flags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(window.windowHandle()->windowStates() & Qt::WindowMaximized);
}

// The login window as drawn, against the picture kept with the tests. Font hinting moves
// a few pixels; the smallest control missing (the button) makes a mean difference of 0.4.
TEST_F(WindowLayout, LoginWindowLooksAsItsKeptPicture) {
  Start();
  const QImage shot = Window().grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QString kept_path = QStringLiteral(VOR_QT_TEST_DIR "login_window.png");
  const QImage kept = QImage(kept_path).convertToFormat(QImage::Format_RGB32);
  if (kept.isNull() && qEnvironmentVariableIsSet("VOR_KEEP_SCREENSHOT")) shot.save(kept_path);
  ASSERT_FALSE(kept.isNull()) << "no kept picture; run once with VOR_KEEP_SCREENSHOT=1";
  ASSERT_EQ(shot.size(), kept.size());
  double difference = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const QRgb a = shot.pixel(x, y);
      const QRgb b = kept.pixel(x, y);
      difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    }
  }
  const double mean = difference / (3.0 * shot.width() * shot.height());
  EXPECT_LT(mean, 0.15) << "mean absolute difference per channel";
}

}  // namespace
