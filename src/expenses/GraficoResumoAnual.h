#pragma once
// The bar chart beside the annual expense summary: the twelve months of one
// row of the summary (an expense, or the totals row) in the order they
// happened, the previous year's months in the grid's grey and the chosen
// year's in black, as the summary's legend shows them.
#include "expenses/ResumoAnual.h"
#include "util/DadosGrafico.h"

namespace zuq {

// The chart of `linha` (an index into `tabela.linhas`; out of range: the
// totals row). The title names the row and the last month ("Total - 12
// meses até Mar/2026").
DadosGrafico graficoResumoAnual(const TabelaResumoAnual& tabela, int linha = -1);

// The row whose description is `despesa`, as the summary groups them (case
// and outer blanks ignored; "Total" is the totals row); -1 when none.
int linhaDoResumo(const TabelaResumoAnual& tabela, const QString& despesa);

}  // namespace zuq
