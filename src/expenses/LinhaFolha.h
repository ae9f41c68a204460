#pragma once
// One payroll row of the month (rows 1 to 4 of the payroll grid): what is
// stored (description, date, gross, extra, the INSS/PGBL switch and the net
// pay as shown) and the computed columns, which are refreshed on every load.
#include "util/Moeda.h"

#include <QString>

namespace zuq {

struct LinhaFolha {
  QString descricao;
  int data = 0;  // day number; 0 = none
  Moeda bruto;
  Moeda horaExtra;
  bool calculaInssPgbl = true;
  Moeda liquido;  // as shown (two places); may be overtyped
  // Computed, not stored.
  Moeda irf;
  Moeda inss;
  Moeda pgbl;
  Moeda fgts;
  Moeda limiteInss;
  Moeda aliquotaIr;
  Moeda deducaoIr;
  Moeda pgblPercentual;
  bool regraAtual = false;  // computed by the rules in force since March 2020
};

// Rows of the payroll grid.
inline constexpr int LinhasFolha = 4;

}  // namespace zuq
