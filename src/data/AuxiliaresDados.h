#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace zuq {

class BancoDados;

// The highest code of a table ("Select max(column) as CodMax from table
// [where condition]"), 0 when the table is empty or on error. The condition is
// the program's own text with "?" for every value, bound from `valores`.
// The caller adds 1 for the next free code.
int RetornaUltimoCod(BancoDados& ctx, const QString& sNomeCampoCodChave, const QString& sNomeTabela,
                     const QString& sCondicao = QString(), const QVariantList& valores = {});

// 1..12 for a Portuguese month name in any letter case ("março", "MARÇO"),
// 0 when it is none.
int RetornaMes(const QString& sNomeMes);

// Index of the first item that contains the text, ignoring case; -1 when none.
int ProcuraEmObjeto(const QStringList& itens, const QString& texto);

}  // namespace zuq
