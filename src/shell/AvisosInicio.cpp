/*
 * Builds two startup notices from the database through the context: contacts whose birthday lies
 * within two days of the clock's today, and unpaid expenses already due. Each notice runs one
 * query, reports a failed query through erro, and appends one CR LF line per matching row.
 */
#include "shell/AvisosInicio.h"

#include "context/ContextoSistema.h"
#include "services/Relogio.h"
#include "util/DiaSerial.h"
#include "util/Formato.h"

namespace zuq {

namespace {

const QString FimLinha = QStringLiteral("\r\n");

QDate aniversarioNoAno(const QDate& nascimento, int ano) {
  QDate d(ano, nascimento.month(), nascimento.day());
  // QDate rejects 29 February in a common year, so such a birthday falls back to the 28th.
  if (!d.isValid()) d = QDate(ano, 2, 28);  // 29 February in a common year
  return d;
}

}  // namespace

std::optional<QDate> aniversarioProximo(const QDate& nascimento, const QDate& hoje) {
  if (!nascimento.isValid() || !hoje.isValid()) return std::nullopt;
  // Checks last year, this year and next year. Someone born on 1 January is two days away on 30
  // December through next year's date. Candidates are a year apart, so at most one can be within
  // ±2 days.
  for (int ano = hoje.year() - 1; ano <= hoje.year() + 1; ++ano) {
    const QDate d = aniversarioNoAno(nascimento, ano);
    if (qAbs(hoje.daysTo(d)) <= 2) return d;
  }
  return std::nullopt;
}

QString textoAniversarios(ContextoSistema& ctx, bool exibeErro, bool* erro) {
  if (erro) *erro = false;
  auto rs = ctx.consulta(
      QStringLiteral(
          "SELECT DataNasc, Nome From tbCadAgenda Where DataNasc > 0 Order by DataNasc "),
      {}, exibeErro);
  if (!rs) {
    if (erro) *erro = true;
    return QString();
  }
  const QDate hoje = ctx.relogio().hoje();
  QString texto;
  for (; !rs->Fim(); rs->MoveNext()) {
    // DataNasc is a serial day count that is turned into a date; the query already skips zero and
    // negative values.
    const QDate nascimento = DiaSerial::paraData(rs->campo(QStringLiteral("DataNasc")).toInt());
    if (const auto dia = aniversarioProximo(nascimento, hoje))
      texto += QStringLiteral("%1/%2 - ").arg(dia->day()).arg(dia->month()) +
               rs->texto(QStringLiteral("Nome")).trimmed() + FimLinha;
  }
  return texto;
}

QString textoVuvovizeVencida(ContextoSistema& ctx, bool exibeErro, bool* erro) {
  if (erro) *erro = false;
  auto rs = ctx.consulta(
      QStringLiteral("SELECT CadDesp.DescDespesa,  CVDate( MovDesp.DiaVenc) as DiaVenc, "
                     "MovDesp.ValorDespesa FROM (tbMovDesp AS MovDesp  LEFT JOIN tbCadVuvovize AS "
                     "CadDesp ON MovDesp.CodDespesa = CadDesp.CodDespesa) WHERE MovDesp.DataPgto=0 "
                     "AND MovDesp.DiaVenc<=Date();"),
      {}, exibeErro);
  if (!rs) {
    if (erro) *erro = true;
    return QString();
  }
  QString texto;
  for (; !rs->Fim(); rs->MoveNext()) {
    const QString valor = rs->texto(QStringLiteral("ValorDespesa")).trimmed();
    // A value that reads as a number is reformatted with grouping and two decimals; otherwise the
    // trimmed text is shown as it came.
    const auto numero = Formato::leNumero(valor);
    texto += Formato::valor(rs->campo(QStringLiteral("DiaVenc")), QStringLiteral("dd/mm/yy")) +
             QLatin1Char(' ') + rs->texto(QStringLiteral("DescDespesa")).trimmed() +
             QStringLiteral("  $") +
             (numero ? Formato::numero(*numero, QStringLiteral("#,0.00")) : valor) + FimLinha;
  }
  return texto;
}

}  // namespace zuq
