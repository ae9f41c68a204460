/*
 * Checks a login name and password against systbUsuario and makes the matching user the logged-in
 * user of the context. ConfereSenha only reads. ValidaLogin calls it, rehashes an outdated stored
 * password and then sets the context's user fields. ConfirmaLogin wraps that for the login window,
 * then checks the menu entry and handles the logon stamp, the status text and the last-user
 * setting, which UltimoUsuario reads back.
 */
#include "access/Login.h"

#include "access/AcessoMenu.h"
#include "access/SenhaUsuario.h"
#include "context/ContextoSistema.h"
#include "services/Relogio.h"
#include "util/FuncoesZuq.h"

namespace zuq {

namespace {

// ConfirmaLogin writes this value name and UltimoUsuario reads it.
const QString ValorUltimoUsuario = QStringLiteral("Ultimo Usuario");

}  // namespace

std::optional<UsuarioLogin> ConfereSenha(ContextoSistema& ctx, const QString& login,
                                         const QString& senha) {
  auto rs = ctx.consulta(QStringLiteral("select Cod_Usu,Usuario,Nome,Nivel,Senha from systbusuario "
                                        "where Usuario = ? and (UsuInativo Is Null Or UsuInativo "
                                        "= 0) order by Cod_Usu"),
                         {login});
  if (!rs) return std::nullopt;
  // Several active rows may share a login name. They are tried by ascending code, and the first
  // whose hash matches the password wins.
  for (; !rs->Fim(); rs->MoveNext()) {
    const QString armazenada = rs->texto(QStringLiteral("Senha"));
    if (!SenhaUsuario::confere(armazenada, senha)) continue;
    UsuarioLogin u;
    u.codigo = qint16(rs->campo(QStringLiteral("Cod_Usu")).toInt());
    u.usuario = rs->texto(QStringLiteral("Usuario"));
    u.nome = rs->texto(QStringLiteral("Nome"));
    u.nivel = qint16(rs->campo(QStringLiteral("Nivel")).toInt());
    u.refazerSenha =
        SenhaUsuario::precisaRefazer(armazenada, SenhaUsuario::CustoSenha::le(ctx.configuracoes()));
    return u;
  }
  return std::nullopt;
}

bool ValidaLogin(ContextoSistema& ctx, const QString& login, const QString& senha) {
  const auto u = ConfereSenha(ctx, login, senha);
  if (!u) return false;
  if (u->refazerSenha) {
    // Stored again in the current form; should that fail, the old value stays
    // and the next login tries again.
    if (const auto nova =
            SenhaUsuario::gera(senha, SenhaUsuario::CustoSenha::le(ctx.configuracoes())))
      ctx.executa(QStringLiteral("Update systbUsuario set Senha = ? where Cod_Usu = ?"),
                  {*nova, int(u->codigo)});
  }
  // The context changes only after a match, so a failed login leaves the previous user in place.
  ctx.iCodUsuario = u->codigo;
  ctx.sNomeUsuario = u->nome;
  ctx.iNivelUsuario = u->nivel;
  ctx.sLoginUsuario = u->usuario;
  return true;
}

ConfirmacaoLogin ConfirmaLogin(ContextoSistema& ctx, const QString& login, const QString& senha,
                               const QString& NomeMenu, bool salvarSenha) {
  ConfirmacaoLogin r;
  if (login.trimmed().isEmpty()) {
    r.resultado = ResultadoLogin::UsuarioVazio;
    return r;
  }
  if (!ValidaLogin(ctx, login, senha)) {
    r.resultado = ResultadoLogin::SenhaInvalida;
    return r;
  }
  ctx.bLoginConfirmado = true;
  r.resultado = ResultadoLogin::Confirmado;
  // "-1" returns right after the login, before the access check, the stamp and the setting.
  if (NomeMenu == QLatin1String("-1")) return r;
  // On SemAcesso the new user is already logged in and bLoginConfirmado is already true.
  if (!TemAcessoMenu(ctx, NomeMenu)) {
    r.resultado = ResultadoLogin::SemAcesso;
    return r;
  }
  if (!salvarSenha) {
    ctx.sCarimboLogon.clear();
    return r;
  }
  ctx.sCarimboLogon = ctx.relogio().hoje().toString(QStringLiteral("dd/MM/yyyy"));
  ctx.gravaValorDoUsuario(QStringLiteral("SenhaSalvaLogon"), ctx.sCarimboLogon);
  const QString nivel = ctx.iNivelUsuario >= 1 && ctx.iNivelUsuario < ctx.aNomeNivel.size()
                            ? ctx.aNomeNivel.at(ctx.iNivelUsuario)
                            : QString();
  r.barraStatus =
      ctx.sLoginUsuario.toUpper() + QStringLiteral(" [") + nivel.toUpper() + QLatin1Char(']');
  zuqGravaLeRegEdit(ctx.configuracoes(), chaveProgramaRegEdit(), ValorUltimoUsuario,
                    ctx.sLoginUsuario, 0);
  return r;
}

QString UltimoUsuario(const ContextoSistema& ctx) {
  const QString u = zuqGravaLeRegEdit(ctx.configuracoes(), chaveProgramaRegEdit(),
                                      ValorUltimoUsuario, QString(), 1)
                        .trimmed()
                        .toUpper();
  // A missing, blank or "0" setting gives "ZUQ".
  return u.isEmpty() || u == QLatin1String("0") ? QStringLiteral("ZUQ") : u;
}

}  // namespace zuq
