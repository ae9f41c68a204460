#pragma once
// The XML backup of the fuel ledger: the fill-ups and the vehicles in one
// file, and such a file put back in place of both tables.
#include "backup/XmlImpExp.h"

namespace zuq {

class ContextoSistema;
class ZUQUtil;

// The backup's parameters: export queries (fill-ups, then vehicles), the
// delete statements run before an import, the table the file's first column
// must belong to ("tbConsumo") and the description of the default file name
// ("Consumo").
QStringList consultasBackupConsumo();
QStringList exclusoesBackupConsumo();
QString tabelaBackupConsumo();
QString descricaoBackupConsumo();

// The toolbar's "exporta" (modo 1) and "importa" (modo 2), with the file
// dialogs and questions of the XML table backup. True when it completed: the
// ledger then loads again.
bool XmlExportacaoImportacaoConsumo(ContextoSistema& ctx, ZUQUtil& util, int modo);

// The same without dialogs: the export into `arquivo` (".XML" appended when
// missing) and the import of `arquivo`, whose backup of the current data goes
// beside the default file name in the data folder (*backup gets its path).
bool exportaConsumoXml(ContextoSistema& ctx, const QString& arquivo, QString* gravado = nullptr);
bool importaConsumoXml(ContextoSistema& ctx, const QString& arquivo, QString* backup = nullptr);

}  // namespace zuq
