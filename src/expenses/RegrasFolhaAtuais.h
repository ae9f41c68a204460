#pragma once
// The payroll rules in force since March 2020, and the dated amounts of the
// law that have no column in the rate tables. A rate table dated before
// 01/03/2020 keeps the older computation (one INSS rate on the whole pay, the
// income-tax bracket chosen by the gross); from that date on each table is
// applied as the law applies it now. Each table's own date decides its rule.
#include "util/Moeda.h"

namespace zuq {

// 01/03/2020 (day number): the progressive INSS of Constitutional Amendment
// 103/2019, in force from March 2020.
inline constexpr int InicioRegrasAtuais = 43891;

inline bool tabelaNaRegraAtual(int dataTabela) { return dataTabela >= InicioRegrasAtuais; }

// The simplified monthly discount of the withholding tax in force on a day:
// it replaces all legal deductions when it is larger. 0 before it existed.
Moeda descontoSimplificadoMensal(int dia);

// The monthly reduction of the withholding tax of Law 15.270/2025, in force
// from 01/01/2026, for a gross taxable income R and the tax computed: up to
// R$ 5.000,00 the tax is reduced by up to R$ 312,89 (so it is zero); from
// R$ 5.000,01 to R$ 7.350,00 by R$ 978,62 − 0,133145 × R, never below zero
// and never more than the tax; above that, nothing. 0 before 2026.
Moeda reducaoMensalIrrf(int dia, Moeda rendimento, Moeda imposto);

}  // namespace zuq
