#pragma once
// "Gera Movimento de Vuvovize": one expense spread over several months. The
// person states the expense, the first due date, the installment value and
// count, the ledger month of the first installment, the expense date, a
// payment type and a note; "Visualizar Vuvovize" fills the preview (dates and
// values can still be edited there) and the "adicdespesas" key writes every
// row into the stored months in one transaction.
//
// Opened from the menu, or modally and prefilled by another window through
// `abreModal("frmGeraMovDesp", valores)` with the keys of
// `ChaveGeraMovDesp` (expense date, value, installment count, note); it hands
// back the number of lines written (`ChaveGeraMovDesp::LinhasGeradas`).
#include "expenses/GeraMovDesp.h"
#include "kit/JanelaZuq.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace zuq {

class PlanilhaZuq;

class frmGeraMovDesp : public JanelaZuq {
  Q_OBJECT

 public:
  frmGeraMovDesp(ContextoSistema& ctx, JanelaPrincipal* principal);

  // Columns of the preview.
  enum ColunaPrevia { ColVuvovize = 1, ColDiaVenc, ColValor, ColObservacao, ColAnoMes };

  QComboBox* cboVuvovize;
  QComboBox* cboTipoPgto;
  QDateEdit* DtPrimParc;
  QDateEdit* dtDataDespesa;
  QLineEdit* txtValor1Parc;
  QLineEdit* txtQtdPar;
  QComboBox* cboAnoMes;
  QLineEdit* txtObs;
  QPushButton* cmdMontarSpread;
  PlanilhaZuq* SprAddDesp;

  void CarregaForm();
  void MontarSpreadVuvovize();
  bool Gravar() override;

  void defineValores(const QVariantMap& valores) override;
  QVariantMap valoresDeRetorno() const override;

 protected:
  void botaoBarra(const QString& chave) override;

 private:
  void PreencheVuvovize();
  void PreencherTipoDesp();
  QList<ParcelaVuvovize> parcelasDaPrevia() const;

  int linhasGeradas_ = 0;
};

}  // namespace zuq
