// What the person does to the real window reaches the program as queued input: typing,
// ticking, the login button, the close button, and minimize and restore by the window
// manager.

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "platform/registry.h"
#include "tests/desktops/qt/qt_program.h"

namespace {

class UserInput : public QtProgram {};

TEST_F(UserInput, TypingTickingAndTheButtonReachTheProgram) {
  Serve();
  Start();
  ASSERT_TRUE(RunUntil([this] { return form->sBitBtn1->Enabled; })) << "the version check never passed";

  QTest::keyClicks(Child<QLineEdit>("sEdit1"), QStringLiteral("10001"));
  QTest::keyClicks(Child<QLineEdit>("sEdit2"), QStringLiteral("demo-pass"));
  QTest::mouseClick(Child<QCheckBox>("sCheckBox1"), Qt::LeftButton);
  // Nothing reaches the program before its loop runs.
  EXPECT_EQ(form->sEdit1->Text, "");
  ASSERT_TRUE(RunUntil([this] { return form->sCheckBox1->Checked; }));
  EXPECT_EQ(form->sEdit1->Text, "10001");
  EXPECT_EQ(form->sEdit2->Text, "demo-pass");

  QTest::mouseClick(Child<QPushButton>("sBitBtn1"), Qt::LeftButton);
  // The click saved the number, as the ticked box asks, and logged in.
  ASSERT_TRUE(RunUntil([this] { return form->WindowState == TWindowState::wsMaximized; })) << "no web client";
  TRegistry registry(desktop->Registry());
  registry.RootKey = HKEY_LOCAL_MACHINE;
  ASSERT_TRUE(registry.OpenKey("\\Software\\xiangling", false));
  EXPECT_EQ(registry.ReadString("UserId"), "10001");
  EXPECT_TRUE(Window().isMaximized());
}

TEST_F(UserInput, ProgramTextDoesNotOverwriteWhatThePersonTypedMeanwhile) {
  Start();
  QLineEdit* number = Child<QLineEdit>("sEdit1");
  QTest::keyClicks(number, QStringLiteral("123"));
  // The program has not read the typing yet; a sync must keep it.
  desktop->SyncWindows();
  EXPECT_EQ(number->text(), QStringLiteral("123"));
  application->ProcessMessages();
  EXPECT_EQ(form->sEdit1->Text, "123");
  // A change the program makes afterwards does show.
  form->sEdit1->Text = Program(u8"号码");
  desktop->SyncWindows();
  EXPECT_EQ(number->text(), QString::fromUtf8(u8"号码"));
}

TEST_F(UserInput, ButtonPressedWhileDisabledByTheProgramDoesNothing) {
  Start();
  int clicks = 0;
  form->sBitBtn1->OnClick = [&clicks](TObject*) { ++clicks; };
  form->sBitBtn1->Enabled = true;
  desktop->SyncWindows();
  QTest::mouseClick(Child<QPushButton>("sBitBtn1"), Qt::LeftButton);
  // The program disables the button before it reads the press.
  form->sBitBtn1->Enabled = false;
  application->ProcessMessages();
  EXPECT_EQ(clicks, 0);
  form->sBitBtn1->Enabled = true;
  desktop->SyncWindows();
  QTest::mouseClick(Child<QPushButton>("sBitBtn1"), Qt::LeftButton);
  application->ProcessMessages();
  EXPECT_EQ(clicks, 1);
}

// The close button asks the program, which asks the person; No keeps the window.
TEST_F(UserInput, CloseButtonAsksTheProgramsQuestion) {
  Start();
  for (const auto& [button, closes] : {std::pair{QMessageBox::No, false}, std::pair{QMessageBox::Yes, true}}) {
    SCOPED_TRACE(closes ? "yes" : "no");
    QString question;
    QTimer::singleShot(50, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      question = box->text();
      box->button(button)->click();
    });
    Window().close();
    EXPECT_TRUE(Window().isVisible()) << "the window closed without asking";
    application->HandleMessage();
    EXPECT_EQ(question, QString::fromUtf8(u8"\n你确定要退出吗？\n"));
    EXPECT_EQ(application->Terminated(), closes);
  }
}

}  // namespace
