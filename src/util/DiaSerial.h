#pragma once
#include <QDate>
#include <QDateTime>
#include <optional>

namespace zuq {

// Day numbers and serial dates: whole days since 30/12/1899 (01/01/2007 is
// 39083), 0 meaning "no date"; a date-and-time is the day number plus the
// time as a fraction of a day.
namespace DiaSerial {

QDate origem();
int deData(const QDate& d);  // invalid date -> 0
QDate paraData(int dia);     // 0 or out of range -> invalid date
double deDataHora(const QDateTime& dt);
QDateTime paraDataHora(double serial);  // time rounded to the second
// Serial of a date written in SQL text between "#" signs: month first
// (#MM/DD/YYYY[ HH:MM[:SS]]#); when the first number cannot be a month the
// day comes first, as the desktop database does. Also accepts YYYY-MM-DD.
std::optional<double> deLiteral(QStringView texto);

}  // namespace DiaSerial
}  // namespace zuq
