/*
 * Each dialog call logs its kind and arguments, joined by "|", into pedidos, then answers with the
 * next queued reply, or an empty string once the queue is used up.
 */
#include "services/ArquivosRoteirizados.h"

namespace zuq {

QString ArquivosRoteirizados::abrir(const QString& titulo, const QString& pastaOuArquivo,
                                    const QString& filtro) {
  // For example, abrir("T", "/tmp", "*.txt") logs "abrir|T|/tmp|*.txt".
  pedidos << QStringLiteral("abrir|%1|%2|%3").arg(titulo, pastaOuArquivo, filtro);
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

}  // namespace zuq
