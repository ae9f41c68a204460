/*
 * Concatenates the parts directly, with the number written in decimal by QString::number.
 */
#include "services/ServicoMensagens.h"

namespace zuq {

QString textoErro(const QString& legenda, const QString& local, qint64 numero,
                  const QString& descricao) {
  return legenda + QStringLiteral(" [") + local + QStringLiteral("]\n") + QString::number(numero) +
         descricao;
}

}  // namespace zuq
