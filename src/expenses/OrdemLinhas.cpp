/*
 * Numbers and orders the month's expense and income lines in memory; nothing here reads or writes
 * the database. An expense line's item comes from the largest item among the other lines with the
 * same expense text, and a new line is numbered this way and then moved into display order. Every
 * order is a stable sort, so equal lines keep their relative order. Text keys go through
 * comparaTextoJet, while numbers, dates and flags use their own < operator.
 */
#include "expenses/OrdemLinhas.h"

#include "data/FuncoesJet.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace zuq {

namespace {

int comparaTexto(const QString& a, const QString& b) { return comparaTextoJet(a, b); }

template <typename T>
int compara(const T& a, const T& b) {
  // Three-way result built only from operator<, so it also fits bool and Moeda; for bool, false
  // sorts before true.
  return a < b ? -1 : (b < a ? 1 : 0);
}

// A payment date sorted descending with the unpaid lines first.
int chavePagamento(const LinhaDespesa& l) { return l.dataPgto == 0 ? INT_MAX : l.dataPgto; }

// Columns 10, 11 and any unlisted number give 0, so the stable sort leaves the lines as they were.
int comparaColuna(const LinhaDespesa& a, const LinhaDespesa& b, int coluna) {
  switch (coluna) {
    case 1:
      return comparaTexto(a.despesa, b.despesa);
    case 2:
      return compara(a.item, b.item);
    case 3:
      return compara(a.prevista, b.prevista);
    case 4:
      return compara(a.dataDespesa, b.dataDespesa);
    case 5:
      return compara(a.dataVenc, b.dataVenc);
    case 6:
      return compara(a.valor, b.valor);
    case 7:
      return compara(a.dataPgto, b.dataPgto);
    case 8:
      return comparaTexto(a.tipo, b.tipo);
    case 9:
      return comparaTexto(a.observacao, b.observacao);
    case 12:
      return comparaTexto(a.nomeComprovante, b.nomeComprovante);
    default:
      return 0;
  }
}

}  // namespace

int RetornaQtdDespSpr(const QList<LinhaDespesa>& linhas, const QString& texto, int ignorar) {
  const QString procurado = texto.trimmed();
  int maior = 0;
  for (int i = 0; i < linhas.size(); ++i) {
    // Skipping `ignorar` keeps the line being renumbered from counting its own old item.
    if (i == ignorar) continue;
    const LinhaDespesa& l = linhas.at(i);
    // Example: other lines "Luz" items 1 and 3 and "Gás" item 2; texto " luz " gives 3, and a
    // blank texto gives 3 too.
    if (procurado.isEmpty() || procurado.compare(l.despesa.trimmed(), Qt::CaseInsensitive) == 0)
      maior = std::max(maior, l.item);
  }
  return maior;
}

void AlteraitemDespesa(QList<LinhaDespesa>& linhas, int linha) {
  if (linha < 0 || linha >= linhas.size()) return;
  // Example: with other "Luz" lines numbered 1 and 3, this line becomes 4; the check above makes
  // an index out of range do nothing.
  linhas[linha].item = RetornaQtdDespSpr(linhas, linhas.at(linha).despesa, linha) + 1;
}

int AddVuvovize(QList<LinhaDespesa>& linhas) {
  LinhaDespesa nova;
  nova.prevista = true;
  linhas.append(nova);
  // The new line has a blank expense, which matches every line, so it gets one more than the
  // largest item in the list.
  AlteraitemDespesa(linhas, int(linhas.size()) - 1);
  const QList<int> ordem = ordemLocalizaInicioDespPagas(linhas);
  linhas = aplicaOrdem(linhas, ordem);
  // `ordem` lists old indexes and the new line's old index was size−1, so its position in `ordem`
  // is its new index: with ordem {3,0,1,2} it returns 0.
  return int(ordem.indexOf(int(ordem.size()) - 1));
}

