#pragma once
// The two product registries of the shopping windows, grid registries edited
// in place: the till's products with their prices (tbCadProdutos) and the
// supermarket products (tbCadProdMercado). Rows marked for deletion stay in
// the sheet, hidden, until it is loaded again.
#include <QList>
#include <QString>

namespace zuq {

class BancoDados;

// One row of the registry's sheet, as shown.
struct LinhaCadastroProduto {
  QString codigo;        // "Cód" (read-only)
  QString descricao;     // "Descrição", up to 50 characters
  QString valor;         // "Valor", "#,0.00" (the till's products only)
  bool excluir = false;  // the hidden "Excluir" mark
  bool operator==(const LinhaCadastroProduto&) const = default;
};

enum class TabelaProdutos { Caixa, Mercado };

// PreencherPlanilha: every product by code.
QList<LinhaCadastroProduto> CarregaProdutos(BancoDados& banco, TabelaProdutos tabela);

// Novo: the new row's code, the largest whole number of the code column over
// every row (marked ones too; text that is no number counts as 0) + 1. The
// new row has an empty description, price "0,00" and no mark.
int proximoCodigoProduto(const QList<LinhaCadastroProduto>& linhas);
LinhaCadastroProduto novaLinhaProduto(const QList<LinhaCadastroProduto>& linhas);

// Excluir: the first two rows can never be marked. The message for a
// refusal (`linha` is the block's first row, 1-based; 0 when nothing is
// selected), empty when the row may be marked.
QString recusaExclusaoProduto(int linha);

// Gravar: marked rows are deleted, the others updated or inserted by code,
// descriptions trimmed, all in one transaction. False with *mensagem for a
// refusal (a code that is no whole number, a price that is no amount),
// nothing written; false with an empty *mensagem when the database refused
// and everything was rolled back.
bool GravaProdutos(BancoDados& banco, TabelaProdutos tabela,
                   const QList<LinhaCadastroProduto>& linhas, QString* mensagem = nullptr);

}  // namespace zuq
