#pragma once
// The collapsible payroll frame of the ledger's "Receitas" tab
// ("Folha de Pagamento  >>>"): the grid `sprFolhaPgto` with the month's four
// payroll rows. A click on the caption shows or hides the grid. Edits go
// straight into the month's rows: a change of date, gross, extra or the
// INSS/PGBL box recomputes the row from the rate tables in memory (net pay
// included); an overtyped net pay is kept as typed.
#include <QFrame>

class QToolButton;

namespace zuq {

class PlanilhaZuq;
struct MovimentoMes;

class QuadroFolhaPagamento : public QFrame {
  Q_OBJECT

 public:
  QuadroFolhaPagamento(MovimentoMes& mes, QWidget* pai = nullptr);

  // The grid rows: 1 the title, 2 the headers, 3 to 6 the payroll rows.
  static constexpr int PrimeiraLinha = 3;

  QToolButton* lblFolhaPagamento;  // the caption that opens and closes the frame
  PlanilhaZuq* sprFolhaPgto;

  // Draws the four rows from the month.
  void preenche();
  bool expandido() const;
  void expande(bool sim);
  void alterna() { expande(!expandido()); }

 signals:
  // An edit went into the month's payroll rows.
  void alterou();
  // A cell editor was opened.
  void editando();

 private:
  void mostraLinha(int indice);
  void sprFolhaPgto_Change(int col, int lin);

  MovimentoMes& mes_;
};

}  // namespace zuq