QList<int> ordemLocalizaInicioDespPagas(const QList<LinhaDespesa>& linhas) {
  QList<int> ordem(linhas.size());
  std::iota(ordem.begin(), ordem.end(), 0);
  std::stable_sort(ordem.begin(), ordem.end(), [&](int i, int j) {
    const LinhaDespesa& a = linhas.at(i);
    const LinhaDespesa& b = linhas.at(j);
    // Payment keys compared b against a give descending payment date, and unpaid lines (key
    // INT_MAX) come first.
    if (int c = compara(chavePagamento(b), chavePagamento(a))) return c < 0;
    if (a.paga()) {
      // The paid block: forecasts first, by expense and item.
      if (a.prevista != b.prevista) return a.prevista;
      if (int c = comparaTexto(a.despesa, b.despesa)) return c < 0;
      return a.item < b.item;
    }
    // Unpaid lines: due date ascending, then non-forecast before forecast, then item, then value.
    if (int c = compara(a.dataVenc, b.dataVenc)) return c < 0;
    if (int c = compara(a.prevista, b.prevista)) return c < 0;
    if (int c = compara(a.item, b.item)) return c < 0;
    return a.valor < b.valor;
  });
  // The paid lines were compared by payment date first; put them in their
  // own order as one block.
  const auto inicioPagas =
      std::find_if(ordem.begin(), ordem.end(), [&](int i) { return linhas.at(i).paga(); });
  // Everything from the first paid line to the end is sorted again without the payment date, so
  // that block follows forecast, expense text and item only.
  std::stable_sort(inicioPagas, ordem.end(), [&](int i, int j) {
    const LinhaDespesa& a = linhas.at(i);
    const LinhaDespesa& b = linhas.at(j);
    if (a.prevista != b.prevista) return a.prevista;
    if (int c = comparaTexto(a.despesa, b.despesa)) return c < 0;
    return a.item < b.item;
  });
  return ordem;
}

void LocalizaInicioDespPagas(QList<LinhaDespesa>& linhas) {
  linhas = aplicaOrdem(linhas, ordemLocalizaInicioDespPagas(linhas));
}

void ordenaDespesasPorColuna(QList<LinhaDespesa>& linhas, int coluna, bool crescente) {
  std::stable_sort(linhas.begin(), linhas.end(), [&](const LinhaDespesa& a, const LinhaDespesa& b) {
    const int c = comparaColuna(a, b, coluna);
    // Descending uses c > 0 rather than reversing the result, so ties keep their order in both
    // directions.
    return crescente ? c < 0 : c > 0;
  });
}

int proximoItemReceita(const QList<LinhaReceita>& linhas) {
  int maior = 0;
  for (const auto& l : linhas) maior = std::max(maior, l.item);
  // Example: no lines or all items 0 gives 2; a largest item of 5 gives 6.
  return maior + 1 == 1 ? 2 : maior + 1;
}

void ordenaReceitasCarga(QList<LinhaReceita>& linhas) {
  std::stable_sort(linhas.begin(), linhas.end(), [](const LinhaReceita& a, const LinhaReceita& b) {
    const int pa = a.dataPgto == 0 ? INT_MAX : a.dataPgto;
    const int pb = b.dataPgto == 0 ? INT_MAX : b.dataPgto;
    // Unpaid lines map to INT_MAX, so they lead the descending order.
    if (pa != pb) return pa > pb;
    if (int c = comparaTexto(a.descricao, b.descricao)) return c < 0;
    return a.item < b.item;
  });
}

void ordenaReceitasGravacao(QList<LinhaReceita>& linhas) {
  std::stable_sort(linhas.begin(), linhas.end(), [](const LinhaReceita& a, const LinhaReceita& b) {
    // c > 0 sorts descriptions descending; equal descriptions then go by item ascending.
    if (int c = comparaTexto(a.descricao, b.descricao)) return c > 0;
    return a.item < b.item;
  });
}

}  // namespace zuq
