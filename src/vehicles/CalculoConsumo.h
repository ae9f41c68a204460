#pragma once
// The fuel ledger's computations on the sheet's texts, without a window or a
// database: a line's figures after an edit, the order of the lines, removing
// a line, what a fill-up hands to the installment generator, and the year
// list of the selection.
#include "util/Moeda.h"
#include "vehicles/LinhaConsumo.h"
#include "vehicles/SelecaoConsumo.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <optional>

namespace zuq {

// A stored number as the sheet shows it unformatted: "450", "30,5",
// "1234,75" (comma for decimals, no thousands mark, no trailing zeros).
QString textoNumeroArmazenado(double valor);

// A figure of the sheet or of the odometer label, in pt-BR ("12.000" is
// twelve thousand, "30,5" thirty and a half; "30.5" without a comma keeps the
// point as decimals): blank reads as 0; nullopt when it is not a number.
std::optional<Moeda> leFiguraConsumo(const QString& texto);

// The odometer a line starts from: the text shown (the previous-month label
// or the odometer of the line below) rounded to a whole number, halves to
// even ("12.000,50" -> 12.000). Unreadable text counts as 0.
Moeda hodometroInicial(const QString& textoHodometroAnterior);

// The columns a change in column `coluna` (1-based) recomputes: 2, 3 and 4.
inline bool colunaRecalcula(int coluna) { return coluna >= 2 && coluna <= 4; }

// A line's figures after its amount, KM or litres changed: the odometer
// (previous odometer rounded + KM, "#,0.00"), R$/litre and km/litre
// ("#0.000"; 0 litres count as 1). Blank cells count as 0. False, and the
// line untouched, when its date is not a date or a figure is not a number.
bool CalcularValoresMes(LinhaConsumo& linha, const QString& textoHodometroAnterior);

// The same on a whole sheet (fill-ups newest first, the blank entry line on
// top), for a change at (`indice`, `coluna`), 0-based line: the previous
// odometer is that of the line below, or `kmUltimoMes` (the previous-month
// label) for the last line. False when nothing was recomputed.
bool CalcularValoresMes(QList<LinhaConsumo>& planilha, int indice, int coluna,
                        const QString& kmUltimoMes);

// Novo: the blank entry line on top. Adds one to an empty sheet, or above
// the first line when that line has a date; nothing when the top line is
// already blank. True when a line was added (the cursor goes to its date).
bool NovoConsumo(QList<LinhaConsumo>& planilha);

// The selection the combos show: the year's text, the month's name
// ("Março"), the vehicle's code (0 for none); blank parts stay 0.
SelecaoConsumo selecaoConsumo(const QString& ano, const QString& nomeMes, int codVeiculo);

// The sheet's order: lines without a date (the blank entry line) on top,
// then newest first; lines of one date keep their order.
void ordenaPlanilhaConsumo(QList<LinhaConsumo>& planilha);

// Removing the line that starts the selected block (`indice` 0-based, -1
// when nothing is selected): the message to show when there is nothing to
// remove, else empty after the line was removed and the rest re-ordered.
// The window is then changed: the table changes at the next save.
QString ExcluirLinhaConsumo(QList<LinhaConsumo>& planilha, int indice);

// The installment generator's opening values for a fill-up ("$$" cell).
struct PreenchimentoGeraMovDesp {
  QDate dataDespesa;             // the fill-up's date
  QString valorPrimeiraParcela;  // its amount, "#,0.00"
  int quantidadeParcelas = 1;
  QString observacao;  // the station, trimmed
};
// Nothing for a line without a date.
std::optional<PreenchimentoGeraMovDesp> dadosGeraMovDesp(const LinhaConsumo& linha);

// The year list of the selection: 2006 to the current year + 5.
QStringList anosConsumo(const QDate& hoje);

}  // namespace zuq
