#include "platform/qt/qt_box.h"

#include <QMessageBox>
#include <QPushButton>

#include "platform/qt/qt_text.h"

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

}  // namespace

int RunMessageBox(const BoxRequest& request, ModalPump& pump, QWidget* parent) {
  const bool yes_no = (request.style & kButtonsMask) == MB_YESNO;
  QMessageBox box(IconOf(request.style), QtText(request.caption), QtText(request.text),
                  yes_no ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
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
