#pragma once
// "Cadastro tabela INSS": the social-security brackets valid from a date
// (four rows of lower bound, upper bound and rate) with the contribution
// ceiling.
#include "kit/JanelaTabelaDatada.h"

class QLineEdit;

namespace zuq {

class frmCadTabINSS : public JanelaTabelaDatada {
  Q_OBJECT

 public:
  frmCadTabINSS(ContextoSistema& ctx, JanelaPrincipal* principal);

  PlanilhaZuq* sprINSS;
  QLineEdit* txtLimiteContrib;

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
