/*
 * Converts a Recordset to and from an XML rowset: a schema with one AttributeType per column and
 * its datatype, then a data section with one z:row per row whose attributes hold the non-null
 * values. The tiposXml table links each type code to the dt:type and rs:dbtype written for it, and
 * codigoDoTipo turns that text back into the code, so each listed code reads back as itself.
 * paraXml writes bytes directly; deXml walks the document with a stream reader. rsJuntaRecordsets
 * stacks several results, and the last two functions add file writing and reading.
 */
#include "data/RecordsetXml.h"

#include "util/ArquivoNovo.h"
#include "util/DiaSerial.h"
#include "util/DocumentoXml.h"
#include "util/MotivoErro.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace zuq {

namespace {

// Elements and rs attributes are matched by these namespace URIs, not by prefix; the writer
// declares them on the root element as s, dt, rs and z.
const QString nsS = QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882");
const QString nsDt = QStringLiteral("uuid:C2F41010-65B3-11d1-A29F-00AA00C14882");
const QString nsRs = QStringLiteral("urn:schemas-microsoft-com:rowset");
const QString nsZ = QStringLiteral("#RowsetSchema");

// How one data type code is written in the schema section.
struct TipoXml {
  int codigo;
  const char* dtType;
  const char* dbtype;  // nullptr when the format needs none
  // paraXml writes this as dt:maxLength. With 0 it writes the column's size, or 255 when that size
  // is not positive, and leTipo reads sizes back by the same rule.
  int maxLength;       // 0: the column's declared size
  int precisao;
  // fixo and longo are written as rs:fixedlength and rs:long. Together with dtType and dbtype,
  // they decide which code codigoDoTipo returns.
  bool fixo;
  bool longo;
  TipoColuna tipo;
};

// Codes must stay unique. tipoDoCodigo returns the first match, and the last loop of codigoDoTipo
// returns the first code whose dtType matches, which is how "i2", "uuid" or "boolean" read back.
const TipoXml tiposXml[] = {
    {2, "i2", nullptr, 2, 5, true, false, TipoColuna::Inteiro},
    {3, "int", nullptr, 4, 10, true, false, TipoColuna::Inteiro},
    {4, "r4", nullptr, 4, 7, true, false, TipoColuna::Double},
    {5, "float", nullptr, 8, 15, true, false, TipoColuna::Double},
    {6, "number", "currency", 8, 19, true, false, TipoColuna::Double},
    {7, "dateTime", "variantdate", 16, 0, true, false, TipoColuna::Data},
    {11, "boolean", nullptr, 2, 0, true, false, TipoColuna::Booleano},
    {14, "number", "decimal", 19, 28, true, false, TipoColuna::Double},
    {16, "i1", nullptr, 1, 3, true, false, TipoColuna::Inteiro},
    {17, "ui1", nullptr, 1, 3, true, false, TipoColuna::Inteiro},
    {18, "ui2", nullptr, 2, 5, true, false, TipoColuna::Inteiro},
    {19, "ui4", nullptr, 4, 10, true, false, TipoColuna::Inteiro},
    {20, "i8", nullptr, 8, 19, true, false, TipoColuna::Inteiro},
    {21, "ui8", nullptr, 8, 20, true, false, TipoColuna::Inteiro},
    {64, "dateTime", "filetime", 16, 0, true, false, TipoColuna::Data},
    {72, "uuid", nullptr, 16, 0, true, false, TipoColuna::Texto},
    {128, "bin.hex", nullptr, 0, 0, true, false, TipoColuna::Binario},
    {129, "string", "str", 0, 0, true, false, TipoColuna::Texto},
    {130, "string", nullptr, 0, 0, true, false, TipoColuna::Texto},
    {131, "number", "numeric", 19, 19, true, false, TipoColuna::Double},
    {133, "date", nullptr, 6, 0, true, false, TipoColuna::Data},
    {134, "time", nullptr, 6, 0, true, false, TipoColuna::Data},
    {135, "dateTime", "timestamp", 16, 19, true, false, TipoColuna::Data},
    {200, "string", "str", 0, 0, false, false, TipoColuna::Texto},
    {201, "string", "str", 0, 0, false, true, TipoColuna::Texto},
    {202, "string", nullptr, 0, 0, false, false, TipoColuna::Texto},
    {203, "string", nullptr, 0, 0, false, true, TipoColuna::Texto},
    {204, "bin.hex", nullptr, 0, 0, false, false, TipoColuna::Binario},
    {205, "bin.hex", nullptr, 0, 0, false, true, TipoColuna::Binario},
};

// Linear search that gives nullptr for a code not listed, so callers that dereference the result
// pass only codes present in tiposXml.
const TipoXml* tipoDoCodigo(int codigo) {
  for (const TipoXml& t : tiposXml)
    if (t.codigo == codigo) return &t;
  return nullptr;
}

// A column whose code is unknown is written by the kind of its values.
const TipoXml& tipoDaColuna(const ColunaRecordset& c) {
  // The stored code is kept only when its kind agrees with the column's kind. A column with code 3
  // but kind Texto is written as text, so its values are not forced through toLongLong.
  if (const TipoXml* t = tipoDoCodigo(c.tipoDado); t && t->tipo == c.tipo) return *t;
  switch (c.tipo) {
    case TipoColuna::Inteiro:
      return *tipoDoCodigo(3);
    case TipoColuna::Double:
      return *tipoDoCodigo(5);
    case TipoColuna::Data:
      return *tipoDoCodigo(7);
    case TipoColuna::Booleano:
      return *tipoDoCodigo(11);
    case TipoColuna::Binario:
      return *tipoDoCodigo(205);
    case TipoColuna::Texto:
      break;
  }
  // Text declared longer than 255 characters takes the long entry 203; otherwise it takes 202.
  return *tipoDoCodigo(c.tamanho > 255 ? 203 : 202);
}

// The code read back from a schema description.
int codigoDoTipo(const QString& dtType, const QString& dbtype, bool longo, bool fixo) {
  const QString t = dtType.toLower();
  const QString db = dbtype.toLower();
  // An empty dt:type counts as text. rs:long outranks rs:fixedlength, so a column marked both
  // reads as 201 or 203.
  if (t == QLatin1String("string") || t.isEmpty()) {
    if (db == QLatin1String("str")) return longo ? 201 : fixo ? 129 : 200;
    return longo ? 203 : fixo ? 130 : 202;
  }
  // Base64 input is accepted as binary, but the table writes only bin.hex, so such a column is
  // written back in hex.
  if (t == QLatin1String("bin.hex") || t == QLatin1String("bin.base64"))
    return longo ? 205 : fixo ? 128 : 204;
  if (t == QLatin1String("number")) {
    if (db == QLatin1String("currency")) return 6;
    if (db == QLatin1String("decimal")) return 14;
    return 131;
  }
  if (t == QLatin1String("datetime") || t == QLatin1String("datetime.tz")) {
    if (db == QLatin1String("timestamp")) return 135;
    if (db == QLatin1String("filetime")) return 64;
    return 7;
  }
  if (t == QLatin1String("date")) return 133;
  if (t == QLatin1String("time") || t == QLatin1String("time.tz")) return 134;
  if (t == QLatin1String("int") || t == QLatin1String("i4")) return 3;
  if (t == QLatin1String("float") || t == QLatin1String("r8")) return 5;
  for (const TipoXml& x : tiposXml)
    if (t == QLatin1String(x.dtType)) return x.codigo;
  // An unrecognized dt:type falls back to 202, the text code with neither the fixed nor the long
  // flag.
  return 202;
}

// Names failing this test are not written as attribute names; this covers spaces, accents and the
// dots that rsJuntaRecordsets adds. Column 3 named "T.Valor" becomes attribute c3 with
// rs:name="T.Valor".
bool nomeSimples(const QString& nome) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return re.match(nome).hasMatch();
}

