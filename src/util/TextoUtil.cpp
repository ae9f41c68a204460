/*
 * Small text helpers: month names, digit extraction, substitution, quote doubling, and cutting or
 * cleaning text without leaving half of a UTF-16 surrogate pair.
 */
#include "util/TextoUtil.h"

namespace zuq {

QString zuqMesporExtenso(int iMes) {
  static const char* const Meses[12] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                                        "Maio",     "Junho",     "Julho",    "Agosto",
                                        "Setembro", "Outubro",   "Novembro", "Dezembro"};
  return iMes >= 1 && iMes <= 12 ? QString::fromUtf8(Meses[iMes - 1]) : QString();
}

QString zuqRetornaSomenteosNumero(const QString& stexto) {
  QString r;
  for (QChar c : stexto) {
    // Only ASCII 0-9 are kept: "(11) 9876-5432" gives "1198765432".
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r.append(c);
  }
  return r;
}

QString zuqTrocaCaracter(const QString& Texto, const QString& sTrocarDe,
                         const QString& sTrocarPara) {
  if (sTrocarDe.isEmpty()) return Texto;
  return QString(Texto).replace(sTrocarDe, sTrocarPara);
}

QString zuqTrocaAspas(const QString& stexto) {
  // Each single quote is doubled, as a SQL string literal writes one.
  return QString(stexto).replace(QLatin1Char('\''), QStringLiteral("''"));
}

QString cortaTexto(const QString& texto, int tamanho) {
  if (tamanho <= 0 || texto.size() <= tamanho) return texto;
  QString r = texto.left(tamanho);
  // When the cut would split a surrogate pair, its first half is dropped, so the result can be one
  // unit shorter than tamanho; a size of zero or less returns the text unchanged.
  if (r.back().isHighSurrogate() && texto.at(tamanho).isLowSurrogate()) r.chop(1);
  return r;
}

QString semMeiosCaracteres(const QString& texto) {
  QString r;
  r.reserve(texto.size());
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const QChar c = texto.at(i);
    // Complete pairs are copied; a lone high or low surrogate is dropped.
    if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) {
      r += c;
      r += texto.at(++i);
    } else if (!c.isSurrogate()) {
      r += c;
    }
  }
  return r;
}

}  // namespace zuq
