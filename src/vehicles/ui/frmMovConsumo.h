#pragma once
// "Consumo de Veiculos": the fill-ups of one vehicle in one month. A year, a
// month and a vehicle are chosen; the sheet shows a blank entry line on top
// and the month's fill-ups newest first, each with its price and kilometres
// per litre and the odometer after it; typing an amount, KM or litres
// recomputes the line from the odometer of the line below (or of the
// previous month, shown above the sheet). Below, the strip of the last
// twelve months. The month is saved as a whole under the selection it was
// loaded for; its last save can be undone. The "$$" cell of a fill-up hands
// it to the installment generator as an expense.
#include "kit/JanelaZuq.h"
#include "util/ZUQUtil.h"
#include "vehicles/ConsumoMes.h"

class QComboBox;
class QLabel;

namespace zuq {

class PlanilhaZuq;
class QuadroResumoConsumo;

class frmMovConsumo : public JanelaZuq {
  Q_OBJECT

 public:
  frmMovConsumo(ContextoSistema& ctx, JanelaPrincipal* principal);

  // Columns of SprMoviment.
  enum Coluna {
    ColData = 1,
    ColValor,
    ColKM,
    ColLitros,
    ColReaisPorLitro,
    ColKMPorLitro,
    ColHodometro,
    ColPosto,
    ColGeraDespesa,
  };

  QComboBox* cboAno;
  QComboBox* cboMes;
  QComboBox* cboVeiculo;
  QLabel* lblUltimoMesConsumo;
  QLabel* lblKMUltMes;
  PlanilhaZuq* SprMoviment;
  QuadroResumoConsumo* frmResumo;

  // The selection the sheet was loaded for (saves go there) and its lines as
  // shown, the blank entry line first.
  const SelecaoConsumo& selecao() const { return selecao_; }
  const QList<LinhaConsumo>& linhas() const { return linhas_; }

  void CarregaForm();
  void PreencherConsumo();
  void Novo();
  void Excluir();
  bool Gravar() override;
  void XmlExportacaoImportacao(int modo);
  // "Desfazer última gravação": asks, naming the save's date and time, puts
  // the month back as it was before that save and loads it. Enabled while
  // there is a save to undo and nothing unsaved.
  bool DesfazerGravacao();

 protected:
  void botaoBarra(const QString& chave) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

 private:
  SelecaoConsumo selecaoEscolhida() const;
  void mostraSelecao(const SelecaoConsumo& s);
  void escolhe();
  void mostraPlanilha();
  void mostraLinha(int lin);
  void atualizaDesfazer();
  void SprMoviment_Change(int col, int lin);
  void GeraDespesa(int lin);

  SelecaoConsumo selecao_;
  QList<LinhaConsumo> linhas_;
  QString kmUltimoMes_;
  ZUQUtil util_;
  bool perguntando_ = false;
  bool centralizada_ = false;
};

}  // namespace zuq
