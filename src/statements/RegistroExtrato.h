#pragma once
// One record of the hand-over from the OFX reader to the statement writer
// (GravaAlteraExtrato). Record 0 is the header; then the range records of
// every statement, then each statement's transactions followed by its
// balance record. The eight fields stay apart whatever they hold.
#include "util/Moeda.h"

#include <QString>

namespace zuq {

struct RegistroExtrato {
  enum class Tipo {
    Cabecalho,   // texto: the file's header line with "VERSION:"
    Periodo,     // the rows of banco/ageConta dated data..dataFinal are replaced
    Lancamento,  // one transaction
    Saldo,       // the statement's ledger balance, on its last transaction
  };
  Tipo tipo = Tipo::Lancamento;
  qint64 banco = 0;     // Banco
  qint64 ageConta = 0;  // AgeConta
  int data = 0;         // day number (Periodo: the first day)
  int dataFinal = 0;    // Periodo: the last day, inclusive
  Moeda valor;          // Valor
  qint64 seq = 0;       // Seq, the transaction's key
  QString numChq;       // NumChq
  QString descricao;    // Descricao
  Moeda saldo;          // SaldoExtrato (zero on transaction records)
  QString texto;        // Cabecalho only
};

}  // namespace zuq
