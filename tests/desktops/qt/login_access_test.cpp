// The login window for a person on the keyboard and for a screen reader, as Qt's own
// accessibility interfaces tell it in the process (x_login_accessible.sh reads the same
// over the accessibility bus): Enter presses the login button, the edits are named by their
// labels, the window is a frame of what can be seen and the status line a status bar.

#include <QAccessible>
#include <QLabel>
#include <QTest>

#include "tests/desktops/qt/qt_program.h"

namespace {

class LoginAccess : public QtProgram {};

TEST_F(LoginAccess, EnterWhereverTheFocusIsPressesTheLoginButtonOnlyWhenItIsOn) {
  Start();
  int clicks = 0;
  form->sBitBtn1->OnClick = [&clicks](TObject*) { ++clicks; };
  for (const char* name : {"sEdit1", "sEdit2", "sCheckBox1", "sCheckBox2", "sBitBtn1"}) {
    SCOPED_TRACE(name);
    for (const bool enabled : {false, true}) {
      form->sBitBtn1->Enabled = enabled;
      desktop->SyncWindows();
      const int before = clicks;
      QTest::keyClick(Child<QWidget>(name), Qt::Key_Return);
      application->ProcessMessages();
      EXPECT_EQ(clicks - before, enabled ? 1 : 0) << "button on: " << enabled;
    }
  }
}

TEST_F(LoginAccess, EditsAreNamedByTheirLabelsInAFrameOfWhatCanBeSeen) {
  Start();
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&Window());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name), QString::fromUtf8(u8"翔羚vor登陆"));
  for (const auto& [edit, label] : {std::pair{"sEdit1", "sLabel1"}, std::pair{"sEdit2", "sLabel2"}}) {
    SCOPED_TRACE(edit);
    QAccessibleInterface* named = QAccessible::queryAccessibleInterface(Child<QWidget>(edit));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->text(QAccessible::Name), Child<QLabel>(label)->text());
    const auto labels = named->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->object(), Child<QWidget>(label));
  }
  QAccessibleInterface* status = QAccessible::queryAccessibleInterface(Child<QWidget>("sLabel3"));
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->role(), QAccessible::StatusBar);
  form->sLabel3->Caption = Program(u8"登陆成功，请稍候...");
  desktop->SyncWindows();
  EXPECT_EQ(status->text(QAccessible::Name), QString::fromUtf8(u8"登陆成功，请稍候..."));
  ASSERT_NE(status->textInterface(), nullptr);
  EXPECT_EQ(status->textInterface()->text(0, 4), QString::fromUtf8(u8"登陆成功"));
  // The page views of no size are hidden and out of the tree; every other control is in it.
  QStringList children;
  for (int i = 0; i < window->childCount(); ++i) children << window->child(i)->object()->objectName();
  EXPECT_EQ(children, (QStringList{"Image1", "sLabel1", "sEdit1", "sLabel2", "sEdit2", "sCheckBox1", "sCheckBox2",
                                   "sLabel3", "sBitBtn1"}));
  for (const char* view : {"CppWebBrowser1", "CppWebBrowser2"}) EXPECT_TRUE(Child<QWidget>(view)->isHidden()) << view;
}

}  // namespace
