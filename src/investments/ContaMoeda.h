#pragma once
// Exact products and quotients of amounts for the investment figures: the
// result is rounded once, to the currency's four decimals, halves to even,
// however large the intermediate product.
#include "util/Moeda.h"

#include <QString>
#include <QVariant>
#include <cstdint>

namespace zuq::ContaMoeda {

// a × b ÷ divisor (divisor > 0).
Moeda produto(Moeda a, Moeda b, int64_t divisor = 1);
// a × fator ÷ b; 0 when b is 0.
Moeda quociente(Moeda a, Moeda b, int64_t fator = 1);
// An amount read from a number column: null is 0. The stored double of an
// amount typed with up to four decimals becomes that amount without the
// round trip through text that Moeda::deDouble makes for any other value.
Moeda doBanco(const QVariant& v);

// A whole number as an amount.
inline Moeda inteiro(int64_t n) { return Moeda::deDezMilesimos(n * Moeda::Escala); }

// "#,0.00%" of a value already in percent (21 -> "21,00%").
QString textoPercentual(Moeda percentual);
// "#,0.00 %" (with the space the difference column shows).
QString textoPercentualEspaco(Moeda percentual);

}  // namespace zuq::ContaMoeda
