#pragma once
#include <QString>

namespace zuq {

// Progress of long work: the wait window in the program, a recorder in tests.
// Percentages cover the whole operation (0..100).
class ServicoProgresso {
 public:
  virtual ~ServicoProgresso() = default;
  virtual void inicia(const QString& legenda) = 0;
  virtual void rotulo(const QString& texto) = 0;
  virtual void percentual(int valor, const QString& texto = QString()) = 0;
  virtual void termina() = 0;
  // True once the person asked to stop.
  virtual bool cancelado() const { return false; }
};

}  // namespace zuq
