#pragma once
// "Cadastro de Receitas": the income kinds in one grid (code, description,
// "Crédito"/"Débito"), saved in one pass. Kind 4 ("Resgates") is never
// shown, and the first two rows can never be marked for deletion.
#include "kit/JanelaCadastroGrade.h"

namespace zuq {

class frmCadReceitas : public JanelaCadastroGrade {
  Q_OBJECT

 public:
  frmCadReceitas(ContextoSistema& ctx, JanelaPrincipal* principal);

 protected:
  QList<LinhaGrade> leLinhas() override;
  LinhaGrade linhaNova(const QList<LinhaGrade>& linhas) override;
  ResultadoCadastro gravaLinhas(const QList<LinhaGrade>& linhas) override;
  int primeiraLinhaExcluivel() const override;
};

}  // namespace zuq
