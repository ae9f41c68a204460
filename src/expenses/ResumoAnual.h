#pragma once
// The annual expense summary ("Resumo Vuvovize Anual"): for the twelve
// months ending with the chosen month, one row per expense description with
// its month totals, its total for the chosen year up to that month ("Este
// Ano") and over the twelve months ("12 Meses"), under a totals row. Month
// columns stand in calendar order (Jan .. Dez): a month after the chosen one
// is the previous year's. Read from the stored lines, so unsaved edits are
// not included. Colours and the first column to show are computed here for
// the window.
#include "expenses/CalculoMes.h"
#include "util/Moeda.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace zuq {

class BancoDados;

// Grid columns (1-based, as the grid counts them).
namespace ColunaResumoAnual {
constexpr int Despesa = 1;
constexpr int EsteAno = 2;
constexpr int DozeMeses = 3;
constexpr int Vazia = 4;
constexpr int Janeiro = 5;  // month m stands in column m + 4
constexpr int Total = 16;
}  // namespace ColunaResumoAnual

// The text colour of a cell: black, the grey of the previous year's months,
// or the colour of the highlighted title (the palette's highlight) that marks
// the chosen year's months on the title and totals rows.
enum class TextoResumoAnual { Preto, Cinza, Destaque };

struct LinhaResumoAnual {
  bool total = false;  // the totals row
  QString despesa;     // "Total" on the totals row
  Moeda esteAno;
  Moeda dozeMeses;
  std::array<Moeda, 12> meses{};  // Jan .. Dez
  // Per grid column (index 0 is column 1): background (nullopt: the grid's
  // own) and text colour. They travel with the row when it is sorted.
  std::array<std::optional<CorRgb>, 16> fundo{};
  std::array<TextoResumoAnual, 16> texto{};

  // The amount of a column 2, 3 or 5..16 (0 for the others).
  Moeda valor(int coluna) const;
};

struct TabelaResumoAnual {
  int ano = 0;  // the chosen year and month
  int mes = 0;
  QList<LinhaResumoAnual> linhas;  // the totals row first, then by description

  // "Despesa", "Este Ano", "12 Meses", "", "Jan" .. "Dez".
  static QStringList titulos();
  // The year a month column (1..12) shows.
  int anoDoMes(int m) const { return m <= mes ? ano : ano - 1; }
  // The column of the chosen month ("S").
  int colunaDoMes() const { return mes + 4; }
  // The first column to show: 6 for November and December, else 1.
  int colunaInicial() const { return mes >= 11 ? 6 : 1; }
  // Text colour of a title cell (row 1).
  TextoResumoAnual textoTitulo(int coluna) const;
};

inline constexpr CorRgb CorResumoMesPar{224, 224, 224};
inline constexpr CorRgb CorResumoMesImpar{255, 255, 255};
inline constexpr CorRgb CorResumoDescricaoPar{223, 239, 255};
inline constexpr CorRgb CorResumoDescricaoImpar{235, 249, 255};
inline constexpr CorRgb CorResumoCinza{128, 128, 128};

// The summary of the twelve months ending with `anoMes`. Expenses of one
// description (case ignored) share a row. Null after a refused query.
std::optional<TabelaResumoAnual> PreencherResumoAnualDesp(BancoDados& banco, const QString& anoMes,
                                                          bool exibeErro = true);

// A click on a title: every row, the totals row included, sorted ascending
// by the column (descriptions as the database orders text, amounts by
// value); rows that tie keep their order.
void ordenaResumoAnual(TabelaResumoAnual& resumo, int coluna);

}  // namespace zuq
