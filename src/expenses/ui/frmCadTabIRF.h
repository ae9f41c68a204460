#pragma once
// "Cadastro tabela IRF": the withholding income-tax brackets valid from a
// date. The grid has as many bracket rows as the date has, at least three
// and at most five (a row is added or removed below the grid); the exempt
// bracket's lower bound, rate and deduction and the last bracket's upper
// bound are fixed, and blank rows are not saved.
#include "kit/JanelaTabelaDatada.h"

class QPushButton;

namespace zuq {

class frmCadTabIRF : public JanelaTabelaDatada {
  Q_OBJECT

 public:
  frmCadTabIRF(ContextoSistema& ctx, JanelaPrincipal* principal);

  // Bracket rows shown now.
  int faixas() const;
  // One more bracket row below the last one (up to five); the former last
  // bracket then takes an upper bound.
  void AdicionaFaixa();
  // Drops the last bracket row (down to three).
  void RemoveFaixa();

  PlanilhaZuq* sprIRF;
  QPushButton* cmdAdicionaFaixa;
  QPushButton* cmdRemoveFaixa;

 protected:
  int RetornaUltimaDataCadastrada() override;
  void limpaTabela() override;
  void preencheTabela(int dia) override;
  ResultadoCadastro gravaTabela(int dia) override;
  int excluiTabela(int dia) override;
  QString tituloTabela() const override;
  VetorLocalizar pedidoLocalizar() const override;

 private:
  void defineFaixas(int n);
  void celulasFixas();
};

}  // namespace zuq
