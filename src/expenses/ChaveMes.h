#pragma once
// The year-month key of every monthly table: "YYYYMM".
#include <QString>

namespace zuq::ChaveMes {

// "200702" for February 2007.
QString deAnoMes(int ano, int mes);
// True for six digits with a month 01..12.
bool valida(const QString& anoMes);
int ano(const QString& anoMes);
int mes(const QString& anoMes);
// The month before: January goes back to December of the year before.
QString anterior(const QString& anoMes);

}  // namespace zuq::ChaveMes
