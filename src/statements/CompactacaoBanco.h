#pragma once
// The compaction of the database without its window: the connection is
// closed, the gateway zips the file into the month's archive and rewrites
// it without its free space (the copy is checked and put in place in one
// rename), and the connection is opened again, also after a failure.
#include <QString>

namespace zuq {

class BancoDados;

struct ResultadoCompactacao {
  bool ok = false;
  qint64 antes = 0;   // size of the database file before, in bytes
  qint64 depois = 0;  // and after
  QString copia;      // the month's archive "Divavod Eruroder-mdb-YYYYMM.zip"
  QString mensagem;   // "Banco de Dados compactado com sucesso!!" or the reason
  // The gateway refused one of its steps and, asked to show its errors,
  // has already told the person with its own message.
  bool erroExibido = false;
};

// With `exibeErros` the gateway shows its own message when it fails.
ResultadoCompactacao CompactarDataBase_MDB(BancoDados& banco, bool exibeErros = false);

}  // namespace zuq
