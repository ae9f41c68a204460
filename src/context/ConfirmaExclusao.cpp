/*
 * Implements the delete confirmation in two layers: the core works with the message service and a
 * callback that runs the delete, and the context overload wraps one gateway statement as that
 * callback, mapping success to 0.
 */
#include "context/ConfirmaExclusao.h"

#include "context/ContextoSistema.h"
#include "context/EstadoAlteracao.h"
#include "services/ServicoMensagens.h"

namespace zuq {

bool ConfirmaExclusao(ServicoMensagens& mensagens, const QString& codigo, const QString& descricao,
                      const ExecutaExclusao& executa, bool confirmar, EstadoAlteracao* estado,
                      const QString& titulo) {
  if (confirmar) {
    if (codigo.isEmpty()) {
      mensagens.critico(QStringLiteral("Informe o Código ou adicione um novo"), titulo);
      return false;
    }
    const QString pergunta = QStringLiteral("Deseja excluir ") + codigo + QStringLiteral(" - ") +
                             descricao + QStringLiteral(" ?");
    if (!mensagens.pergunta(pergunta, titulo, IconeMensagem::Critico, RespostaMensagem::Nao))
      return false;
  }
  // A missing callback counts as a failure, and any nonzero return leaves the change state
  // untouched.
  if (!executa || executa() != 0) return false;
  // Without confirmar the state is never cleared, even after a successful delete.
  if (confirmar && estado) estado->limpa();
  return true;
}

bool ConfirmaExclusao(ContextoSistema& ctx, const QString& codigo, const QString& descricao,
                      const QString& sql, const QVariantList& valores, bool confirmar,
                      EstadoAlteracao* estado, const QString& titulo) {
  return ConfirmaExclusao(
      ctx.mensagens(), codigo, descricao,
      [&] { return ctx.executa(sql, valores, true).ok() ? 0 : 1; }, confirmar, estado, titulo);
}

}  // namespace zuq
