/*
 * Builds the annual investment summary from one query over the twelve months ending with the
 * chosen one. The rows come ordered by name, code, month and date, so a single pass can group
 * them: a change of name (ignoring case) opens a block of three rows, and each run of one code and
 * one month adds its balance, amounts put in and amounts taken out to the block and its balance to
 * the grand total at index 0. The month captions and column order follow from `ano` and `mes`
 * alone.
 */
#include "investments/ResumoAplicAnual.h"

#include "data/BancoDados.h"
#include "investments/ContaMoeda.h"
#include "investments/MovAplicacao.h"

#include <QDate>

namespace zuq {

namespace {}  // namespace

// Months after the chosen one take the year before: with ano 2024 and mes 3, month 7 gives
// "07/2023".
QString ResumoAplicAnual::rotuloMes(int m) const {
  return QStringLiteral("%1/%2")
      .arg(m, 2, 10, QLatin1Char('0'))
      .arg(anoDoMes(m), 4, 10, QLatin1Char('0'));
}

QList<int> ResumoAplicAnual::mesesEmOrdem() const {
  QList<int> ordem;
  // With mes 3 this yields 4..12 and then 1..3, so the chosen month always comes last.
  for (int i = 1; i <= 12; ++i) ordem << (mes + i - 1) % 12 + 1;
  return ordem;
}

std::optional<ResumoAplicAnual> PreencherResumoAplicAnual(BancoDados& banco, int ano, int mes,
                                                          bool exibirInativos) {
  // Guards the QDate below, which would be invalid with month 0 or 13.
  if (ano < 1 || mes < 1 || mes > 12) return std::nullopt;
  ResumoAplicAnual r;
  r.ano = ano;
  r.mes = mes;
  // The total row is kept at index 0, which the grand-total sum below relies on.
  r.linhas.append({TipoLinhaResumoAplic::TotalGeral, QStringLiteral("+ Total Geral"), {}});

  // For 2024-03 the range is "202304".."202403"; it spans exactly twelve months, so the month
  // digits alone pick a distinct column.
  const QDate inicio = QDate(ano, mes, 1).addMonths(-11);
  QString sql = QStringLiteral(
      "SELECT cadapl.DescAplicacao, aplic.CodAplicacao, aplic.AnoMes, aplic.Data, aplic.Valor, "
      "aplic.VlrAplicado, aplic.VlrResgatado FROM tbAplicacao AS aplic INNER JOIN tbCadAplicacao "
      "AS cadapl ON aplic.CodAplicacao = cadapl.CodAplicacao Where cadapl.SomaNoResumoAnual = true "
      "and aplic.AnoMes >= ? And aplic.AnoMes <= ?");
  // Appended before ORDER BY so the filter stays in the WHERE clause.
  if (!exibirInativos) sql += QStringLiteral(" AND cadapl.ativo <> 0");
  sql += QStringLiteral(
      " ORDER BY cadapl.DescAplicacao, aplic.CodAplicacao, aplic.AnoMes, aplic.Data");
  auto rs = banco.consulta(
      sql, {anoMesAplicacao(inicio.year(), inicio.month()), anoMesAplicacao(ano, mes)});
  if (!rs) return std::nullopt;

  const int n = rs->quantidadeLinhas();
  QString nomeBloco;
  int bloco = -1;  // index of the block's first row
  // `i` is advanced only by the inner loop, which always takes at least the current row.
  for (int i = 0; i < n;) {
    const QString nome = rs->valor(i, 0).toString();
    if (bloco < 0 || nome.compare(nomeBloco, Qt::CaseInsensitive) != 0) {
      nomeBloco = nome;
      bloco = int(r.linhas.size());
      r.linhas.append({TipoLinhaResumoAplic::Aplicacao, nome, {}});
      r.linhas.append({TipoLinhaResumoAplic::Aplicado, QStringLiteral("   - Aplicado"), {}});
      r.linhas.append({TipoLinhaResumoAplic::Resgate, QStringLiteral("   - Resgate"), {}});
    }
    // One investment's entries of one month, ordered by date: the last one
    // carries the month's balance.
    const qlonglong cod = rs->valor(i, 1).toLongLong();
    const QString anoMes = rs->valor(i, 2).toString();
    Moeda saldo, aplicado, resgate;
    // The balance is overwritten, so the row with the month's greatest date wins, while put-in and
    // taken-out amounts add up.
    for (; i < n && rs->valor(i, 1).toLongLong() == cod && rs->valor(i, 2).toString() == anoMes &&
           rs->valor(i, 0).toString().compare(nomeBloco, Qt::CaseInsensitive) == 0;
         ++i) {
      saldo = ContaMoeda::doBanco(rs->valor(i, 4));
      aplicado += ContaMoeda::doBanco(rs->valor(i, 5));
      resgate += ContaMoeda::doBanco(rs->valor(i, 6));
    }
    const int m = anoMes.right(2).toInt();
    // A malformed AnoMes drops its rows, which the inner loop has already consumed, so the loop
    // still moves on.
    if (m < 1 || m > 12) continue;
    const size_t c = size_t(m - 1);
    // `+=` lets several codes sharing one name add into the same block.
    r.linhas[bloco].meses[c] += saldo;
    r.linhas[bloco + 1].meses[c] += aplicado;
    r.linhas[bloco + 2].meses[c] += resgate;
    r.linhas[0].meses[c] += saldo;
  }
  return r;
}

}  // namespace zuq
