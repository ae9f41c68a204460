/*
 * Builds the rows of the recurring-expense picker from two grouped queries over last month's
 * ledger lines, and turns the ticked rows into forecast lines of the ledger in memory.
 * PreencherCadVuvovize calls acrescentaSecao twice, first for expenses not yet in the ledger's
 * month and then for those already there. Each pass appends its section row and then its expense
 * rows, each priced from last month's total raised by the percentage. MarcaDesmarcaDesp and
 * AdicionaVuvovizeMarcadas work only on the returned list and skip section rows. Nothing here
 * writes to the database.
 */
#include "expenses/AdicionaVuvovizeMensal.h"

#include "data/BancoDados.h"
#include "expenses/ChaveMes.h"
#include "expenses/OrdemLinhas.h"
#include "util/DiaSerial.h"
#include "util/FuncoesZuq.h"

namespace zuq {

namespace {

// A null sum gives a zero amount. A text value is parsed, and falls back to zero when it does not
// parse. Any other type goes through double.
Moeda moedaDe(const QVariant& v) {
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::QString) return Moeda::deTexto(v.toString()).value_or(Moeda());
  return Moeda::deDouble(v.toDouble());
}

// Null reads as 0. The int cast truncates toward zero, so 3.9 gives 3.
int inteiroDe(const QVariant& v) { return v.isNull() ? 0 : int(v.toDouble()); }

// The expenses with lines last month, summed per expense; `jaNoMes` picks
// those with lines in the ledger's month too (active or not), otherwise the
// active ones without.
const QString consultaRecorrentes(bool jaNoMes) {
  // The first "?" is bound to last month and the one in the subquery to the ledger's month, in
  // that order in acrescentaSecao. The WHERE on MovDes.AnoMes keeps only expenses with lines last
  // month. acrescentaSecao reads the columns by position: 0 code, 1 description, 2 due day, 3
  // category code, 5 category description, 6 sum.
  return QStringLiteral(
             "SELECT CadDesp.CodDespesa, CadDesp.DescDespesa, CadDesp.DiaVenc, "
             "CadDesp.CodCategoria, CadDesp.DespesaAtiva, Categ.DescCategoria, "
             "Sum(MovDes.ValorDespesa) AS MediaDeValorDespesa FROM (tbCadVuvovize AS CadDesp "
             "LEFT JOIN tbCategoriaDesp AS Categ ON CadDesp.CodCategoria = Categ.CodCategoria) "
             "LEFT JOIN tbMovDesp AS MovDes ON CadDesp.CodDespesa = MovDes.CodDespesa "
             "WHERE MovDes.AnoMes = ? AND ") +
         (jaNoMes ? QStringLiteral("CadDesp.CodDespesa In ")
                  : QStringLiteral("CadDesp.DespesaAtiva = True AND CadDesp.CodDespesa Not In ")) +
         QStringLiteral(
             "(Select distinct CodDespesa from tbMovDesp auxMov where auxMov.AnoMes = ?) "
             "GROUP BY CadDesp.CodDespesa, CadDesp.DescDespesa, CadDesp.DiaVenc, "
             "CadDesp.CodCategoria, CadDesp.DespesaAtiva, Categ.DescCategoria "
             "ORDER BY CadDesp.DescDespesa");
}

// A due day of zero or less means no due date (0), and so does text that does not parse as
// dd/MM/yyyy. A date before hoje moves one month on: day 5 for "202403" with hoje on 10/03/2024
// gives 05/04/2024, then its DiaSerial day number.
int diaVencNoMes(int diaCadastro, const QString& anoMes, const QDate& hoje) {
  if (diaCadastro <= 0) return 0;
  const QString texto =
      DataValidaNoMes(ChaveMes::mes(anoMes), ChaveMes::ano(anoMes), QString::number(diaCadastro));
  QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
  if (!d.isValid()) return 0;
  if (d < hoje) d = d.addMonths(1);
  return DiaSerial::deData(d);
}

// The section row is appended before the query, so a section with no expenses still shows its
// title. A refused query returns false with that row already appended. Rows of the not-yet section
// start ticked. A category of code 2 and description " Casa " reads "002-Casa"; a null code leaves
// it empty.
bool acrescentaSecao(BancoDados& banco, const QString& anoMes, const Moeda& percentual,
                     const QDate& hoje, bool jaNoMes, bool exibeErro, QList<LinhaAddDesp>& saida) {
  const QString titulo = jaNoMes ? SecaoJaCadastrada : SecaoNaoCadastrada;
  LinhaAddDesp secao;
  secao.secao = true;
  secao.despesa = titulo;
  secao.nomeSecao = titulo;
  saida.append(secao);
  auto rs =
      banco.consulta(consultaRecorrentes(jaNoMes), {ChaveMes::anterior(anoMes), anoMes}, exibeErro);
  if (!rs) return false;
  for (int l = 0; l < rs->quantidadeLinhas(); ++l) {
    LinhaAddDesp d;
    d.nomeSecao = titulo;
    d.marcada = !jaNoMes;
    d.codDespesa = inteiroDe(rs->valor(l, 0));
    d.despesa = textoDespesa(rs->valor(l, 1).toString(), d.codDespesa);
    d.diaVenc = diaVencNoMes(inteiroDe(rs->valor(l, 2)), anoMes, hoje);
    const QVariant categoria = rs->valor(l, 3);
    if (!categoria.isNull())
      d.categoria = QStringLiteral("%1-%2")
                        .arg(inteiroDe(categoria), 3, 10, QLatin1Char('0'))
                        .arg(rs->valor(l, 5).toString().trimmed());
    d.previsao = previsaoComPercentual(moedaDe(rs->valor(l, 6)), percentual);
    saida.append(d);
  }
  return true;
}

}  // namespace

