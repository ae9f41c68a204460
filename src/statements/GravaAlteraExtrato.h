#pragma once
// Writes the records of an OFX file into the statement table, all inside one
// transaction: a range record deletes the account's rows dated inside the
// range; a transaction is inserted, or updates the row of the same bank,
// account, day and key; a balance record updates its transaction with the
// amount in grouped form and, when it is not zero, the balance. Any failure
// rolls the whole import back. Every value is bound.
#include "statements/RegistroExtrato.h"

#include <QList>
#include <QString>

namespace zuq {

class BancoDados;
class ServicoProgresso;

struct ResultadoGravacaoExtrato {
  bool ok = false;
  QString erro;  // why nothing was written
  int incluidos = 0;
  int alterados = 0;
  int excluidos = 0;  // rows removed by the range records
};

// Progress goes to the wait window with "Aguarde... Gravando Extrato".
ResultadoGravacaoExtrato GravaAlteraExtrato(BancoDados& banco,
                                            const QList<RegistroExtrato>& registros,
                                            ServicoProgresso* progresso = nullptr);

// The two forms amounts are stored in: plain "-1234.50" (what a new row
// holds) and grouped "-1.234,50" (what the balance update writes).
QString valorFormaSimples(const Moeda& valor);
QString valorFormaAgrupada(const Moeda& valor);

}  // namespace zuq
