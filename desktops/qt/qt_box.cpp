#include "desktops/qt/qt_box.h"

#include <algorithm>

#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QTextBoundaryFinder>

#include "desktops/qt/caption_width.h"
#include "desktops/qt/qt_text.h"

namespace {

constexpr UINT kButtonsMask = 0x0F;
constexpr UINT kIconMask = 0xF0;

QMessageBox::Icon IconOf(UINT style) {
  switch (style & kIconMask) {
    case MB_ICONERROR:
      return QMessageBox::Critical;
    case MB_ICONINFORMATION:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// The longest piece of a line that the box is left to show without a place to wrap it.
constexpr qsizetype kLongestPiece = 40;

// The box wraps its text where a line may break, and a line with no such place (an address,
// a token, a run of one character) would make it as wide as the line, wider than the
// screen on a small one, where Qt sizes the box to the screen's width before its frame. A
// zero-width space after every kLongestPiece characters of such a stretch lets it wrap
// there without showing anything.
QString Wrappable(const QString& text) {
  QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
  QString wrappable;
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype next = breaks.toNextBoundary();
    if (next < 0) next = text.size();
    for (qsizetype piece = start; piece < next; piece += kLongestPiece) {
      if (piece > start) wrappable += QChar(0x200B);
      wrappable += text.mid(piece, std::min(kLongestPiece, next - piece));
    }
    start = next;
  }
  return wrappable;
}

// Qt sizes a box by its text and buttons, and a title bar cuts a caption wider than that:
// the close question's showed two characters of six. A row as wide as the caption needs,
// under the rest, keeps the box at least that wide; Qt still holds a box within its limits
// of the screen.
void WidenForCaption(QMessageBox& box, const QString& caption, const QWidget* parent) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  // The box's frame is not known before it shows; the window's, made alike, stands for it.
  const int frame = parent ? parent->frameGeometry().width() - parent->width() : 0;
  const int width = CaptionWidth(caption, QFontDatabase::systemFont(QFontDatabase::TitleFont),
                                 screen->availableGeometry().width() - frame);
  grid->addItem(new QSpacerItem(width - box.contentsMargins().left() - box.contentsMargins().right() -
                                    grid->contentsMargins().left() - grid->contentsMargins().right(),
                                0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

int RunMessageBox(const BoxRequest& request, ModalPump& pump, QWidget* parent) {
  const bool yes_no = (request.style & kButtonsMask) == MB_YESNO;
  QMessageBox box(IconOf(request.style), QtText(request.caption), Wrappable(QtText(request.text)),
                  yes_no ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
  WidenForCaption(box, box.windowTitle(), parent);
  box.setDefaultButton(yes_no ? QMessageBox::Yes : QMessageBox::Ok);
  if (yes_no) box.setEscapeButton(QMessageBox::No);
  // Not exec(): the program's own loop runs while the box is up, and Qt runs inside it.
  box.setWindowModality(Qt::ApplicationModal);
  bool answered = false;
  QObject::connect(&box, &QMessageBox::finished, [&answered] { answered = true; });
  box.show();
  pump.RunUntil([&answered] { return answered; });
  if (!answered) {
    box.close();
    return yes_no ? IDNO : IDOK;
  }
  switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes:
      return IDYES;
    case QMessageBox::No:
      return IDNO;
    default:
      return yes_no ? IDNO : IDOK;
  }
}
