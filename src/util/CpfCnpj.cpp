#include "util/CpfCnpj.h"

#include "util/TextoUtil.h"

#include <QRegularExpression>

namespace zuq {

namespace {

// A position's value: its code minus 48, so "0".."9" are 0..9 and the
// letters of an alphanumeric CNPJ go on from "A" = 17.
int valor(QChar c) { return c.unicode() - '0'; }

int soma(const QString& base, const char* pesos) {
  int total = 0;
  for (int i = 0; pesos[i]; ++i) total += valor(base.at(i)) * (pesos[i] - '0');
  return total;
}

int digitoCnpj(int soma) {
  const int d = (soma * 10) % 11;
  return d == 10 ? 0 : d;
}

int digitoCpf(int soma) {
  const int r = soma % 11;
  return r < 2 ? 0 : 11 - r;
}

bool cnpjValido(const QString& n) {
  const int d1 = digitoCnpj(soma(n, "543298765432"));
  const int d2 = digitoCnpj(soma(n, "654329876543") + d1 * 2);
  return n.at(12).digitValue() == d1 && n.at(13).digitValue() == d2;
}

bool cpfValido(const QString& n) {
  int soma1 = 0, soma2 = 0;
  for (int i = 0; i < 9; ++i) {
    soma1 += n.at(i).digitValue() * (10 - i);
    soma2 += n.at(i).digitValue() * (11 - i);
  }
  const int d1 = digitoCpf(soma1);
  const int d2 = digitoCpf(soma2 + d1 * 2);
  return n.at(9).digitValue() == d1 && n.at(10).digitValue() == d2;
}

}  // namespace

bool zuqVerificaCGCCPF(QString& sCGCCPF) {
  const QString digitos = zuqRetornaSomenteosNumero(sCGCCPF);
  if ((digitos.size() == 14 && cnpjValido(digitos)) ||
      (digitos.size() == 11 && cpfValido(digitos))) {
    sCGCCPF = digitos;
    return true;
  }
  // The alphanumeric CNPJ (issued from July 2026): twelve letters or digits,
  // then two check digits, read in upper case.
  static const QRegularExpression alfanumerico(QStringLiteral("^[0-9A-Z]{12}[0-9]{2}$"));
  QString letrasEDigitos;
  for (const QChar c : sCGCCPF)
    if (c.isDigit() || (c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('Z')))
      letrasEDigitos += c.toUpper();
  if (alfanumerico.match(letrasEDigitos).hasMatch() && letrasEDigitos != digitos) {
    sCGCCPF = letrasEDigitos;
    return cnpjValido(letrasEDigitos);
  }
  sCGCCPF = digitos;
  return false;
}

}  // namespace zuq
