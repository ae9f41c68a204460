/*
 * Adapts the grid registry to one product table. The till's table gets three data columns
 * including the price, and the supermarket's table gets two. Rows travel from CarregaProdutos
 * through paraGrade into the grid, and back through daGrade to novaLinhaProduto or GravaProdutos.
 * Both conversions must therefore keep the same cell order: code, description, then value when
 * comValor is true.
 */
#include "shopping/ui/JanelaCadastroProdutos.h"

#include "context/ContextoSistema.h"
#include "kit/PlanilhaZuq.h"

namespace zuq {

// The column count passed to the base class is 3 for the till and 2 otherwise, as is the second
// number. tabela_ is set only after the base constructor, so comValor is used in the body and not
// in the initializer.
JanelaCadastroProdutos::JanelaCadastroProdutos(ContextoSistema& ctx, JanelaPrincipal* principal,
                                               const QString& nome, const QString& titulo,
                                               TabelaProdutos tabela)
    : JanelaCadastroGrade(ctx, principal, nome, titulo, tabela == TabelaProdutos::Caixa ? 3 : 2,
                          tabela == TabelaProdutos::Caixa ? 6045 : 5145),
      tabela_(tabela) {
  sprMoviment->defineTexto(1, 0, QStringLiteral("Cód"));
  sprMoviment->defineTexto(2, 0, QStringLiteral("Descrição"));
  sprMoviment->defineTipoTexto(2, -1, 50);
  sprMoviment->defineAlinhamento(1, -1, Qt::AlignRight);
  sprMoviment->defineLarguraColuna(1, 56);
  if (comValor()) {
    sprMoviment->defineTexto(3, 0, QStringLiteral("Valor"));
    sprMoviment->defineTipoMoeda(3, -1, 2, 0, 999999999.99);
    sprMoviment->defineAlinhamento(3, -1, Qt::AlignRight);
    sprMoviment->defineLarguraColuna(3, 90);
  }
  sprMoviment->defineTexto(colunaExclusao(), 0, QStringLiteral("Excluir"));
  sprMoviment->esticaColuna(2);
}

LinhaGrade JanelaCadastroProdutos::paraGrade(const LinhaCadastroProduto& produto) const {
  LinhaGrade linha;
  linha.celulas << produto.codigo << produto.descricao;
  if (comValor()) linha.celulas << produto.valor;
  linha.excluir = produto.excluir;
  return linha;
}

LinhaCadastroProduto JanelaCadastroProdutos::daGrade(const LinhaGrade& linha) const {
  LinhaCadastroProduto produto;
  // value() gives an empty cell for a short row instead of failing.
  produto.codigo = linha.celulas.value(0);
  produto.descricao = linha.celulas.value(1);
  if (comValor()) produto.valor = linha.celulas.value(2);
  produto.excluir = linha.excluir;
  return produto;
}

QList<LinhaGrade> JanelaCadastroProdutos::leLinhas() {
  QList<LinhaGrade> linhas;
  for (const LinhaCadastroProduto& produto : CarregaProdutos(ctx(), tabela_))
    linhas << paraGrade(produto);
  return linhas;
}

LinhaGrade JanelaCadastroProdutos::linhaNova(const QList<LinhaGrade>& linhas) {
  QList<LinhaCadastroProduto> produtos;
  for (const LinhaGrade& linha : linhas) produtos << daGrade(linha);
  // The new row is derived from all current rows, which are converted back to products first.
  return paraGrade(novaLinhaProduto(produtos));
}

ResultadoCadastro JanelaCadastroProdutos::gravaLinhas(const QList<LinhaGrade>& linhas) {
  QList<LinhaCadastroProduto> produtos;
  for (const LinhaGrade& linha : linhas) produtos << daGrade(linha);
  QString mensagem;
  if (GravaProdutos(ctx(), tabela_, produtos, &mensagem)) return ResultadoCadastro::gravado();
  // A non-empty message is a refusal from GravaProdutos. An empty one means the database failed,
  // so its last error and message are reported instead.
  if (!mensagem.isEmpty()) return ResultadoCadastro::recusa(mensagem);
  return ResultadoCadastro::falha(ctx().dados().ultimoErro(), ctx().dados().ultimaMensagem());
}

}  // namespace zuq
