#pragma once
// Fills a grid from a result set by a list of columns: each grid column takes
// one field, shown the way the grid shows it (amounts "1.234,56", dates
// DD/MM/YYYY, day numbers as dates, yes/no as a ticked box). A window states
// its columns; this does the loop.
#include <QList>
#include <QString>

namespace zuq {

class PlanilhaZuq;
class Recordset;

struct ColunaGrade {
  enum class Forma {
    Texto,      // as stored
    Moeda,      // an amount: "1.234,56" (number or amount text)
    Numero,     // a number with `casas` decimals, grouped ("1.234,567")
    Inteiro,    // a whole number, no grouping
    Data,       // a date: DD/MM/YYYY (empty for none)
    DiaSerial,  // a day number as a date (0: empty)
    Caixa,      // yes/no as "1"/"0"
  };
  int coluna;     // grid column, from 1
  QString campo;  // field of the result set
  Forma forma = Forma::Texto;
  int casas = 2;
};

// Writes the rows of `rs` (from its current position to its end) into the
// grid from row `linha`, growing the grid when needed; returns the number of
// rows written. Fires no Change event.
int preencheGrade(PlanilhaZuq& grade, Recordset& rs, const QList<ColunaGrade>& colunas,
                  int linha = 1);

// The text a field takes in a grid cell of that form.
QString textoDaForma(const Recordset& rs, const ColunaGrade& coluna);

}  // namespace zuq
