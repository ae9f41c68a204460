/*
 * Drives a ServicoProgresso through one operation: the constructor starts it and reports 0, etapa
 * sets a label and a sub-range, avanca maps progress inside the step onto that range, and the
 * destructor ends it.
 */
#include "services/AvisoProgresso.h"

#include "services/ServicoProgresso.h"

#include <QtGlobal>

namespace zuq {

AvisoProgresso::AvisoProgresso(ServicoProgresso* servico, const QString& legenda)
    : servico_(servico) {
  if (!servico_) return;
  servico_->inicia(legenda);
  informa(0, true);
}

AvisoProgresso::~AvisoProgresso() {
  if (servico_) servico_->termina();
}

void AvisoProgresso::etapa(const QString& texto, int inicio, int fim) {
  inicio_ = qBound(0, inicio, 100);
  fim_ = qBound(inicio_, fim, 100);
  if (!servico_) return;
  servico_->rotulo(texto);
  informa(inicio_, false);
}

void AvisoProgresso::avanca(qint64 feito, qint64 total) {
  if (!servico_) return;
  // The product is taken in 64 bits so large counts do not overflow. For step 20..60 with 250 of
  // 1000 done: 20 + 40*250/1000 = 30. No total, or all done, gives the step's end.
  const int valor = total <= 0 || feito >= total
                        ? fim_
                        : inicio_ + int(qint64(fim_ - inicio_) * qMax<qint64>(feito, 0) / total);
  informa(valor, false);
}

void AvisoProgresso::conclui() {
  if (servico_) informa(100, true);
}

void AvisoProgresso::informa(int valor, bool sempre) {
  if (valor == ultimo_) return;
  if (!sempre && desdeUltimo_.isValid() && desdeUltimo_.elapsed() < IntervaloMs) return;
  ultimo_ = valor;
  desdeUltimo_.start();
  servico_->percentual(valor);
}

}  // namespace zuq
