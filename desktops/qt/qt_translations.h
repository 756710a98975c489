#pragma once
// Qt's own texts (a box's buttons, an edit's and the page view's context menus) in the
// language of the user's locale, for as long as the object lives. The program's own texts
// are its own and stay as they are.

#include <QTranslator>

class QtTranslations final {
 public:
  // Made once the QApplication exists; goes before it. A locale whose language Qt has no
  // translation for keeps Qt's English.
  QtTranslations();

 private:
  // Each takes itself out of the application when it goes.
  QTranslator widgets_;
  QTranslator web_;
};
