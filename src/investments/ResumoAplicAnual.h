#pragma once
// The annual summary of the investments (the tab "Resumo Aplicação Anual" of
// frmMovAplicacao, sheet sprResumoAnual): for the twelve months ending with
// the chosen one, each investment's month balance, the amounts put in and
// taken out, and the grand total of the balances.
#include "util/Moeda.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace zuq {

class BancoDados;

enum class TipoLinhaResumoAplic {
  TotalGeral,  // "+ Total Geral": the sum of the balances
  Aplicacao,   // the investment's name: its month balances
  Aplicado,    // "   - Aplicado"
  Resgate,     // "   - Resgate"
};

struct LinhaResumoAplic {
  TipoLinhaResumoAplic tipo = TipoLinhaResumoAplic::TotalGeral;
  QString rotulo;               // column 1
  std::array<Moeda, 12> meses;  // by calendar month: month m in sheet column m + 4
};

struct ResumoAplicAnual {
  int ano = 0;
  int mes = 0;                     // the chosen month
  QList<LinhaResumoAplic> linhas;  // "+ Total Geral" first, then three rows per investment

  // Months after the chosen one belong to the year before: their cells (the
  // caption row too) are painted CoresInvestimentos::resumoAnoAnterior.
  bool doAnoAnterior(int m) const { return m > mes; }
  int anoDoMes(int m) const { return m > mes ? ano - 1 : ano; }
  // "MM/YYYY" of calendar month m.
  QString rotuloMes(int m) const;
  // The calendar months oldest first.
  QList<int> mesesEmOrdem() const;
  // The sheet scrolls so that this column is the first one shown.
  int primeiraColunaVisivel() const { return mes > 10 ? 6 : 1; }
};

// The summary, rebuilt from the table. Only investments that count in the
// annual summary, and only the active ones unless `exibirInativos`. Each
// investment's month balance is the balance of its entry with the month's
// greatest date; investments with the same name (ignoring case) share one
// block, which sums them. An investment without entries in the twelve months
// has no block; a month without entries shows 0. nullopt when the year or
// month is missing or the database refused the query.
std::optional<ResumoAplicAnual> PreencherResumoAplicAnual(BancoDados& banco, int ano, int mes,
                                                          bool exibirInativos);

}  // namespace zuq