// XML 1.0 cannot carry control characters other than tab and line breaks,
// not even as references; they become U+FFFD.
QString textoValido(const QString& s) {
  QString r;
  const qsizetype n = s.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = s.at(i);
    const char16_t u = c.unicode();
    // A high surrogate followed by a low one is kept as a pair. An unpaired surrogate fails the
    // test below and is replaced.
    if (c.isHighSurrogate() && i + 1 < n && s.at(i + 1).isLowSurrogate()) {
      if (!r.isNull()) r += c, r += s.at(i + 1);
      ++i;
      continue;
    }
    const bool valido = (u >= 0x20 && !c.isSurrogate() && u != 0xFFFE && u != 0xFFFF) || u == 0x9 ||
                        u == 0xA || u == 0xD;
    if (valido) {
      if (!r.isNull()) r += c;
    } else {
      if (r.isNull()) r = s.left(i);
      r += QChar(0xFFFD);
    }
  }
  return r.isNull() ? s : r;
}

// Tried in order: a QDateTime; a QDate at the start of its day; anything convertible to a number,
// as a DiaSerial day; then ISO text with milliseconds. Anything else gives an invalid QDateTime.
QDateTime comoDataHora(const QVariant& v) {
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
  if (v.typeId() == QMetaType::QDate) return v.toDate().startOfDay();
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (ok) return DiaSerial::paraDataHora(d);
  return QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
}

