/*
 * The scripted file dialogs record each request as a '|'-joined line and answer from a queue. The
 * PDF printer draws every page twice: into an A4 picture in memory and, when a path was given,
 * into a PDF file.
 */
#include "services/ServicosRoteirizados.h"

#include <QPdfWriter>

namespace zuq {

QString ArquivosRoteirizados::abrir(const QString& titulo, const QString& pastaInicial,
                                    const QString& filtro) {
  pedidos << QStringLiteral("abrir|%1|%2|%3").arg(titulo, pastaInicial, filtro);
  return proxima();
}

QString ArquivosRoteirizados::salvar(const QString& titulo, const QString& caminhoSugerido,
                                     const QString& filtro) {
  pedidos << QStringLiteral("salvar|%1|%2|%3").arg(titulo, caminhoSugerido, filtro);
  return proxima();
}

QString ArquivosRoteirizados::pasta(const QString& titulo, const QString& pastaInicial) {
  pedidos << QStringLiteral("pasta|%1|%2").arg(titulo, pastaInicial);
  return proxima();
}

bool ImpressoraPdf::imprime(const QString& documento, const Desenho& desenha) {
  documentos << documento;
  // Always keep a picture of the page so tests can look at it.
  ultimaPagina = QImage(794, 1123, QImage::Format_RGB32);  // A4 at 96 dpi
  ultimaPagina.fill(Qt::white);
  {
    QPainter p(&ultimaPagina);
    desenha(p, ultimaPagina.rect());
  }
  // Without a file path only the picture is made, and the call reports success.
  if (caminho_.isEmpty()) return true;
  QPdfWriter pdf(caminho_);
  pdf.setTitle(documento);
  pdf.setResolution(96);
  QPainter p(&pdf);
  // If the painter could not open the PDF file, the call reports failure; the picture is already
  // kept.
  if (!p.isActive()) return false;
  desenha(p, QRect(QPoint(0, 0), QSize(pdf.width(), pdf.height())));
  return true;
}

}  // namespace zuq
