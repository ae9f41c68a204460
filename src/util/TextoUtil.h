#pragma once
// Small text helpers shared by the screens: month names, digits only,
// replacing text and doubling apostrophes.
#include <QString>

namespace zuq {

// "Janeiro" .. "Dezembro" for 1..12; empty for any other number.
QString zuqMesporExtenso(int iMes);
// The characters 0-9 of a text, in order.
QString zuqRetornaSomenteosNumero(const QString& stexto);
// Every occurrence of sTrocarDe replaced by sTrocarPara (an empty sTrocarDe
// changes nothing).
QString zuqTrocaCaracter(const QString& Texto, const QString& sTrocarDe,
                         const QString& sTrocarPara);
// The text with every apostrophe doubled. For text formats that quote that
// way; values never go into SQL text, they are bound as parameters.
QString zuqTrocaAspas(const QString& stexto);

}  // namespace zuq
