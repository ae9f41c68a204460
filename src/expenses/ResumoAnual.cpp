/*
 * Builds the annual expense summary from one grouped query covering twelve months. It folds the
 * query's per-code rows into one row per case-folded description, adding each sum to that row's
 * month cell, twelve-month total and, for months up to the chosen one, its year total. The rows
 * are then sorted by description, and the totals row is summed and placed first. Background and
 * text colours are set for each row before the table is returned. ordenaResumoAnual later re-sorts
 * the finished rows, colours included, by a clicked column.
 */
#include "expenses/ResumoAnual.h"

#include "data/BancoDados.h"
#include "data/FuncoesJet.h"
#include "expenses/ChaveMes.h"

#include <QHash>
#include <algorithm>

namespace zuq {

namespace {

// A NULL sum is 0, text that does not parse as money is 0, and any other value goes through
// double.
Moeda moedaDe(const QVariant& v) {
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::QString) return Moeda::deTexto(v.toString()).value_or(Moeda());
  return Moeda::deDouble(v.toDouble());
}

// The colours of an expense row shown at grid row `linhaGrade` (3 onward).
void coloreLinhaDespesa(LinhaResumoAnual& l, int linhaGrade, int colunaMes) {
  // Grid rows alternate shading by parity; expense rows begin at grid row 3, so the first one is
  // odd.
  const bool par = linhaGrade % 2 == 0;
  for (int c = 1; c <= 16; ++c) {
    // Columns 1..4 and the chosen month's column take the description background; months after it
    // take the month background.
    const bool descricao = c <= ColunaResumoAnual::Vazia || c == colunaMes;
    if (descricao)
      l.fundo[c - 1] = par ? CorResumoDescricaoPar : CorResumoDescricaoImpar;
    else
      l.fundo[c - 1] = par ? CorResumoMesPar : CorResumoMesImpar;
    // Example: month 3 gives column 7, so columns 8..16 (Apr..Dez, last year's months) are grey.
    l.texto[c - 1] = c > colunaMes ? TextoResumoAnual::Cinza : TextoResumoAnual::Preto;
  }
}

void coloreLinhaTotal(LinhaResumoAnual& l, int colunaMes) {
  // Columns 4 through the chosen month are highlighted, matching textoTitulo for the title row.
  for (int c = 1; c <= 16; ++c)
    l.texto[c - 1] = c >= ColunaResumoAnual::Vazia && c <= colunaMes ? TextoResumoAnual::Destaque
                                                                     : TextoResumoAnual::Preto;
}

}  // namespace

Moeda LinhaResumoAnual::valor(int coluna) const {
  if (coluna == ColunaResumoAnual::EsteAno) return esteAno;
  if (coluna == ColunaResumoAnual::DozeMeses) return dozeMeses;
  if (coluna >= ColunaResumoAnual::Janeiro && coluna <= ColunaResumoAnual::Total)
    return meses[size_t(coluna - ColunaResumoAnual::Janeiro)];
  return {};
}

QStringList TabelaResumoAnual::titulos() {
  return {QStringLiteral("Despesa"),  QStringLiteral("Este Ano"),
          QStringLiteral("12 Meses"), QString(),
          QStringLiteral("Jan"),      QStringLiteral("Fev"),
          QStringLiteral("Mar"),      QStringLiteral("Abr"),
          QStringLiteral("Mai"),      QStringLiteral("Jun"),
          QStringLiteral("Jul"),      QStringLiteral("Ago"),
          QStringLiteral("Set"),      QStringLiteral("Out"),
          QStringLiteral("Nov"),      QStringLiteral("Dez")};
}

TextoResumoAnual TabelaResumoAnual::textoTitulo(int coluna) const {
  return coluna >= ColunaResumoAnual::Vazia && coluna <= colunaDoMes() ? TextoResumoAnual::Destaque
                                                                       : TextoResumoAnual::Preto;
}

