/*
 * Implements the window-free rules of the supermarket price table held in CotacaoMercado, where
 * each product row keeps in precos one price per entry of mercados. CalculaMenorPreco derives a
 * row's lowest price, supermarket and sort key from those prices, and ordenaProdutosCotacao sorts
 * the rows by that stored key, so keys must be computed before sorting. adicionaMercado and
 * aplicaPrecosColuna keep the price lists as long as mercados when columns are added or filled.
 * The two checks parse dates with dataMercado and compare names with comparaTextoJet.
 */
#include "shopping/CotacaoMercado.h"

#include "data/FuncoesJet.h"
#include "util/Formato.h"

#include <QHash>
#include <algorithm>

namespace zuq {

// Linear search by code: the first matching row wins, and -1 means none.
int CotacaoMercado::indiceProduto(int codProd) const {
  for (int i = 0; i < produtos.size(); ++i)
    if (produtos.at(i).codProd == codProd) return i;
  return -1;
}

QStringList CotacaoMercado::nomesMercados() const {
  QStringList nomes;
  for (const auto& m : mercados) nomes << m.nome;
  return nomes;
}

QString CotacaoMercado::tituloMercado(int coluna) const {
  // coluna must be a valid index into mercados.
  const Mercado& m = mercados.at(coluna);
  return m.nome.trimmed() + QStringLiteral(" (") + m.data.trimmed() + QLatin1Char(')');
}

QStringList titulosColunasCotacao() {
  return {QStringLiteral("Ordenar"), QStringLiteral("Cod Prod"), QStringLiteral("Estabelecimento"),
          QStringLiteral("Valor"), QStringLiteral("Produto")};
}

std::optional<QDate> dataMercado(const QString& texto) { return Formato::leData(texto.trimmed()); }

MenorPreco CalculaMenorPreco(const QString& produto, const QList<Moeda>& precos,
                             const QStringList& nomesMercados) {
  MenorPreco m;
  m.ordenar = produto + QLatin1Char('z');
  for (int c = 0; c < precos.size(); ++c) {
    const Moeda p = precos.at(c);
    // Take prices {0, 5, 3, 3} at A, B, C, D. The 0 is taken while valor is still 0. Then 5 sets B
    // and drops the "z", and 3 replaces it with C. The last 3 is not strictly lower, so the result
    // is 3 at C.
    if (m.valor == Moeda() || (p > Moeda() && p < m.valor)) {
      m.valor = p;
      if (p > Moeda()) {
        m.estabelecimento = nomesMercados.value(c);
        m.ordenar = produto;
      }
    }
  }
  return m;
}

void CalculaMenorPreco(CotacaoMercado& cotacao, int indiceProduto) {
  // indiceProduto is not checked and must index produtos.
  CotacaoMercado::Produto& p = cotacao.produtos[indiceProduto];
  const MenorPreco m = CalculaMenorPreco(p.produto, p.precos, cotacao.nomesMercados());
  p.valor = m.valor;
  p.estabelecimento = m.estabelecimento;
  p.ordenar = m.ordenar;
}

void ordenaProdutosCotacao(QList<CotacaoMercado::Produto>& produtos) {
  std::stable_sort(produtos.begin(), produtos.end(),
                   [](const CotacaoMercado::Produto& a, const CotacaoMercado::Produto& b) {
                     return comparaTextoJet(a.ordenar, b.ordenar) < 0;
                   });
}

CotacaoMercado::Mercado novoMercado(const QDate& hoje) {
  CotacaoMercado::Mercado m;
  m.data = hoje.toString(QStringLiteral("dd/MM/yyyy"));
  m.datas = {m.data};
  return m;
}

QString textoLarguraNovoMercado(const QDate& hoje) {
  return hoje.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("-v-");
}

void adicionaMercado(CotacaoMercado& cotacao, const CotacaoMercado::Mercado& mercado) {
  cotacao.mercados << mercado;
  for (auto& p : cotacao.produtos) {
    // Cutting to the old column count before appending makes every row exactly as long as
    // mercados, whatever its length was. With two columns before, each row ends with three prices,
    // the last one 0.
    p.precos.resize(cotacao.mercados.size() - 1);
    p.precos << Moeda();
  }
}

double larguraParaTexto(double largura, const QString& texto) {
  const QString t = texto.trimmed();
  // For width 5 and "1.234.567" (9 characters) the threshold is 8.1, and the result is 0.9 x 7 =
  // 6.3, below that threshold.
  if (largura < 0.9 * t.size()) return 0.9 * QString(t).remove(QLatin1Char('.')).size();
  return largura;
}

QString verificaMercadoEditado(const CotacaoMercado::Mercado& mercado) {
  if (!dataMercado(mercado.data)) return QStringLiteral("Existe data inválida!");
  if (mercado.nome.trimmed().isEmpty()) return QStringLiteral("Nome estabelecimento inválido!");
  return QString();
}

QString verificaGravacaoCotacao(const CotacaoMercado& cotacao) {
  for (const auto& m : cotacao.mercados) {
    if (!dataMercado(m.data))
      return QStringLiteral("Existe data inválida. Alterações não foram salvas!");
    if (m.nome.trimmed().isEmpty())
      return QStringLiteral("Nome estabelecimento inválido. Alterações não foram salvas!");
  }
  for (int i = 0; i < cotacao.mercados.size(); ++i) {
    const auto& a = cotacao.mercados.at(i);
    // The first loop returned on any unparsable date, so every optional holds a value here, and
    // each pair of columns is compared once.
    const QDate da = *dataMercado(a.data);
    for (int j = i + 1; j < cotacao.mercados.size(); ++j) {
      const auto& b = cotacao.mercados.at(j);
      if (*dataMercado(b.data) == da && comparaTextoJet(a.nome.trimmed(), b.nome.trimmed()) == 0)
        return QStringLiteral("Há duas colunas de %1 em %2.")
            .arg(a.nome.trimmed(), da.toString(QStringLiteral("dd/MM/yyyy")));
    }
  }
  return QString();
}

void aplicaPrecosColuna(CotacaoMercado& cotacao, int coluna, const PrecosColuna& precos) {
  if (!precos.valida || coluna < 0 || coluna >= cotacao.mercados.size()) return;
  // Shorter price lists are padded with zero prices so that index coluna exists in every row.
  for (auto& p : cotacao.produtos)
    if (p.precos.size() < cotacao.mercados.size()) p.precos.resize(cotacao.mercados.size());
  if (precos.precos.isEmpty()) {
    for (auto& p : cotacao.produtos) p.precos[coluna] = Moeda();
    return;
  }
  // Maps code to row. With duplicate codes the last such row holds the mapping, so only that row
  // gets the price.
  QHash<int, int> linhaDoProduto;
  for (int i = 0; i < cotacao.produtos.size(); ++i)
    linhaDoProduto.insert(cotacao.produtos.at(i).codProd, i);
  for (const auto& [codigo, valor] : precos.precos) {
    const auto i = linhaDoProduto.constFind(codigo);
    if (i != linhaDoProduto.cend()) cotacao.produtos[*i].precos[coluna] = valor;
  }
}

}  // namespace zuq
