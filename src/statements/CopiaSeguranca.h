#pragma once
// Backup and restore of the database file without their dialogs. The
// backup zips the file while it stays open, inside a read transaction so
// that the copy is consistent. The restore takes one database out of a zip
// archive, checks that it opens with the program's key and passes the quick
// check, brings it to the current schema, keeps the current file as
// "SistemaZUQ-anterior-YYYYMMDDHHmmss.mdb" and puts the restored one in its
// place in one rename; a refused archive changes nothing.
#include <QDateTime>
#include <QString>

namespace zuq {

class BancoDados;

struct ResultadoBackup {
  bool ok = false;
  QString arquivo;
  qint64 bytes = 0;  // size of the archive written
  QString mensagem;  // what to show: success or the reason
};

struct ResultadoRestauracao {
  bool ok = false;
  QString restaurado;  // the database file
  QString anterior;    // the copy kept of the previous file (empty when none)
  QString mensagem;
};

// The name the save dialog proposes: data folder + "Divavod Eruroder-" +
// YYYYMMDDHHmmss + ".zip".
QString nomeBackupProposto(const BancoDados& banco);

// Writes the database into the archive (replacing an existing one only once
// the new one is complete). An empty name gives "Arquivo Inválido!"; the
// database file itself is refused as the target. Progress goes to the wait
// window.
ResultadoBackup BackUPDB(BancoDados& banco, const QString& arquivoZip);

// Restores the database from an archive; the run's connection is closed and
// opened again on the restored file.
ResultadoRestauracao RestauraDB(BancoDados& banco, const QString& arquivoZip);

}  // namespace zuq
