#pragma once
// The sets of the three payroll rate tables, each valid from its date (a day
// number): social-security brackets (INSS) with the contribution ceiling,
// income-tax brackets (IRF) with their deductions, and the miscellaneous
// rates (FGTS, dependants, PGBL). Rates are percentages.
#include "util/Moeda.h"

#include <QList>
#include <QString>

namespace zuq {

enum class TipoTabelaFolha { INSS, IRF, Diversas };

struct FaixaINSS {
  Moeda de;   // SalContribDe
  Moeda ate;  // SalContribAte (both bounds inclusive)
  Moeda aliquota;
  Moeda teto;  // ValorLimiteContrib, stored on every row of the date
};

struct TabelaINSS {
  int data = 0;
  QList<FaixaINSS> faixas;  // in the order stored
  // The ceiling the registry window shows: the last row's.
  Moeda teto() const { return faixas.isEmpty() ? Moeda() : faixas.last().teto; }
};

struct FaixaIRF {
  Moeda acimaDe;  // BaseCalcAcimaDe (exclusive)
  Moeda ate;      // BaseCalcAte (inclusive)
  Moeda aliquota;
  Moeda deduzir;
};

struct TabelaIRF {
  int data = 0;
  QList<FaixaIRF> faixas;  // in the order stored
};

struct TabelaDiversas {
  int data = 0;
  Moeda fgts;
  Moeda qtdDepend;
  Moeda deduzDepend;
  Moeda pgbl;
};

// The table names and titles ("tbCadTabINSS", "Tabela INSS" ...).
QString nomeTabelaFolha(TipoTabelaFolha tipo);
QString tituloTabelaFolha(TipoTabelaFolha tipo);

// The upper bound stored in the last income-tax bracket.
inline constexpr Moeda LimiteUltimaFaixaIRF = Moeda::deCentavos(999999999900);
// Most income-tax brackets a date may hold.
inline constexpr int MaximoFaixasIRF = 5;
// Brackets of a social-security date (the registry grid's rows).
inline constexpr int FaixasINSS = 4;

}  // namespace zuq
