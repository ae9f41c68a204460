#pragma once
// The contents of the month ledger's tab "Resumo Vuvovize Anual": the legend
// (a grey box with the previous year, a black one with the chosen year),
// "Atualizar" and the grid `sprResumoAnual` with one row per expense
// description over the twelve months ending with the chosen month, under the
// totals row. A click on a title sorts the rows (the totals row with them).
// It reads the stored lines: the ledger calls PreencherResumoAnualDesp when
// a month is chosen, and "Atualizar" reads the same month again. Beside the
// grid, a bar chart of the twelve months of the selected row (the totals
// row while nothing is selected); its right-click prints and exports PNG.
#include "expenses/ResumoAnual.h"

#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class QTableView;

namespace zuq {

class ContextoSistema;
class GraficoZuq;
class PlanilhaZuq;

class ResumoAnualDesp : public QWidget {
  Q_OBJECT

 public:
  explicit ResumoAnualDesp(ContextoSistema& ctx, QWidget* pai = nullptr);

  QLabel* lblAnoAnterior;
  QLabel* lblAnoAtual;
  QPushButton* cmdAtualizar;
  PlanilhaZuq* sprResumoAnual;
  GraficoZuq* graficoResumo;

  // Rebuilds the grid for the month ("YYYYMM"); an empty or invalid key
  // leaves it as it is. The month is kept for "Atualizar".
  void PreencherResumoAnualDesp(const QString& anoMes);
  void PreencherResumoAnualDesp();
  const QString& anoMes() const { return anoMes_; }
  // The summary shown, in the grid's order.
  const std::optional<TabelaResumoAnual>& resumo() const { return resumo_; }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void mostra();
  void ordena(int coluna);
  void ajustaColunaFixa();
  void mostraGrafico();
  void rolaParaColunaInicial();

  ContextoSistema& ctx_;
  // The grid scrolls to the month's first column once it has its size (the
  // tab may be hidden when the month is chosen).
  bool rolagemPendente_ = false;
  QString anoMes_;
  std::optional<TabelaResumoAnual> resumo_;
  QTableView* fixa_ = nullptr;  // column 1, fixed over the grid's left edge
};

}  // namespace zuq
