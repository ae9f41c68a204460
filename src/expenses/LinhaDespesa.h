#pragma once
// One expense line of the month ledger as the grid holds it: the expense and
// payment type as their drop-down texts with the codes read from them, the
// dates as day numbers (0 = none), the value, and the receipt kept as it was
// loaded so that a save writes it back byte for byte.
#include "util/Moeda.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace zuq {

struct LinhaDespesa {
  QString despesa;  // "Telefone-003"; empty when no expense was chosen
  int codDespesa = 0;
  int item = 0;
  bool prevista = false;
  int dataDespesa = 0;
  int dataVenc = 0;
  Moeda valor;
  int dataPgto = 0;  // 0: unpaid
  QString tipo;      // "001-Cartão Amex"; empty when no type was chosen
  int codTipo = 0;
  QString observacao;
  QString nomeComprovante;
  QByteArray comprovante;  // the receipt archive as stored

  bool paga() const { return dataPgto != 0; }
  bool semDespesa() const { return despesa.trimmed().isEmpty(); }
  bool semTipo() const { return tipo.trimmed().isEmpty(); }
  // The cell texts of the two drop-downs, with their codes.
  void defineDespesa(const QString& texto);
  void defineTipo(const QString& texto);
};

// "Telefone-003": the trimmed description, "-" and the code with at least
// three digits.
QString textoDespesa(const QString& descricao, int codigo);
// "001-Cartão Amex".
QString textoTipoPgto(int codigo, const QString& descricao);
// The code of an expense text: the digits after its last "-" (descriptions
// may hold dashes; codes above 999 have more digits).
std::optional<int> codigoDaDespesa(const QString& texto);
// The code of a payment-type text: the digits before its first "-".
std::optional<int> codigoDoTipo(const QString& texto);

}  // namespace zuq
