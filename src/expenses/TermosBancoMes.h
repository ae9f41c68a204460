#pragma once
// What the month figures take from the database: the stored expense total,
// the previous month's balance, the stored balance, the latest imported
// statement balance and the breakdown strip. They are read once per load and
// per save, never while a person types; the figures are then recomputed from
// these and the lines in memory.
#include "util/Moeda.h"

#include <QList>
#include <QString>
#include <optional>

namespace zuq {

class BancoDados;

// One column of the breakdown strip.
struct ItemResumo {
  QString grupo;  // "Tipo" or "Despesa"
  QString descricao;
  Moeda valor;
};

struct SaldoExtrato {
  int data = 0;  // day number
  Moeda saldo;
};

struct TermosBancoMes {
  Moeda vuvovizeTodas;     // sum of the stored expense values of the month
  Moeda saldoMesAnterior;  // balance line of the month before
  Moeda saldoCC;           // balance line of the month, as stored
  std::optional<SaldoExtrato> extrato;
  QList<ItemResumo> resumo;
};

// Reads every term; false (with the gateway's message when asked) when a
// read failed.
bool leTermosBancoMes(BancoDados& banco, const QString& anoMes, TermosBancoMes& saida,
                      bool exibeErro = true);

// The terms an expense save changes (the stored total and the strip), and
// those of the balance lines (this month's and the previous month's).
bool leTermosDespesas(BancoDados& banco, const QString& anoMes, TermosBancoMes& termos,
                      bool exibeErro = true);
bool leTermosReceitas(BancoDados& banco, const QString& anoMes, TermosBancoMes& termos,
                      bool exibeErro = true);

// The breakdown strip of the stored month: the total per payment type (an
// empty description for lines without a type), then per expense, each in
// description order.
QList<ItemResumo> PreencheResumoVuvovize(BancoDados& banco, const QString& anoMes,
                                         bool exibeErro = true, bool* ok = nullptr);

// The latest imported statement balance: on the latest date, the row with the
// highest transaction number among the rows whose balance is a non-zero
// amount (the import writes "0.00" where a row carries no balance).
std::optional<SaldoExtrato> ultimoSaldoExtrato(BancoDados& banco, bool exibeErro = true,
                                               bool* ok = nullptr);

// The width (in characters) of a strip column: widened to 0.9 × the length of
// its title without dots when it is narrower than 0.9 × the trimmed title.
double larguraColunaResumo(const QString& titulo, double larguraAtual);

}  // namespace zuq
