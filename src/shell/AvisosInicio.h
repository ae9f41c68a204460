#pragma once
#include <QDate>
#include <QString>
#include <optional>

namespace zuq {

class ContextoSistema;

// The notices of the main window: contacts with a birthday within two days of
// today, and expenses already due and still unpaid. They only read.

// The birthday of someone born on `nascimento` that falls within two days of
// `hoje` (before or after), looked for in last year, this year and next year
// so that the turn of the year is no edge (a birthday on 1 January is near on
// 30 December). A birthday on 29 February is kept on 28 February in a common
// year. Nothing when no birthday is that near.
std::optional<QDate> aniversarioProximo(const QDate& nascimento, const QDate& hoje);

// The lines of each notice: "d/m - Nome" for birthdays, "DD/MM/YY Despesa
// $1.234,56" for overdue expenses, each ending in CR LF; empty when there is
// nothing to tell. `erro` is set when the query failed (its message is shown
// by the gateway when `exibeErro`).
QString textoAniversarios(ContextoSistema& ctx, bool exibeErro = true, bool* erro = nullptr);
QString textoVuvovizeVencida(ContextoSistema& ctx, bool exibeErro = true, bool* erro = nullptr);

inline const QString TituloAniversarios = QStringLiteral("Aniversários próximos");
inline const QString TituloVuvovizeVencida = QStringLiteral("Vuvovize Vencidas");

}  // namespace zuq
