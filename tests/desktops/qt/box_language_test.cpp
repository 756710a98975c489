// The buttons Qt draws on the program's boxes speak the language of the user's locale,
// while the program's own texts stay as the program wrote them. Each row runs in a process
// of its own under its locale (tests/CMakeLists.txt), as Qt reads the locale once.

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>

#include "tests/desktops/qt/qt_program.h"
#include "tests/support/case_name.h"

namespace {

struct LanguageCase {
  const char* name;
  const char* locale;  // the system locale's name under the row's LANG
  const char8_t* yes;
  const char8_t* no;
  const char8_t* ok;
};

const LanguageCase kLanguages[] = {
    {"Chinese", "zh_CN", u8"是", u8"否", u8"确定"},
    {"C", "C", u8"Yes", u8"No", u8"OK"},
};

void PrintTo(const LanguageCase& c, std::ostream* out) { *out << c.name; }

QString Utf8(const char8_t* text) { return QString::fromUtf8(reinterpret_cast<const char*>(text)); }

// A button's text as the person reads it: without the marker of its shortcut key, which
// a translation may add in brackets after the word ("是(&Y)").
QString Shown(QString text) {
  static const QRegularExpression kBracketedKey(QStringLiteral("\\(&.\\)$"));
  return text.remove(kBracketedKey).remove(QLatin1Char('&'));
}

struct SeenBox {
  QString title;
  QString text;
  QStringList buttons;
};

class BoxLanguage : public QtProgram, public ::testing::WithParamInterface<LanguageCase> {
 protected:
  // Shows a box with the given buttons and notes what it showed before answering it.
  SeenBox Show(const AnsiString& text, const AnsiString& caption, UINT style) {
    SeenBox seen;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      seen.title = box->windowTitle();
      seen.text = box->text();
      for (QAbstractButton* button : box->buttons()) seen.buttons << Shown(button->text());
      seen.buttons.sort();
      box->button(style == MB_YESNO ? QMessageBox::No : QMessageBox::Ok)->click();
    });
    answerer.start(10);
    (void)application->MessageBox(text, caption, style);
    return seen;
  }
};

TEST_P(BoxLanguage, ButtonsSpeakTheLocalesLanguage) {
  const LanguageCase& language = GetParam();
  ASSERT_EQ(QLocale::system().name().toStdString(), language.locale) << "the row runs under another locale";
  Start();

  const SeenBox question = Show(Program(u8"\n你确定要退出吗？\n"), Program(u8"系统退出提醒"), MB_YESNO);
  QStringList yes_no{Utf8(language.yes), Utf8(language.no)};
  yes_no.sort();
  EXPECT_EQ(question.buttons, yes_no);
  EXPECT_EQ(question.title, Utf8(u8"系统退出提醒"));
  EXPECT_EQ(question.text, Utf8(u8"\n你确定要退出吗？\n"));

  const SeenBox notice = Show(Program(u8"有新版本，需要更新..."), Program(u8"版本更新"), MB_OK | MB_ICONINFORMATION);
  EXPECT_EQ(notice.buttons, QStringList{Utf8(language.ok)});
  EXPECT_EQ(notice.text, Utf8(u8"有新版本，需要更新..."));
}

INSTANTIATE_TEST_SUITE_P(QtDesktop, BoxLanguage, ::testing::ValuesIn(kLanguages),
                         ByCaseName());

}  // namespace
