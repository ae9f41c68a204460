#pragma once
// Check digits of Brazilian taxpayer numbers: CPF (11 digits, persons) and
// CNPJ (14 digits, companies; CGC is its older name).
#include <QString>

namespace zuq {

// sCGCCPF is replaced by its digits only (dots, slashes and hyphens go), then
// checked: 14 digits as a CNPJ, 11 as a CPF, any other length is invalid.
bool zuqVerificaCGCCPF(QString& sCGCCPF);

}  // namespace zuq
