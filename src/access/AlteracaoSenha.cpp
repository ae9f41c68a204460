/*
 * Changes a user's stored password in a fixed order. It first checks the two new-password boxes,
 * then checks the current password against the stored one, then builds the stored form at the
 * configured cost, and only then updates the row inside a transaction. Each refusal returns early
 * with recusa set and, for box errors, foco naming the box to focus. gravou and sucesso are set
 * only after a confirmed update.
 */
#include "access/AlteracaoSenha.h"

#include "access/SenhaUsuario.h"
#include "context/ContextoSistema.h"
#include "data/TransacaoGuarda.h"
#include "services/Relogio.h"
#include "util/UsuarioSistema.h"

namespace zuq {

ResultadoAlteracaoSenha AlteraSenha(ContextoSistema& ctx, qint64 codigo, const QString& nome,
                                    const QString& senhaAtual, const QString& senhaNova,
                                    const QString& confirmaSenha) {
  using Campo = ResultadoAlteracaoSenha::Campo;
  ResultadoAlteracaoSenha r;
  // Trimming makes a box with only spaces count as blank, while the comparison below uses the
  // untrimmed texts.
  const bool novaEmBranco = senhaNova.trimmed().isEmpty();
  const bool confirmaEmBranco = confirmaSenha.trimmed().isEmpty();
  if (!novaEmBranco && confirmaEmBranco) {
    r.recusa = QStringLiteral("Redigite a nova senha");
    r.foco = Campo::ConfirmaSenha;
    return r;
  }
  // Blank boxes both mean "no password"; otherwise the two must be the same
  // text, character for character.
  if (novaEmBranco != confirmaEmBranco || (!novaEmBranco && senhaNova != confirmaSenha)) {
    r.recusa = QStringLiteral("As senhas não conferem");
    r.foco = Campo::ConfirmaSenha;
    return r;
  }
  // A blank new password only sets a warning and the change goes on.
  if (novaEmBranco)
    r.aviso = QStringLiteral(
        "Não foi informado nova senha. !!!\r\n\r\nNão precisará de senha para entrar no "
        "sistema!!");

  auto rs =
      ctx.consulta(QStringLiteral("select Senha from systbusuario where Cod_Usu = ?"), {codigo});
  // The query runs even for a code of zero or less; any such code is still refused here.
  if (!rs || rs->Fim() || codigo <= 0 ||
      !SenhaUsuario::confere(rs->texto(QStringLiteral("Senha")), senhaAtual)) {
    r.recusa = QStringLiteral("Senha não é válida !!");
    r.foco = Campo::SenhaAtual;
    return r;
  }

  // A blank new password is stored as an empty string; gera returns no value when it cannot build
  // the stored form.
  const auto guardada =
      novaEmBranco
          ? std::optional<QString>(QString())
          : SenhaUsuario::gera(senhaNova, SenhaUsuario::CustoSenha::le(ctx.configuracoes()));
  if (!guardada) {
    r.recusa = QStringLiteral("Não foi possível proteger a nova senha (memória insuficiente).");
    return r;
  }

  TransacaoGuarda transacao(ctx);
  // confirma is reached only when the transaction is active and the update succeeded.
  const bool ok =
      transacao.ativa() &&
      ctx.executa(QStringLiteral("Update systbUsuario SET  Senha = ?,UsuarioAtualizacao = "
                                 "?,DataAtualizacao = ? Where  Cod_Usu= ?"),
                  {*guardada, zuqUserName().toUpper(), QDateTime(ctx.relogio().hoje(), QTime(0, 0)),
                   codigo})
          .ok() &&
      transacao.confirma();
  if (!ok) {
    // The error code and message are taken from the data layer.
    r.erro = qint64(ctx.dados().ultimoErro());
    r.recusa = ctx.dados().ultimaMensagem();
    return r;
  }
  r.gravou = true;
  r.sucesso = QStringLiteral("Senha de ") + nome + QStringLiteral(" alterada com sucesso !");
  return r;
}

QString textoConfirmaSaida() { return QStringLiteral("Confirma a Saída da Tela?"); }

}  // namespace zuq
