#pragma once
// One month of the ledger held in memory: the expense lines, the income lines,
// the balance, the four payroll rows, the drop-down lists and what the month
// figures take from the database (read once per load and per save). The
// ledger window and zuq-cli load it, edit it and save it through the
// functions below; the month is always saved as a whole.
#include "expenses/LinhaDespesa.h"
#include "expenses/LinhaFolha.h"
#include "expenses/LinhaReceita.h"
#include "expenses/TabelasFolha.h"
#include "expenses/TermosBancoMes.h"

#include <QList>
#include <QString>
#include <optional>

namespace zuq {

class BancoDados;

// A drop-down item: the code and the text the grid shows.
struct ItemLista {
  int codigo = 0;
  QString texto;
};

struct MovimentoMes {
  QString anoMes;  // "YYYYMM"
  QList<LinhaDespesa> despesas;
  QList<LinhaReceita> receitas;
  SaldoMes saldo;
  QList<LinhaFolha> folha = QList<LinhaFolha>(LinhasFolha);
  // Active expenses and the inactive ones used in the month, by description.
  QList<ItemLista> listaDespesas;
  // Active payment types.
  QList<ItemLista> listaTipos;
  // Every income kind but the balance kind (1).
  QList<ItemLista> listaTiposReceita;
  TermosBancoMes termos;
  TabelasFolha tabelas;
  // The stored expense lines as loaded or last saved (AssinaturaMes.h), so
  // a save can tell whether someone else wrote the month since.
  QByteArray assinaturaDespesas;
};

// What a save gives back. `validacao`: the month was refused before anything
// was written, and `mensagem` is what to show (critical icon). Otherwise, on
// failure, the transaction was rolled back and `numeroErro` and `mensagem`
// hold the database's error (already shown by the gateway when asked).
struct ResultadoGravacao {
  bool ok = false;
  bool validacao = false;
  qint64 numeroErro = 0;
  QString mensagem;
  int linhas = 0;
};

inline const QString MensagemInformeAno = QStringLiteral("Informe o Ano");
inline const QString MensagemInformeMes = QStringLiteral("Informe o Mês");
inline const QString MensagemSelecioneLinha =
    QStringLiteral("Para excluir deverá selecionar a linha desejada!");

// Loads the expense side (lists, lines in display order) and the database
// terms.
bool carregaDespesasMes(BancoDados& banco, MovimentoMes& mes, bool exibeErro = true);
// Loads the income side (kind list, lines in order, balance, payroll rows
// with the stored net pay and the other columns computed from the rate
// tables) and the database terms. A month without any income row gets one
// blank line numbered 2.
bool carregaReceitasMes(BancoDados& banco, MovimentoMes& mes, bool exibeErro = true);
// Both sides, reading the database terms once.
std::optional<MovimentoMes> carregaMes(BancoDados& banco, const QString& anoMes,
                                       bool exibeErro = true);
// Re-reads the database terms (after a save).
bool atualizaTermosMes(BancoDados& banco, MovimentoMes& mes, bool exibeErro = true);

// The checks of the expense save: "Não poderá ter despesa em branco!" with
// "Não há despesa na linha: N" (N from 1 in the order given), and an expense
// with the same item twice. Empty when the lines may be saved.
QString validaDespesas(const QList<LinhaDespesa>& linhas);
// The checks of the income save: each item from 2 on, once.
QString validaReceitas(const QList<LinhaReceita>& linhas);

// Saves the expense side as a whole in one transaction: the month's stored
// lines are replaced by these, each with its receipt. On success the lines
// are put in display order and the stored total and the strip re-read.
ResultadoGravacao gravaDespesasMes(BancoDados& banco, MovimentoMes& mes, bool exibeErro = true);
// Saves the income side as a whole in one transaction: the payroll rows
// (items 1 to 4), the balance line (item 1, kind 1) and the income lines. On
// success the lines are put in the after-save order and the balances re-read.
ResultadoGravacao gravaReceitasMes(BancoDados& banco, MovimentoMes& mes, bool exibeErro = true);

// The total of the payroll rows' net pay ("Pgto Atual").
Moeda totalFolha(const MovimentoMes& mes);

}  // namespace zuq
