#pragma once
// "Aplicações": the month ledger of one investment (dated balances with what
// was put in and taken out, and the yield of each entry), the strip of its
// last twelve months in the collapsible frame "Resumo  >>>", and the tab
// with the annual summary of all investments. The figures come from the
// investment logic; the window shows them and hands the sheet back to it.
#include "investments/MovAplicacao.h"
#include "investments/ResumoAplicAnual.h"
#include "kit/JanelaZuq.h"
#include "util/ZUQUtil.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace zuq {

class GraficoZuq;
class PlanilhaZuq;

class frmMovAplicacao : public JanelaZuq {
  Q_OBJECT

 public:
  frmMovAplicacao(ContextoSistema& ctx, JanelaPrincipal* principal);
  // The summary's header stops calling back before the window's own part is
  // gone (its children are destroyed after this destructor).
  ~frmMovAplicacao() override;

  void CarregaForm();
  void PreencheAplicacoes();
  // Loads the month of the investment the combos show (after the save
  // question); nothing while the selection is incomplete.
  void PreencherPlanilha();
  void PreencheSomatoriaAnual();
  void Novo();
  void Excluir();
  bool Gravar() override;
  void XmlExportacaoImportacao(int modo);
  void PreencherResumoAplicAnual();
  // Takes back the last save of the loaded month of the investment, after
  // the question that names its date and time; true when it was undone.
  bool DesfazerGravacao();

  QComboBox* cboAno;
  QComboBox* cboMes;
  QComboBox* cboAplicacao;
  QTabWidget* stbAplicacao;
  PlanilhaZuq* SprMoviment;
  QGroupBox* frmResumo;
  PlanilhaZuq* sprConsUlt12Mes = nullptr;
  std::array<QLabel*, 13> lblPC{};
  QLabel* lblAnoAtual;
  QLabel* lblAnoAnterior;
  QCheckBox* chkExibirInativos;
  QPushButton* cmdAtualizaResumoAplicAnual;
  PlanilhaZuq* sprResumoAnual;
  // The balances of the summary row the cursor is on, month by month.
  GraficoZuq* graficoResumo;

 protected:
  void botaoBarra(const QString& chave) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

 private:
  MesAplicacao escolhido() const;
  QList<LancamentoAplicacao> leLinhas() const;
  void escreveLinhas(const QList<LancamentoAplicacao>& linhas);
  void escreveFiguras(const QList<LancamentoAplicacao>& linhas);
  void mostraFaixa(const FaixaAplicacao& faixa);
  void celulaMudou(int col, int lin);
  void alternaResumo();
  void alinhaMeses();
  void atualizaDesfazer();
  void mostraGrafico();
  void preencheResumo(const ResumoAplicAnual& resumo);
  // Reads the loaded month again (after a save or an undo).
  void recarrega();

  QWidget* faixaMeses_ = nullptr;
  std::optional<ResumoAplicAnual> resumo_;
  MesAplicacao carregado_;
  Moeda saldoAnterior_;
  ZUQUtil util_;
  bool carregada_ = false;
  bool perguntando_ = false;
  bool escrevendo_ = false;
};

}  // namespace zuq
