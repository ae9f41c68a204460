#pragma once
// The till's sale, without a window or a database: its lines, the totals and
// the change for the amount received, the sale's identifier and the text of
// its receipt.
#include "util/Moeda.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zuq {

// One product line of the till (one row of sprCaixa).
struct LinhaCaixa {
  int codProd = 0;     // column 5, hidden
  QString produto;     // column 1
  Moeda valor;         // column 2, unit price
  int quantidade = 0;  // column 3, 0..999
};

inline constexpr int quantidadeMaximaCaixa = 999;

// A quantity typed into column 3: a whole number from 0 to 999, blank as 0;
// nullopt for anything else.
std::optional<int> quantidadeCaixa(const QString& texto);

struct TotaisCaixa {
  QList<Moeda> totaisLinhas;  // column 4 of each line: quantity x price
  QStringList textosLinhas;   // the same, "#,0.00"
  Moeda total;
  Moeda troco;
  QString textoTotal;  // lblTotalPagar, "#,0.00"
  QString textoTroco;  // lblTroco, "#,0.00" ("0,00" when nothing was received)
  // The till holds a sale (the Save label is enabled) when the total is
  // above 0.
  bool temVenda() const { return total > Moeda(); }
};

// The received box read as an amount (0 when it is no number).
Moeda valorRecebido(const QString& textoRecebido);

// CalculaCaixa: line totals, the total, and the change when the whole part
// of the received amount is above 0 (received - total, negative when short),
// else 0,00.
TotaisCaixa CalculaCaixa(const QList<LinhaCaixa>& linhas, const QString& textoRecebido);

// The sale's identifier: the day number followed by hour, minute and second,
// two digits each (15/03/2007 14:30:05 -> "39156143005").
QString IdentificadorVenda(const QDateTime& momento);

// The receipt of a sale, lines ended by CR LF: the total and the received
// text, the change, 58 dashes, "Itens Comprado", then "quantity x product =
// $ line total" for each line sold, in the till's order.
QString ReciboVenda(const QList<LinhaCaixa>& linhas, const TotaisCaixa& totais,
                    const QString& textoRecebido);

}  // namespace zuq
