#pragma once
#include "services/ServicoProgresso.h"

#include <QElapsedTimer>
#include <QList>
#include <QStringList>

namespace zuq {

// Records progress calls, each percentage with the moment it came (in
// milliseconds since the recorder was made).
class ProgressoRegistrado : public ServicoProgresso {
 public:
  ProgressoRegistrado() { relogio_.start(); }
  void inicia(const QString& legenda) override { eventos << QStringLiteral("inicia:") + legenda; }
  void rotulo(const QString& texto) override { eventos << QStringLiteral("rotulo:") + texto; }
  void percentual(int valor, const QString& texto) override {
    valores << valor;
    momentos << relogio_.elapsed();
    if (!texto.isEmpty()) eventos << QStringLiteral("percentual:") + texto;
  }
  void termina() override { eventos << QStringLiteral("termina"); }
  bool cancelado() const override { return cancelar; }
  QStringList eventos;
  QList<int> valores;
  QList<qint64> momentos;
  bool cancelar = false;

 private:
  QElapsedTimer relogio_;
};

}  // namespace zuq
