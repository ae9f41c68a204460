/*
 * Qt versions of the file, clipboard and print services. The dialogs open over pai_. Open and save
 * pass their filter through filtroDaPlataforma, which adds upper-case patterns on systems other
 * than Windows and macOS. Printing shows the print dialog first, then hands a painter and the
 * printable area to the caller's drawing function.
 */
#include "kit/ServicosQt.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>

namespace zuq {

QString ArquivosQt::abrir(const QString& titulo, const QString& pastaInicial,
                          const QString& filtro) {
  return QFileDialog::getOpenFileName(pai_, titulo, pastaInicial, filtroDaPlataforma(filtro));
}

QString ArquivosQt::salvar(const QString& titulo, const QString& caminhoSugerido,
                           const QString& filtro) {
  return QFileDialog::getSaveFileName(pai_, titulo, caminhoSugerido, filtroDaPlataforma(filtro));
}

QString ArquivosQt::filtroDaPlataforma(const QString& filtro) {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
  // On Windows and macOS the filter is passed on unchanged.
  return filtro;
#else
  // Each ";;" section is a separate filter and is rewritten on its own.
  QStringList filtros = filtro.split(QStringLiteral(";;"));
  for (QString& f : filtros) {
    // "Description (patterns)" or the patterns alone.
    const qsizetype abre = f.lastIndexOf(QLatin1Char('('));
    const qsizetype fecha = f.lastIndexOf(QLatin1Char(')'));
    // "Extratos (*.ofx *.txt)" has its patterns between the last parentheses; a bare "*.ofx" has
    // no parentheses, so the whole section is patterns.
    const bool descrito = abre >= 0 && fecha > abre;
    const qsizetype inicio = descrito ? abre + 1 : 0;
    const qsizetype fim = descrito ? fecha : f.size();
    QStringList padroes = f.mid(inicio, fim - inicio).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Loops over a copy because padroes grows inside the loop. "*.ofx *.txt" becomes "*.ofx *.txt
    // *.OFX *.TXT". The upper-case form is skipped when it equals the pattern or is already
    // listed.
    for (const QString& p : QStringList(padroes)) {
      const QString maiusculo = p.toUpper();
      if (maiusculo != p && !padroes.contains(maiusculo)) padroes << maiusculo;
    }
    // Only the pattern span is replaced, so the description around it stays as written.
    f.replace(inicio, fim - inicio, padroes.join(QLatin1Char(' ')));
  }
  return filtros.join(QStringLiteral(";;"));
#endif
}

QString ArquivosQt::pasta(const QString& titulo, const QString& pastaInicial) {
  return QFileDialog::getExistingDirectory(pai_, titulo, pastaInicial);
}

QString AreaTransferenciaQt::texto() const { return QApplication::clipboard()->text(); }

void AreaTransferenciaQt::defineTexto(const QString& texto) {
  QApplication::clipboard()->setText(texto);
}

QImage AreaTransferenciaQt::imagem() const {
  const QMimeData* dados = QApplication::clipboard()->mimeData();
  // Returns a null image when the clipboard holds no image data.
  if (!dados || !dados->hasImage()) return QImage();
  return QApplication::clipboard()->image();
}

void AreaTransferenciaQt::defineImagem(const QImage& imagem) {
  QApplication::clipboard()->setImage(imagem);
}

bool ImpressoraQt::imprime(const QString& documento, const Desenho& desenha) {
  QPrinter impressora(QPrinter::HighResolution);
  impressora.setDocName(documento);
  QPrintDialog dialogo(&impressora, pai_);
  dialogo.setWindowTitle(QStringLiteral("Imprimir ") + documento);
  // When the dialog is cancelled, the method returns false and nothing is drawn.
  if (dialogo.exec() != QDialog::Accepted) return false;
  QPainter pintor;
  if (!pintor.begin(&impressora)) return false;
  // The drawing function gets the printable area in device pixels, shifted so that its top-left
  // corner is (0, 0).
  desenha(
      pintor,
      impressora.pageLayout()
          .paintRectPixels(impressora.resolution())
          .translated(-impressora.pageLayout().paintRectPixels(impressora.resolution()).topLeft()));
  // The result of end() is returned, so a job that fails to finish reports false.
  return pintor.end();
}

}  // namespace zuq