// Within this file, called only from the default branch of EscritaXml::valor, which covers Double
// and Data columns.
QString textoDoValor(const QVariant& v, const ColunaRecordset& c, const TipoXml& t) {
  switch (t.tipo) {
    case TipoColuna::Binario:
      return QString::fromLatin1(v.toByteArray().toHex());
    case TipoColuna::Booleano:
      return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case TipoColuna::Inteiro:
      return QString::number(v.toLongLong());
    case TipoColuna::Double:
      // The shortest decimal that reads back as the same double: 0.1 gives "0.1", not a 17-digit
      // form.
      return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case TipoColuna::Data: {
      const QDateTime dt = comoDataHora(v);
      // Codes 133 and 134 keep only the date or only the time, which are the parts valorDoTexto
      // reads back for them. Milliseconds are written only when they are non-zero.
      if (c.tipoDado == 133) return dt.date().toString(Qt::ISODate);
      if (c.tipoDado == 134) return dt.time().toString(QStringLiteral("HH:mm:ss"));
      const QString f = dt.time().msec() ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")
                                         : QStringLiteral("yyyy-MM-ddTHH:mm:ss");
      return dt.toString(f);
    }
    case TipoColuna::Texto:
      break;
  }
  return textoValido(v.toString());
}

// The file being written, UTF-8, with the escapes of attribute values.
struct EscritaXml {
  QByteArray xml;

  // Appends UTF-8 text as an attribute value: the five characters that
  // cannot stand there literally, and tabs and line breaks (which a reader
  // would turn into spaces), become references.
  void escapa(const QByteArray& utf8) {
    // copiado marks the start of the run not yet copied, so runs between special bytes are
    // appended at once. The special bytes are ASCII and never occur inside a multi-byte UTF-8
    // sequence. For a"b the output is "a", "&quot;", then "b" after the loop.
    const char* d = utf8.constData();
    const qsizetype n = utf8.size();
    qsizetype copiado = 0;
    for (qsizetype i = 0; i < n; ++i) {
      const char* ref;
      switch (d[i]) {
        case '&':
          ref = "&amp;";
          break;
        case '<':
          ref = "&lt;";
          break;
        case '>':
          ref = "&gt;";
          break;
        case '"':
          ref = "&quot;";
          break;
        case '\t':
          ref = "&#9;";
          break;
        case '\n':
          ref = "&#10;";
          break;
        case '\r':
          ref = "&#13;";
          break;
        default:
          continue;
      }
      xml.append(d + copiado, i - copiado);
      xml.append(ref);
      copiado = i + 1;
    }
    xml.append(d + copiado, n - copiado);
  }

  // Text goes through textoValido before encoding, so characters XML cannot carry become U+FFFD.
  // The byte overload writes its bytes as given.
  void atributo(const char* nome, const QString& valor) {
    atributo(nome, textoValido(valor).toUtf8());
  }
  void atributo(const char* nome, const QByteArray& utf8) {
    xml += ' ';
    xml += nome;
    xml += "=\"";
    escapa(utf8);
    xml += '"';
  }

  // Hex digits, True/False and integers need no escaping, so they are appended directly. Text and
  // the formatted doubles and dates pass through escapa.
  void valor(const QVariant& v, const ColunaRecordset& c, const TipoXml& t) {
    switch (t.tipo) {
      case TipoColuna::Binario:
        xml += v.toByteArray().toHex();
        return;
      case TipoColuna::Booleano:
        xml += v.toBool() ? "True" : "False";
        return;
      case TipoColuna::Inteiro:
        xml += QByteArray::number(v.toLongLong());
        return;
      case TipoColuna::Texto:
        escapa(textoValido(v.toString()).toUtf8());
        return;
      default:
        escapa(textoDoValor(v, c, t).toUtf8());
        return;
    }
  }
};

// Accepts true or false in any case, and 1, -1 and 0, ignoring surrounding spaces. Anything else
// clears *ok.
bool verdadeiro(QStringView s, bool* ok) {
  const QStringView t = s.trimmed();
  *ok = true;
  if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1") ||
      t == QLatin1String("-1"))
    return true;
  if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || t == QLatin1String("0"))
    return false;
  *ok = false;
  return false;
}

