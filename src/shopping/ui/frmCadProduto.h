#pragma once
// "Cadastro de Produtos (Caixa)": the till's products with their prices, edited in place.
#include "shopping/ui/JanelaCadastroProdutos.h"

namespace zuq {

class frmCadProduto : public JanelaCadastroProdutos {
  Q_OBJECT

 public:
  frmCadProduto(ContextoSistema& ctx, JanelaPrincipal* principal)
      : JanelaCadastroProdutos(ctx, principal, QStringLiteral("frmCadProduto"),
                               QStringLiteral("Cadastro de Produtos (Caixa)"),
                               TabelaProdutos::Caixa) {}
};

}  // namespace zuq
