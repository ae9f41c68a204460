/*
 * Abstract clipboard access for text and images; each implementation decides how setting one kind
 * affects the other.
 */
#pragma once
#include <QImage>
#include <QString>

namespace zuq {

// The clipboard: text and pictures.
class ServicoAreaTransferencia {
 public:
  virtual ~ServicoAreaTransferencia() = default;
  virtual QString texto() const = 0;
  virtual void defineTexto(const QString& texto) = 0;
  virtual QImage imagem() const = 0;
  virtual void defineImagem(const QImage& imagem) = 0;
};

}  // namespace zuq
