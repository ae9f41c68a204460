#pragma once
// "Cadastro de Aplicações": the investments, one at a time, with the box
// that puts an investment into the annual summary and "Ativo" (only active
// investments are offered in the ledger).
#include "kit/JanelaCadastroSimples.h"

namespace zuq {

class frmCadAplicacao : public JanelaCadastroSimples {
  Q_OBJECT

 public:
  frmCadAplicacao(ContextoSistema& ctx, JanelaPrincipal* principal);

  QCheckBox* chkSomaNoResumoAnual;

 protected:
  qint64 proximoCodigo() override;
  bool preencheRegistro(const QString& codigo) override;
  ResultadoCadastro gravaRegistro() override;
  bool excluiRegistro() override;
  VetorLocalizar pedidoLocalizar() const override;
};

}  // namespace zuq
