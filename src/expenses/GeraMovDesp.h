#pragma once
// The installment generator ("Gera Movimento de Vuvovize"): one expense
// spread over several months. The preview is computed from what the person
// filled in; the rows (dates and values possibly edited since) are then
// written into the stored lines of the months concerned, unpaid and not
// forecasts, in one transaction, each numbered after the items that month
// already holds for that expense.
#include "expenses/MovimentoMes.h"
#include "util/Moeda.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace zuq {

class BancoDados;

// The values another window hands to the generator when it opens it
// prefilled (`abreModal("frmGeraMovDesp", {...})`); a key left out keeps the
// opening default.
namespace ChaveGeraMovDesp {
// QDate: "Data Despesa", the expense date written on every line.
inline const QString DataDespesa = QStringLiteral("dataDespesa");
// QString ("1.234,56") or Moeda's text: "Valor Parcela".
inline const QString Valor = QStringLiteral("valor");
// int: "Qtd Parc.".
inline const QString QuantidadeParcelas = QStringLiteral("quantidadeParcelas");
// QString: "Observação".
inline const QString Observacao = QStringLiteral("observacao");
// What the generator hands back: int, the lines written (0 when nothing was).
inline const QString LinhasGeradas = QStringLiteral("linhasGeradas");
}  // namespace ChaveGeraMovDesp

inline const QString MensagemPreenchaParcelas = QStringLiteral(
    "Vuvovize, Data da primeira parcela, Valor da Parcela e Quantidade de parcelas deverão ser "
    "preenchidas!");
inline const QString MensagemSemParcelas = QStringLiteral("Não há despesas a ser gerada!");
inline const QString MensagemInformeTipoPgto = QStringLiteral("Informe o Tipo Pagto");
inline const QString PerguntaGerarParcelas = QStringLiteral(
    "As despesas serão geradas conforme dia de vencimento na planilha.\nDeseja continuar?");
inline const QString MensagemParcelasGeradas =
    QStringLiteral("Gerado para todos os meses com sucesso !");

// What the person filled in, as the boxes hold it.
struct PedidoParcelas {
  QString despesa;        // the expense as listed ("Telefone-003")
  QDate primeiraParcela;  // due date of installment 1
  QString valor;          // "Valor Parcela" ("1.234,56")
  QString quantidade;     // "Qtd Parc."
  QString anoMes;         // ledger month of installment 1, "YYYYMM"
  QString observacao;
};

// One preview row: the five columns of the preview grid, and the item it
// got when written.
struct ParcelaVuvovize {
  QString despesa;  // "Telefone-003"
  int codDespesa = 0;
  QDate diaVenc;  // invalid: no due date
  Moeda valor;
  QString observacao;
  QString anoMes;  // "YYYYMM"
  int item = 0;
};

struct PreviaParcelas {
  QString mensagem;  // not empty: what was missing (critical icon), no rows
  QList<ParcelaVuvovize> parcelas;
};

// "Visualizar Vuvovize": installment i is due on the first date plus i - 1
// calendar months (a day the month lacks becomes its last day: 31/01, 28/02,
// 31/03, 30/04 ...), booked in the start month plus i - 1 months; its note is
// "Parc.i/n - " (" - " for a single installment) + note + " [" + stamp + "]".
// The count is the whole number the box starts with; none gives no rows.
PreviaParcelas MontarSpreadVuvovize(const PedidoParcelas& pedido, const QDateTime& agora);

// The generation stamp: today's day number, the hour and the minute, run
// together without leading zeros (01/02/2007 14:35 gives "391141435").
QString carimboGeracao(const QDateTime& agora);

// The year-month list entry of a key ("2007/Março" for "200703") and back
// (empty when the entry is not one).
QString itemAnoMes(const QString& anoMes);
QString anoMesDoItem(const QString& item);

// The generator's lists: the active expenses by description, and the active
// payment types. Null after a refused query.
std::optional<QList<ItemLista>> listaDespesasAtivas(BancoDados& banco, bool exibeErro = true);
std::optional<QList<ItemLista>> listaTiposPgtoAtivos(BancoDados& banco, bool exibeErro = true);

// One more than the largest item stored for the expense in the month, 1 when
// there is none; -1 after a refused query.
int RetornaProxItemMovVuvovize(BancoDados& banco, const QString& sAnoMes, int lCodVuvovize,
                               bool exibeErro = true);

struct ResultadoParcelas {
  bool ok = false;
  bool validacao = false;  // refused before anything was written
  qint64 numeroErro = 0;   // the database's error, when it refused
  QString mensagem;
  QList<ParcelaVuvovize> parcelas;  // as written, with their items
};

// The checks made before anything is written (and before the window asks
// for confirmation): "Não há despesas a ser gerada!" without rows, "Informe o
// Tipo Pagto" without a payment type (`tipo` is the type's list text,
// "001-Cartão Amex"). Empty when the rows may be written.
QString validaParcelas(const QList<ParcelaVuvovize>& parcelas, const QString& tipo);

// Writes the rows in one transaction (all or none), after the checks above.
ResultadoParcelas GravaParcelas(BancoDados& banco, const QList<ParcelaVuvovize>& parcelas,
                                const QDate& dataDespesa, const QString& tipo,
                                bool exibeErro = true);

}  // namespace zuq
