#pragma once
// What a save or a check of the investment and stock windows answers: done,
// refused with a message for the person (nothing written), or failed in the
// database (the gateway has already shown its own message; the window adds
// the shared error message with this number and text).
#include <QString>

namespace zuq {

struct ResultadoInvestimento {
  QString mensagem;  // the refusal or the database's description; empty when done
  double erro = 0;   // the database error number; 0 for a refusal or success

  bool ok() const { return mensagem.isEmpty() && erro == 0; }
  bool recusado() const { return !mensagem.isEmpty() && erro == 0; }

  static ResultadoInvestimento feito() { return {}; }
  static ResultadoInvestimento recusa(const QString& m) { return {m, 0}; }
  static ResultadoInvestimento falha(double numero, const QString& descricao) {
    return {descricao.isEmpty() ? QStringLiteral("Erro no banco de dados.") : descricao,
            numero ? numero : 1};
  }
};

}  // namespace zuq
