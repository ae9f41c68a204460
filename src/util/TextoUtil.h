#pragma once
// Small text helpers shared by the screens: month names, digits only,
// replacing text, doubling apostrophes and cutting text at a length.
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

// The first `tamanho` UTF-16 units of the text without cutting a character
// in half (an emoji takes two units: cut after the first, it would be stored
// as a broken character); the whole text when tamanho is 0 or less.
QString cortaTexto(const QString& texto, int tamanho);
// The text without halves of characters (unpaired surrogates), which a box
// that cuts what is typed or pasted at its length can leave behind.
QString semMeiosCaracteres(const QString& texto);

}  // namespace zuq
