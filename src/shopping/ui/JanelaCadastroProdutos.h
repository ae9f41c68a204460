#pragma once
// The product registries of the till and of the supermarket comparison: the
// grid registry over one product table, with "Cód", "Descrição" and, for the
// till, "Valor". The first two rows can never be marked for deletion.
#include "kit/JanelaCadastroGrade.h"
#include "shopping/CadastroProdutos.h"

namespace zuq {

class JanelaCadastroProdutos : public JanelaCadastroGrade {
  Q_OBJECT

 public:
  JanelaCadastroProdutos(ContextoSistema& ctx, JanelaPrincipal* principal, const QString& nome,
                         const QString& titulo, TabelaProdutos tabela);

 protected:
  QList<LinhaGrade> leLinhas() override;
  LinhaGrade linhaNova(const QList<LinhaGrade>& linhas) override;
  ResultadoCadastro gravaLinhas(const QList<LinhaGrade>& linhas) override;
  int primeiraLinhaExcluivel() const override { return 3; }

 private:
  bool comValor() const { return tabela_ == TabelaProdutos::Caixa; }
  LinhaGrade paraGrade(const LinhaCadastroProduto& produto) const;
  LinhaCadastroProduto daGrade(const LinhaGrade& linha) const;

  TabelaProdutos tabela_;
};

}  // namespace zuq