std::optional<TabelaResumoAnual> PreencherResumoAnualDesp(BancoDados& banco, const QString& anoMes,
                                                          bool exibeErro) {
  // An invalid key returns null before any query runs.
  if (!ChaveMes::valida(anoMes)) return std::nullopt;
  TabelaResumoAnual r;
  r.ano = ChaveMes::ano(anoMes);
  r.mes = ChaveMes::mes(anoMes);
  // Example: 202403 starts the range at April 2023, giving exactly twelve months, so each calendar
  // month index is used once.
  const QDate inicio = QDate(r.ano, r.mes, 1).addMonths(-11);
  // Summed per expense code and month (the key leads the table's index);
  // codes of one description are joined below, as a grouping by
  // description would, without sorting every line by the text collation.
  auto rs = banco.consulta(
      QStringLiteral("SELECT MovDesp.AnoMes, MovDesp.CodDespesa, First(tbCadVuvovize.DescDespesa) "
                     "AS DescDespesa, Sum(MovDesp.ValorDespesa) AS SomaDeValorDespesa FROM "
                     "tbMovDesp MovDesp LEFT JOIN tbCadVuvovize ON MovDesp.CodDespesa = "
                     "tbCadVuvovize.CodDespesa WHERE MovDesp.AnoMes BETWEEN ? AND ? GROUP BY "
                     "MovDesp.CodDespesa, MovDesp.AnoMes"),
      {ChaveMes::deAnoMes(inicio.year(), inicio.month()), anoMes}, exibeErro);
  if (!rs) return std::nullopt;

  QList<LinhaResumoAnual> despesas;
  QHash<QString, qsizetype> porDescricao;
  for (int l = 0; l < rs->quantidadeLinhas(); ++l) {
    const QString chave = rs->valor(l, 0).toString();
    const int m = ChaveMes::mes(chave);
    // Rows whose key gives no month 1..12 are skipped.
    if (m < 1 || m > 12) continue;
    const QString descricao = rs->valor(l, 2).toString().trimmed();
    // Folding case lets "Luz" and "LUZ" share a row, shown with the first text met; codes without
    // a description (LEFT JOIN miss) share the empty one.
    const QString normal = descricao.toCaseFolded();
    qsizetype i = porDescricao.value(normal, -1);
    if (i < 0) {
      i = despesas.size();
      porDescricao.insert(normal, i);
      LinhaResumoAnual nova;
      nova.despesa = descricao;
      despesas.append(nova);
    }
    LinhaResumoAnual& d = despesas[i];
    const Moeda soma = moedaDe(rs->valor(l, 3));
    d.meses[size_t(m - 1)] += soma;
    d.dozeMeses += soma;
    // Only months up to the chosen one belong to the chosen year: for March, Jan..Mar feed "Este
    // Ano".
    if (m <= r.mes) d.esteAno += soma;
  }
  std::stable_sort(despesas.begin(), despesas.end(),
                   [](const LinhaResumoAnual& a, const LinhaResumoAnual& b) {
                     return comparaTextoJet(a.despesa, b.despesa) < 0;
                   });

  LinhaResumoAnual total;
  total.total = true;
  total.despesa = QStringLiteral("Total");
  coloreLinhaTotal(total, r.colunaDoMes());
  for (int i = 0; i < despesas.size(); ++i) {
    LinhaResumoAnual& d = despesas[i];
    // Colours are assigned after sorting so the parity follows the row's final grid position.
    coloreLinhaDespesa(d, i + 3, r.colunaDoMes());
    total.esteAno += d.esteAno;
    total.dozeMeses += d.dozeMeses;
    for (size_t m = 0; m < 12; ++m) total.meses[m] += d.meses[m];
  }
  r.linhas.reserve(despesas.size() + 1);
  r.linhas.append(total);
  r.linhas.append(despesas);
  return r;
}

void ordenaResumoAnual(TabelaResumoAnual& resumo, int coluna) {
  // Column numbers outside 1..16 leave the table unchanged; column 4 compares equal everywhere, so
  // the stable sort keeps the order.
  if (coluna < ColunaResumoAnual::Despesa || coluna > ColunaResumoAnual::Total) return;
  std::stable_sort(resumo.linhas.begin(), resumo.linhas.end(),
                   [coluna](const LinhaResumoAnual& a, const LinhaResumoAnual& b) {
                     if (coluna == ColunaResumoAnual::Despesa)
                       return comparaTextoJet(a.despesa, b.despesa) < 0;
                     // The totals row is sorted like any other row, so it usually moves to the end
                     // on an amount column.
                     return a.valor(coluna) < b.valor(coluna);
                   });
}

}  // namespace zuq
