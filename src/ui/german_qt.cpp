/*
 * Loads Qt's base translation in German and installs it in the application, reporting false if
 * either step fails.
 */
#include "ui/german_qt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tarivo {

bool InstallGermanQtTexts(QCoreApplication& application) {
  const QLocale system = QLocale::system();
  const QLocale german = system.language() == QLocale::German ? system : QLocale(QLocale::German);
  // The translator lives as long as the application.
  auto* translator = new QTranslator(&application);
  if (!translator->load(german, "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // Freed at once, as its parent would otherwise keep the unused translator until the
    // application ends.
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace tarivo
