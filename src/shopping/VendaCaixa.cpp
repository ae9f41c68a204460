/*
 * Connects the till to the database: it reads the till's settings, lists the products it sells and
 * saves one sale. GravarVenda checks every quantity before touching the database and takes one
 * clock reading for the sale's identifier, day and time. It then writes each line with a quantity
 * inside one transaction, and only after the commit fills the VendaGravada with the receipt.
 */
#include "shopping/VendaCaixa.h"

#include "context/ContextoSistema.h"
#include "data/TransacaoGuarda.h"
#include "services/Relogio.h"
#include "util/DiaSerial.h"

namespace zuq {

ConfiguracaoCaixa LeConfiguracaoCaixa(const ContextoSistema& ctx) {
  ConfiguracaoCaixa c;
  c.titulo =
      ctx.configuracoes().value(QStringLiteral("Caixa/Titulo"), QStringLiteral("Caixa")).toString();
  c.site = ctx.configuracoes().value(QStringLiteral("Caixa/Site")).toString();
  return c;
}

QList<LinhaCaixa> PreencherPlanilhaCaixa(BancoDados& banco) {
  QList<LinhaCaixa> linhas;
  auto rs = banco.consulta(QStringLiteral(
      "SELECT CodProd, DescProduto, Valor from tbCadProdutos ORDER BY DescProduto, CodProd"));
  if (!rs) return linhas;
  for (int i = 0; i < rs->quantidadeLinhas(); ++i) {
    LinhaCaixa l;
    l.codProd = rs->valor(i, 0).toInt();
    l.produto = rs->valor(i, 1).toString();
    l.valor = Moeda::deDouble(rs->valor(i, 2).toDouble());
    linhas << l;
  }
  return linhas;
}

bool GravarVenda(ContextoSistema& ctx, const QList<LinhaCaixa>& linhas,
                 const QString& textoRecebido, VendaGravada* venda, QString* mensagem) {
  if (mensagem) mensagem->clear();
  for (const LinhaCaixa& l : linhas) {
    // All lines are checked before the transaction opens, so one bad quantity refuses the whole
    // sale with nothing written.
    if (l.quantidade < 0 || l.quantidade > quantidadeMaximaCaixa) {
      if (mensagem)
        *mensagem = QStringLiteral("Quantidade inválida para %1: %2 (de 0 a 999).")
                        .arg(l.produto.trimmed())
                        .arg(l.quantidade);
      return false;
    }
  }
  const QDateTime agora = ctx.relogio().agora();
  const QString codigo = IdentificadorVenda(agora);
  const int dia = DiaSerial::deData(agora.date());
  const QTime t = agora.time();
  // Hora keeps only the whole seconds of the time of day, placed on the DiaSerial origin date;
  // milliseconds are dropped.
  const QDateTime hora(DiaSerial::origem(), QTime(t.hour(), t.minute(), t.second()));
  // The totals are computed once, from the same lines and received text that the receipt is built
  // from.
  const TotaisCaixa totais = CalculaCaixa(linhas, textoRecebido);

  int gravadas = 0;
  {
    TransacaoGuarda transacao(ctx);
    if (!transacao.ativa()) return false;
    const QString insere = QStringLiteral(
        "INSERT INTO tbMovCaixa (Codigo, Data, CodProd, ValorItem, QtdItem, Hora) VALUES "
        "(?, ?, ?, ?, ?, ?)");
    for (const LinhaCaixa& l : linhas) {
      // Lines with quantity 0 are skipped. A sale without quantities writes nothing but still
      // commits and returns true.
      if (l.quantidade <= 0) continue;
      if (!ctx.executa(insere, {codigo, dia, l.codProd, l.valor.arredonda(2).toDouble(),
                                l.quantidade, hora})
               .ok())
        return false;
      ++gravadas;
    }
    if (!transacao.confirma()) return false;
  }
  // venda is filled only after a successful commit, so a caller never sees a receipt for a sale
  // that was not kept.
  if (venda) {
    venda->codigo = codigo;
    venda->momento = agora;
    venda->recibo = ReciboVenda(linhas, totais, textoRecebido);
    venda->linhas = gravadas;
  }
  return true;
}

}  // namespace zuq
