#pragma once
// The statement import without its dialog: reads an OFX file and writes it
// into the statement table, reporting through the progress service ("Aguarde...
// Importando Extrato", then "Aguarde... Gravando Extrato"). The menu function
// asks for the file and shows the result.
#include "statements/ExtratoOfx.h"

#include <QList>
#include <QString>

namespace zuq {

class BancoDados;

struct ResultadoImportacaoExtrato {
  bool ok = false;
  // Why nothing was written: "Arquivo Inválido!", the incompatibility
  // message, "Linha N: ..." or the database's refusal.
  QString erro;
  bool incompativel = false;
  QList<ExtratoOfx> extratos;  // what was written, statement by statement
  int incluidos = 0;
  int alterados = 0;
  int excluidos = 0;

  // "Extrato importado com sucesso !" and the figures, for the person.
  QString resumo() const;
};

ResultadoImportacaoExtrato ImportaGravaExtratoCC_ofx(BancoDados& banco, const QString& caminho);

}  // namespace zuq
