#pragma once
// The grid registry without its window: the whole catalogue in one grid,
// edited in place and saved in one pass (payment types, income kinds,
// products). A row is the grid's visible cells from column 1 (the code)
// and the hidden deletion mark; rows marked stay, hidden, until the grid is
// loaded again. These functions give the code of a new row, the delete
// refusal, and the save of every row in one transaction.
#include "context/ResultadoCadastro.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <utility>

namespace zuq {

class BancoDados;

struct LinhaGrade {
  QStringList celulas;   // the grid's cells from column 1 (the code), as shown
  bool excluir = false;  // the hidden deletion mark
  QString codigo() const { return celulas.value(0).trimmed(); }
  bool operator==(const LinhaGrade&) const = default;
};

inline const QString MensagemSelecioneLinhaExclusao =
    QStringLiteral("Para excluir deverá selecionar a linha desejada!");

// Novo: the largest whole number of the code column over every row (marked
// ones too; a text that is no number counts as 0) plus 1, so an empty grid
// starts at 1.
qint64 proximoCodigoGrade(const QList<LinhaGrade>& linhas);

// Excluir: "Para excluir deverá selecionar a linha desejada!" when `linha`
// (the selected block's first row, 0 when nothing is selected) comes before
// the registry's first deletable row; empty when it may be marked.
QString recusaExclusaoGrade(int linha, int primeiraExcluivel);

// The columns and values of the keyed write of one row (`numero` counts the
// rows from 1); a registry may also refuse a row by setting `recusa`.
using CamposLinhaGrade = std::function<QList<std::pair<QString, QVariant>>(
    const LinhaGrade& linha, int numero, QString* recusa)>;

// Gravar: every row is checked first (a code of 1 to 9 digits, then the
// registry's own check), so a refusal writes nothing. Then, in one
// transaction, marked rows are deleted by code and the others written by
// code: updated when the table has the code, added otherwise. A failure
// rolls everything back. Gravado, or the refusal or the failure.
ResultadoCadastro GravarGrade(BancoDados& banco, const QString& tabela, const QString& campoCodigo,
                              const QList<LinhaGrade>& linhas, const CamposLinhaGrade& campos);

}  // namespace zuq
