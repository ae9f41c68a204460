#pragma once
#include <QString>
#include <QVariant>
#include <optional>

struct sqlite3;

namespace zuq {

class Relogio;

// Registers on a connection what the desktop-database dialect needs:
// the jet_* functions and aggregates the translator maps to, the
// case-insensitive accent-aware collation JETTEXTO and a LIKE that follows it.
// The clock gives Date() and Now() (tests fix "today").
void registraFuncoesJet(sqlite3* db, const Relogio* relogio);

// An amount written as text, as a number: with a comma it is Brazilian
// ("1.234,56"), without one a point is the decimal mark ("-1234.50").
std::optional<double> numeroDeTextoJet(const QString& texto);

// The collation's order: accents and case ignored first, then accents, never
// case; equal only when the texts are equal ignoring case.
int comparaTextoJet(const QString& a, const QString& b);
// LIKE with % and _ (and an optional escape character), ignoring case.
bool combinaLikeJet(const QString& texto, const QString& padrao, QChar escape = QChar());

}  // namespace zuq
