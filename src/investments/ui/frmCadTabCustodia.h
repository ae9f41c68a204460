#pragma once
// "Cadastro tabela Custódia ações": the stock trading fees valid from a date,
// the exchange emolument and the monthly custody in two boxes and the
// brokerage brackets in the sheet sprTab (every bracket of the date, five
// rows at least). The stock sheet charges each trade by the table in force
// on its purchase date.
#include "investments/CadTabCustodia.h"
#include "kit/JanelaTabelaDatada.h"

class QLineEdit;

namespace zuq {

class frmCadTabCustodia : public JanelaTabelaDatada {
  Q_OBJECT

 public:
  frmCadTabCustodia(ContextoSistema& ctx, JanelaPrincipal* principal);

  QLineEdit* txtEmolumPer;
  QLineEdit* txtCustodiaMensal;
  PlanilhaZuq* sprTab;

 protected:
  int RetornaUltimaDataCadastrada() override;
  void limpaTabela() override;
  void preencheTabela(int dia) override;
  ResultadoCadastro gravaTabela(int dia) override;
  int excluiTabela(int dia) override;
  QString tituloTabela() const override;
  VetorLocalizar pedidoLocalizar() const override;

 private:
  // The bracket rows from row 3, as many as given.
  void mostraFaixas(const QList<FaixaCustodia>& faixas);
  QList<FaixaCustodia> leFaixas() const;
};

}  // namespace zuq
