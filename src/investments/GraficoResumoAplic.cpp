/*
 * Builds the line-chart data for one row of the investments' annual summary. It resolves the row
 * index, falling back to the first TotalGeral row or else row 0, derives a display name, titles
 * the chart with the summary's month and year, and then adds one category and one value per month
 * in the order resumo.mesesEmOrdem() gives. Each category takes its year from resumo.anoDoMes.
 */
#include "investments/GraficoResumoAplic.h"

namespace zuq {

namespace {

// Indexed by month − 1; the title and every category read from it, so the month must already lie
// in 1..12.
const char* const kMeses[12] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun",
                                "Jul", "Ago", "Set", "Out", "Nov", "Dez"};

QColor corDaLinha(TipoLinhaResumoAplic tipo) {
  switch (tipo) {
    case TipoLinhaResumoAplic::TotalGeral:
      return QColor(25, 25, 25);
    case TipoLinhaResumoAplic::Aplicacao:
      return QColor(40, 95, 170);
    case TipoLinhaResumoAplic::Aplicado:
      return QColor(30, 130, 60);
    case TipoLinhaResumoAplic::Resgate:
      return QColor(190, 50, 40);
  }
  return {};
}

}  // namespace

DadosGrafico graficoResumoAplicAnual(const ResumoAplicAnual& resumo, int linha) {
  DadosGrafico d;
  d.tipo = DadosGrafico::Tipo::Linhas;
  // An out-of-range month or an empty summary gives a chart with only its type set: no title,
  // categories or series.
  if (resumo.mes < 1 || resumo.mes > 12 || resumo.linhas.isEmpty()) return d;
  if (linha < 0 || linha >= resumo.linhas.size()) {
    linha = 0;
    for (int i = 0; i < resumo.linhas.size(); ++i)
      if (resumo.linhas.at(i).tipo == TipoLinhaResumoAplic::TotalGeral) {
        linha = i;
        break;
      }
  }
  const LinhaResumoAplic& escolhida = resumo.linhas.at(linha);

  QString nome;
  switch (escolhida.tipo) {
    case TipoLinhaResumoAplic::TotalGeral:
      nome = QStringLiteral("Total Geral");
      break;
    case TipoLinhaResumoAplic::Aplicacao:
      nome = escolhida.rotulo.trimmed();
      break;
    case TipoLinhaResumoAplic::Aplicado:
    case TipoLinhaResumoAplic::Resgate: {
      // The investment is the block's first row, above its details.
      QString aplicacao;
      // Walks upward from the row just above and stops at the first Aplicacao row; with none
      // above, the name is the detail word alone.
      for (int i = linha - 1; i >= 0 && aplicacao.isEmpty(); --i)
        if (resumo.linhas.at(i).tipo == TipoLinhaResumoAplic::Aplicacao)
          aplicacao = resumo.linhas.at(i).rotulo.trimmed();
      const QString detalhe = escolhida.tipo == TipoLinhaResumoAplic::Aplicado
                                  ? QStringLiteral("Aplicado")
                                  : QStringLiteral("Resgate");
      nome = aplicacao.isEmpty() ? detalhe : aplicacao + QStringLiteral(" - ") + detalhe;
      break;
    }
  }
  d.titulo = nome + QStringLiteral(" - 12 meses até ") + QLatin1String(kMeses[resumo.mes - 1]) +
             QLatin1Char('/') + QString::number(resumo.ano);

  SerieGrafico serie{nome, corDaLinha(escolhida.tipo), {}};
  for (const int m : resumo.mesesEmOrdem()) {
    d.categorias
        << QLatin1String(kMeses[m - 1]) + QLatin1Char('/') +
               QString::number(resumo.anoDoMes(m) % 100).rightJustified(2, QLatin1Char('0'));
    // Values are taken by calendar month (m − 1), not by position, so they stay paired with the
    // category added just above.
    serie.valores << escolhida.meses[m - 1];
  }
  d.series << serie;
  return d;
}

}  // namespace zuq
