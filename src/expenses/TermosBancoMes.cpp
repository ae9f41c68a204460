/*
 * Reads, in a fixed order, the month's stored expense total and breakdown, the previous and
 * current month's balance lines and the newest non-zero imported statement balance, each through
 * the gateway's consulta. leTermosBancoMes fills a local set of terms and copies it out only when
 * every read succeeded, so a failed read leaves the caller's terms as they were. Amount columns
 * may come back as text, as a number or as null, and they all pass through moedaDe.
 */
#include "expenses/TermosBancoMes.h"

#include "data/BancoDados.h"
#include "data/FuncoesJet.h"
#include "expenses/ChaveMes.h"

#include <algorithm>

namespace zuq {

namespace {

// Null, and text that Moeda::deTexto cannot read, both give a zero amount; anything else is read
// as a double.
Moeda moedaDe(const QVariant& v) {
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::QString) return Moeda::deTexto(v.toString()).value_or(Moeda());
  return Moeda::deDouble(v.toDouble());
}

// Sum of an amount column ("Sum(...)"), 0 when null.
bool soma(BancoDados& banco, const QString& sql, const QVariantList& valores, bool exibeErro,
          Moeda& saida) {
  auto rs = banco.consulta(sql, valores, exibeErro);
  if (!rs) return false;
  // A result with no row gives zero as well.
  saida = rs->Fim() ? Moeda() : moedaDe(rs->campo(0));
  return true;
}

// The totals of the month by one code (payment type or expense), added up by
// description: codes that share a description (ignoring case) make one
// column, as a grouping by description would.
bool resumoPor(BancoDados& banco, const QString& sql, const QString& anoMes, const QString& grupo,
               bool exibeErro, QList<ItemResumo>& saida) {
  // Column 0 is the code's sum and column 1 its description; descriptions are trimmed before
  // comparison, so "Luz" and "luz " make one item.
  auto rs = banco.consulta(sql, {anoMes}, exibeErro);
  if (!rs) return false;
  QList<ItemResumo> itens;
  for (int l = 0; l < rs->quantidadeLinhas(); ++l) {
    const QString descricao = rs->valor(l, 1).toString().trimmed();
    const Moeda valor = moedaDe(rs->valor(l, 0));
    auto it = std::find_if(itens.begin(), itens.end(), [&](const ItemResumo& i) {
      return comparaTextoJet(i.descricao, descricao) == 0;
    });
    if (it != itens.end())
      it->valor += valor;
    else
      itens.append({grupo, descricao, valor});
  }
  std::stable_sort(itens.begin(), itens.end(), [](const ItemResumo& a, const ItemResumo& b) {
    return comparaTextoJet(a.descricao, b.descricao) < 0;
  });
  // Items go after what saida already holds, so the payment-type items come before the expense
  // items.
  saida += itens;
  return true;
}

}  // namespace

QList<ItemResumo> PreencheResumoVuvovize(BancoDados& banco, const QString& anoMes, bool exibeErro,
                                         bool* ok) {
  QList<ItemResumo> itens;
  // The expense query runs only when the type query succeeded; on a failure ok is false and itens
  // may still hold the type items already read.
  const bool certo =
      resumoPor(banco,
                QStringLiteral("SELECT Sum(MovDesp.ValorDespesa) AS SomaDeValorDespesa, "
                               "First(Tipo.DescTipo) AS DescTipo FROM tbMovDesp MovDesp LEFT JOIN "
                               "tbTipoPgtoDesp Tipo ON MovDesp.CodTipo = Tipo.CodTipo WHERE "
                               "MovDesp.AnoMes = ? GROUP BY MovDesp.CodTipo"),
                anoMes, QStringLiteral("Tipo"), exibeErro, itens) &&
      resumoPor(banco,
                QStringLiteral("SELECT Sum(MovDesp.ValorDespesa) AS SomaDeValorDespesa, "
                               "First(CadDesp.DescDespesa) AS DescDespesa FROM tbMovDesp MovDesp "
                               "LEFT JOIN tbCadVuvovize CadDesp ON MovDesp.CodDespesa = "
                               "CadDesp.CodDespesa WHERE MovDesp.AnoMes = ? GROUP BY "
                               "MovDesp.CodDespesa"),
                anoMes, QStringLiteral("Despesa"), exibeErro, itens);
  if (ok) *ok = certo;
  return itens;
}

