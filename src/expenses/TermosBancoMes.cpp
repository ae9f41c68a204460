#include "expenses/TermosBancoMes.h"

#include "data/BancoDados.h"
#include "data/FuncoesJet.h"
#include "expenses/ChaveMes.h"

#include <algorithm>

namespace zuq {

namespace {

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
  saida = rs->Fim() ? Moeda() : moedaDe(rs->campo(0));
  return true;
}

bool resumoPor(BancoDados& banco, const QString& sql, const QString& anoMes, const QString& grupo,
               int colunaValor, int colunaDescricao, bool exibeErro, QList<ItemResumo>& saida) {
  auto rs = banco.consulta(sql, {anoMes}, exibeErro);
  if (!rs) return false;
  QList<ItemResumo> itens;
  for (int l = 0; l < rs->quantidadeLinhas(); ++l)
    itens.append({grupo, rs->valor(l, colunaDescricao).toString().trimmed(),
                  moedaDe(rs->valor(l, colunaValor))});
  std::stable_sort(itens.begin(), itens.end(), [](const ItemResumo& a, const ItemResumo& b) {
    return comparaTextoJet(a.descricao, b.descricao) < 0;
  });
  saida += itens;
  return true;
}

}  // namespace

QList<ItemResumo> PreencheResumoVuvovize(BancoDados& banco, const QString& anoMes, bool exibeErro,
                                         bool* ok) {
  QList<ItemResumo> itens;
  const bool certo =
      resumoPor(banco,
                QStringLiteral("SELECT Sum(MovDesp.ValorDespesa) AS SomaDeValorDespesa, "
                               "tbTipoPgtoDesp.DescTipo FROM ((tbMovDesp MovDesp) LEFT JOIN "
                               "tbTipoPgtoDesp ON MovDesp.CodTipo = tbTipoPgtoDesp.CodTipo) "
                               "GROUP BY MovDesp.AnoMes,tbTipoPgtoDesp.DescTipo "
                               "Having MovDesp.AnoMes = ?"),
                anoMes, QStringLiteral("Tipo"), 0, 1, exibeErro, itens) &&
      resumoPor(banco,
                QStringLiteral("SELECT tbCadVuvovize.DescDespesa, Sum(MovDesp.ValorDespesa) AS "
                               "SomaDeValorDespesa FROM tbMovDesp MovDesp LEFT JOIN tbCadVuvovize "
                               "ON MovDesp.CodDespesa = tbCadVuvovize.CodDespesa GROUP BY "
                               "MovDesp.AnoMes, tbCadVuvovize.DescDespesa "
                               "Having MovDesp.AnoMes = ?"),
                anoMes, QStringLiteral("Despesa"), 1, 0, exibeErro, itens);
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
      if (saldo && *saldo != Moeda()) return SaldoExtrato{int(rs->valor(l, 0).toDouble()), *saldo};
    }
    if (n < 64) return std::nullopt;
    const QVariant data = rs->valor(n - 1, 0);
    depois = {data, data, rs->valor(n - 1, 1)};
  }
}

bool leTermosBancoMes(BancoDados& banco, const QString& anoMes, TermosBancoMes& saida,
                      bool exibeErro) {
  TermosBancoMes t;
  bool ok = soma(banco,
                 QStringLiteral("SELECT Sum(Valordespesa) AS TotalDesp FROM tbMovDesp "
                                "Where AnoMes = ?"),
                 {anoMes}, exibeErro, t.vuvovizeTodas) &&
            soma(banco,
                 QStringLiteral("SELECT Sum(ValorReceita) AS TotalDesp FROM tbMovReceita "
                                "Where AnoMes = ? And CodReceita = 1"),
                 {ChaveMes::anterior(anoMes)}, exibeErro, t.saldoMesAnterior) &&
            soma(banco,
                 QStringLiteral("SELECT Sum(ValorReceita) AS TotalSaldoReceita FROM tbMovReceita "
                                "Where AnoMes = ? And CodReceita = 1"),
                 {anoMes}, exibeErro, t.saldoCC);
  if (ok) t.extrato = ultimoSaldoExtrato(banco, exibeErro, &ok);
  if (ok) t.resumo = PreencheResumoVuvovize(banco, anoMes, exibeErro, &ok);
  if (ok) saida = t;
  return ok;
}

double larguraColunaResumo(const QString& titulo, double larguraAtual) {
  const double minimo = 0.9 * titulo.trimmed().size();
  if (larguraAtual >= minimo) return larguraAtual;
  return 0.9 * QString(titulo).remove(QLatin1Char('.')).size();
}

}  // namespace zuq
