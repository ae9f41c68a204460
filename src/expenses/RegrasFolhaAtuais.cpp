#include "expenses/RegrasFolhaAtuais.h"

#include <QList>

namespace zuq {

namespace {

struct ValorDatado {
  int desde;  // day number
  Moeda valor;
};

// The simplified monthly discount (desconto simplificado mensal):
// - from 01/05/2023: R$ 528,00 (MP 1.171/2023, Lei 14.663/2023);
// - from 01/02/2024: R$ 564,80 (MP 1.206/2024, Lei 14.848/2024);
// - from 01/05/2025: R$ 607,20 (MP 1.294/2025, Lei 15.191/2025).
const QList<ValorDatado>& descontosSimplificados() {
  static const QList<ValorDatado> t = {
      {45047, Moeda::deCentavos(52800)},
      {45323, Moeda::deCentavos(56480)},
      {45778, Moeda::deCentavos(60720)},
  };
  return t;
}

// Law 15.270/2025 (monthly reduction of the withholding tax), from 01/01/2026.
constexpr int InicioReducao2026 = 46023;
constexpr Moeda LimiteIsencaoReducao = Moeda::deCentavos(500000);  // R$ 5.000,00
constexpr Moeda ReducaoMaxima = Moeda::deCentavos(31289);          // R$ 312,89
constexpr Moeda LimiteReducaoParcial = Moeda::deCentavos(735000);  // R$ 7.350,00
constexpr Moeda ParcelaFixaReducao = Moeda::deCentavos(97862);     // R$ 978,62
constexpr int64_t FatorReducaoMilionesimos = 133145;               // 0,133145

}  // namespace

Moeda descontoSimplificadoMensal(int dia) {
  Moeda r;
  for (const auto& v : descontosSimplificados())
    if (dia >= v.desde) r = v.valor;
  return r;
}

Moeda reducaoMensalIrrf(int dia, Moeda rendimento, Moeda imposto) {
  if (dia < InicioReducao2026 || imposto <= Moeda()) return {};
  Moeda reducao;
  if (rendimento <= LimiteIsencaoReducao) {
    reducao = ReducaoMaxima;
  } else if (rendimento <= LimiteReducaoParcial) {
    // 0,133145 × R exactly, rounded once to the centavo (halves to even):
    // ten-thousandths × millionths are 10^-10, a centavo is 10^-2.
    const __int128 p = __int128(rendimento.dezMilesimos()) * FatorReducaoMilionesimos;
    const __int128 d = 100000000;
    __int128 q = p / d;
    const __int128 resto = p % d;
    if (2 * resto > d || (2 * resto == d && q % 2 != 0)) ++q;
    reducao = ParcelaFixaReducao - Moeda::deCentavos(int64_t(q));
  }
  if (reducao < Moeda()) reducao = Moeda();
  return reducao > imposto ? imposto : reducao;
}

}  // namespace zuq
