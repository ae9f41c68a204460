/*
 * Packs each investment backup's export queries, delete statements, table name and description
 * into a BackupXmlInvestimento, and passes one of them with the mode to XmlImpExp, whose boolean
 * result is returned unchanged.
 */
#include "investments/BackupInvestimentos.h"

#include "backup/XmlImpExp.h"

namespace zuq {

BackupXmlInvestimento backupXmlAplicacoes() {
  return {{QStringLiteral(" Select * from tbAplicacao"),
           QStringLiteral(" Select * from tbCadAplicacao")},
          {QStringLiteral(" Delete * from tbAplicacao"),
           QStringLiteral(" Delete * from tbCadAplicacao")},
          QStringLiteral("tbAplicacao"),
          QStringLiteral("Aplicações")};
}

BackupXmlInvestimento backupXmlAcoes() {
  return {{QStringLiteral(" Select * from tbMovAcoes ")},
          {QStringLiteral(" Delete * from tbMovAcoes")},
          QStringLiteral("tbMovAcoes"),
          QStringLiteral("Acoes")};
}

bool XmlExportacaoImportacaoInvestimento(ContextoSistema& ctx, ZUQUtil& util,
                                         const BackupXmlInvestimento& backup, int modo) {
  // A new empty name is handed to XmlImpExp on every call, so no file name is kept between one
  // export or import and the next.
  QString nomeArquivo;
  return XmlImpExp(ctx, util, modo, backup.consultas, backup.exclusoes, backup.nomeTabela,
                   nomeArquivo, backup.descricao);
}

}  // namespace zuq
