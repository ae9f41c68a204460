/*
 * Asks once whether to save the pending changes of several sides of a window, then saves or clears
 * each changed side.
 */
#include "context/EstadoAlteracao.h"

#include "services/ServicoMensagens.h"

namespace zuq {

bool VerificaAlteracao(ServicoMensagens& mensagens, const QList<LadoAlterado>& lados,
                       const QString& titulo) {
  bool algum = false;
  // With no side changed, no question is asked and the caller may go on.
  for (const LadoAlterado& l : lados) algum = algum || l.estado->alterou();
  if (!algum) return true;
  const bool sim = mensagens.pergunta(QStringLiteral("Deseja salvar as alterações ?"), titulo,
                                      IconeMensagem::Critico, RespostaMensagem::Sim);
  bool limpo = true;
  for (const LadoAlterado& l : lados) {
    if (!l.estado->alterou()) continue;
    if (!sim) {
      l.estado->limpa();
    } else if (!l.gravar || !l.gravar() || l.estado->alterou()) {
      limpo = false;
    }
  }
  return limpo;
}

}  // namespace zuq
