#include "services/ImpressoraPdf.h"

#include <QPainter>
#include <QPdfWriter>

namespace zuq {

bool ImpressoraPdf::imprime(const QString& documento, const Desenho& desenha) {
  documentos << documento;
  // Always keep a picture of the page so tests can look at it.
  ultimaPagina = QImage(794, 1123, QImage::Format_RGB32);  // A4 at 96 dpi
  ultimaPagina.fill(Qt::white);
  {
    QPainter p(&ultimaPagina);
    desenha(p, ultimaPagina.rect());
  }
  if (caminho_.isEmpty()) return true;
  QPdfWriter pdf(caminho_);
  pdf.setTitle(documento);
  pdf.setResolution(96);
  QPainter p(&pdf);
  if (!p.isActive()) return false;
  desenha(p, QRect(QPoint(0, 0), QSize(pdf.width(), pdf.height())));
  return true;
}

}  // namespace zuq
