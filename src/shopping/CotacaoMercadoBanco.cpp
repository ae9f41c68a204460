/*
 * Reads and writes the supermarket price comparison held in tbCadProdMercado and tbMovMercado.
 * CarregaCotacao loads the products first, then PreencherCabecalho builds the event's supermarket
 * columns from one query: it groups rows by name, picks each group's newest date, adds the column
 * with adicionaMercado and fills it with aplicaPrecosColuna, then computes every row's lowest
 * price and orders the rows. PreencherItens reloads one column's prices for a chosen name and
 * date. GravarCotacao checks the whole table before opening a transaction, then replaces each
 * column's stored rows for its name, date and event.
 */
#include "shopping/CotacaoMercadoBanco.h"

#include "data/BancoDados.h"
#include "data/FuncoesJet.h"
#include "data/TransacaoGuarda.h"
#include "services/Relogio.h"
#include "util/DiaSerial.h"

#include <QHash>
#include <algorithm>
#include <functional>

namespace zuq {

QStringList PreencheEventos(BancoDados& banco) {
  QStringList eventos;
  auto rs =
      banco.consulta(QStringLiteral("SELECT distinct(Evento) from tbMovMercado Order by Evento"));
  // A failed query leaves the list empty, so the eventoPadrao fallback still gives one event and
  // the list is never empty.
  for (int i = 0; rs && i < rs->quantidadeLinhas(); ++i) eventos << rs->valor(i, 0).toString();
  if (eventos.isEmpty()) eventos << eventoPadrao();
  return eventos;
}

QList<CotacaoMercado::Produto> CarregaProdutoCotacao(BancoDados& banco) {
  QList<CotacaoMercado::Produto> produtos;
  auto rs = banco.consulta(
      QStringLiteral("SELECT CodProd, DescProduto from tbCadProdMercado order by CodProd"));
  // A failed query returns no products at all rather than a partial list.
  if (!rs) return produtos;
  produtos.reserve(rs->quantidadeLinhas());
  for (int i = 0; i < rs->quantidadeLinhas(); ++i) {
    CotacaoMercado::Produto p;
    p.codProd = rs->valor(i, 0).toInt();
    p.produto = rs->valor(i, 1).toString();
    produtos << p;
  }
  return produtos;
}

PrecosColuna PreencherItens(BancoDados& banco, const QString& evento,
                            const CotacaoMercado::Mercado& mercado) {
  PrecosColuna r;
  // dataMercado gives no value when the column's date text is not a date; that case and a blank
  // name return a column that is not valid and has no prices.
  const auto data = dataMercado(mercado.data);
  if (!data || mercado.nome.trimmed().isEmpty()) return r;
  // The name is trimmed, as GravarCotacao trims it when writing, so the stored rows are found.
  // Zero prices are left out by the query itself.
  auto rs = banco.consulta(
      QStringLiteral("SELECT CodProd,ValorItem from tbMovMercado where ValorItem <> 0 and "
                     "NomeMercado = ? and Data = ? and Evento = ?"),
      {mercado.nome.trimmed(), DiaSerial::deData(*data), evento});
  if (!rs) return r;
  // valida is set only once the query succeeded; a failed query leaves it false with no prices.
  r.valida = true;
  r.precos.reserve(rs->quantidadeLinhas());
  for (int i = 0; i < rs->quantidadeLinhas(); ++i)
    r.precos.append({rs->valor(i, 0).toInt(), Moeda::deDouble(rs->valor(i, 1).toDouble())});
  return r;
}

void PreencherCabecalho(BancoDados& banco, CotacaoMercado& cotacao) {
  // All columns and every product's prices are cleared first, so the columns rebuilt below start
  // again at index 0 and line up with each product's price list.
  cotacao.mercados.clear();
  for (auto& p : cotacao.produtos) p.precos.clear();
  // The event's rows are read once: the supermarkets, their dates and the
  // prices of each one's newest date all come from them (one pass over the
  // table instead of one per supermarket). Names group as the database
  // compares them (ignoring case), in its order.
  auto rs = banco.consulta(QStringLiteral("SELECT NomeMercado, Data, CodProd, ValorItem FROM "
                                          "tbMovMercado WHERE Evento = ?"),
                           {cotacao.evento});
  if (!rs) return;
  struct Grupo {
    QString nome;
    QList<int> linhas;
    QList<int> dias;
  };
  QList<Grupo> grupos;
  QHash<QString, int> grupoDaChave;  // the name ignoring case -> group
  QHash<QString, int> grupoDoNome;   // each spelling met -> group
  const int n = rs->quantidadeLinhas();
  // Each row's day is read once and reused both for a group's date list and for picking the prices
  // of its newest day.
  QList<int> diaDaLinha(n);
  // Rows of one supermarket usually follow each other: the last name met is
  // compared before any lookup.
  QString ultimoNome;
  int ultimoGrupo = -1;
  for (int i = 0; i < n; ++i) {
    diaDaLinha[i] = rs->valor(i, 1).toInt();
    const QString nome = rs->valor(i, 0).toString();
    // Lookup order: the exact spelling first, then its case-folded key. If "Extra" is met before
    // "EXTRA", both join one group, and that group is named "Extra" after the first spelling met.
    if (ultimoGrupo < 0 || nome != ultimoNome) {
      auto g = grupoDoNome.constFind(nome);
      if (g == grupoDoNome.cend()) {
        const QString chave = nome.toCaseFolded();
        auto c = grupoDaChave.constFind(chave);
        if (c == grupoDaChave.cend()) {
          c = grupoDaChave.insert(chave, int(grupos.size()));
          grupos.append({nome, {}, {}});
        }
        // Each new spelling is remembered, so later rows with it skip case folding.
        g = grupoDoNome.insert(nome, *c);
      }
      ultimoNome = nome;
      ultimoGrupo = *g;
    }
    grupos[ultimoGrupo].linhas << i;
  }
  // stable_sort keeps the first-met order among names that comparaTextoJet ranks as equal.
  std::stable_sort(grupos.begin(), grupos.end(), [](const Grupo& a, const Grupo& b) {
    return comparaTextoJet(a.nome, b.nome) < 0;
  });
  for (Grupo& g : grupos) {
    for (int i : g.linhas) g.dias << diaDaLinha.at(i);
    // The days go newest first and duplicates are removed. For example, 45000, 44990, 45000 become
    // 45000, 44990, so index 0 is the newest survey date.
    std::sort(g.dias.begin(), g.dias.end(), std::greater<int>());
    g.dias.erase(std::unique(g.dias.begin(), g.dias.end()), g.dias.end());
    CotacaoMercado::Mercado m;
    m.nome = g.nome;
    for (int dia : g.dias)
      m.datas << DiaSerial::paraData(dia).toString(QStringLiteral("dd/MM/yyyy"));
    m.data = m.datas.value(0);
    // The column is added before its prices, so it is the last column, and size() - 1 below
    // addresses it.
    adicionaMercado(cotacao, m);
    PrecosColuna precos;
    // This is the same validity rule as PreencherItens.
    precos.valida = dataMercado(m.data) && !m.nome.trimmed().isEmpty();
    for (int i : g.linhas) {
      const double valor = rs->valor(i, 3).toDouble();
      // Only non-zero prices of the newest day fill the column. Rows of older days only add dates
      // to the column's list.
      if (valor != 0 && diaDaLinha.at(i) == g.dias.value(0))
        precos.precos.append({rs->valor(i, 2).toInt(), Moeda::deDouble(valor)});
    }
    aplicaPrecosColuna(cotacao, int(cotacao.mercados.size()) - 1, precos);
  }
  // Lowest prices are computed only after every column exists; the rows are then ordered.
  for (int i = 0; i < cotacao.produtos.size(); ++i) CalculaMenorPreco(cotacao, i);
  ordenaProdutosCotacao(cotacao.produtos);
}

CotacaoMercado CarregaCotacao(BancoDados& banco, const QString& evento) {
  CotacaoMercado c;
  c.evento = evento;
  c.produtos = CarregaProdutoCotacao(banco);
  PreencherCabecalho(banco, c);
  return c;
}

bool GravarCotacao(BancoDados& banco, const CotacaoMercado& cotacao, QString* mensagem) {
  // An empty refusal means the table may be saved. The text is passed out in every case, so an
  // accepted save leaves *mensagem empty.
  const QString recusa = verificaGravacaoCotacao(cotacao);
  if (mensagem) *mensagem = recusa;
  if (!recusa.isEmpty()) return false;

  const QDate hoje = banco.relogio().hoje();
  // Every early return below leaves the transaction unconfirmed, so nothing written before it is
  // kept.
  TransacaoGuarda transacao(banco);
  if (!transacao.ativa()) return false;
  const QString apaga = QStringLiteral(
      "Delete * from tbMovMercado WHERE NomeMercado = ? And Data = ? AND Evento = ?");
  const QString insere = QStringLiteral(
      "INSERT INTO tbMovMercado (CodProd, Data, NomeMercado, ValorItem, DataHoraAlt, Obs, "
      "Evento) VALUES (?, ?, ?, ?, ?, ?, ?)");
  for (int c = 0; c < cotacao.mercados.size(); ++c) {
    const QString nome = cotacao.mercados.at(c).nome.trimmed();
    const int dia = DiaSerial::deData(*dataMercado(cotacao.mercados.at(c).data));
    // Deleting first makes a save replace the column's stored prices, so a price cleared to zero
    // disappears instead of staying behind.
    if (!banco.executa(apaga, {nome, dia, cotacao.evento}).ok()) return false;
    for (const auto& p : cotacao.produtos) {
      // value(c) gives a zero Moeda when a product has no price for column c. Rounding happens
      // before the test, so 0.004 becomes 0.00 and is skipped.
      const Moeda preco = p.precos.value(c).arredonda(2);
      if (preco <= Moeda()) continue;
      if (!banco
               .executa(insere,
                        {p.codProd, dia, nome, preco.toDouble(), hoje, QString(), cotacao.evento})
               .ok())
        return false;
    }
  }
  // Nothing is kept unless the commit succeeds.
  return transacao.confirma();
}

}  // namespace zuq
