#pragma once
// "Cadastro tabela Diversas": the miscellaneous payroll rates valid from a
// date (FGTS, dependants, deduction per dependant, PGBL).
#include "kit/JanelaTabelaDatada.h"

namespace zuq {

class frmCadTabDivFolPgto : public JanelaTabelaDatada {
  Q_OBJECT

 public:
  frmCadTabDivFolPgto(ContextoSistema& ctx, JanelaPrincipal* principal);

  PlanilhaZuq* sprDiv;

 protected:
  int RetornaUltimaDataCadastrada() override;
  void limpaTabela() override;
  void preencheTabela(int dia) override;
  ResultadoCadastro gravaTabela(int dia) override;
  int excluiTabela(int dia) override;
  QString tituloTabela() const override;
  VetorLocalizar pedidoLocalizar() const override;
};

}  // namespace zuq
