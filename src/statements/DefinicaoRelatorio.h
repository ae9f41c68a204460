#pragma once
// The seven reports of the menu: the function each menu row names, its
// window title, the kind of period it asks for and its statement, built
// from the program's fixed pieces and the period.
#include "statements/PeriodoRelatorio.h"

#include <QList>
#include <QString>

namespace zuq {

struct DefinicaoRelatorio {
  QString funcao;   // "RelTotalVuvovize"
  QString menu;     // "mnuRelDesp"
  QString entrada;  // "Total Vuvovize"
  QString titulo;   // "Total de Vuvovize"
  int tipoPeriodo = PeriodoNenhum;
  QString antesPeriodo;   // the statement's pieces before the period
  QString depoisPeriodo;  // and after it

  // The statement with the period (the result of RetornaPeriodo) in its place.
  QString sql(const QString& periodo = QString()) const {
    return antesPeriodo + periodo + depoisPeriodo;
  }

  static const QList<DefinicaoRelatorio>& todos();
  // The report a function name names (case as written), or null.
  static const DefinicaoRelatorio* porFuncao(const QString& funcao);
};

}  // namespace zuq
