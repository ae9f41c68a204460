/*
 * Loads, numbers and saves the rows of the two product tables, choosing by TabelaProdutos between
 * tbCadProdutos, whose rows carry a price, and tbCadProdMercado. CarregaProdutos turns query rows
 * into display strings. proximoCodigoProduto and novaLinhaProduto build the next blank row from
 * the rows on screen. GravaProdutos validates every row first, then deletes or writes each one
 * inside a single TransacaoGuarda and stops at the first database failure.
 */
#include "shopping/CadastroProdutos.h"

#include "data/BancoDados.h"
#include "data/RegistroGravacao.h"
#include "data/TransacaoGuarda.h"
#include "util/Moeda.h"

#include <algorithm>

namespace zuq {

namespace {

QString nomeTabela(TabelaProdutos t) {
  return t == TabelaProdutos::Caixa ? QStringLiteral("tbCadProdutos")
                                    : QStringLiteral("tbCadProdMercado");
}

// Stores texto when the caller asked for a message and yields false, so each refusal is a single
// return.
bool refuta(QString* mensagem, const QString& texto) {
  if (mensagem) *mensagem = texto;
  return false;
}

}  // namespace

QList<LinhaCadastroProduto> CarregaProdutos(BancoDados& banco, TabelaProdutos tabela) {
  QList<LinhaCadastroProduto> linhas;
  const bool caixa = tabela == TabelaProdutos::Caixa;
  auto rs = banco.consulta(caixa ? QStringLiteral("SELECT CodProd, DescProduto, Valor from "
                                                  "tbCadProdutos order by CodProd")
                                 : QStringLiteral("SELECT CodProd, DescProduto from "
                                                  "tbCadProdMercado order by CodProd"));
  // A failed query yields an empty list, the same result as an empty table.
  if (!rs) return linhas;
  for (int i = 0; i < rs->quantidadeLinhas(); ++i) {
    LinhaCadastroProduto l;
    l.codigo = QString::number(rs->valor(i, 0).toLongLong());
    l.descricao = rs->valor(i, 1).toString();
    if (caixa) l.valor = Moeda::deDouble(rs->valor(i, 2).toDouble()).formata(2);
    linhas << l;
  }
  return linhas;
}

int proximoCodigoProduto(const QList<LinhaCadastroProduto>& linhas) {
  int maior = 0;
  // toInt() gives 0 for text that is no number, so codes "3", "x" and "7" give 8, and no rows at
  // all give 1.
  for (const auto& l : linhas) maior = std::max(maior, l.codigo.trimmed().toInt());
  return maior + 1;
}

LinhaCadastroProduto novaLinhaProduto(const QList<LinhaCadastroProduto>& linhas) {
  LinhaCadastroProduto l;
  l.codigo = QString::number(proximoCodigoProduto(linhas));
  l.valor = Moeda().formata(2);
  return l;
}

QString recusaExclusaoProduto(int linha) {
  // Values below 3 are refused, including 0 for no selection, and 3 or above gives an empty
  // string.
  if (linha < 3) return QStringLiteral("Para excluir deverá selecionar a linha desejada!");
  return QString();
}

bool GravaProdutos(BancoDados& banco, TabelaProdutos tabela,
                   const QList<LinhaCadastroProduto>& linhas, QString* mensagem) {
  if (mensagem) mensagem->clear();
  const bool caixa = tabela == TabelaProdutos::Caixa;
  struct Gravacao {
    int codigo;
    Moeda valor;
  };
  QList<Gravacao> lidas;
  // The first pass parses every code and price before the transaction opens, so a refusal returns
  // before anything reaches the database.
  for (const auto& l : linhas) {
    bool ok = false;
    const int codigo = l.codigo.trimmed().toInt(&ok);
    if (!ok) return refuta(mensagem, QStringLiteral("Código inválido: %1").arg(l.codigo));
    Moeda valor;
    // Marked rows, blank prices and every Mercado row keep a zero Moeda, and no price is ever
    // written for Mercado.
    if (caixa && !l.excluir && !l.valor.trimmed().isEmpty()) {
      const auto v = Moeda::deTexto(l.valor);
      if (!v)
        return refuta(mensagem,
                      QStringLiteral("Valor inválido no produto %1: %2").arg(codigo).arg(l.valor));
      valor = *v;
    }
    lidas << Gravacao{codigo, valor};
  }

  const QString tabelaSql = nomeTabela(tabela);
  TransacaoGuarda transacao(banco);
  // If the transaction could not start, the result is false and *mensagem stays cleared.
  if (!transacao.ativa()) return false;
  for (int i = 0; i < linhas.size(); ++i) {
    const auto& l = linhas.at(i);
    const int codigo = lidas.at(i).codigo;
    if (l.excluir) {
      if (!banco
               .executa(QStringLiteral("Delete * from ") + tabelaSql +
                            QStringLiteral(" Where CodProd=?"),
                        {codigo})
               .ok())
        return false;
      continue;
    }
    RegistroGravacao r;
    r.NomeTabela = tabelaSql;
    r.Condicao = QStringLiteral(" Where CodProd=?");
    r.ValoresCondicao = {codigo};
    r.adiciona(QStringLiteral("CodProd"), codigo);
    r.adiciona(QStringLiteral("DescProduto"), l.descricao.trimmed());
    if (caixa) r.adiciona(QStringLiteral("Valor"), lidas.at(i).valor.toDouble());
    // A non-zero result is a failure, and returning here skips confirma().
    if (banco.gravaRegistro(r) != 0) return false;
  }
  return transacao.confirma();
}

}  // namespace zuq
