#pragma once
#include <QList>
#include <QString>

namespace zuq {

class BancoDados;

// The official payroll rate tables the program ships (INSS of 2024 and 2025,
// the withholding tax of 01/2024, 02/2024 and 05/2025, and the dependant's
// deduction from 2024). A new database gets them with its seed rows; an
// existing one gets each table only when it has none on that date, so a
// person's own tables are never replaced. Runs inside the start-up's
// transaction or one of its own; false when a statement failed.
bool insereTabelasFolhaOficiais(BancoDados& banco);

}  // namespace zuq
