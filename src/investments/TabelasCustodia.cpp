/*
 * Reads the custody fee tables into a list of dated tables kept sorted by day number, each holding
 * its brackets in query order, and prices a trade from them. `carrega` must run first;
 * `dataEmVigor` and `custos` then binary-search that list for the greatest date not after the
 * given day.
 */
#include "investments/TabelasCustodia.h"

#include "data/BancoDados.h"
#include "investments/ContaMoeda.h"
#include "util/DiaSerial.h"

#include <algorithm>

namespace zuq {

namespace {

// An empty bound stays empty, so its bracket can never be chosen in `custos`, which needs both
// bounds.
std::optional<Moeda> opcional(const QVariant& v) {
  if (v.isNull()) return std::nullopt;
  return ContaMoeda::doBanco(v);
}

Moeda taxa(const QVariant& v) { return ContaMoeda::doBanco(v).arredondaPar(3); }

}  // namespace

TabelasCustodia TabelasCustodia::carrega(BancoDados& banco) {
  TabelasCustodia t;
  auto rs = banco.consulta(
      QStringLiteral("SELECT Data, ValorNegDe, ValorNegAte, EmolumPer, CorretPer, CorretValor "
                     "FROM tbCadCustodiaAcoes"));
  if (!rs) return t;
  for (int i = 0; i < rs->quantidadeLinhas(); ++i) {
    // Rows without a date belong to no table and are skipped.
    if (rs->valor(i, 0).isNull()) continue;
    const int data = rs->valor(i, 0).toInt();
    // Inserting at the lower bound keeps `tabelas_` sorted, and rows sharing a date are collected
    // into one table.
    auto it = std::lower_bound(t.tabelas_.begin(), t.tabelas_.end(), data,
                               [](const Tabela& a, int d) { return a.data < d; });
    if (it == t.tabelas_.end() || it->data != data) it = t.tabelas_.insert(it, Tabela{data, {}});
    it->faixas.append({opcional(rs->valor(i, 1)), opcional(rs->valor(i, 2)), taxa(rs->valor(i, 3)),
                       taxa(rs->valor(i, 4)), taxa(rs->valor(i, 5))});
  }
  return t;
}

int TabelasCustodia::dataEmVigor(int dia) const {
  // With tables dated 100 and 200, day 150 finds 200 and steps back to 100; day 50 lands on the
  // first table and yields 0.
  auto it = std::upper_bound(tabelas_.begin(), tabelas_.end(), dia,
                             [](int d, const Tabela& a) { return d < a.data; });
  if (it == tabelas_.begin()) return 0;
  return std::prev(it)->data;
}

CustosAcao TabelasCustodia::custos(const QDate& compra, Moeda totalCompra, Moeda totalVenda,
                                   Moeda descontoPerc) const {
  CustosAcao c;
  if (!compra.isValid()) return c;
  const int dia = DiaSerial::deData(compra);
  auto it = std::upper_bound(tabelas_.begin(), tabelas_.end(), dia,
                             [](int d, const Tabela& a) { return d < a.data; });
  if (it == tabelas_.begin()) return c;
  const Tabela& tabela = *std::prev(it);
  c.dataTabela = tabela.data;
  // A table dated 0 counts as no table.
  if (c.dataTabela == 0) return c;
  const Faixa* faixa = nullptr;
  for (const Faixa& f : tabela.faixas) {
    // The lower bound is exclusive and the upper inclusive: a total of 1000 falls in 0–1000, not
    // in 1000–5000.
    if (f.de && f.ate && *f.de < totalCompra && totalCompra <= *f.ate) {
      faixa = &f;
      break;
    }
  }
  if (!faixa) return c;
  c.temFaixa = true;
  using ContaMoeda::produto;
  c.emolCompra = produto(totalCompra, faixa->emolumPer, 100);
  c.corretCompra = produto(totalCompra, faixa->corretPer, 100) + faixa->corretValor;
  if (totalVenda > Moeda()) {
    c.emolVenda = produto(totalVenda, faixa->emolumPer, 100);
    c.corretVenda = produto(totalVenda, faixa->corretPer, 100) + faixa->corretValor;
  } else {
    c.emolVenda = c.emolCompra;
    c.corretVenda = c.corretCompra;
  }
  c.custosSemDesconto = c.emolCompra + c.corretCompra + c.emolVenda + c.corretVenda;
  c.custos = c.custosSemDesconto;
  // A discount of 10 on costs of 20 leaves 18.
  if (descontoPerc > Moeda()) c.custos -= produto(c.custos, descontoPerc, 100);
  return c;
}

}  // namespace zuq
