#pragma once
// The stock portfolio without its window (frmMovAcoes "Ações"): the status
// names, a new trade row and its key, the figures and colours of a row, the
// summary labels, the load with its order and the save.
#include "investments/CoresInvestimentos.h"
#include "investments/ResultadoInvestimento.h"
#include "util/Moeda.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zuq {

class BancoDados;
class TabelasCustodia;

// The drop-down of column 1, index 1 to 3.
QStringList nomesStatusAcao();               // "Análise", "Comprada", "Liquidada"
QString nomeStatusAcao(int status);          // empty for any other number
int indiceStatusAcao(const QString& texto);  // the first name the text contains; 0 when none
// The row's background by status: Análise white, Comprada RGB(255,255,230),
// Liquidada RGB(240,255,240); white for anything else.
CorInvestimento corLinhaStatusAcao(int status);

// One trade row of the sheet sprMoviment as the person typed it; the
// comments name the sheet's columns.
struct OperacaoAcao {
  QString codigo;          // 28 "Chave" (hidden)
  int status = 1;          // 1: nomeStatusAcao(status) in the drop-down
  QString acao;            // 2 "Ação"
  QDate dataCompra;        // 4 (invalid: empty)
  qint64 qtdCompra = 100;  // 5
  Moeda valorCompra;       // 6
  QDate dataVenda;         // 9
  qint64 qtdVenda = 100;   // 10
  Moeda valorVenda;        // 11: the sale price, or the current quote of a held position
  Moeda maiorCotacao;      // 13
  Moeda stop;              // 21
  Moeda estipulado;        // 22
  Moeda descontoPerc;      // 27
  bool excluir = false;    // 29 holds "Excluir": the row is hidden and deleted by the save
};

// A new row as FormataSpread and Novo make it: "Análise", today's date,
// quantities 100, a 50 % discount on the costs, the given key.
OperacaoAcao NovaOperacaoAcao(const QDate& hoje, const QString& chave);

// The computed cells of a row and the colours of its texts.
struct FigurasAcao {
  Moeda totalCompra;                   // 7: Q × N to two decimals
  Moeda totalVenda;                    // 12: V × U
  std::optional<Moeda> diferencaPerc;  // 14, percent; empty unless the highest quote W > 0
  Moeda vendaMinima;                   // 16: (C + TC) ÷ N
  Moeda recompraMaxima;                // 17: (TV − C) ÷ N
  Moeda lucro;                         // 18: TV − TC − C (0 while nothing is sold or quoted)
  Moeda lucroPerc;                     // 19, percent
  Moeda emolumentos;                   // 24
  Moeda corretagem;                    // 25
  Moeda custos;                        // 26
  bool custosCalculados = false;  // a valid purchase date and TC ≠ 0: costs and profit computed
  CorAcao corMaiorCotacao = CorAcao::Preto;  // text of column 13
  CorAcao corDiferenca = CorAcao::Preto;     // text of column 14
  CorAcao corEstipulado = CorAcao::Preto;    // text of column 22
  CorAcao corLucro = CorAcao::Verde;         // text of columns 18 and 19

  // The cells' texts: amounts "#,0.00", column 14 "#,0.00 %" (empty when
  // none), column 19 "#,0.00%".
  QString textoDiferenca() const;
  QString textoLucroPerc() const;
};

// The figures of one row (CalculaTaxas): with V > 0 the highest quote W is
// column 13 (black text when V < W, dark green otherwise), else 0; when W > 0
// column 14 = (W − V) ÷ V, red when V < W and it shows more than 5,00 %.
// With V > 0, D = (V − X) ÷ V × 100 to two decimals colours the target X
// red when D > −10 and green when D < −50. With a valid purchase date and
// TC ≠ 0 the costs of the fee tables give columns 24 to 26, 16 and 17, and
// when TV > 0 the profit (red when negative).
FigurasAcao CalculaTaxas(const OperacaoAcao& op, const TabelasCustodia& tabelas);

struct LinhaAcao {
  OperacaoAcao dados;
  FigurasAcao figuras;
};

// The four labels and the hidden earliest-date tag of lblPercMensalPonderado.
struct ResumoAcoes {
  Moeda lucroLiquidada;  // lblLucroPeriodo_Liq "Lucro Liquidada"
  Moeda lucroComprada;   // lblLucroPeriodo_Comp "Lucro Comprada"
  Moeda totalAplicada;   // lblValorComprado "Total aplicada"
  Moeda percentualMes;   // lblPercMensalPonderado "Percentual Mês", percent
  int meses = 1;         // the months M the percentage is divided by
  int menorData = 0;     // the tag: earliest purchase day of the held positions; 0 when none

  QString textoPercentualMes() const;  // "#,0.00%"
};

// The labels recomputed from the rows not marked "Excluir": the profits of
// the sold and of the held positions, the purchase totals of the held ones
// (rows whose costs were computed), the earliest purchase date of the held
// ones, and Comprada ÷ Total ÷ M with M = days since that date ÷ 30 (whole
// months, halves to even, at least 1); "0,00%" while the total is 0.
ResumoAcoes CalculaResumoAcoes(const QList<LinhaAcao>& linhas, const QDate& hoje);

// What the window's filters select.
struct FiltroAcoes {
  QDate inicio;           // DtIni
  QDate fim;              // dtFim
  bool analise = true;    // chkAnalise "Em Análise"
  bool comprada = true;   // chkComprada "Comprada"
  bool liquidada = true;  // chkLiquidada "Liquidada"
  QString acao;           // txtPesqAcao: part of the ticker
  // The opening state: today minus three months to today, every box ticked.
  static FiltroAcoes padrao(const QDate& hoje);
};

struct CarteiraAcoes {
  QList<LinhaAcao> linhas;  // in the window's order
  ResumoAcoes resumo;
};

// The load: held positions when "Comprada" is ticked, sold ones whose sale
// date is in the period when "Liquidada" is ticked, and every row bought in
// the period whose status is ticked (any status when no box is) and whose
// ticker contains the search text. Each row gets its figures; the rows come
// in the window's order. A status the list does not hold shows, as the
// drop-down does, its second name. nullopt when the database refused the
// query. An empty result is for the window to fill with one new row.
std::optional<CarteiraAcoes> PreencherPlanilhaAcoes(BancoDados& banco, const FiltroAcoes& filtro,
                                                    const QDate& hoje);

// The two-stage order: status descending (Liquidada, Comprada, Análise),
// ticker, purchase date; then, from the first "Análise" row on, status
// descending, purchase date newest first, ticker.
void OrdenaLinhasAcoes(QList<LinhaAcao>& linhas);

// The key of a new row: today's day number, the hour, minute and second of
// now, and a three-digit counter from 001, the first such key that neither
// the sheet nor the table holds; nullopt (with *mensagem) when all 999 are
// taken in this second.
std::optional<QString> NovaChaveAcao(BancoDados& banco, const QStringList& chavesNaPlanilha,
                                     const QDateTime& agora, QString* mensagem = nullptr);

// Writes every row in one transaction: a row marked "Excluir" is deleted by
// its key, any other is written under its key (update or insert) with the
// month of `hoje` and its amounts as the sheet shows them.
ResultadoInvestimento GravarAcoes(BancoDados& banco, const QList<OperacaoAcao>& linhas,
                                  const QDate& hoje);

// The "?" help message (three lines, each ended by a line break).
QString textoAjudaAcoes();
// Tool tips of "Percentual Mês": on the caption and on the value.
QString dicaPercentualMesRotulo();
QString dicaPercentualMesValor();

}  // namespace zuq
