#pragma once
// The investment ledger without its window (frmMovAplicacao "Aplicações"):
// the investments offered, one month of one investment with the yield of each
// entry, the last-12-months strip, the blank entry row, the order of the rows
// and the save of the month. The window reads its controls, calls these and
// writes the results back.
#include "investments/ResultadoInvestimento.h"
#include "util/Moeda.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace zuq {

class BancoDados;

// An investment of the combo cboAplicacao.
struct ItemAplicacao {
  int codigo = 0;
  QString descricao;  // trimmed
};

// The active investments by code.
QList<ItemAplicacao> PreencheAplicacoes(BancoDados& banco);

// The year combo: "2006" up to the year of `hoje` plus five.
QStringList anosAplicacao(const QDate& hoje);

// The year, month and investment of a sheet. The window keeps the one it
// loaded and saves under it, never under what the combos show meanwhile.
struct MesAplicacao {
  int ano = 0;           // 0: no year chosen
  int mes = 0;           // 1..12; 0: no month chosen
  int codAplicacao = 0;  // 0: no investment chosen
  bool completo() const { return ano > 0 && mes >= 1 && mes <= 12 && codAplicacao != 0; }
  QString anoMes() const;  // "YYYYMM"
};

// "YYYYMM" of a year and month.
QString anoMesAplicacao(int ano, int mes);

// One row of the sheet SprMoviment. A row without a date is the blank entry
// row (or one still being typed): it has no figures and is not saved.
struct LancamentoAplicacao {
  QDate data;                  // 1 "Data"
  Moeda valor;                 // 2 "Valor Aplicação" (the balance)
  Moeda aplicado;              // 3 "Aplicado"
  Moeda resgatado;             // 4 "Resgatado"
  std::optional<Moeda> taxa;   // 5 "Taxa", in percent; empty cell when none
  std::optional<Moeda> juros;  // 6 "Valor Juros"; empty cell when none
};

// The cells as the sheet shows them: amounts "#,0.00", the rate "#,0.000",
// empty for no figure.
QString textoValorAplicacao(Moeda valor);
QString textoTaxaAplicacao(const std::optional<Moeda>& taxa);
QString textoJurosAplicacao(const std::optional<Moeda>& juros);

// One month column of the last-12-months strip sprConsUlt12Mes.
struct MesFaixaAplicacao {
  int ano = 0;  // the chosen year for months up to the chosen one, the year before after it
  int mes = 0;  // 1..12: strip column mes + 1, label lblPC(mes)
  bool temLancamentos = false;  // false: the five cells stay blank
  Moeda valor;                  // row 1 "Valor": the balance of the month's latest entry
  Moeda aplicado;               // row 2 "Aplicado"
  Moeda resgate;                // row 3 "Resgate"
  Moeda juros;                  // row 4 "Juros"
  Moeda taxa;                   // row 5 "Taxa", percent, shown "#,0.000"
  QString anoMes() const { return anoMesAplicacao(ano, mes); }
  QString rotuloMesAno() const;  // "MM/YYYY"
};

struct FaixaAplicacao {
  int ano = 0;
  int mes = 0;  // the chosen month: its column has the back colour fundoMesEscolhido
  std::array<MesFaixaAplicacao, 12> meses;  // by calendar month, index mes − 1
  // The investment's latest balance before the chosen month (the entry with
  // the greatest date among the earlier months), 0 when there is none: the
  // previous balance of the month's oldest entry.
  Moeda saldoAnterior;
  bool temSaldoAnterior = false;

  // lblPC(m) is painted CoresInvestimentos::anoAtual when true, anoAnterior
  // otherwise; lblAnoAtual shows `ano`, lblAnoAnterior `ano - 1`.
  bool doAnoEscolhido(int m) const { return m <= mes; }
  // The twelve months oldest first (11 months before the chosen one first).
  QList<MesFaixaAplicacao> emOrdem() const;
};

// The strip for the month of the sheet (empty months when the selection is
// incomplete). Yield J = A + taken out − put in − B, with A the month's last
// balance and B the latest balance before the month; when B is 0 or missing
// J and the rate are 0; otherwise the rate is (A ÷ K − 1) × 100 with
// K = B + put in − taken out (B when that is 0), four decimals, halves to even.
FaixaAplicacao PreencheSomatoriaAnual(BancoDados& banco, const MesAplicacao& alvo);

struct PlanilhaAplicacao {
  // The blank entry row first, then the month's entries newest first, with
  // their figures.
  QList<LancamentoAplicacao> linhas;
  FaixaAplicacao faixa;
};

// The month of one investment as the sheet shows it after loading; nullopt
// when the selection is incomplete or the database refused the query (the
// gateway has said why).
std::optional<PlanilhaAplicacao> PreencherPlanilhaAplicacao(BancoDados& banco,
                                                            const MesAplicacao& alvo);

// Columns 5 and 6 of row `indice` (0-based): J = Valor + Resgatado − P −
// Aplicado and T = J ÷ P × 100 (four decimals, halves to even; 0 when P is
// 0), where P is the balance of the next row below that has a date, or
// `saldoAnterior` for the last row with a date. A row without a date gets no
// figures.
void CalcularValoresMes(QList<LancamentoAplicacao>& linhas, int indice, Moeda saldoAnterior);
// The same for every row: what the window runs after any cell change, since
// a row's balance is also the previous balance of the row above it.
void CalcularValoresPlanilha(QList<LancamentoAplicacao>& linhas, Moeda saldoAnterior);

// The blank entry row on top: added when the sheet is empty or its top row
// has a date; true when a row was added.
bool NovoLancamentoAplicacao(QList<LancamentoAplicacao>& linhas);

// Rows without a date first (in their order), then the entries newest first.
void OrdenaLancamentosAplicacao(QList<LancamentoAplicacao>& linhas);

// Replaces the month's entries of the investment by the rows with a date, in
// sheet order, in one transaction. Refused, with nothing written: no year
// ("Informe o Ano"), no month ("Informe o Mês"), no investment ("Informe a
// Aplicação"), or two rows with one date ("Existem duas entradas com a data
// DD/MM/AAAA."). Amounts are stored as the sheet shows them (two decimals).
ResultadoInvestimento GravarMesAplicacao(BancoDados& banco, const MesAplicacao& alvo,
                                         const QList<LancamentoAplicacao>& linhas);

}  // namespace zuq
