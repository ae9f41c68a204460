#pragma once
// The period of a report as the tail of its SQL condition. Its pieces are
// digits the program writes from dates it holds (the period window's
// pickers, or zuq-cli's --de/--ate read into dates first), so nothing a
// person typed ever reaches the statement.
#include <QDate>
#include <QString>
#include <optional>

namespace zuq {

// Kinds of period: none, days (the statement table's day numbers) and
// months (the "YYYYMM" key AnoMes).
enum TipoPeriodo { PeriodoNenhum = 0, PeriodoDias = 1, PeriodoMeses = 2 };

struct ResultadoPeriodo {
  QString periodo;  // " BETWEEN '202601' AND '202603' " / " BETWEEN 46023 AND 46053 "
  QString erro;     // "Ano e Mês obrigatório (Data Inicial)" ...
  bool ok() const { return erro.isEmpty(); }
};

// Kind 2 (months): " BETWEEN '" + YYYYMM + "' AND '" + YYYYMM + "' ".
// Any other kind (days): " BETWEEN " + day number + " AND " + day number + " ".
// An invalid start (or end) date gives an empty period and the message.
ResultadoPeriodo RetornaPeriodo(int tipo, const QDate& inicio, const QDate& fim);

// The pickers' display format: "MM/yyyy" for months, "dd/MM/yyyy" for days.
QString formatoPeriodo(int tipo);
// A date written in that format ("03/2026" is 01/03/2026); nullopt when the
// text is not one.
std::optional<QDate> lePeriodo(int tipo, const QString& texto);

}  // namespace zuq