// Checked before decoding, so an odd length or a non-hex character makes the value fail its
// column. An empty string passes and gives empty bytes.
bool hexadecimal(QStringView s) {
  if (s.size() % 2 != 0) return false;
  for (QChar c : s) {
    const char16_t u = c.unicode();
    if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F'))) return false;
  }
  return true;
}

// A value read from the file in the kind of its column; the text is read in
// place (a view into the reader), copied only when it is kept as text.
QVariant valorDoTexto(QStringView s, const ColunaRecordset& c, const QString& dtType, bool* ok) {
  *ok = true;
  // Text is kept exactly, spaces included. Numbers, yes/no and dates are trimmed and parsed
  // strictly, and binary is decoded as is. On failure *ok is false and the value is null, which
  // deXml turns into an error naming the row and column.
  switch (c.tipo) {
    case TipoColuna::Texto:
      return s.toString();
    case TipoColuna::Inteiro: {
      const qlonglong n = s.trimmed().toLongLong(ok);
      return *ok ? QVariant(n) : QVariant();
    }
    case TipoColuna::Double: {
      const double d = s.trimmed().toDouble(ok);
      return *ok ? QVariant(d) : QVariant();
    }
    case TipoColuna::Booleano: {
      const bool b = verdadeiro(s, ok);
      return *ok ? QVariant(b) : QVariant();
    }
    case TipoColuna::Binario: {
      QByteArray b;
      if (dtType.compare(QLatin1String("bin.base64"), Qt::CaseInsensitive) == 0) {
        // Aborting on decoding errors makes bool(r) false for malformed base64.
        auto r =
            QByteArray::fromBase64Encoding(s.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        *ok = bool(r);
        b = r.decoded;
      } else {
        *ok = hexadecimal(s);
        if (*ok) b = QByteArray::fromHex(s.toLatin1());
      }
      return *ok ? QVariant(b) : QVariant();
    }
    case TipoColuna::Data: {
      const QString t = s.trimmed().toString();
      QDateTime dt;
      if (c.tipoDado == 133) {
        // Code 133 reads only the first 10 characters as a date, so a full date-time still loads,
        // at midnight.
        const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
        if (d.isValid()) dt = QDateTime(d, QTime(0, 0));
      } else if (c.tipoDado == 134) {
        QTime h = QTime::fromString(t, Qt::ISODateWithMs);
        if (h.isValid()) dt = QDateTime(DiaSerial::origem(), h);
      } else {
        dt = QDateTime::fromString(t, Qt::ISODateWithMs);
        // A value with a date but no time, in a date-time column, reads as midnight of that date.
        if (!dt.isValid()) {
          const QDate d = QDate::fromString(t, Qt::ISODate);
          if (d.isValid()) dt = QDateTime(d, QTime(0, 0));
        }
      }
      *ok = dt.isValid();
      return *ok ? QVariant(dt) : QVariant();
    }
  }
  return s.toString();
}

}  // namespace

// Stacks rows rather than pairing them. For results A (2 columns) and B (3 columns), the join has
// 5 columns named "A.x" and "B.y". Each row of A fills slots 0–1 and leaves 2–4 null; each row of
// B fills 2–4 and leaves 0–1 null.
std::shared_ptr<Recordset> rsJuntaRecordsets(const QList<RecordsetDeTabela>& rscol) {
  QList<ColunaRecordset> colunas;
  QList<int> inicio;
  for (const RecordsetDeTabela& r : rscol) {
    // The offset is recorded before the null check, so inicio stays parallel to rscol and later
    // results still land in their own slots.
    inicio << int(colunas.size());
    if (!r.rs) continue;
    for (ColunaRecordset c : r.rs->colunas()) {
      c.nome = r.tabela + QLatin1Char('.') + c.nome;
      colunas << c;
    }
  }
  const qsizetype largura = colunas.size();
  // Only from position 0 is the whole value list the right content. A partly read result goes
  // through the copy below, which starts at its cursor.
  if (rscol.size() == 1 && rscol.first().rs && rscol.first().rs->aberto() &&
      rscol.first().rs->posicao() == 0) {
    // One result read from its start: its values are the joined ones.
    return std::make_shared<Recordset>(std::move(colunas), rscol.first().rs->valores());
  }
  QList<QVariant> valores;
  for (int k = 0; k < rscol.size(); ++k) {
    const auto& rs = rscol.at(k).rs;
    if (!rs || !rs->aberto()) continue;
    const int n = rs->quantidadeColunas();
    // Rows before the cursor are left out, and a closed result adds its columns but no rows.
    for (int linha = rs->posicao(); linha < rs->quantidadeLinhas(); ++linha) {
      const qsizetype base = valores.size();
      // resize fills the new row with nulls, which stay null in the slots of the other results.
      valores.resize(base + largura);
      for (int c = 0; c < n; ++c) valores[base + inicio.at(k) + c] = rs->valor(linha, c);
    }
  }
  return std::make_shared<Recordset>(std::move(colunas), std::move(valores));
}

