#pragma once
// The month ledger "Movimentação Vuvovize", the centre of the program: a year
// and a month are chosen and the whole month is kept here. The "Vuvovize" tab
// holds the expense lines (due date, value, payment date and type, note,
// receipt) under the month's breakdown strip; the "Receitas" tab the income
// lines, the account balance and the payroll estimate; above both, the six
// month figures.
//
// The month lives in a `MovimentoMes`: the window draws it, writes every edit
// back into it and recomputes the figures and line colours from memory, so
// typing never waits on the database. Expenses and the income side (income,
// balance and payroll) each have their own change state and their own save,
// one transaction each; choosing another month and closing ask
// "Deseja salvar as alterações ?" while either side has changes.
#include "data/DiarioGravacao.h"
#include "expenses/CalculoMes.h"
#include "expenses/MovimentoMes.h"
#include "kit/JanelaZuq.h"
#include "util/ZUQUtil.h"

class QComboBox;
class QLabel;
class QTabWidget;

namespace zuq {

class AbaReceitasMes;
class PlanilhaZuq;
class ResumoAnualDesp;

class frmMovDesp : public JanelaZuq {
  Q_OBJECT

 public:
  frmMovDesp(ContextoSistema& ctx, JanelaPrincipal* principal);

  // Columns of the expense grid.
  enum ColunaDespesa {
    ColDespesa = 1,
    ColItem,
    ColPrevisao,
    ColDataDesp,
    ColDataVenc,
    ColValor,
    ColDataPgto,
    ColTipo,
    ColObservacao,
    ColAlterado,
    ColComprovante,
    ColChaveComprovante,
  };

  QComboBox* cboAno;
  QComboBox* cboMes;
  QLabel* lblVlrDevedor;
  QLabel* lblVlrPago;
  QLabel* lblVlrTotalMes;
  QLabel* lblTotRecDesp;
  QLabel* lblSaldoCC;
  QLabel* lblTotSaldoDespPend;
  QTabWidget* sstabMovimentoDespRec;
  PlanilhaZuq* sprResumoDesp;
  PlanilhaZuq* SprMovDesp;
  AbaReceitasMes* abaReceitas;
  ResumoAnualDesp* resumoAnual;

  // The month as loaded and edited, and its figures.
  const MovimentoMes& mes() const { return mes_; }
  const ValoresMes& valores() const { return v_; }
  // The two sides' change states.
  EstadoAlteracao& alteracaoDespesas() { return alteracao(); }
  EstadoAlteracao& alteracaoReceitas() { return receitas_; }

  // The procedures of the two toolbars.
  void AddVuvovize();
  // "Adicionar Conjunto de Vuvovize": the recurring-expense picker
  // "frmAddDesp" opened modally on the month; its ticked rows become
  // forecast lines in memory, for the person to save.
  void AdicionaVuvovizeMensal();
  // The month backup: "exporta" (1) or "importa" (2), after the save
  // question; the month is loaded again when it completed.
  void XmlExportacaoImportacao(int Importa_Exporta);
  // Reloads the chosen month, asking about pending changes first.
  bool CarregaForm();
  // "Desfazer última gravação" of the expense side (Despesas) or the income
  // side (Receitas): asks, naming the save's date and time, puts the month's
  // rows back as they were before that save and shows them. Enabled while
  // there is a save to undo and the side has no unsaved changes (the undo
  // works on the stored month).
  bool DesfazerGravacao(LivroGravacao livro);
  void PreencherMovDesp();
  bool GravarDesp();
  void Excluir();
  void NovoRec();
  void PreencherMovReceita();
  bool GravarRec();
  void ExcluirRec();
  // Recomputes the figures and the line colours from the month in memory and
  // shows them.
  void CalcularValoresMes();
  // After lines were added to the month in memory: display order, redraw,
  // figures, expenses marked changed.
  void acrescentouDespesas();
  // Loads the chosen month again as stored, both sides, without asking.
  bool recarregaMes() { return abreMes(mes_.anoMes); }

 protected:
  void botaoBarra(const QString& chave) override;
  bool Gravar() override { return GravarDesp(); }
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

 private:
  QString chaveEscolhida() const;
  void mostraChave(const QString& anoMes);
  void escolheMes();
  bool abreMes(const QString& anoMes);
  void botaoReceitas(const QString& chave);

  void preencheDespesas();
  void mostraLinhaDespesa(int lin);
  void mostraBotaoComprovante(int lin);
  void coloreDespesas();
  void preencheResumoDesp();
  void mostraFiguras();
  void atualizaDesfazer();

  void SprMovDesp_Change(int col, int lin);
  void SprMovDesp_Click(int col, int lin);
  // The receipt button of a line (column 11): the receipt window
  // "frmMovDespComprovante" opened modally by name with the line's month,
  // expense code, item, title ("2026\12 - Telefone-003"), receipt name and
  // archive. What it hands back ("nome", "comprovante") goes on the line, the
  // button takes its colour and the expenses are marked changed; the bytes
  // reach the database with the month's save. Nothing happens while the
  // program has no window of that name.
  void AbreComprovante(int lin);

  MovimentoMes mes_;
  ValoresMes v_;
  EstadoAlteracao receitas_;
  // The colours the grid shows, so a recomputation repaints only the lines
  // whose colour changed.
  QList<CorLinha> coresMostradas_;
  ZUQUtil util_;
  bool ordemCrescente_ = false;  // the next header click sorts descending
  bool perguntando_ = false;
  bool centralizada_ = false;
};

}  // namespace zuq
