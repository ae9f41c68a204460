/*
 * Turns statement texts into numeric keys. Whole numbers of 1 to 15 digits keep their value, and
 * anything else is hashed into the range from 10^15 up to just under 2×10^15.
 */
#include "statements/ChaveExtrato.h"

#include <QCryptographicHash>

namespace zuq::ChaveExtrato {

namespace {

// A sign and 1 to 15 digits: the value, or -1 in *ok when it is not one.
bool numeroInteiro(const QString& t, qint64* valor) {
  int i = 0;
  bool negativo = false;
  if (!t.isEmpty() && (t.at(0) == QLatin1Char('-') || t.at(0) == QLatin1Char('+'))) {
    negativo = t.at(0) == QLatin1Char('-');
    i = 1;
  }
  // Digits are counted after the sign. "+0104" has 4 digits and gives 104; "-" alone has 0 and
  // fails, as does any text with 16 digits.
  const int digitos = int(t.size()) - i;
  if (digitos < 1 || digitos > 15) return false;
  qint64 v = 0;
  for (; i < t.size(); ++i) {
    const char16_t c = t.at(i).unicode();
    if (c < u'0' || c > u'9') return false;
    v = v * 10 + (c - u'0');
  }
  *valor = negativo ? -v : v;
  return true;
}

}  // namespace

qint64 chave(const QString& texto) {
  qint64 v = 0;
  if (numeroInteiro(texto, &v)) return v;
  const QByteArray h = QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Sha256);
  quint64 n = 0;
  // Reads the first 8 hash bytes as one big-endian unsigned number. The modulus keeps the key at
  // or above InicioChavesTexto, past every 15-digit number.
  for (int i = 0; i < 8; ++i) n = (n << 8) | quint8(h.at(i));
  return InicioChavesTexto + qint64(n % quint64(InicioChavesTexto));
}

qint64 chaveRepetida(const QString& texto, int n) {
  // A third "ABC" is keyed as "ABC#3". This text is always hashed, even for a numeric id, since
  // "123#2" is not a whole number.
  return chave(texto + QLatin1Char('#') + QString::number(n));
}

}  // namespace zuq::ChaveExtrato
