#pragma once
// "Cadastro de Veículos": the vehicles, one at a time, with their plate,
// registration number, years and chassis.
#include "kit/JanelaCadastroSimples.h"

namespace zuq {

class frmCadVeiculo : public JanelaCadastroSimples {
  Q_OBJECT

 public:
  frmCadVeiculo(ContextoSistema& ctx, JanelaPrincipal* principal);

  QLineEdit* txtPlaca;
  QLineEdit* txtRenavam;
  QLineEdit* txtAnoFabric;
  QLineEdit* txtAnoModelo;
  QLineEdit* txtChassi;

 protected:
  qint64 proximoCodigo() override;
  bool preencheRegistro(const QString& codigo) override;
  ResultadoCadastro gravaRegistro() override;
  bool excluiRegistro() override;
  VetorLocalizar pedidoLocalizar() const override;
};

}  // namespace zuq
