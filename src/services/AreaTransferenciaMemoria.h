/*
 * Holds either a text or an image, never both: setting one empties the other, so reading the other
 * afterwards gives an empty string or a null image.
 */
#pragma once
#include "services/ServicoAreaTransferencia.h"

namespace zuq {

// A clipboard in memory.
class AreaTransferenciaMemoria : public ServicoAreaTransferencia {
 public:
  QString texto() const override { return texto_; }
  void defineTexto(const QString& t) override {
    texto_ = t;
    imagem_ = QImage();
  }
  QImage imagem() const override { return imagem_; }
  void defineImagem(const QImage& i) override {
    imagem_ = i;
    texto_.clear();
  }

 private:
  QString texto_;
  QImage imagem_;
};

}  // namespace zuq
