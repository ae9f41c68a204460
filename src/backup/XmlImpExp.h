#pragma once
// The XML table backup the screens offer: their export queries written into
// one file, and such a file's rows put back in place of the tables' contents
// (after a backup of the current data). Dialogs and messages go through the
// run context's services.
#include "data/Recordset.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

namespace zuq {

class ContextoSistema;
class ZUQUtil;

// A statement with the values bound to its "?"s.
struct ComandoXml {
  QString sql;
  QVariantList valores;
};

// Why a file's rows do not belong where they are imported: shown as the
// incompatible-file message with "Parâmetro : " + parametro.
struct RecusaXml {
  QString parametro;
  QString recebido;
  QString esperado;
};

// The whole operation as a screen calls it: 1 exports, 2 imports (any other
// value does nothing and reports success). sNomeArquivo is the name proposed
// in the data folder; when blank it receives the default name. True after a
// completed export or import.
bool XmlImpExp(ContextoSistema& ctx, ZUQUtil& util, int Importa_Exporta,
               const QStringList& sQuery_Exportar, const QStringList& sQuery_Delete,
               const QString& sNomeTabela, QString& sNomeArquivo, const QString& sDescNomeArquivo,
               const QString& sAtributoXML_NomeCampo = QString(),
               const QString& sAtributoXML_ValorEsperado = QString());

// "Vuvovize_ZUQ <descrição> Versao <maior><menor><revisão> - <aaaammddhhmmss>".
QString nomeArquivoXmlPadrao(const QString& descricao, const QDateTime& agora);

// The table a query reads (the first name after FROM); empty when none.
QString tabelaDaConsulta(const QString& sql);

// The export queries run and joined (columns named "tabela.coluna"); null
// after a query the database refused (the gateway has shown why) or one
// whose table cannot be told (*erro says so). valores[i], when given, is
// bound to the "?"s of query i.
std::shared_ptr<Recordset> juntaConsultas(ContextoSistema& ctx, const QStringList& consultas,
                                          QStringList* tabelas, QString* erro = nullptr,
                                          const QList<QVariantList>& valores = {});

// The export without dialogs: the joined queries written to the file (".XML"
// appended when missing, readable by its owner only), progress through the
// progress service. *gravado receives the path, *registros the rows.
bool exportaXml(ContextoSistema& ctx, const QStringList& consultas, const QString& arquivo,
                QString* gravado = nullptr, int* registros = nullptr,
                const QList<QVariantList>& valores = {});

// What an import needs once the file is chosen.
struct ImportacaoXml {
  QStringList consultas;    // the caller's export queries: backup and allowed tables
  QStringList exclusoes;    // statements run before the rows are inserted
  QString nomeTabela;       // the table the file's first column must belong to
  QString arquivo;          // the file to import
  QString caminhoTrabalho;  // the backup is written to this + " - Backup.XML"
  QString atributoNome;     // an attribute the file must carry (blank: no check)
  QString atributoValor;
  // Values bound to the "?"s of each export query and delete statement, by
  // position (missing: none).
  QList<QVariantList> valoresConsultas;
  QList<QVariantList> valoresExclusoes;
  // Called with the file's rows once the file passed the other checks: a
  // refusal stops the import before anything is written; otherwise the
  // statements it adds run after `exclusoes`, in the same transaction.
  std::function<std::optional<RecusaXml>(const Recordset& arquivo, QList<ComandoXml>* exclusoes)>
      verificaArquivo;
  // Called first inside the import's transaction, before the deletes (a
  // month import keeps there the rows it replaces, for undo); false rolls
  // the import back.
  std::function<bool(ContextoSistema& ctx)> antesDeExcluir;
};

// The import without dialogs: checks the file (well-formed, attribute, table,
// the columns described before the rows, every column belongs to the allowed
// tables, every value is of its column's kind), writes the backup (owner
// only), then deletes and inserts inside one transaction, rolled back on any
// failure. Failures are told through the messages service, progress through
// the progress service. *inseridos receives the rows inserted, *backup the
// backup's path.
bool importaXml(ContextoSistema& ctx, const ImportacaoXml& dados, int* inseridos = nullptr,
                QString* backup = nullptr);

// The whole operation with the dialogs, for callers whose queries carry
// values or whose files need a check of their rows: `modelo` gives the
// queries, statements, table, attribute check and row check (its file and
// working path are filled in here). Otherwise as XmlImpExp above.
bool XmlImpExp(ContextoSistema& ctx, ZUQUtil& util, int Importa_Exporta, ImportacaoXml modelo,
               QString& sNomeArquivo, const QString& sDescNomeArquivo);

}  // namespace zuq
