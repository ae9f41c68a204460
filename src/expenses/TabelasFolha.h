#pragma once
// Every set of the three payroll rate tables, read once (when a month is
// loaded) so that payroll computations never wait on the database. For each
// table the set in force on a day is the one with the greatest date not
// after it; the three tables are chosen independently.
#include "expenses/TabelaFolha.h"

namespace zuq {

class BancoDados;

class TabelasFolha {
 public:
  // Reads the three tables; false (and the gateway's message when asked)
  // when a read failed.
  bool carrega(BancoDados& banco, bool exibeErro = true);

  // The set in force on a day, or null when the day is before every date.
  const TabelaINSS* inss(int dia) const;
  const TabelaIRF* irf(int dia) const;
  const TabelaDiversas* diversas(int dia) const;

  // Sets ascending by date (tests and benches may fill them directly).
  QList<TabelaINSS> conjuntosINSS;
  QList<TabelaIRF> conjuntosIRF;
  QList<TabelaDiversas> conjuntosDiversas;
};

}  // namespace zuq
