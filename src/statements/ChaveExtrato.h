#pragma once
// The numbers that key a statement line. The bank, the account and the
// transaction id are numbers in the statement table; banks write them as
// text ("0104", "12345-6", UUIDs, "COB000001-1", 18 digits). A whole number
// of at most 15 digits is stored as itself; any other text as
// 10^15 + (the first 8 bytes of the SHA-256 of its UTF-8 text, read
// big-endian, mod 10^15), so every text has its own key and every key is
// exact in the table's double columns.
#include <QString>

namespace zuq::ChaveExtrato {

constexpr qint64 InicioChavesTexto = 1'000'000'000'000'000;  // 10^15

qint64 chave(const QString& texto);

// The key of the n-th transaction (n >= 2) of one statement that repeats a
// transaction id: the key of the text id + "#" + n.
qint64 chaveRepetida(const QString& texto, int n);

}  // namespace zuq::ChaveExtrato
