/*
 * Holds every dated set of the three payroll tables and finds the one in force on a day; lookups
 * need the lists filled, ascending by date, before they are asked.
 */
#include "expenses/TabelasFolha.h"

#include "expenses/CadastroTabelaFolha.h"

#include <algorithm>

namespace zuq {

namespace {

// The first set dated after the day is found, so the one before it is in force: with dates 100 and
// 200, day 150 gives the 100 set, day 200 the 200 set and day 50 null.
template <typename Conjunto>
const Conjunto* vigente(const QList<Conjunto>& conjuntos, int dia) {
  auto it = std::upper_bound(conjuntos.begin(), conjuntos.end(), dia,
                             [](int d, const Conjunto& c) { return d < c.data; });
  if (it == conjuntos.begin()) return nullptr;
  return &*(it - 1);
}

}  // namespace

// Every read runs even after an earlier one fails, and each list takes whatever its own read
// returned.
bool TabelasFolha::carrega(BancoDados& banco, bool exibeErro) {
  bool ok1 = false, ok2 = false, ok3 = false;
  conjuntosINSS = leConjuntosINSS(banco, {}, {}, exibeErro, &ok1);
  conjuntosIRF = leConjuntosIRF(banco, {}, {}, exibeErro, &ok2);
  conjuntosDiversas = leConjuntosDiversas(banco, {}, {}, exibeErro, &ok3);
  return ok1 && ok2 && ok3;
}

const TabelaINSS* TabelasFolha::inss(int dia) const { return vigente(conjuntosINSS, dia); }

const TabelaIRF* TabelasFolha::irf(int dia) const { return vigente(conjuntosIRF, dia); }

const TabelaDiversas* TabelasFolha::diversas(int dia) const {
  return vigente(conjuntosDiversas, dia);
}

}  // namespace zuq
