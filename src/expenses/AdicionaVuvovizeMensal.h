#pragma once
// The recurring expenses ("Adiciona Vuvovize"): the expenses that had lines
// in the month before the ledger's month, each with its due date in the
// ledger's month and last month's total raised by a percentage, in two
// sections (not yet in the ledger's month, ticked; already there, not
// ticked). The ticked ones become forecast lines of the ledger in memory;
// nothing is written here, the ledger's save does that.
#include "expenses/CalculoMes.h"
#include "expenses/LinhaDespesa.h"
#include "util/Moeda.h"

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

namespace zuq {

class BancoDados;

inline const QString SecaoNaoCadastrada = QStringLiteral("Vuvovize Não Cadastrada");
inline const QString SecaoJaCadastrada = QStringLiteral("Vuvovize Já Cadastrada");

// A row of the picker: a section row (only its title, in `despesa`) or an
// expense.
struct LinhaAddDesp {
  bool secao = false;
  bool marcada = false;  // "Add"
  QString despesa;       // "Telefone-003", or the section's title
  int codDespesa = 0;
  int diaVenc = 0;    // day number in the ledger's month; 0: none
  QString categoria;  // "002-Casa"
  Moeda previsao;     // last month's total x (1 + percentage / 100)
  Moeda valor;        // what the person typed; 0,00 until then
  QString nomeSecao;  // the section the row belongs to
};

// The background of the section rows.
inline constexpr CorRgb CorSecaoAddDesp{230, 232, 255};

// The rows for the ledger's month ("YYYYMM"), January comparing with
// December of the year before: the section "Vuvovize Não Cadastrada" with
// the active expenses that had lines last month and none this month
// (ticked), then "Vuvovize Já Cadastrada" with those that have lines in both
// (not ticked). The due date is the expense's due day in the ledger's month
// (the month's last day when it has fewer days), one month later when that
// is before `hoje`. Null after a refused query.
std::optional<QList<LinhaAddDesp>> PreencherCadVuvovize(BancoDados& banco, const QString& anoMes,
                                                        const Moeda& percentual, const QDate& hoje,
                                                        bool exibeErro = true);

// The percentage box: "10", "2,5" or "2.5"; blank is 0. Nullopt when the
// text is not a number.
std::optional<Moeda> lePercentual(const QString& texto);

// total x (1 + percentual / 100), to four decimals.
Moeda previsaoComPercentual(const Moeda& total, const Moeda& percentual);

// "Marca todas Vuvovize" (true) / "Desmarca todas Vuvovize" (false): every
// expense row; section rows stay as they are.
void MarcaDesmarcaDesp(QList<LinhaAddDesp>& linhas, bool marca);

// Appends one forecast line per ticked expense row to the ledger's lines, in
// order: the expense, the next item of that expense among the ledger's lines
// (its unsaved ones included), the due date and the typed value ("Previsão"
// is never copied), no payment type; then the lines are put in display
// order. Returns how many lines were added.
int AdicionaVuvovizeMarcadas(QList<LinhaDespesa>& linhas, const QList<LinhaAddDesp>& picker);

}  // namespace zuq

Q_DECLARE_METATYPE(zuq::LinhaAddDesp)