// Null values are omitted from each row, and the reader leaves missing attributes null, so nulls
// survive the round trip.
QByteArray RecordsetXml::paraXml(const Recordset& rs,
                                 const std::function<void(int feitas, int total)>& progresso) {
  // Written by hand, in the layout a stream writer gives (one tab per
  // level): the rows are most of the file and most of the time.
  EscritaXml w;
  const int n = rs.quantidadeColunas();
  const int total = rs.quantidadeLinhas();
  w.xml.reserve(4096 + qsizetype(total) * 48 * qMax(1, n));
  w.xml += "<xml xmlns:s=\"" + nsS.toLatin1() + "\" xmlns:dt=\"" + nsDt.toLatin1() +
           "\" xmlns:rs=\"" + nsRs.toLatin1() + "\" xmlns:z=\"" + nsZ.toLatin1() + "\">\n";
  w.xml += "\t<s:Schema id=\"RowsetSchema\">\n";
  w.xml += "\t\t<s:ElementType name=\"row\" content=\"eltOnly\" rs:updatable=\"true\">\n";
  QList<QByteArray> nomesXml;
  QList<const TipoXml*> tipos;
  for (int i = 0; i < n; ++i) {
    const ColunaRecordset& c = rs.coluna(i);
    const TipoXml& t = tipoDaColuna(c);
    tipos << &t;
    // A name failing nomeSimples is written as c<index> with the real name in rs:name, and deXml
    // takes rs:name back as the column name.
    const QString nomeXml = nomeSimples(c.nome) ? c.nome : QStringLiteral("c%1").arg(i);
    nomesXml << nomeXml.toLatin1();
    w.xml += "\t\t\t<s:AttributeType";
    w.atributo("name", nomeXml);
    if (nomeXml != c.nome) w.atributo("rs:name", c.nome);
    w.atributo("rs:number", QByteArray::number(i + 1));
    w.xml += " rs:nullable=\"true\" rs:write=\"true\">\n\t\t\t\t<s:datatype";
    w.atributo("dt:type", QByteArray(t.dtType));
    if (t.dbtype) w.atributo("rs:dbtype", QByteArray(t.dbtype));
    const int tamanho = t.maxLength ? t.maxLength : (c.tamanho > 0 ? c.tamanho : 255);
    w.atributo("dt:maxLength", QByteArray::number(tamanho));
    w.atributo("rs:precision", QByteArray::number(t.precisao));
    if (t.fixo) w.xml += " rs:fixedlength=\"true\"";
    if (t.longo) w.xml += " rs:long=\"true\"";
    w.xml += " rs:maybenull=\"false\"/>\n\t\t\t</s:AttributeType>\n";
  }
  w.xml += "\t\t\t<s:extends type=\"rs:rowbase\"/>\n\t\t</s:ElementType>\n\t</s:Schema>\n";
  w.xml += "\t<rs:data>\n";
  for (int linha = 0; linha < total; ++linha) {
    w.xml += "\t\t<z:row";
    for (int i = 0; i < n; ++i) {
      const QVariant& v = rs.valor(linha, i);
      if (v.isNull()) continue;
      w.xml += ' ';
      w.xml += nomesXml.at(i);
      w.xml += "=\"";
      w.valor(v, rs.coluna(i), *tipos.at(i));
      w.xml += '"';
    }
    w.xml += "/>\n";
    // Progress is reported after every 256th row and once at the end: for 600 rows, at 256, 512
    // and 600.
    if (progresso && (linha & 255) == 255) progresso(linha + 1, total);
  }
  w.xml += "\t</rs:data>\n</xml>";
  if (progresso) progresso(total, total);
  return std::move(w.xml);
}

