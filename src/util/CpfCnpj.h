#pragma once
// Check digits of Brazilian taxpayer numbers: CPF (11 digits, persons) and
// CNPJ (14 digits, companies; CGC is its older name).
#include <QString>

namespace zuq {

// sCGCCPF is replaced by its digits only (dots, slashes and hyphens go), then
// checked: 14 digits as a CNPJ, 11 as a CPF, any other length is invalid. An
// alphanumeric CNPJ ("12.ABC.345/01DE-35": twelve letters or digits, two
// check digits; lower case read as upper) is replaced by its letters and
// digits in upper case and checked with each character's code minus 48.
bool zuqVerificaCGCCPF(QString& sCGCCPF);

}  // namespace zuq
