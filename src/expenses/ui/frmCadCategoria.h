#pragma once
// "Cadastro de Categorias": the expense categories, one at a time.
#include "kit/JanelaCadastroSimples.h"

namespace zuq {

class frmCadCategoria : public JanelaCadastroSimples {
  Q_OBJECT

 public:
  frmCadCategoria(ContextoSistema& ctx, JanelaPrincipal* principal);

 protected:
  qint64 proximoCodigo() override;
  bool preencheRegistro(const QString& codigo) override;
  ResultadoCadastro gravaRegistro() override;
  bool excluiRegistro() override;
  VetorLocalizar pedidoLocalizar() const override;
};

}  // namespace zuq