// Columns come from s:AttributeType elements outside rs:data, each typed by its own dt:type or by
// its s:datatype child. Rows are accepted only inside rs:data, after the schema. Any failure
// returns nullptr with the reason in *erro.
std::shared_ptr<Recordset> RecordsetXml::deXml(const QByteArray& bytes, QString* erro,
                                               LeituraXml* leitura) {
  QString falha;  // the file is XML but not in the format: reading stops, checking goes on
  const QByteArray xml = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")
                             ? bytes
                             : DocumentoXml::protegeEspacosEmAtributos(bytes);
  QXmlStreamReader r(xml);
  DocumentoXml::configuraLeitor(r);

  QList<ColunaRecordset> colunas;
  QStringList nomesXml;
  QStringList tiposDt;
  QHash<QString, int> porNomeXml;
  QList<QVariant> valores;
  bool emColuna = false, emDados = false, dadosVistos = false;
  qsizetype linhas = 0;

  // The attributes asked for: the first non-empty value of each, in document
  // order, as long as the document starts with its root element.
  const qsizetype procurados = leitura ? leitura->procurados.size() : 0;
  QStringList encontrados(procurados);
  qsizetype faltam = procurados;
  bool primeiroVisto = false, primeiroEhElemento = false;
  // Names are compared ignoring case with the attribute's qualified name, prefix included. Empty
  // values are skipped so a later non-empty one can fill the slot, and faltam reaching 0 stops the
  // search.
  auto procura = [&](const QXmlStreamAttributes& at) {
    for (const QXmlStreamAttribute& a : at) {
      if (a.value().isEmpty()) continue;
      for (qsizetype k = 0; k < procurados; ++k) {
        if (!encontrados.at(k).isNull()) continue;
        if (a.qualifiedName().compare(leitura->procurados.at(k), Qt::CaseInsensitive) != 0)
          continue;
        encontrados[k] = a.value().toString();
        --faltam;
      }
    }
  };

  // Writers put a row's attributes in column order: the next column is
  // tried before the name is looked up.
  auto indiceDe = [&](QStringView nome, int palpite) {
    if (palpite < nomesXml.size() && nomesXml.at(palpite) == nome) return palpite;
    return porNomeXml.value(nome.toString(), -1);
  };

  auto leLinha = [&](const QXmlStreamAttributes& at) {
    const qsizetype n = colunas.size();
    const qsizetype base = valores.size();
    // The row's slots start null, so an absent attribute means null. linhas is counted first, so
    // messages number rows from 1.
    valores.resize(base + n);
    ++linhas;
    int palpite = 0;
    for (const QXmlStreamAttribute& a : at) {
      if (a.namespaceUri() == nsRs) {
        // rs:forcenull lists XML column names, separated by spaces, whose values are set to null.
        // Other rs attributes on a row are ignored.
        if (a.name() != QLatin1String("forcenull")) continue;
        for (const QString& nome :
             a.value().toString().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
          const int i = porNomeXml.value(nome, -1);
          if (i >= 0) valores[base + i] = QVariant();
        }
        continue;
      }
      const int i = indiceDe(a.qualifiedName(), palpite);
      if (i < 0) {
        falha = QStringLiteral("o registro %1 traz o campo \"%2\", que o esquema não descreve")
                    .arg(linhas)
                    .arg(a.qualifiedName().toString());
        return false;
      }
      palpite = i + 1;
      bool ok = false;
      QVariant v = valorDoTexto(a.value(), colunas.at(i), tiposDt.at(i), &ok);
      if (!ok) {
        falha = QStringLiteral("o valor \"%1\" do registro %2 não serve para a coluna %3 (%4)")
                    .arg(a.value().left(60).toString())
                    .arg(linhas)
                    .arg(colunas.at(i).nome, tiposDt.at(i));
        return false;
      }
      valores[base + i] = std::move(v);
    }
    return true;
  };

  auto leTipo = [&](const QXmlStreamAttributes& at) {
    const QString dtType = at.value(nsDt, QStringLiteral("type")).toString();
    const QString dbtype = at.value(nsRs, QStringLiteral("dbtype")).toString();
    const bool longo = at.value(nsRs, QStringLiteral("long")) == QLatin1String("true");
    const bool fixo = at.value(nsRs, QStringLiteral("fixedlength")) == QLatin1String("true");
    // Always the column just added. leTipo runs for the AttributeType itself and again for its
    // s:datatype child, and the later call overwrites the earlier.
    ColunaRecordset& c = colunas.last();
    c.tipoDado = codigoDoTipo(dtType, dbtype, longo, fixo);
    const TipoXml* tx = tipoDoCodigo(c.tipoDado);
    c.tipo = tx ? tx->tipo : TipoColuna::Texto;
    bool ok = false;
    const int tamanho = at.value(nsDt, QStringLiteral("maxLength")).toInt(&ok);
    // A type of fixed size has its own (an "int" is 4 whatever the file says),
    // which is what the writer writes back.
    // A text or binary column without a usable size reads as 255, the size
    // the writer gives it, so that what is written reads back the same.
    if (tx && tx->maxLength)
      c.tamanho = tx->maxLength;
    else
      c.tamanho = ok && tamanho > 0 ? tamanho : 255;
    tiposDt.last() = dtType.isEmpty() ? QStringLiteral("string") : dtType;
  };

  const qint64 total = xml.size();
  int contagem = 0;
  // primeiroVisto turns true at the first node that is not whitespace. primeiroEhElemento records
  // whether that node was a start element, and only then does the attribute search run.
  while (!r.atEnd()) {
    const auto t = r.readNext();
    switch (t) {
      case QXmlStreamReader::StartDocument:
        // An XML declaration is a node of its own before the root.
        if (!r.documentVersion().isEmpty()) primeiroVisto = true;
        continue;
      case QXmlStreamReader::DTD:
        r.raiseError(QStringLiteral("declarações de tipo de documento (DTD) não são aceitas"));
        continue;
      case QXmlStreamReader::EntityReference:
        r.raiseError(QStringLiteral("referência a entidade não declarada: &") +
                     r.name().toString() + QLatin1Char(';'));
        continue;
      case QXmlStreamReader::Characters:
        if (!primeiroVisto && !r.isWhitespace()) primeiroVisto = true;
        continue;
      case QXmlStreamReader::Comment:
      case QXmlStreamReader::ProcessingInstruction:
        primeiroVisto = true;
        continue;
      case QXmlStreamReader::EndElement:
        if (r.namespaceUri() == nsS && r.name() == QLatin1String("AttributeType")) emColuna = false;
        if (r.namespaceUri() == nsRs && r.name() == QLatin1String("data")) emDados = false;
        continue;
      case QXmlStreamReader::StartElement:
        break;
      default:
        continue;
    }
    if (!primeiroVisto) primeiroEhElemento = true;
    primeiroVisto = true;
    const QXmlStreamAttributes at = r.attributes();
    if (faltam > 0 && primeiroEhElemento) procura(at);
    if (leitura && leitura->progresso && (++contagem & 255) == 0)
      leitura->progresso(r.characterOffset(), total);
    if (!falha.isEmpty()) continue;  // only the well-formedness and the search go on
    const QStringView ns = r.namespaceUri();
    const QStringView nome = r.name();
    // Only z:row elements inside rs:data are rows, and the namespace is what is matched, not the
    // prefix.
    if (emDados && ns == nsZ && nome == QLatin1String("row")) {
      leLinha(at);
      continue;
    }
    if (ns == nsS && nome == QLatin1String("AttributeType") && !emDados) {
      if (dadosVistos) {
        // Columns described after the rows would shift the values read.
        falha = QStringLiteral(
                    "a coluna \"%1\" é descrita depois dos dados; o esquema deve vir antes dos "
                    "dados")
                    .arg(at.value(QString(), QStringLiteral("name")).toString());
        continue;
      }
      ColunaRecordset c;
      const QString nomeXml = at.value(QString(), QStringLiteral("name")).toString();
      const QString nomeReal = at.value(nsRs, QStringLiteral("name")).toString();
      c.nome = nomeReal.isEmpty() ? nomeXml : nomeReal;
      // An empty or repeated XML name would make row lookups ambiguous, so it fails the whole
      // read.
      if (nomeXml.isEmpty() || porNomeXml.contains(nomeXml)) {
        falha = QStringLiteral("o esquema descreve uma coluna sem nome ou repetida (\"%1\")")
                    .arg(nomeXml);
        continue;
      }
      porNomeXml.insert(nomeXml, int(colunas.size()));
      nomesXml << nomeXml;
      // Until a type says otherwise: text of the size the writer gives it.
      c.tipoDado = 202;
      c.tipo = TipoColuna::Texto;
      c.tamanho = 255;
      colunas << c;
      tiposDt << QStringLiteral("string");
      emColuna = true;
      // The type may also be given on the column itself.
      if (at.hasAttribute(nsDt, QStringLiteral("type"))) leTipo(at);
      continue;
    }
    if (ns == nsS && nome == QLatin1String("datatype") && emColuna) {
      leTipo(at);
      continue;
    }
    if (ns == nsRs && nome == QLatin1String("data")) {
      emDados = true;
      if (!dadosVistos) {
        // Room for every row at once: the values are not moved as they grow.
        const qsizetype previstas = xml.count("<z:row");
        valores.reserve(valores.size() + previstas * colunas.size());
      }
      dadosVistos = true;
      continue;
    }
    if (emDados && ns == nsRs &&
        (nome == QLatin1String("delete") || nome == QLatin1String("original"))) {
      // Rows removed, and the former values of changed rows, are not rows.
      r.skipCurrentElement();
      continue;
    }
  }
  if (r.hasError()) {
    falha = r.errorString() +
            QStringLiteral(" (linha %1, posição %2)").arg(r.lineNumber()).arg(r.columnNumber() + 1);
  }
  if (leitura) {
    leitura->bemFormado = !r.hasError();
    // Found values are reported only when the document is well-formed and starts with its root
    // element; otherwise every slot is null.
    leitura->encontrados =
        primeiroEhElemento && !r.hasError() ? encontrados : QStringList(procurados);
    for (QString& e : leitura->encontrados)
      if (e.isNull()) e = QString();
  }
  if (falha.isEmpty() && colunas.isEmpty())
    falha = QStringLiteral("o arquivo não descreve nenhuma coluna");
  if (!falha.isEmpty()) {
    if (erro) *erro = falha;
    return nullptr;
  }
  return std::make_shared<Recordset>(std::move(colunas), std::move(valores));
}

