/*
 * Turns two dates into the BETWEEN tail of a report's SQL condition, and reads back dates typed in
 * a period's display format. RetornaPeriodo checks both dates, then writes either a quoted YYYYMM
 * pair or a pair of DiaSerial day numbers. formatoPeriodo and lePeriodo split months from days the
 * same way, by tipo.
 */
#include "statements/PeriodoRelatorio.h"

#include "util/DiaSerial.h"

#include <QRegularExpression>

namespace zuq {

namespace {

// Year and month zero-padded, day dropped: 5 March 2026 gives "202603".
QString anoMes(const QDate& d) {
  return QStringLiteral("%1%2")
      .arg(d.year(), 4, 10, QLatin1Char('0'))
      .arg(d.month(), 2, 10, QLatin1Char('0'));
}

}  // namespace

ResultadoPeriodo RetornaPeriodo(int tipo, const QDate& inicio, const QDate& fim) {
  ResultadoPeriodo r;
  // The start is checked before the end, so when both are bad only the start's message is given;
  // years before 1900 count as missing.
  if (!inicio.isValid() || inicio.year() < 1900) {
    r.erro = QStringLiteral("Ano e Mês obrigatório (Data Inicial)");
    return r;
  }
  if (!fim.isValid() || fim.year() < 1900) {
    r.erro = QStringLiteral("Ano e Mês obrigatório (Data Final)");
    return r;
  }
  // Only kind 2 quotes its values and compares months as text; kinds 0, 1 and any other number all
  // take day numbers.
  if (tipo == PeriodoMeses) {
    r.periodo = QStringLiteral(" BETWEEN '") + anoMes(inicio) + QStringLiteral("' AND '") +
                anoMes(fim) + QStringLiteral("' ");
  } else {
    r.periodo = QStringLiteral(" BETWEEN ") + QString::number(DiaSerial::deData(inicio)) +
                QStringLiteral(" AND ") + QString::number(DiaSerial::deData(fim)) +
                QStringLiteral(" ");
  }
  return r;
}

QString formatoPeriodo(int tipo) {
  return tipo == PeriodoMeses ? QStringLiteral("MM/yyyy") : QStringLiteral("dd/MM/yyyy");
}

// "3/2026" in month mode reads as 1 March 2026; "31/02/2026" matches the day pattern, but QDate
// rejects it, so it gives nullopt just as a year before 1900 does.
std::optional<QDate> lePeriodo(int tipo, const QString& texto) {
  static const QRegularExpression meses(QStringLiteral("^(\\d{1,2})/(\\d{4})$"));
  static const QRegularExpression dias(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
  const QString t = texto.trimmed();
  QDate d;
  if (tipo == PeriodoMeses) {
    const auto m = meses.match(t);
    if (m.hasMatch()) d = QDate(m.captured(2).toInt(), m.captured(1).toInt(), 1);
  } else {
    const auto m = dias.match(t);
    if (m.hasMatch())
      d = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
  }
  if (!d.isValid() || d.year() < 1900) return std::nullopt;
  return d;
}

}  // namespace zuq
