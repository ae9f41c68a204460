#pragma once
// The payroll estimate of one row: social security (INSS) with its ceiling,
// private pension (PGBL), withholding income tax (IRF) with the dependants'
// deduction, the employer's FGTS and the net pay, from the rate tables in
// force on the row's date. Amounts are kept to four places.
#include "expenses/LinhaFolha.h"
#include "expenses/TabelasFolha.h"

#include <optional>

namespace zuq {

struct ResultadoFolha {
  Moeda total;  // gross + extra
  Moeda inss;
  Moeda pgbl;
  Moeda irf;  // never negative
  Moeda fgts;
  Moeda liquido;  // total − (IRF + PGBL + INSS)
  Moeda limiteInss;
  Moeda aliquotaIr;
  Moeda deducaoIr;
  Moeda pgblPercentual;
  // The INSS or the income tax was computed by the rules in force since
  // March 2020 (the table's date decides).
  bool regraAtualInss = false;
  bool regraAtualIrf = false;
};

// Nothing when the date is missing or gross + extra is 0.
std::optional<ResultadoFolha> calculaFolha(int data, Moeda bruto, Moeda horaExtra,
                                           bool calculaInssPgbl, const TabelasFolha& tabelas);

// Computes a row in place. The computed columns are replaced; the net pay
// only when `bCalculaVlLiquido` (the load keeps the stored one). False, and
// the row untouched, when there is nothing to compute.
bool CalculaFolhaPagto(LinhaFolha& linha, const TabelasFolha& tabelas, bool bCalculaVlLiquido);

// base × taxa / 100 and a × b, rounded to four places, halves to even.
Moeda percentual(Moeda base, Moeda taxa);
Moeda produto(Moeda a, Moeda b);

}  // namespace zuq
