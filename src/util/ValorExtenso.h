#pragma once
// Money amounts written out in Portuguese words, as on cheques and receipts.
#include <QString>

namespace zuq {

// sValorNumMax12Chr is an amount of up to 9 whole digits, one separator and
// two decimals ("1234,56", no thousands points); it comes back left-padded
// with zeros to 12 characters. The currency names are the caller's ("real",
// "reais"). A blank amount gives " (Zero) ". Any other shape (longer than 12
// characters, thousands points, not two decimals, a sign) is refused: the
// result is empty, the amount is left as it was and *erro says why.
// The words keep the spacing of their fixed joining rule (runs of spaces are
// not collapsed), which printed forms rely on.
QString zuqValorExtenso(QString& sValorNumMax12Chr, const QString& NomeMoedaSingular,
                        const QString& NomeMoedaPlural, QString* erro = nullptr);

}  // namespace zuq
