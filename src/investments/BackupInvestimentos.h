#pragma once
// The XML table backups of the investment ledger and of the stock portfolio:
// the export queries and delete statements they hand to the table backup,
// and the call the windows make from their "exporta" and "importa" buttons.
#include <QString>
#include <QStringList>

namespace zuq {

class ContextoSistema;
class ZUQUtil;

struct BackupXmlInvestimento {
  QStringList consultas;  // export queries, also the backup written before an import
  QStringList exclusoes;  // run before an import inserts the file's rows
  QString nomeTabela;     // the table the file's first column must belong to
  QString descricao;      // placed in the default file name
};

// Both tables of the ledger, whole: tbAplicacao and tbCadAplicacao.
BackupXmlInvestimento backupXmlAplicacoes();
// The trades: tbMovAcoes.
BackupXmlInvestimento backupXmlAcoes();

// The table backup with the file dialogs: mode 1 exports, 2 imports. True
// when it completed; the window then reloads (the ledger runs its opening
// load again, the portfolio its load).
bool XmlExportacaoImportacaoInvestimento(ContextoSistema& ctx, ZUQUtil& util,
                                         const BackupXmlInvestimento& backup, int modo);

}  // namespace zuq