std::optional<SaldoExtrato> ultimoSaldoExtrato(BancoDados& banco, bool exibeErro, bool* ok) {
  if (ok) *ok = true;
  // Newest rows first, a page at a time: the balance is usually on the
  // latest row or near it.
  const QString primeira = QStringLiteral(
      "SELECT TOP 64 Data, Seq, SaldoExtrato FROM tbExtratoCC ORDER BY Data DESC, Seq DESC");
  const QString seguinte = QStringLiteral(
      "SELECT TOP 64 Data, Seq, SaldoExtrato FROM tbExtratoCC WHERE Data < ? OR (Data = ? AND "
      "Seq < ?) ORDER BY Data DESC, Seq DESC");
  // Empty for the first page; afterwards it holds the last row's date, bound twice for the two
  // placeholders, and its sequence, so each page continues strictly after the previous one.
  QVariantList depois;
  for (;;) {
    auto rs = banco.consulta(depois.isEmpty() ? primeira : seguinte, depois, exibeErro);
    if (!rs) {
      if (ok) *ok = false;
      return std::nullopt;
    }
    const int n = rs->quantidadeLinhas();
    for (int l = 0; l < n; ++l) {
      const QVariant v = rs->valor(l, 2);
      const auto saldo = v.typeId() == QMetaType::QString ? Moeda::deTexto(v.toString())
                         : v.isNull()                     ? std::optional<Moeda>()
                                                          : Moeda::deDouble(v.toDouble());
      // Null, unreadable and zero balances are passed over; the date column is read as a number
      // and truncated to a day number.
      if (saldo && *saldo != Moeda()) return SaldoExtrato{int(rs->valor(l, 0).toDouble()), *saldo};
    }
    // A page shorter than 64 rows is the last one, so no rows remain to search.
    if (n < 64) return std::nullopt;
    const QVariant data = rs->valor(n - 1, 0);
    // A last row dated 45000 with Seq 7 makes the next page start at Data < 45000, or at Data =
    // 45000 with Seq < 7.
    depois = {data, data, rs->valor(n - 1, 1)};
  }
}

// The total and the strip go into termos only when both reads succeeded.
bool leTermosDespesas(BancoDados& banco, const QString& anoMes, TermosBancoMes& termos,
                      bool exibeErro) {
  Moeda total;
  bool ok = soma(banco,
                 QStringLiteral("SELECT Sum(Valordespesa) AS TotalDesp FROM tbMovDesp "
                                "Where AnoMes = ?"),
                 {anoMes}, exibeErro, total);
  QList<ItemResumo> resumo;
  if (ok) resumo = PreencheResumoVuvovize(banco, anoMes, exibeErro, &ok);
  if (!ok) return false;
  termos.vuvovizeTodas = total;
  termos.resumo = resumo;
  return true;
}

// Both sums take only CodReceita 1 lines, the first for the month before (ChaveMes::anterior) and
// the second for this month; termos changes only when both succeeded.
bool leTermosReceitas(BancoDados& banco, const QString& anoMes, TermosBancoMes& termos,
                      bool exibeErro) {
  Moeda anterior, saldo;
  if (!soma(banco,
            QStringLiteral("SELECT Sum(ValorReceita) AS TotalDesp FROM tbMovReceita "
                           "Where AnoMes = ? And CodReceita = 1"),
            {ChaveMes::anterior(anoMes)}, exibeErro, anterior) ||
      !soma(banco,
            QStringLiteral("SELECT Sum(ValorReceita) AS TotalSaldoReceita FROM tbMovReceita "
                           "Where AnoMes = ? And CodReceita = 1"),
            {anoMes}, exibeErro, saldo))
    return false;
  termos.saldoMesAnterior = anterior;
  termos.saldoCC = saldo;
  return true;
}

bool leTermosBancoMes(BancoDados& banco, const QString& anoMes, TermosBancoMes& saida,
                      bool exibeErro) {
  TermosBancoMes t;
  bool ok = leTermosDespesas(banco, anoMes, t, exibeErro) &&
            leTermosReceitas(banco, anoMes, t, exibeErro);
  // The statement search runs only after the expense and income reads succeeded, and its ok result
  // decides whether saida is written.
  if (ok) t.extrato = ultimoSaldoExtrato(banco, exibeErro, &ok);
  if (ok) saida = t;
  return ok;
}

double larguraColunaResumo(const QString& titulo, double larguraAtual) {
  // Example: the title "Vl. Desp." has 9 characters, so the minimum is 8.1; a current width of 5
  // becomes 0.9 × 7 = 6.3, from the 7 characters left once the dots are removed.
  const double minimo = 0.9 * titulo.trimmed().size();
  if (larguraAtual >= minimo) return larguraAtual;
  return 0.9 * QString(titulo).remove(QLatin1Char('.')).size();
}

}  // namespace zuq
