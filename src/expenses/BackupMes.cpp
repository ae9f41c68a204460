/*
 * Describes the monthly XML backup as an ImportacaoXml for the shared XML import and export. It
 * holds five export queries with their bound values, two month deletes and the file's table. It
 * also holds a row check that refuses lines of another month and lists catalogue deletes by code.
 * modeloBackupMes assembles it. The dialog path, the export and the import without dialogs each
 * check the month key first. Before its deletes, the import registers the month's lines in the
 * undo journal.
 */
#include "expenses/BackupMes.h"

#include "context/ContextoSistema.h"
#include "data/DiarioGravacao.h"
#include "expenses/ChaveMes.h"
#include "services/Relogio.h"
#include "util/TextoUtil.h"

#include <QDir>
#include <QSet>

namespace zuq {

namespace {

// The catalogues of the backup and their codes.
struct CatalogoMes {
  // The table and its code column: together they name the file's column "tabela.codigo" and build
  // that catalogue's delete.
  const char* tabela;
  const char* codigo;
};
constexpr CatalogoMes Catalogos[] = {
    {"tbTipoPgtoDesp", "CodTipo"},
    {"tbCadVuvovize", "CodDespesa"},
    {"tbCadReceita", "CodRec"},
};

// Matches the full column name without regard to case; returns −1 when the file lacks it.
int indiceColuna(const Recordset& rs, const QString& nome) {
  for (int i = 0; i < rs.quantidadeColunas(); ++i)
    if (rs.coluna(i).nome.compare(nome, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// The month check and the catalogue deletes of an import.
std::optional<RecusaXml> verificaArquivoMes(const QString& anoMes, const Recordset& rs,
                                            QList<ComandoXml>* exclusoes) {
  // Only the columns "tbMovDesp.AnoMes" and "tbMovReceita.AnoMes" are checked, each when present.
  QList<int> meses;
  for (const char* tabela : {"tbMovDesp", "tbMovReceita"}) {
    const int i = indiceColuna(rs, QString::fromLatin1(tabela) + QStringLiteral(".AnoMes"));
    if (i >= 0) meses << i;
  }
  for (int l = 0; l < rs.quantidadeLinhas(); ++l) {
    for (int c : meses) {
      const QVariant v = rs.valor(l, c);
      // Null cells pass. The first other value that differs from the month after trimming refuses
      // the file, naming the column, the value found and the month expected.
      if (!v.isNull() && v.toString().trimmed() != anoMes)
        return RecusaXml{QStringLiteral("AnoMes"), v.toString().trimmed(), anoMes};
    }
  }
  for (const CatalogoMes& cat : Catalogos) {
    const QString tabela = QString::fromLatin1(cat.tabela);
    const QString codigo = QString::fromLatin1(cat.codigo);
    const int c = indiceColuna(rs, tabela + QLatin1Char('.') + codigo);
    if (c < 0) continue;
    // One bound delete per distinct numeric code. Codes 3, 3 and 7 in tbCadVuvovize.CodDespesa
    // give deletes for 3 and 7 only, so catalogue rows the file lacks stay.
    const QString sql = QStringLiteral("Delete * FROM ") + tabela + QStringLiteral(" WHERE ") +
                        codigo + QStringLiteral(" = ?");
    QSet<qlonglong> vistos;
    for (int l = 0; l < rs.quantidadeLinhas(); ++l) {
      const QVariant v = rs.valor(l, c);
      if (v.isNull()) continue;
      bool ok = false;
      const qlonglong cod = v.toLongLong(&ok);
      if (!ok) continue;  // the value check refuses it before anything is written
      if (vistos.contains(cod)) continue;
      vistos.insert(cod);
      exclusoes->append({sql, {cod}});
    }
  }
  return std::nullopt;
}

// An empty data folder falls back to the current directory. The file name comes from the month's
// description and the current time.
QString caminhoTrabalho(ContextoSistema& ctx, const QString& anoMes) {
  const QString pasta = ctx.sPathDados.isEmpty() ? QDir::currentPath() : ctx.sPathDados;
  return QDir(pasta).filePath(
      nomeArquivoXmlPadrao(descricaoBackupMes(anoMes), ctx.relogio().agora()));
}

}  // namespace

// The order matters: valoresConsultasBackupMes gives one value list per query in this order,
// binding the month for the first and fourth.
QStringList consultasBackupMes() {
  return {QStringLiteral("SELECT tbMovDesp.* FROM tbMovDesp WHERE AnoMes=?"),
          QStringLiteral("SELECT tbTipoPgtoDesp.* FROM tbTipoPgtoDesp"),
          QStringLiteral("SELECT tbCadVuvovize.* FROM tbCadVuvovize"),
          QStringLiteral("SELECT tbMovReceita.* FROM tbMovReceita WHERE AnoMes=?"),
          QStringLiteral("SELECT tbCadReceita.* FROM tbCadReceita")};
}

QList<QVariantList> valoresConsultasBackupMes(const QString& anoMes) {
  return {{anoMes}, {}, {}, {anoMes}, {}};
}

// Paired by position with valoresExclusoesBackupMes, one month value each.
QStringList exclusoesBackupMes() {
  return {QStringLiteral("Delete * FROM tbMovDesp WHERE AnoMes=?"),
          QStringLiteral("Delete * FROM tbMovReceita WHERE AnoMes=?")};
}

QList<QVariantList> valoresExclusoesBackupMes(const QString& anoMes) {
  return {{anoMes}, {anoMes}};
}

QString tabelaBackupMes() { return QStringLiteral("tbMovDesp"); }

QString descricaoBackupMes(const QString& anoMes) {
  return QStringLiteral("Vuvovize ") + zuqMesporExtenso(ChaveMes::mes(anoMes)) +
         QStringLiteral(" de ") + QString::number(ChaveMes::ano(anoMes));
}

// Both lambdas copy anoMes, so they stay valid after this call returns.
ImportacaoXml modeloBackupMes(const QString& anoMes) {
  ImportacaoXml d;
  d.consultas = consultasBackupMes();
  d.valoresConsultas = valoresConsultasBackupMes(anoMes);
  d.exclusoes = exclusoesBackupMes();
  d.valoresExclusoes = valoresExclusoesBackupMes(anoMes);
  d.nomeTabela = tabelaBackupMes();
  d.verificaArquivo = [anoMes](const Recordset& rs, QList<ComandoXml>* exclusoes) {
    return verificaArquivoMes(anoMes, rs, exclusoes);
  };
  // The month's lines the import replaces can be put back by an undo.
  d.antesDeExcluir = [anoMes](ContextoSistema& ctx) {
    return DiarioGravacao::registraImportacaoMes(ctx, anoMes);
  };
  return d;
}

// nomeArquivo is only passed to XmlImpExp; it is not read here afterward.
bool XmlExportacaoImportacao(ContextoSistema& ctx, ZUQUtil& util, int Importa_Exporta,
                             const QString& anoMes) {
  if (!ChaveMes::valida(anoMes)) return false;
  QString nomeArquivo;
  return XmlImpExp(ctx, util, Importa_Exporta, modeloBackupMes(anoMes), nomeArquivo,
                   descricaoBackupMes(anoMes));
}

// The export needs only the queries and their values, not the import model.
bool exportaMesXml(ContextoSistema& ctx, const QString& anoMes, const QString& arquivo,
                   QString* gravado, int* registros) {
  if (!ChaveMes::valida(anoMes)) return false;
  return exportaXml(ctx, consultasBackupMes(), arquivo, gravado, registros,
                    valoresConsultasBackupMes(anoMes));
}

// The caller's file and the working path are added to the shared model before the import runs.
bool importaMesXml(ContextoSistema& ctx, const QString& anoMes, const QString& arquivo,
                   int* inseridos, QString* backup) {
  if (!ChaveMes::valida(anoMes)) return false;
  ImportacaoXml d = modeloBackupMes(anoMes);
  d.arquivo = arquivo;
  d.caminhoTrabalho = caminhoTrabalho(ctx, anoMes);
  return importaXml(ctx, d, inseridos, backup);
}

}  // namespace zuq
