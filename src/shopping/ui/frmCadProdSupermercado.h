#pragma once
// "Cadastro de Produtos (Supermercado)": the products compared across supermarkets, edited in
// place.
#include "shopping/ui/JanelaCadastroProdutos.h"

namespace zuq {

class frmCadProdSupermercado : public JanelaCadastroProdutos {
  Q_OBJECT

 public:
  frmCadProdSupermercado(ContextoSistema& ctx, JanelaPrincipal* principal)
      : JanelaCadastroProdutos(ctx, principal, QStringLiteral("frmCadProdSupermercado"),
                               QStringLiteral("Cadastro de Produtos (Supermercado)"),
                               TabelaProdutos::Mercado) {}
};

}  // namespace zuq
