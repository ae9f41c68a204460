#pragma once
// Runs a statement into the result sheet. The sheet runs only statements
// that return rows and leave the database unchanged: its query box accepts
// any text a person types, and an UPDATE typed there would otherwise run
// past the access check of the menu.
#include "statements/PlanilhaResultado.h"

#include <QDateTime>
#include <QString>

namespace zuq {

class BancoDados;

struct ResultadoPlanilha {
  bool ok = false;
  QString erro;  // empty with ok false: a blank statement, nothing to do
  PlanilhaResultado planilha;
};

// The caption: the title (or "Resultado..." when blank) + "  [DD/MM/YYYY
// HH:MM:SS]".
QString legendaPlanilha(const QString& titulo, const QDateTime& agora);

// True when the statement returns rows and cannot change the database
// (a bare table name reads the whole table); otherwise false with the
// reason in *erro.
bool consultaSomenteLeitura(BancoDados& banco, const QString& consulta, QString* erro);

// Runs the statement (read-only ones only) and builds the sheet with the
// caption made from the title and the run's clock.
ResultadoPlanilha MontaPlanilha(BancoDados& banco, const QString& consulta, const QString& titulo);

}  // namespace zuq
