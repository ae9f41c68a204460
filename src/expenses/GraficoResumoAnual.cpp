/*
 * Turns one row of the annual summary into bar-chart data: twelve categories running from the
 * month after the chosen one, a year earlier, up to the chosen month. Each month's value goes into
 * either the previous-year series or the chosen-year series, with a default Moeda in the other.
 * linhaDoResumo finds the row index to pass in by description.
 */
#include "expenses/GraficoResumoAnual.h"

namespace zuq {

namespace {

const char* const kMeses[12] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun",
                                "Jul", "Ago", "Set", "Out", "Nov", "Dez"};

}  // namespace

DadosGrafico graficoResumoAnual(const TabelaResumoAnual& tabela, int linha) {
  DadosGrafico d;
  d.tipo = DadosGrafico::Tipo::Barras;
  // A month outside 1 to 12 yields an empty bar chart.
  if (tabela.mes < 1 || tabela.mes > 12) return d;
  const LinhaResumoAnual* escolhida = nullptr;
  if (linha >= 0 && linha < tabela.linhas.size()) escolhida = &tabela.linhas[linha];
  // Without a valid index, the last row flagged as total is used.
  if (!escolhida)
    for (const auto& l : tabela.linhas)
      if (l.total) escolhida = &l;
  if (!escolhida) return d;

  d.titulo = (escolhida->total ? QStringLiteral("Total") : escolhida->despesa) +
             QStringLiteral(" - 12 meses até ") + QLatin1String(kMeses[tabela.mes - 1]) +
             QLatin1Char('/') + QString::number(tabela.ano);
  SerieGrafico anterior{QString::number(tabela.ano - 1), QColor(150, 150, 150), {}};
  SerieGrafico atual{QString::number(tabela.ano), QColor(25, 25, 25), {}};
  // From the month after the chosen one, a year back, up to the chosen month.
  for (int j = 1; j <= 12; ++j) {
    // With mes = 3, j = 1 gives April, j = 9 December, j = 10 January and j = 12 March; April to
    // December go into the previous-year series.
    const int m = (tabela.mes + j - 1) % 12 + 1;
    const bool doAno = m <= tabela.mes;
    d.categorias
        << QLatin1String(kMeses[m - 1]) + QLatin1Char('/') +
               QString::number(tabela.anoDoMes(m) % 100).rightJustified(2, QLatin1Char('0'));
    const Moeda v = escolhida->meses[m - 1];
    anterior.valores << (doAno ? Moeda() : v);
    atual.valores << (doAno ? v : Moeda());
  }
  // December shows the chosen year only.
  if (tabela.mes < 12) d.series << anterior;
  d.series << atual;
  return d;
}

int linhaDoResumo(const TabelaResumoAnual& tabela, const QString& despesa) {
  const QString procurada = despesa.trimmed();
  for (int i = 0; i < tabela.linhas.size(); ++i)
    if (tabela.linhas.at(i).despesa.trimmed().compare(procurada, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

}  // namespace zuq
