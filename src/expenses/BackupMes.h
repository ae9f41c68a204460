#pragma once
// The XML backup of one month of the ledger: the month's expense lines (with
// their receipts) and income lines, and the payment-type, expense and
// income-kind catalogues, in one file of the XML table backup. An import
// takes only a file of the same month (a file whose lines carry another
// month is refused, "Parâmetro : AnoMes"), replaces the month's lines, and
// replaces the catalogue rows the file holds by code, leaving the rows it
// lacks: other months may use them. All in one transaction, after a backup
// of the current data; the month's expense and income lines it replaces go
// to the undo journal, so "Desfazer última gravação" of either side puts
// them back.
#include "backup/XmlImpExp.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace zuq {

class ContextoSistema;
class ZUQUtil;

// The five export queries (month's expenses, payment types, expenses,
// month's income, income kinds) with the values of their "?"s.
QStringList consultasBackupMes();
QList<QVariantList> valoresConsultasBackupMes(const QString& anoMes);
// The month's deletes run before an import (expenses and income of the
// month); the catalogue rows are deleted by the codes the file holds.
QStringList exclusoesBackupMes();
QList<QVariantList> valoresExclusoesBackupMes(const QString& anoMes);
// "tbMovDesp": the table the file's first column must belong to.
QString tabelaBackupMes();
// "Vuvovize Março de 2007".
QString descricaoBackupMes(const QString& anoMes);

// Everything the XML backup needs for the month (the import's row check
// included); the caller adds the file and the working path.
ImportacaoXml modeloBackupMes(const QString& anoMes);

// The ledger's "exporta" (1) and "importa" (2) with the dialogs and
// questions of the XML table backup. True when it completed.
bool XmlExportacaoImportacao(ContextoSistema& ctx, ZUQUtil& util, int Importa_Exporta,
                             const QString& anoMes);

// The same without dialogs: the export into `arquivo` (".XML" appended when
// missing), and the import of `arquivo` whose backup of the current data is
// written beside the default file name in the data folder.
bool exportaMesXml(ContextoSistema& ctx, const QString& anoMes, const QString& arquivo,
                   QString* gravado = nullptr, int* registros = nullptr);
bool importaMesXml(ContextoSistema& ctx, const QString& anoMes, const QString& arquivo,
                   int* inseridos = nullptr, QString* backup = nullptr);

}  // namespace zuq
