// The program's boxes as real dialogs: buttons, icon and caption as asked, answered by
// the person while the program's timers keep ticking, and on the screen whatever their text.

#include <algorithm>
#include <ostream>
#include <string>

#include <QScreen>

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "desktops/qt/qt_text.h"
#include "tests/desktops/qt/qt_program.h"
#include "tests/support/case_name.h"

namespace {

struct BoxCase {
  const char* name;
  UINT style;
  QMessageBox::StandardButton press;
  QMessageBox::Icon icon;
  int answer;
};

const BoxCase kBoxes[] = {
    {"YesNoAnsweredYes", MB_YESNO, QMessageBox::Yes, QMessageBox::NoIcon, IDYES},
    {"YesNoAnsweredNo", MB_YESNO, QMessageBox::No, QMessageBox::NoIcon, IDNO},
    {"InformationOk", MB_OK | MB_ICONINFORMATION, QMessageBox::Ok, QMessageBox::Information, IDOK},
    {"ErrorOk", MB_OK | MB_ICONERROR, QMessageBox::Ok, QMessageBox::Critical, IDOK},
};

// The row as its test name reads, so that ctest shows no dump of its bytes.
void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

class Boxes : public QtProgram, public ::testing::WithParamInterface<BoxCase> {};
class ProgramBoxes : public QtProgram {};

TEST_P(Boxes, BoxIsAnsweredWhileAProgramTimerTicks) {
  const BoxCase& box_case = GetParam();
  Start();
  int ticks = 0;
  TTimer timer(form);
  timer.SetInterval(20);
  timer.OnTimer = [&ticks](TObject*) { ++ticks; };
  int ticks_when_answered = -1;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString title;
  QStringList buttons;
  // Answers once the timer has ticked a few times under the box.
  QTimer answerer;
  QObject::connect(&answerer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || ticks < 5) return;
    icon = box->icon();
    title = box->windowTitle();
    for (QAbstractButton* button : box->buttons()) buttons << button->text();
    ticks_when_answered = ticks;
    box->button(box_case.press)->click();
  });
  answerer.start(10);
  const int answer = application->MessageBox("text", Program(u8"系统退出提醒"), box_case.style);
  EXPECT_EQ(answer, box_case.answer);
  EXPECT_GE(ticks_when_answered, 5) << "the timer did not tick under the box";
  EXPECT_EQ(icon, box_case.icon);
  EXPECT_EQ(title, QString::fromUtf8(u8"系统退出提醒"));
  EXPECT_EQ(buttons.size(), (box_case.style & 0x0F) == MB_YESNO ? 2 : 1);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(QtDesktop, Boxes, ::testing::ValuesIn(kBoxes),
                         ByCaseName());

TEST_F(ProgramBoxes, StandardErrorBoxHasTheApplicationsTitle) {
  Start();
  QString title;
  QTimer::singleShot(50, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    title = box->windowTitle();
    box->button(QMessageBox::Ok)->click();
  });
  application->ShowException(Exception("broken"));
  EXPECT_EQ(title, QtText(application->Title));
}

TEST_F(ProgramBoxes, BoxOpenWhenTheApplicationEndsSaysNo) {
  Start();
  TTimer timer(form);
  timer.SetInterval(30);
  timer.OnTimer = [this](TObject*) { application->Terminate(); };
  EXPECT_EQ(application->MessageBox("text", "caption", MB_YESNO), IDNO);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

struct LongTextCase {
  const char* name;
  std::string text;  // code page 936
};

std::string Repeat(const std::string& piece, std::size_t bytes) {
  std::string text;
  while (text.size() < bytes) text += piece;
  return text;
}

// The row as its test name reads, so that ctest shows no dump of its bytes.
void PrintTo(const LongTextCase& c, std::ostream* out) { *out << c.name; }

class LongBoxes : public QtProgram, public ::testing::WithParamInterface<LongTextCase> {};

// A megabyte of text, as a service's reply can hand over, in the shapes that test the box's
// layout: one line with nowhere to break it, characters with a break between any two, and
// lines by the thousand.
TEST_P(LongBoxes, BoxOfAMegabyteFitsTheScreenWithItsButtonOnIt) {
  Start();
  QRect screen;
  QRect box_area;
  QRect button_area;
  QTimer answerer;
  QObject::connect(&answerer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    screen = box->screen()->availableGeometry();
    box_area = box->frameGeometry();
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    button_area = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
    ok->click();
  });
  answerer.start(10);
  EXPECT_EQ(application->MessageBox(AnsiString(GetParam().text), "caption", MB_OK), IDOK);
  ASSERT_FALSE(box_area.isNull()) << "no box came";
  EXPECT_TRUE(screen.contains(box_area)) << "box " << box_area.width() << "x" << box_area.height() << "+"
                                         << box_area.x() << "+" << box_area.y() << " on a screen of "
                                         << screen.width() << "x" << screen.height();
  EXPECT_TRUE(box_area.contains(button_area));
  EXPECT_TRUE(screen.contains(button_area));
}

INSTANTIATE_TEST_SUITE_P(
    QtDesktop, LongBoxes,
    ::testing::Values(LongTextCase{"OneWord", std::string(1 << 20, 'x')},
                      LongTextCase{"Chinese", Repeat(Program(u8"登陆失败错误").bytes(), 1 << 20)},
                      LongTextCase{"ShortLines", Repeat("x\n", 1 << 20)},
                      LongTextCase{"Words", Repeat("word ", 1 << 20)}),
    ByCaseName());

struct CaptionCase {
  const char* name;
  std::string caption;  // code page 936
};

// The row as its test name reads, so that ctest shows no dump of its bytes.
void PrintTo(const CaptionCase& c, std::ostream* out) { *out << c.name; }

class CaptionBoxes : public QtProgram, public ::testing::WithParamInterface<CaptionCase> {};

// Offscreen there is no title bar to look at, so the box is measured against the title
// font: the caption whole, and on each side three buttons at least twice as wide as the
// text is high, as a title bar that centres its caption keeps clear; within the screen,
// where Qt holds the box's inside and leaves the frame to the desktop.
TEST_P(CaptionBoxes, BoxIsWideEnoughForItsWholeCaptionBesideTheTitleBarsButtons) {
  Start();
  int width = 0;
  int screen_width = 0;
  QString caption;
  QTimer answerer;
  QObject::connect(&answerer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    width = box->width();
    screen_width = box->screen()->availableGeometry().width();
    caption = box->windowTitle();
    box->button(QMessageBox::Yes)->click();
  });
  answerer.start(10);
  EXPECT_EQ(application->MessageBox("?", AnsiString(GetParam().caption), MB_YESNO), IDYES);
  ASSERT_GT(width, 0) << "no box came";
  EXPECT_EQ(caption, QtText(AnsiString(GetParam().caption)));
  const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
  const int needed = title.horizontalAdvance(caption) + 2 * 3 * 2 * title.height();
  EXPECT_GE(width, std::min(needed, screen_width)) << "caption needs " << needed;
  EXPECT_LE(width, screen_width);
}

INSTANTIATE_TEST_SUITE_P(
    QtDesktop, CaptionBoxes,
    ::testing::Values(CaptionCase{"Short", "vor"}, CaptionCase{"CloseQuestion", Program(u8"系统退出提醒").bytes()},
                      CaptionCase{"LongChinese", Repeat(Program(u8"系统退出提醒").bytes(), 60)},
                      CaptionCase{"WiderThanTheScreen", std::string(400, 'W')}),
    ByCaseName());

}  // namespace
