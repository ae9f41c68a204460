#pragma once
// What the OFX reader found: the statements of a file (<STMTRS> for bank
// accounts, <CCSTMTRS> for cards), each with its account, its date range,
// its transactions in file order and its ledger balance.
#include "util/Moeda.h"

#include <QList>
#include <QString>
#include <optional>

namespace zuq {

struct LancamentoOfx {
  int linha = 0;      // line of its <STMTTRN>
  int data = 0;       // <DTPOSTED> as a day number
  Moeda valor;        // <TRNAMT>
  QString fitid;      // <FITID> as written
  qint64 seq = 0;     // the key stored in Seq (ChaveExtrato)
  QString numChq;     // <CHECKNUM>, empty when it starts with the posting date
  QString descricao;  // <MEMO>
};

struct ExtratoOfx {
  int linha = 0;        // line of its <STMTRS>/<CCSTMTRS>
  bool cartao = false;  // a card statement (<CCSTMTRS>)
  QString bancoTexto;   // <BANKID> as written (cards have none)
  QString conta;        // <ACCTID> as written
  qint64 banco = 0;     // the keys stored in Banco and AgeConta
  qint64 ageConta = 0;
  int dataInicial = 0;  // <DTSTART>/<DTEND> as day numbers, 0 when missing
  int dataFinal = 0;    // or not a date
  QList<LancamentoOfx> lancamentos;
  std::optional<Moeda> saldo;  // <BALAMT> of <LEDGERBAL>

  bool temPeriodo() const { return dataInicial != 0 && dataFinal != 0; }
  // The balance is stored only on a statement's last transaction.
  bool gravaSaldo() const { return saldo.has_value() && !lancamentos.isEmpty(); }
};

}  // namespace zuq
