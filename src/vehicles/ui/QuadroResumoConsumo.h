#pragma once
// The fuel ledger's collapsible frame "Resumo   >>>" (frmResumo): the strip of
// the last twelve months (sprConsUlt12Mes, one column per month, January to
// December), the month labels above it in the colour of their year, and the
// legend of the two years. A click on the frame folds it to its caption and
// opens it again.
#include "vehicles/ResumoConsumo.h"

#include <QFrame>
#include <array>

class QLabel;

namespace zuq {

class PlanilhaZuq;

class QuadroResumoConsumo : public QFrame {
  Q_OBJECT

 public:
  explicit QuadroResumoConsumo(QWidget* pai = nullptr);

  PlanilhaZuq* sprConsUlt12Mes;
  QLabel* lblTitulo;  // "Resumo   >>>"
  QLabel* picAnoAtual;
  QLabel* picAnoAnt;
  QLabel* lblAnoAtual;
  QLabel* lblAnoAnterior;
  // lblPC(1..12) "Jan" .. "Dez" over the month columns; lblPC(13) "Consumo do
  // Mês", the strip's title in the caption row.
  QLabel* lblPC(int i) const { return lblPC_.at(i - 1); }

  // Shows the strip of a load.
  void mostra(const ResumoConsumo& resumo);

  // Folded to the caption (315 twips) or open (at least 1755 twips).
  bool recolhido() const { return recolhido_; }
  void alterna();

 protected:
  void mousePressEvent(QMouseEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void posicionaRotulos();

  std::array<QLabel*, 13> lblPC_{};
  QWidget* corpo_;
  QWidget* linhaRotulos_;
  bool recolhido_ = false;
};

}  // namespace zuq