// The default file name: the prefix, then the date and time fields as plain numbers without
// padding, then the .XML extension.
QString RecordsetXml::nomePadrao(const QDateTime& agora) {
  const QDate d = agora.date();
  const QTime h = agora.time();
  return QStringLiteral("Vuvovize ") + QString::number(d.year()) + QString::number(d.month()) +
         QString::number(d.day()) + QString::number(h.hour()) + QString::number(h.minute()) +
         QString::number(h.second()) + QStringLiteral(".XML");
}

QString RecordsetXml::comExtensaoXml(const QString& nome) {
  // The test ignores case: "dados.xml" is kept, and "dados" becomes "dados.XML".
  return nome.right(4).toUpper() == QLatin1String(".XML") ? nome : nome + QStringLiteral(".XML");
}

// The XML is always built and returned as text. It is written to a file only when a path or a
// default folder for nomePadrao is given. *gravado is set only after a complete write, and *erro
// only on failure.
QString ResultsetTOXML(const Recordset& rsResult, const QString& ArquivoXMLPathFile,
                       const QDateTime& agora, const QString& pastaPadrao, QString* gravado,
                       QString* erro, const std::function<void(int, int)>& progresso) {
  const QByteArray xml = RecordsetXml::paraXml(rsResult, progresso);
  QString caminho = ArquivoXMLPathFile;
  if (caminho.trimmed().isEmpty())
    caminho = pastaPadrao.isEmpty() ? QString()
                                    : QDir(pastaPadrao).filePath(RecordsetXml::nomePadrao(agora));
  if (!caminho.isEmpty()) {
    caminho = RecordsetXml::comExtensaoXml(caminho);
    // Written beside and renamed over the old file only when complete,
    // readable by its owner only (it holds the household's data).
    ArquivoNovo f(caminho, ArquivoNovo::SoDono);
    QString falha;
    if (!f.abre())
      falha = f.erro();
    else if (f.arquivo().write(xml) != xml.size())
      falha = QStringLiteral("Não foi possível gravar o arquivo ") +
              QDir::toNativeSeparators(caminho) + QStringLiteral(": ") +
              motivoDaGravacao(f.arquivo());
    else if (!f.confirma())
      falha = f.erro();
    if (falha.isEmpty()) {
      if (gravado) *gravado = caminho;
    } else if (erro) {
      *erro = falha;
    }
  }
  return QString::fromUtf8(xml);
}

// Reads the whole file into memory and parses it with no attribute search and no progress reports.
std::shared_ptr<Recordset> XMLTORecordset(const QString& XMLPath, QString* erro) {
  QFile f(XMLPath);
  if (!f.open(QIODevice::ReadOnly)) {
    if (erro)
      *erro = QStringLiteral("não foi possível ler o arquivo ") +
              QDir::toNativeSeparators(XMLPath) + QStringLiteral(" (") +
              motivoEmPortugues(f.errorString()) + QLatin1Char(')');
    return nullptr;
  }
  return RecordsetXml::deXml(f.readAll(), erro);
}

}  // namespace zuq
