#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace zuq {

// The display patterns the program uses, in the pt-BR convention
// ("1.234,56", "13/12/2026"), and the reading of what a person types.
namespace Formato {

// Numbers: "#,0.00", "#,0.000", "#0.000", "000", "0", "#,0.00%" and the like
// ("," groups thousands, zeros are required digits, "." marks the decimals,
// "%" multiplies by 100). Halves round away from zero on the decimal value.
QString numero(double valor, const QString& padrao);
// Dates: "dd/mm/yyyy", "MM/DD/YYYY HH:mm:ss", "YYYYMMDDHHmmss", "hh:mm" ...
// (letters in any case; "mm" after an hour means minutes, "nn" too).
QString data(const QDateTime& valor, const QString& padrao);
inline QString data(const QDate& valor, const QString& padrao) {
  return data(QDateTime(valor, QTime(0, 0)), padrao);
}
// A value of any type with a pattern: numbers and dates as above, other text
// as it is.
QString valor(const QVariant& v, const QString& padrao);

// What a person types into an amount: "1.234,56", "1234,56", "-0,5", "1234"
// and, without a comma, "1234.56". Empty or anything else -> nullopt.
std::optional<double> leNumero(const QString& texto);
// "DD/MM/YYYY" (also D/M/YY and without separators "DDMMYYYY").
std::optional<QDate> leData(const QString& texto);

}  // namespace Formato
}  // namespace zuq
