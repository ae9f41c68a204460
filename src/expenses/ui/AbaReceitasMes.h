#pragma once
// The "Receitas" tab of the month ledger: its toolbar `tbModRec`, the summary
// row `sprResumo` (the balance date and value the person types, the latest
// imported statement balance and the payroll total), the payroll frame and
// the income grid `SprMovRec`. It draws the month's income side and writes
// every edit back into the month; the ledger window runs the procedures
// (new line, save, delete, reload) and recomputes the figures.
#include <QWidget>

namespace zuq {

class BarraFerramentasZuq;
class EstadoAlteracao;
class PlanilhaZuq;
class QuadroFolhaPagamento;
struct MovimentoMes;
struct ValoresMes;

class AbaReceitasMes : public QWidget {
  Q_OBJECT

 public:
  // `estado` is the income side's change state (Save follows it).
  AbaReceitasMes(MovimentoMes& mes, EstadoAlteracao& estado, QWidget* pai = nullptr);

  BarraFerramentasZuq* tbModRec;
  PlanilhaZuq* sprResumo;
  QuadroFolhaPagamento* frmResumo;
  PlanilhaZuq* sprFolhaPgto;  // inside frmResumo
  PlanilhaZuq* SprMovRec;

  // Draws the whole income side: kind list, lines, balance cells, payroll.
  void preenche();
  // Draws the income lines again (after a new line, a delete or a sort).
  void preencheReceitas();
  // The figures of the summary row that the window computes.
  void mostraValores(const ValoresMes& v);
  // Ends an edit in progress in any of the three grids.
  void terminaEdicao();

 signals:
  // A toolbar key was clicked.
  void botao(const QString& chave);
  // An edit went into the month; the window recomputes the figures.
  void alterou();

 private:
  void mostraLinha(int lin);
  void SprMovRec_Change(int col, int lin);
  void sprResumo_Change(int col, int lin);

  MovimentoMes& mes_;
  EstadoAlteracao& estado_;
};

}  // namespace zuq
