#include "investments/ContaMoeda.h"

#include <cmath>

namespace zuq::ContaMoeda {

namespace {

using Grande = __int128;

// n ÷ d rounded to the nearest whole number, halves to even.
int64_t divideParaPar(Grande n, Grande d) {
  if (d < 0) {
    n = -n;
    d = -d;
  }
  Grande q = n / d;
  Grande r = n % d;
  const Grande dobro = 2 * (r < 0 ? -r : r);
  if (dobro > d || (dobro == d && (q % 2) != 0)) q += n < 0 ? -1 : 1;
  return int64_t(q);
}

}  // namespace

Moeda produto(Moeda a, Moeda b, int64_t divisor) {
  if (divisor <= 0) return {};
  return Moeda::deDezMilesimos(
      divideParaPar(Grande(a.dezMilesimos()) * b.dezMilesimos(), Grande(Moeda::Escala) * divisor));
}

Moeda quociente(Moeda a, Moeda b, int64_t fator) {
  if (b.dezMilesimos() == 0) return {};
  return Moeda::deDezMilesimos(
      divideParaPar(Grande(a.dezMilesimos()) * fator * Moeda::Escala, Grande(b.dezMilesimos())));
}

Moeda doBanco(const QVariant& v) {
  if (v.isNull()) return {};
  const double d = v.toDouble();
  const double x = d * double(Moeda::Escala);
  // Within a millionth of a whole number of ten-thousandths (and far from the
  // limits of a double's precision) the decimal text would round to it too.
  if (std::fabs(x) < 1e12) {
    const double r = std::nearbyint(x);
    if (std::fabs(x - r) <= 1e-6) return Moeda::deDezMilesimos(int64_t(r));
  }
  return Moeda::deDouble(d);
}

QString textoPercentual(Moeda percentual) { return percentual.formata(2) + QLatin1Char('%'); }

QString textoPercentualEspaco(Moeda percentual) {
  return percentual.formata(2) + QStringLiteral(" %");
}

}  // namespace zuq::ContaMoeda
