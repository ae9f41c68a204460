#pragma once
// The line chart beside the investments' annual summary: the twelve months
// of one summary row (an investment's balances, what was put in or taken out
// of it, or the grand total of the balances) in the order they happened.
#include "investments/ResumoAplicAnual.h"
#include "util/DadosGrafico.h"

namespace zuq {

// The chart of `linha` (an index into `resumo.linhas`; out of range: the
// "+ Total Geral" row). The title names the row, with the investment for
// its "Aplicado" and "Resgate" rows, and the last month ("Poupança -
// Aplicado - 12 meses até Dez/2026"); the categories read "Jan/26".
DadosGrafico graficoResumoAplicAnual(const ResumoAplicAnual& resumo, int linha = -1);

}  // namespace zuq
