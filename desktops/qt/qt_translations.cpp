#include "desktops/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace {

// Installs the catalog of one Qt module, for the first of the locale's languages that has
// one; nothing when none has.
void Install(QTranslator& translator, const QString& module) {
  if (translator.load(QLocale(), module, QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&translator);
  }
}

}  // namespace

QtTranslations::QtTranslations() {
  Install(widgets_, QStringLiteral("qtbase"));
  Install(web_, QStringLiteral("qtwebengine"));
}
