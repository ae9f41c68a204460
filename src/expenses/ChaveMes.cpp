/*
 * Builds and reads the zero-padded six-digit year-month key and steps it back one month.
 */
#include "expenses/ChaveMes.h"

namespace zuq::ChaveMes {

QString deAnoMes(int ano, int mes) {
  return QStringLiteral("%1%2").arg(ano, 4, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0'));
}

bool valida(const QString& anoMes) {
  if (anoMes.size() != 6) return false;
  for (QChar c : anoMes)
    if (!c.isDigit()) return false;
  const int m = mes(anoMes);
  return m >= 1 && m <= 12;
}

int ano(const QString& anoMes) { return anoMes.left(4).toInt(); }

int mes(const QString& anoMes) { return anoMes.mid(4, 2).toInt(); }

QString anterior(const QString& anoMes) {
  const int a = ano(anoMes);
  const int m = mes(anoMes);
  // A month of 1 or less wraps, so 200701 gives 200612; any other month just drops by one.
  return m <= 1 ? deAnoMes(a - 1, 12) : deAnoMes(a, m - 1);
}

}  // namespace zuq::ChaveMes
