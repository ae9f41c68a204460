#pragma once
// Numbering and order of the month's lines, the same for the ledger window
// and zuq-cli.
#include "expenses/LinhaDespesa.h"
#include "expenses/LinhaReceita.h"

#include <QList>

namespace zuq {

// The largest item among the lines whose expense text equals `texto` (both
// trimmed, case ignored); a blank text matches every line. 0 when none. The
// line `ignorar` (an index) is left out.
int RetornaQtdDespSpr(const QList<LinhaDespesa>& linhas, const QString& texto, int ignorar = -1);
// Numbers a line after its expense was chosen (or a new line): one more than
// the largest item of the other lines of that expense.
void AlteraitemDespesa(QList<LinhaDespesa>& linhas, int linha);
// "Nova Despesa": a forecast line with value 0,00 and no expense, numbered
// after every line, then the lines put in order. Returns the new line's index.
int AddVuvovize(QList<LinhaDespesa>& linhas);

// The display order: unpaid lines first (lines without a due date first, as
// they count as due), by due date, forecast flag, item and value; then the
// paid lines, forecasts first, by expense text and item. Ties keep their
// order. The first form gives the new order as indexes of the old one.
QList<int> ordemLocalizaInicioDespPagas(const QList<LinhaDespesa>& linhas);
void LocalizaInicioDespPagas(QList<LinhaDespesa>& linhas);
// A header click: all lines by one grid column (1..12), ascending or
// descending; ties keep their order.
void ordenaDespesasPorColuna(QList<LinhaDespesa>& linhas, int coluna, bool crescente);

// The next income item ("Novo"): one more than the largest, and 2 when that
// gives 1 (item 1 is the balance line).
int proximoItemReceita(const QList<LinhaReceita>& linhas);
// After a load: payment date descending (lines without one first), then
// description ascending, then item ascending.
void ordenaReceitasCarga(QList<LinhaReceita>& linhas);
// After a save and a delete: description descending, then item ascending.
void ordenaReceitasGravacao(QList<LinhaReceita>& linhas);

// Applies an order given as indexes of the old list.
template <typename T>
QList<T> aplicaOrdem(const QList<T>& linhas, const QList<int>& ordem) {
  QList<T> r;
  r.reserve(ordem.size());
  for (int i : ordem) r.append(linhas.at(i));
  return r;
}

}  // namespace zuq
