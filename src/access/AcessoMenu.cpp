/*
 * Decides whether the logged-in user may open a named menu entry. TemAcessoMenu runs a count query
 * that joins the user's level with the entry's Nivel_Acesso. VerificaAcessoMenu first reads the
 * entry's AtivaSenha and may call the login callback. It then runs TemAcessoMenu again, so the
 * answer reflects whoever is logged in after that callback.
 */
#include "access/AcessoMenu.h"

#include "context/ContextoSistema.h"
#include "services/ServicoMensagens.h"

namespace zuq {

bool TemAcessoMenu(ContextoSistema& ctx, const QString& Nome_Menu) {
  const QString nome = Nome_Menu.trimmed();
  if (nome.isEmpty()) return true;
  auto rs = ctx.consulta(QStringLiteral("SELECT count(MNU.Nome_Menu) AS TemAcesso "
                                        " FROM systbUsuario AS USU, systbNivelMenu AS MNU"
                                        " WHERE (((USU.Nivel)<=[mnu].[Nivel_Acesso]) AND "
                                        "((MNU.Nome_Menu)=?) AND ((USU.Cod_Usu)=?))"),
                         {nome, int(ctx.iCodUsuario)});
  // A failed query or an empty result means no access; otherwise the count must be nonzero.
  return rs && !rs->Fim() && rs->numero(QStringLiteral("TemAcesso")) != 0;
}

bool VerificaAcessoMenu(ContextoSistema& ctx, const QString& Nome_Menu,
                        const std::function<bool(const QString&)>& SolicitaLogin) {
  const QString nome = Nome_Menu.trimmed();
  if (nome.isEmpty()) return false;
  // The password window itself always opens.
  if (nome == QLatin1String("sysfrmSenha")) return true;
  auto rs = ctx.consulta(
      QStringLiteral("SELECT AtivaSenha FROM systbNivelMenu AS MNU WHERE MNU.Nome_Menu=?"), {nome});
  // An entry with no row, or with AtivaSenha false, opens for anyone.
  if (!rs || rs->Fim() || !rs->campo(QStringLiteral("AtivaSenha")).toBool()) return true;

  const bool temAcesso = TemAcessoMenu(ctx, nome);
  const QString carimbo = ctx.valorDoUsuario(QStringLiteral("SenhaSalvaLogon"));
  bool pede = false;
  if (ctx.iCodUsuario == 0)
    pede = true;
  else if (temAcesso)
    pede = carimbo != ctx.sCarimboLogon;
  else
    pede = ctx.mensagens().pergunta(
        QStringLiteral("Usuário não tem acesso ao menu. Deseja trocar de usuário?"), QString(),
        IconeMensagem::Critico);
  // The callback's return value is ignored; only the access check below decides.
  if (pede && SolicitaLogin) SolicitaLogin(nome);
  return TemAcessoMenu(ctx, nome);
}

}  // namespace zuq
