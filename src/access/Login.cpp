#include "access/Login.h"

#include "access/AcessoMenu.h"
#include "access/SenhaUsuario.h"
#include "context/ContextoSistema.h"
#include "services/Relogio.h"
#include "util/FuncoesZuq.h"

namespace zuq {

namespace {

const QString ValorUltimoUsuario = QStringLiteral("Ultimo Usuario");

}  // namespace

bool ValidaLogin(ContextoSistema& ctx, const QString& login, const QString& senha) {
  auto rs = ctx.consulta(
      QStringLiteral("select Cod_Usu,Usuario,Nome,Nivel,Senha from systbusuario where Usuario = ?"),
      {login});
  if (!rs) return false;
  for (; !rs->Fim(); rs->MoveNext()) {
    const QString armazenada = rs->texto(QStringLiteral("Senha"));
    bool legada = false;
    if (!SenhaUsuario::confere(armazenada, senha, &legada)) continue;
    const QVariant codigo = rs->campo(QStringLiteral("Cod_Usu"));
    if (legada)
      ctx.executa(QStringLiteral("Update systbUsuario set Senha = ? where Cod_Usu = ?"),
                  {SenhaUsuario::gera(senha), codigo});
    ctx.iCodUsuario = qint16(codigo.toInt());
    ctx.sNomeUsuario = rs->texto(QStringLiteral("Nome"));
    ctx.iNivelUsuario = qint16(rs->campo(QStringLiteral("Nivel")).toInt());
    ctx.sLoginUsuario = rs->texto(QStringLiteral("Usuario"));
    return true;
  }
  return false;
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
  if (NomeMenu == QLatin1String("-1")) return r;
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
  return u.isEmpty() || u == QLatin1String("0") ? QStringLiteral("ZUQ") : u;
}

}  // namespace zuq
