#pragma once
// One month of one vehicle's fill-ups: loading it as the ledger shows it
// (with the previous-month odometer and the strip), saving it as a whole in
// one transaction, and adding one fill-up from a script.
#include "vehicles/LinhaConsumo.h"
#include "vehicles/ResumoConsumo.h"
#include "vehicles/SelecaoConsumo.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zuq {

class BancoDados;

// The previous-month odometer: the vehicle's latest fill-up before the first
// day of the chosen month.
struct KmUltimoMes {
  bool localizado = false;
  QDate data;
  double hodometro = 0;
  // lblUltimoMesConsumo: "KM último mês (DD/MM/AAAA):" or "Último KM não
  // localizado"; lblKMUltMes: the odometer "#,0.00", or "00.000,00".
  QString rotulo() const;
  QString valor() const;
};
KmUltimoMes LeKmUltimoMes(BancoDados& banco, const SelecaoConsumo& selecao);

// What loading a month gives the ledger.
struct MesConsumo {
  SelecaoConsumo selecao;
  QList<LinhaConsumo> linhas;  // the month's fill-ups, newest first (the
                               // sheet shows a blank entry line above them)
  KmUltimoMes kmUltimoMes;
  ResumoConsumo resumo;
};

// The month's fill-ups as the sheet shows them after loading: date, amount
// "#,0.00", KM and litres as stored, R$/litre and km/litre "#0.000" (0 litres
// divide by 1), odometer "#0.00", station. Newest first.
QList<LinhaConsumo> LeLinhasConsumo(BancoDados& banco, const SelecaoConsumo& selecao);

// The whole load (PreencherConsumo): nothing but the selection when it is
// incomplete.
MesConsumo PreencherConsumo(BancoDados& banco, const SelecaoConsumo& selecao);

// Saves the sheet under `selecao` (the month and vehicle it was loaded for):
// the month's stored fill-ups are replaced by the sheet's dated lines, top to
// bottom, in one transaction. Blank figures are stored as 0 and a blank
// station as a single space. False with *mensagem for a refusal ("Informe o
// Ano", "Informe o Mês", "Informe o Veiculo", a line that does not read),
// nothing written; false with an empty *mensagem when the database refused
// (the gateway has told why) and everything was rolled back.
bool GravarConsumo(BancoDados& banco, const SelecaoConsumo& selecao,
                   const QList<LinhaConsumo>& linhas, QString* mensagem = nullptr);

// Adds one fill-up as a person does in the ledger: the month is loaded, the
// fill-up typed into a new top line (its odometer from the month's latest
// fill-up, else from the previous-month odometer) and the month saved.
// `linha` needs date, amount, KM, litres and station; the rest is computed.
bool IncluirAbastecimento(BancoDados& banco, const SelecaoConsumo& selecao, LinhaConsumo linha,
                          QString* mensagem = nullptr);

}  // namespace zuq
