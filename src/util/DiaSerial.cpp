/*
 * Converts between dates and serial numbers counted from 30/12/1899, with the time as a fraction
 * of a day. It also reads the "#...#" date literals of SQL text.
 */
#include "util/DiaSerial.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace zuq::DiaSerial {

QDate origem() { return QDate(1899, 12, 30); }

// For example, 01/01/2007 gives 39083 and 30/12/1899 gives 0, the same value as an invalid date.
int deData(const QDate& d) { return d.isValid() ? int(origem().daysTo(d)) : 0; }

QDate paraData(int dia) {
  // Day 0 is read as "no date", so the origin itself cannot be returned.
  if (dia == 0) return {};
  QDate d = origem().addDays(dia);
  return d;
}

double deDataHora(const QDateTime& dt) {
  if (!dt.isValid()) return 0;
  const double dias = double(origem().daysTo(dt.date()));
  const double frac = dt.time().msecsSinceStartOfDay() / 86400000.0;
  // Times of dates before the origin count backwards from the whole day, as
  // the serial format has always done.
  return dias >= 0 ? dias + frac : dias - frac;
}

QDateTime paraDataHora(double serial) {
  if (!std::isfinite(serial)) return {};
  // The whole part counts days and the absolute fraction counts time. So -1.25 becomes 29/12/1899
  // 06:00, the inverse of deDataHora for dates before the origin.
  const double inteiro = std::trunc(serial);
  const double frac = std::fabs(serial - inteiro);
  qint64 segundos = qint64(std::llround(frac * 86400.0));
  qint64 dias = qint64(inteiro);
  // A fraction that rounds to a full day carries over in the serial's direction: 0.999999 gives
  // day 1 at 00:00.
  if (segundos >= 86400) {
    segundos -= 86400;
    dias += serial >= 0 ? 1 : -1;
  }
  // A local date and time costs a look at the time zone (a file read on some
  // systems); reports repeat the same few thousand dates, so the values made
  // are kept.
  thread_local QHash<qint64, QDateTime> feitos;
  // Days and seconds in one key; equal serials after rounding share a cached value.
  const qint64 chave = dias * 86400 + segundos;
  const auto it = feitos.constFind(chave);
  if (it != feitos.cend()) return it.value();
  // Clearing the whole cache at 8192 entries bounds its memory; being per thread, it needs no
  // lock.
  if (feitos.size() >= 8192) feitos.clear();
  const QDateTime dt(origem().addDays(dias), QTime(0, 0).addSecs(int(segundos)));
  feitos.insert(chave, dt);
  return dt;
}

std::optional<double> deLiteral(QStringView texto) {
  static const QRegularExpression reMdy(QStringLiteral(
      R"(^\s*(\d{1,4})[/\-.](\d{1,2})[/\-.](\d{1,4})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*([AaPp][Mm])?)?\s*$)"));
  static const QRegularExpression reHora(
      QStringLiteral(R"(^\s*(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*([AaPp][Mm])?\s*$)"));
  const QString s = texto.toString();
  auto m = reMdy.match(s);
  int ano = 0, mes = 0, dia = 0;
  int h = 0, mi = 0, se = 0;
  QString ampm;
  if (m.hasMatch()) {
    const int a = m.captured(1).toInt(), b = m.captured(2).toInt(), c = m.captured(3).toInt();
    if (m.captured(1).size() == 4) {  // YYYY-MM-DD
      ano = a;
      mes = b;
      dia = c;
    } else {
      ano = c;
      // Years of one or two digits are put below 30 in the 2000s and the rest in the 1900s:
      // "03/04/25" is 4 March 2025 and "1/2/75" is 2 January 1975.
      if (m.captured(3).size() <= 2) ano += ano < 30 ? 2000 : 1900;
      // A first number that cannot be a month makes the date day first: "25/12/2024" is 25
      // December.
      if (a >= 1 && a <= 12) {
        mes = a;
        dia = b;
      } else {
        mes = b;
        dia = a;
      }
      // When the chosen order gives no real date but the other order does, the other order is
      // used.
      if (!QDate::isValid(ano, mes, dia) && b >= 1 && b <= 12 && QDate::isValid(ano, b, a)) {
        mes = b;
        dia = a;
      }
    }
    if (!m.captured(4).isEmpty()) {
      h = m.captured(4).toInt();
      mi = m.captured(5).toInt();
      se = m.captured(6).toInt();
      ampm = m.captured(7);
    }
  } else if (auto mh = reHora.match(s); mh.hasMatch()) {
    h = mh.captured(1).toInt();
    mi = mh.captured(2).toInt();
    se = mh.captured(3).toInt();
    ampm = mh.captured(4);
    // A time alone is put on the origin date, so its serial is just the fraction: "18:00" gives
    // 0.75.
    ano = 1899;
    mes = 12;
    dia = 30;
  } else {
    return std::nullopt;
  }
  // "12 AM" becomes hour 0 and "12 PM" hour 12. A PM hour above 12 goes past 23 and the literal is
  // refused.
  if (!ampm.isEmpty()) {
    const bool pm = ampm.startsWith(QLatin1Char('p'), Qt::CaseInsensitive);
    if (h == 12) h = 0;
    if (pm) h += 12;
  }
  const QDate d(ano, mes, dia);
  const QTime t(h, mi, se);
  // Impossible dates or times, such as "02/30/2024" or "25:00", give no value.
  if (!d.isValid() || !t.isValid()) return std::nullopt;
  return deDataHora(QDateTime(d, t));
}

}  // namespace zuq::DiaSerial
