#pragma once
// The dated fee tables of the stock trades (tbCadCustodiaAcoes) read once,
// and the trading costs of one trade: the table in force on the purchase
// date, the bracket of the purchase total, emolument and brokerage of both
// sides, and the discount.
#include "util/Moeda.h"

#include <QDate>
#include <QList>
#include <optional>

namespace zuq {

class BancoDados;

// The costs of one trade. Every figure has the currency's four decimals.
struct CustosAcao {
  int dataTabela = 0;       // day number of the table used; 0 when none applies
  bool temFaixa = false;    // a bracket of that table holds the purchase total
  Moeda emolCompra;         // E1: sheet column 24
  Moeda corretCompra;       // B1: column 25
  Moeda emolVenda;          // E2
  Moeda corretVenda;        // B2
  Moeda custosSemDesconto;  // E1 + B1 + E2 + B2
  Moeda custos;             // C, after the discount: column 26, shown "#,0.00"
};

class TabelasCustodia {
 public:
  // Every table of the database (a handful of rows); empty after an error.
  static TabelasCustodia carrega(BancoDados& banco);

  // The costs for a purchase on `compra` of total `totalCompra` (two
  // decimals), a sale total `totalVenda` (0 when nothing is sold or quoted)
  // and the discount in percent. The table is the one with the greatest date
  // not after the purchase; the bracket the first of that date with
  // ValorNegDe < TC <= ValorNegAte; its EmolumPer, CorretPer and CorretValor
  // are taken with three decimals. Each side: TC × e ÷ 100 and TC × c ÷ 100 +
  // f, products to four decimals (halves to even); the sale side uses the
  // purchase bracket and equals the purchase side when TV is 0. A discount
  // above 0 takes C × DP ÷ 100 (four decimals) off. No table or bracket:
  // every figure 0.
  CustosAcao custos(const QDate& compra, Moeda totalCompra, Moeda totalVenda,
                    Moeda descontoPerc) const;

  // Day number of the table in force on that day; 0 when none.
  int dataEmVigor(int dia) const;

 private:
  struct Faixa {
    std::optional<Moeda> de, ate;
    Moeda emolumPer, corretPer, corretValor;
  };
  struct Tabela {
    int data = 0;
    QList<Faixa> faixas;  // in the table's order
  };
  QList<Tabela> tabelas_;  // by date
};

}  // namespace zuq
