#pragma once
#include <QPainter>
#include <QRect>
#include <QString>
#include <functional>

namespace zuq {

// The printer. The caller draws each page; the service owns the device (a real
// printer in the program, a PDF file in tests).
class ServicoImpressora {
 public:
  virtual ~ServicoImpressora() = default;
  using Desenho = std::function<void(QPainter& pintor, const QRect& pagina)>;
  // Returns false when the person cancelled or the printer failed.
  virtual bool imprime(const QString& documento, const Desenho& desenha) = 0;
};

}  // namespace zuq
