#pragma once
#include "services/ServicoImpressora.h"

#include <QStringList>

namespace zuq {

// Prints into a PDF file (one page per call) and keeps the page as a picture.
class ImpressoraPdf : public ServicoImpressora {
 public:
  explicit ImpressoraPdf(QString caminhoPdf = QString()) : caminho_(std::move(caminhoPdf)) {}
  bool imprime(const QString& documento, const Desenho& desenha) override;
  QStringList documentos;
  QImage ultimaPagina;

 private:
  QString caminho_;
};

}  // namespace zuq
