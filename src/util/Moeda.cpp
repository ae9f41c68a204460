/*
 * Implements the fixed-point money type: it converts from double and from text into whole
 * ten-thousandths, rounds to fewer decimals, multiplies by a real factor and writes pt-BR text.
 * deDouble falls back on deTexto when the value is not near a whole ten-thousandth. formata rounds
 * through arredonda before it splits the integer and the fraction.
 */
#include "util/Moeda.h"

#include <cmath>

namespace zuq {

namespace {

int64_t potencia10(int n) {
  int64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// Divides v by d rounding halves away from zero or to even.
int64_t divideArredondando(int64_t v, int64_t d, bool paraPar) {
  // Division truncates toward zero and the remainder takes v's sign, so twice its size against d
  // decides. 25/10 gives 3 away from zero and 2 to even, and -35/10 gives -4 either way.
  int64_t q = v / d;
  int64_t r = v % d;
  int64_t dobro = 2 * (r < 0 ? -r : r);
  int sinal = v < 0 ? -1 : 1;
  if (dobro > d || (dobro == d && (!paraPar || (q % 2) != 0))) q += sinal;
  return q;
}

}  // namespace

Moeda Moeda::deDouble(double v) {
  if (!std::isfinite(v)) return {};
  // Within a millionth of a whole number of ten-thousandths (and far from the
  // limits of a double's precision) the decimal text would round to it too:
  // the common case of an amount read from a number column, without text.
  const double x = v * double(Escala);
  // For |x| below 1e12, that is |v| below 1e8, a product within 1e-6 of a whole number is taken as
  // that number, so 2.675 gives 26750, which is 2,6750.
  if (std::fabs(x) < 1e12) {
    const double r = std::nearbyint(x);
    if (std::fabs(x - r) <= 1e-6) return deDezMilesimos(int64_t(r));
  }
  // The shortest text that reads back as the same double carries the value a
  // person meant (0.1 and not 0.1000000000000000055...).
  const QString t = QString::number(v, 'g', 17);
  const QString curto = QString::number(v, 'g', 15);
  // 15 digits are used when they read back as the same double, otherwise 17. Text with an
  // exponent, or text deTexto rejects, falls back on llround of the scaled value. 1.23456789 gives
  // 12346, since the fifth decimal, 6, rounds up.
  const QString usar = curto.toDouble() == v ? curto : t;
  if (usar.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
    return deDezMilesimos(int64_t(std::llround(v * Escala)));
  }
  auto m = deTexto(usar);
  return m ? *m : deDezMilesimos(int64_t(std::llround(v * Escala)));
}

std::optional<Moeda> Moeda::deTexto(QStringView texto) {
  QStringView s = texto.trimmed();
  if (s.isEmpty()) return std::nullopt;
  bool negativo = false;
  if (s.front() == u'-' || s.front() == u'+') {
    negativo = s.front() == u'-';
    s = s.mid(1).trimmed();
  } else if (s.back() == u'-') {
    negativo = true;
    s = s.chopped(1).trimmed();
  }
  if (s.isEmpty()) return std::nullopt;
  // With a comma, points before it are skipped without checking their places, and a point after it
  // rejects the text. Without a comma, the first point is the decimal mark.
  const bool brasileiro = s.contains(u',');
  const QChar decimal = brasileiro ? u',' : u'.';
  const QChar grupo = brasileiro ? u'.' : u'\0';
  int64_t inteiro = 0;
  int64_t fracao = 0;
  int casas = 0;
  bool viuDecimal = false;
  bool viuDigito = false;
  int64_t resto = 0;  // digits past the fourth decimal decide the rounding
  bool restoMaiorQueMetade = false;
  bool restoMetade = false;
  bool primeiroResto = true;
  for (QChar c : s) {
    if (c.isDigit()) {
      viuDigito = true;
      const int d = c.digitValue();
      if (!viuDecimal) {
        if (inteiro > (INT64_MAX / Escala - 9) / 10) return std::nullopt;
        inteiro = inteiro * 10 + d;
      } else if (casas < 4) {
        fracao = fracao * 10 + d;
        ++casas;
      } else {
        // Only the fifth decimal decides whether the rest is above, at or below half. A later
        // nonzero digit can only turn an exact half into above half. An exact half then rounds to
        // an even last digit: "0,00015" gives 2 and "0,00005" gives 0.
        if (primeiroResto) {
          restoMetade = d == 5;
          restoMaiorQueMetade = d > 5;
          primeiroResto = false;
        } else if (d != 0 && restoMetade) {
          restoMetade = false;
          restoMaiorQueMetade = true;
        }
        resto = 1;
      }
    } else if (c == decimal && !viuDecimal) {
      viuDecimal = true;
    } else if (c == grupo && !viuDecimal) {
      continue;
    } else {
      return std::nullopt;
    }
  }
  if (!viuDigito) return std::nullopt;
  while (casas < 4) {
    fracao *= 10;
    ++casas;
  }
  int64_t v = inteiro * Escala + fracao;
  if (resto && (restoMaiorQueMetade || (restoMetade && (v % 2) != 0))) ++v;
  return deDezMilesimos(negativo ? -v : v);
}

Moeda Moeda::arredondaPar(int casas) const {
  if (casas >= 4) return *this;
  const int64_t d = potencia10(4 - qMax(casas, 0));
  return deDezMilesimos(divideArredondando(v_, d, true) * d);
}

Moeda Moeda::arredonda(int casas) const {
  if (casas >= 4) return *this;
  const int64_t d = potencia10(4 - qMax(casas, 0));
  return deDezMilesimos(divideArredondando(v_, d, false) * d);
}

Moeda Moeda::multiplica(double fator) const {
  const long double p = static_cast<long double>(v_) * static_cast<long double>(fator);
  long double inteiro;
  const long double frac = std::modf(p, &inteiro);
  int64_t q = int64_t(inteiro);
  const long double af = frac < 0 ? -frac : frac;
  const int sinal = p < 0 ? -1 : 1;
  // A fraction within 1e-9 of one half counts as an exact half and goes to the even neighbour:
  // 1,2345 times 1.5 is 18517.5 ten-thousandths and becomes 18518.
  if (af > 0.5L + 1e-9L || (std::fabs(af - 0.5L) <= 1e-9L && (q % 2) != 0)) q += sinal;
  return deDezMilesimos(q);
}

QString Moeda::textoGravacao() const {
  // The decimals shown follow the trailing zeros of v_: 1,2300 gives "1,23", 1,2340 "1,234" and
  // 1,2345 "1,2345", so no digit is rounded away.
  const int casas = v_ % 100 == 0 ? 2 : v_ % 10 == 0 ? 3 : 4;
  return formata(casas);
}

QString Moeda::formata(int casas) const {
  casas = qBound(0, casas, 4);
  const Moeda r = arredonda(casas);
  int64_t v = r.v_;
  const bool negativo = v < 0;
  if (negativo) v = -v;
  const int64_t inteiro = v / Escala;
  const int64_t fracao = (v % Escala) / potencia10(4 - casas);
  QString txtInteiro = QString::number(inteiro);
  for (int i = txtInteiro.size() - 3; i > 0; i -= 3) txtInteiro.insert(i, QLatin1Char('.'));
  // The minus is left off when rounding made the amount zero. The fraction is zero-padded to
  // casas, so 5 with two decimals shows as "05".
  QString s = negativo && (inteiro != 0 || fracao != 0) ? QStringLiteral("-") : QString();
  s += txtInteiro;
  if (casas > 0) {
    s += QLatin1Char(',');
    s += QStringLiteral("%1").arg(fracao, casas, 10, QLatin1Char('0'));
  }
  return s;
}

}  // namespace zuq
