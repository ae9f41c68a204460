#include "util/CpfCnpj.h"

#include "util/TextoUtil.h"

namespace zuq {

namespace {

int soma(const QString& digitos, const char* pesos) {
  int total = 0;
  for (int i = 0; pesos[i]; ++i) total += digitos.at(i).digitValue() * (pesos[i] - '0');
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
  sCGCCPF = zuqRetornaSomenteosNumero(sCGCCPF);
  if (sCGCCPF.size() == 14) return cnpjValido(sCGCCPF);
  if (sCGCCPF.size() == 11) return cpfValido(sCGCCPF);
  return false;
}

}  // namespace zuq
