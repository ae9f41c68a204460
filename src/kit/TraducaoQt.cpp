/*
 * Sets pt-BR as the default locale, then loads and installs Qt's qtbase translation from Qt's
 * translations folder.
 */
#include "kit/TraducaoQt.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zuq {

bool instalaTraducaoQt(QApplication& app) {
  const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
  QLocale::setDefault(ptBR);
  auto* tradutor = new QTranslator(&app);  // lives as long as the application
  const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // If the load fails, the translator is deleted, but the default locale stays pt-BR.
  if (!tradutor->load(ptBR, QStringLiteral("qtbase"), QStringLiteral("_"), pasta)) {
    delete tradutor;
    return false;
  }
  return QApplication::installTranslator(tradutor);
}

}  // namespace zuq
