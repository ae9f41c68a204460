/*
 * Supplies the fuel-ledger backup's queries, delete statements, table name and description to the
 * generic XML backup routines, which do the actual export and import.
 */
#include "vehicles/BackupConsumo.h"

#include "context/ContextoSistema.h"
#include "services/Relogio.h"

#include <QDir>

namespace zuq {

// The order matters: tbConsumo must stay the first query so that it matches tabelaBackupConsumo.
QStringList consultasBackupConsumo() {
  return {QStringLiteral(" Select * from tbConsumo"),
          QStringLiteral(" Select * from tbCadVeiculo")};
}

QStringList exclusoesBackupConsumo() {
  return {QStringLiteral(" Delete * from tbConsumo;"),
          QStringLiteral(" Delete * from tbCadVeiculo")};
}

QString tabelaBackupConsumo() { return QStringLiteral("tbConsumo"); }

QString descricaoBackupConsumo() { return QStringLiteral("Consumo"); }

bool XmlExportacaoImportacaoConsumo(ContextoSistema& ctx, ZUQUtil& util, int modo) {
  QString nomeArquivo;
  return XmlImpExp(ctx, util, modo, consultasBackupConsumo(), exclusoesBackupConsumo(),
                   tabelaBackupConsumo(), nomeArquivo, descricaoBackupConsumo());
}

bool exportaConsumoXml(ContextoSistema& ctx, const QString& arquivo, QString* gravado) {
  return exportaXml(ctx, consultasBackupConsumo(), arquivo, gravado);
}

bool importaConsumoXml(ContextoSistema& ctx, const QString& arquivo, QString* backup) {
  ImportacaoXml d;
  d.consultas = consultasBackupConsumo();
  d.exclusoes = exclusoesBackupConsumo();
  d.nomeTabela = tabelaBackupConsumo();
  d.arquivo = arquivo;
  // An empty data folder falls back to the process's current directory. The work file's name is
  // built from the description and the clock's current time.
  const QString pasta = ctx.sPathDados.isEmpty() ? QDir::currentPath() : ctx.sPathDados;
  d.caminhoTrabalho =
      QDir(pasta).filePath(nomeArquivoXmlPadrao(descricaoBackupConsumo(), ctx.relogio().agora()));
  return importaXml(ctx, d, nullptr, backup);
}

}  // namespace zuq