// Blank text is a zero percentage. Otherwise the result is whatever Moeda::deTexto gives, nullopt
// for text that is not a number.
std::optional<Moeda> lePercentual(const QString& texto) {
  if (texto.trimmed().isEmpty()) return Moeda();
  return Moeda::deTexto(texto);
}

// With amounts in ten-thousandths (Escala one unit), a total of 150,00 and 10% gives 1 500 000 × 1
// 100 000 / 1 000 000 = 1 650 000, that is 165,0000. The 128-bit product keeps large totals from
// overflowing 64 bits.
Moeda previsaoComPercentual(const Moeda& total, const Moeda& percentual) {
  // total x (100 + p) / 100 in ten-thousandths, rounded half away from zero.
  const __int128 numerador =
      __int128(total.dezMilesimos()) * (100 * Moeda::Escala + percentual.dezMilesimos());
  const __int128 divisor = 100 * Moeda::Escala;
  __int128 q = numerador / divisor;
  const __int128 resto = numerador % divisor;
  // The C++ remainder takes the sign of the numerator. Its absolute value is doubled and compared
  // with the divisor, so an exact half moves away from zero: −2,5 units becomes −3.
  if (2 * (resto < 0 ? -resto : resto) >= divisor) q += numerador < 0 ? -1 : 1;
  return Moeda::deDezMilesimos(int64_t(q));
}

// An invalid month key returns nullopt before any query. If the first section's query fails, the
// second never runs.
std::optional<QList<LinhaAddDesp>> PreencherCadVuvovize(BancoDados& banco, const QString& anoMes,
                                                        const Moeda& percentual, const QDate& hoje,
                                                        bool exibeErro) {
  if (!ChaveMes::valida(anoMes)) return std::nullopt;
  QList<LinhaAddDesp> linhas;
  if (!acrescentaSecao(banco, anoMes, percentual, hoje, false, exibeErro, linhas) ||
      !acrescentaSecao(banco, anoMes, percentual, hoje, true, exibeErro, linhas))
    return std::nullopt;
  return linhas;
}

void MarcaDesmarcaDesp(QList<LinhaAddDesp>& linhas, bool marca) {
  for (LinhaAddDesp& l : linhas)
    if (!l.secao) l.marcada = marca;
}

// The item number counts the lines of that expense already in `linhas`, those appended earlier in
// this loop included. Two ticked rows of one expense therefore get consecutive items. The value is
// the typed one rounded to 2 decimals. The display order is redone only when at least one line was
// added.
int AdicionaVuvovizeMarcadas(QList<LinhaDespesa>& linhas, const QList<LinhaAddDesp>& picker) {
  int n = 0;
  for (const LinhaAddDesp& p : picker) {
    if (p.secao || !p.marcada) continue;
    LinhaDespesa l;
    l.defineDespesa(p.despesa);
    l.item = RetornaQtdDespSpr(linhas, l.despesa) + 1;
    l.prevista = true;
    l.dataVenc = p.diaVenc;
    l.valor = p.valor.arredonda(2);
    linhas.append(l);
    ++n;
  }
  if (n > 0) LocalizaInicioDespPagas(linhas);
  return n;
}

}  // namespace zuq
