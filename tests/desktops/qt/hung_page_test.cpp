// The window showing a web client page whose script never returns: the program's loop
// keeps serving its timers, its posted work and its boxes, and the person sees no box but
// the one the program asked for.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <set>

#include "app/protocol_values.h"
#include "tests/desktops/qt/page_server.h"
#include "tests/desktops/qt/qt_program.h"

namespace {

class HungPage : public QtProgram {
 protected:
  PageServer pages;
};

TEST_F(HungPage, TheWindowKeepsAnsweringAndShowsNoBoxPerTick) {
  Start();
  // The web client as the login's last stage shows it, on a page that spins once loaded.
  const std::string url = pages.Url("/hang");
  form->CppWebBrowser1->Tag = kStageWebClient;
  form->CppWebBrowser1->Navigate(WideString(url.begin(), url.end()));
  ASSERT_TRUE(RunUntil([this] { return form->Timer2->Enabled() && !form->CppWebBrowser1->Busy(); }));

  int ticks = 0;
  const TNotifyEvent watch = form->Timer2->OnTimer;
  form->Timer2->OnTimer = [&ticks, watch](TObject* sender) {
    ++ticks;
    watch(sender);
  };
  form->Timer2->SetInterval(20);

  const QString asked = QStringLiteral("asked");
  std::set<QMessageBox*> boxes;
  QStringList other_texts;
  int ticks_under_box = -1;
  bool posted = false;
  bool posted_ran = false;
  // Answers the box once the exit watch has ticked under it and the work posted meanwhile
  // has run; any other box is noted and closed.
  QTimer answerer;
  QObject::connect(&answerer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    boxes.insert(box);
    if (box->text() != asked) {
      other_texts << box->text();
      box->buttons().front()->click();
      return;
    }
    if (ticks_under_box < 0) ticks_under_box = ticks;
    if (!posted) {
      posted = true;
      application->Loop().PostTask([&posted_ran] { posted_ran = true; });
    }
    if (posted_ran && ticks >= ticks_under_box + 5) box->button(QMessageBox::No)->click();
  });
  answerer.start(10);

  EXPECT_EQ(application->MessageBox("asked", "caption", MB_YESNO), IDNO);
  EXPECT_TRUE(posted_ran);
  EXPECT_GE(ticks, ticks_under_box + 5) << "the exit watch did not tick under the box";
  EXPECT_EQ(boxes.size(), 1u) << "boxes besides the one asked: " << other_texts.join(" | ").toStdString();
  EXPECT_TRUE(form->Visible) << "the exit watch read a raised field on the hung page";
}

}  // namespace
