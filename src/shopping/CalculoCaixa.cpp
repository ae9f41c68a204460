/*
 * Computes the till's figures from plain values: a typed quantity, the line totals, the total and
 * the change, the sale identifier and the receipt text. CalculaCaixa produces the TotaisCaixa that
 * ReciboVenda then reads, so the receipt uses the same formatted line totals as the sheet.
 */
#include "shopping/CalculoCaixa.h"

#include "util/DiaSerial.h"

namespace zuq {

std::optional<int> quantidadeCaixa(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return 0;
  // Only ASCII digits pass, so "-1", "+5", "1.0" and inner spaces are refused before toInt().
  for (QChar c : t)
    if (c < u'0' || c > u'9') return std::nullopt;
  bool ok = false;
  const int q = t.toInt(&ok);
  // toInt() fails on values too large for int, and anything above quantidadeMaximaCaixa is
  // refused, so "1000" gives nullopt.
  if (!ok || q > quantidadeMaximaCaixa) return std::nullopt;
  return q;
}

Moeda valorRecebido(const QString& textoRecebido) {
  const auto v = Moeda::deTexto(textoRecebido);
  return v ? *v : Moeda();
}

TotaisCaixa CalculaCaixa(const QList<LinhaCaixa>& linhas, const QString& textoRecebido) {
  TotaisCaixa t;
  for (const LinhaCaixa& l : linhas) {
    // The price as the till shows it, two decimals.
    const Moeda linha = l.valor.arredonda(2) * l.quantidade;
    t.totaisLinhas << linha;
    t.textosLinhas << linha.formata(2);
    t.total += linha;
  }
  t.textoTotal = t.total.formata(2);
  const Moeda recebido = valorRecebido(textoRecebido);
  // Only the whole part counts, since integer division by Moeda::Escala turns 0,50 into 0. A
  // received amount below 1,00 therefore gives change 0,00 even when it covers the total.
  const bool recebeu = recebido.dezMilesimos() / Moeda::Escala > 0;
  t.troco = recebeu ? recebido - t.total : Moeda();
  t.textoTroco = t.troco.formata(2);
  return t;
}

QString IdentificadorVenda(const QDateTime& momento) {
  return QString::number(DiaSerial::deData(momento.date())) +
         momento.time().toString(QStringLiteral("HHmmss"));
}

QString ReciboVenda(const QList<LinhaCaixa>& linhas, const TotaisCaixa& totais,
                    const QString& textoRecebido) {
  const QString fim = QStringLiteral("\r\n");
  QString r = QStringLiteral("Total a Pagar: $ ") + totais.textoTotal + QStringLiteral("  -  ") +
              QStringLiteral("Valor recebido: $ ") + textoRecebido + fim;
  r += QStringLiteral("Troco...............: $ ") + totais.textoTroco + fim;
  r += QString(58, QLatin1Char('-')) + fim;
  r += QString(22, QLatin1Char(' ')) + QStringLiteral("Itens Comprado") + fim;
  for (int i = 0; i < linhas.size(); ++i) {
    const LinhaCaixa& l = linhas.at(i);
    // Unsold lines are skipped, but i still indexes textosLinhas, which holds one entry per line.
    // value() gives an empty text past its end.
    if (l.quantidade <= 0) continue;
    r += QString::number(l.quantidade) + QStringLiteral(" x ") + l.produto +
         QStringLiteral(" = $ ") + totais.textosLinhas.value(i) + fim;
  }
  return r;
}

}  // namespace zuq
