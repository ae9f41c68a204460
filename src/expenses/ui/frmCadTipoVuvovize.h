#pragma once
// "Cadastro de tipo de despesas": the payment types in one grid (code,
// description, active tick), saved in one pass.
#include "kit/JanelaCadastroGrade.h"

namespace zuq {

class frmCadTipoVuvovize : public JanelaCadastroGrade {
  Q_OBJECT

 public:
  frmCadTipoVuvovize(ContextoSistema& ctx, JanelaPrincipal* principal);

 protected:
  QList<LinhaGrade> leLinhas() override;
  LinhaGrade linhaNova(const QList<LinhaGrade>& linhas) override;
  ResultadoCadastro gravaLinhas(const QList<LinhaGrade>& linhas) override;
  void formataLinha(int linha) override;
};

}  // namespace zuq
