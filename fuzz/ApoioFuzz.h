#pragma once
// What the fuzz targets share: the Qt application they need (offscreen, so
// fonts and documents work without a display) and the way a broken promise
// is reported, an abort that libFuzzer records with the input that caused it.
#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace zuq::fuzz {

inline void iniciaAplicacao() {
  static int argc = 1;
  static char nome[] = "fuzz";
  static char* argv[] = {nome, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's own notes (fonts, runtime folder) are not findings.
  qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
    if (tipo == QtFatalMsg) {
      std::fprintf(stderr, "Qt: %s\n", qPrintable(texto));
      std::abort();
    }
  });
  static QGuiApplication app(argc, argv);
}

[[noreturn]] inline void falha(const QString& texto) {
  std::fprintf(stderr, "ACHADO: %s\n", qPrintable(texto));
  std::abort();
}

inline QByteArray bytes(const uint8_t* dados, size_t tamanho) {
  return QByteArray(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
}

}  // namespace zuq::fuzz
