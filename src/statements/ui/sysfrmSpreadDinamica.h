#pragma once
// The result sheet: the one window every report shows its rows in, and where
// a person may edit the statement and run it again ("Refazer planilha"),
// sort by up to three columns ("Ordenar por...") and write the sheet to a
// CSV file. One copy, reused by every report: the report functions open it
// through the main window (`abreJanela`), so it is the menu's copy and closes
// with the others. The rows come from `zuq::MontaPlanilha`, which runs only
// statements that read; the window keeps that `PlanilhaResultado` and copies
// its texts into the grid, so sorting compares numbers by value and dates by
// date whatever the cells show.
#include "kit/JanelaZuq.h"
#include "statements/PlanilhaResultado.h"

#include <array>

class QComboBox;
class QFrame;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace zuq {

class PlanilhaZuq;

class sysfrmSpreadDinamica : public JanelaZuq {
  Q_OBJECT

 public:
  sysfrmSpreadDinamica(ContextoSistema& ctx, JanelaPrincipal* principal);

  // Runs the statement into the sheet with the title (the caption gains the
  // date and time of the run). A blank statement does nothing; a refused one
  // leaves the sheet empty after its message.
  void MontaPlanilha(const QString& query, const QString& titulo);

  // The sheet shown (empty before the first report or after a refusal).
  const PlanilhaResultado& planilha() const { return planilha_; }
  // True while the grid is being filled.
  bool preenchendo() const { return preenchendo_; }
  bool queryExpandida() const;

  QFrame* FrmRefazQuery;
  QToolButton* lblRefazQuery;  // the frame's caption "Query >>>>": a click toggles it
  QPlainTextEdit* txtQuery;
  QPushButton* cmdAtualizarQuerySpr;
  QGroupBox* frmOrdenar;
  std::array<QComboBox*, 3> cboOrder{};
  QPushButton* cmdOrderspr;
  QPushButton* cmdExportarCsv;
  PlanilhaZuq* sprPlanilha;

 protected:
  void closeEvent(QCloseEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

 private:
  void FrmRefazQuery_Click();
  void cmdAtualizarQuerySpr_Click();
  void cmdOrderspr_Click();
  void cmdExportarCsv_Click();
  void limpa();
  void montaColunas();
  // Copies the cell texts into the grid, letting events run every ~50 ms;
  // false when the window was closed or another statement took over.
  bool preencheCelulas();
  void habilitaBotoes();
  QString tituloBase() const;

  PlanilhaResultado planilha_;
  bool preenchendo_ = false;
  bool fechando_ = false;
  bool centrada_ = false;
  int geracao_ = 0;  // grows with every fill; an older fill stops
};

}  // namespace zuq
