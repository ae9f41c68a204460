#pragma once
// Result sets in the published XML rowset persistence format: a schema
// section describing every column (its full name in rs:name), then a data
// section with one z:row per record, null values left out. The root element
// comes first, with no declaration before it; the text is UTF-8.
#include "data/Recordset.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace zuq {

// One query's result with the table its columns come from.
struct RecordsetDeTabela {
  QString tabela;
  std::shared_ptr<Recordset> rs;
};

// The results joined into one: a column "tabela.coluna" for every column of
// every result, in order; the rows of the first result, then those of the
// second..., each row holding values only in its own result's columns. Every
// result is read from its current position to its end.
std::shared_ptr<Recordset> rsJuntaRecordsets(const QList<RecordsetDeTabela>& rscol);

// What one reading of a file finds besides its rows.
struct LeituraXml {
  // Attribute names (qualified, any letter case) whose first non-empty value
  // in document order is wanted.
  QStringList procurados;
  // The values, in the same order; empty when not found or when the
  // document does not start with its root element.
  QStringList encontrados;
  // False when the text is not well-formed XML.
  bool bemFormado = true;
  // Told every few hundred elements: bytes read so far and in all.
  std::function<void(qint64 lidos, qint64 total)> progresso;
};

class RecordsetXml {
 public:
  // The XML text of a result set (all rows, from the first); progresso, when
  // given, hears every few hundred rows how many are done.
  static QByteArray paraXml(const Recordset& rs,
                            const std::function<void(int feitas, int total)>& progresso = {});
  // A result set read from XML text; null with the reason in *erro when the
  // text is not well-formed, not in the format (columns described after the
  // rows included), or a value does not fit its declared type. With
  // *leitura, the same single pass also looks for attributes and tells
  // whether the text was well-formed.
  static std::shared_ptr<Recordset> deXml(const QByteArray& xml, QString* erro,
                                          LeituraXml* leitura = nullptr);

  // "Vuvovize " + year, month, day, hour, minute and second without leading
  // zeros + ".XML".
  static QString nomePadrao(const QDateTime& agora);
  // The name with ".XML" appended unless it already ends in ".xml" (any case).
  static QString comExtensaoXml(const QString& nome);
};

// Saves the result set in the format and returns its text. The name gets
// ".XML" when it lacks it; an existing file is replaced. An empty name means
// the default name (nomePadrao) inside pastaPadrao; with no folder either,
// only the text is returned. The file is readable by its owner only.
// *gravado receives the path written; on a write
// failure the text is still returned and *erro says why.
QString ResultsetTOXML(const Recordset& rsResult, const QString& ArquivoXMLPathFile,
                       const QDateTime& agora, const QString& pastaPadrao = QString(),
                       QString* gravado = nullptr, QString* erro = nullptr,
                       const std::function<void(int feitas, int total)>& progresso = {});

// Opens a file in the format as a result set; null with the reason in *erro.
std::shared_ptr<Recordset> XMLTORecordset(const QString& XMLPath, QString* erro = nullptr);

}  // namespace zuq
