// The XML table backup: the file format (ours and files other programs wrote),
// the checks of an import, and export followed by import on a real database.
#include "AmbienteTeste.h"
#include "backup/XmlImpExp.h"
#include "data/RecordsetXml.h"
#include "data/TransacaoGuarda.h"
#include "services/AvisoProgresso.h"
#include "util/DocumentoXml.h"
#include "util/VersaoArquivo.h"
#include "util/ZUQUtil.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>

using namespace zuq;

namespace {

// Checks the XML table backup, from the file format up to the screens' export and import.
// RecordsetXml::paraXml and deXml are tested on a round trip, XMLTORecordset on files from the
// test data folder, and DocumentoXml on parse errors and refused declarations. XmlImpExp,
// exportaXml and importaXml run against a real database prepared by AmbienteTeste, whose arquivos
// and mensagens members supply dialog answers and record what was shown. Results are compared as
// text through repr, linhas and tabela. repr prints null as <null>, bytes as hex, date-times to
// the second and doubles with 17 significant digits, so any change of value shows.
QString repr(const QVariant& v) {
  if (v.isNull()) return QStringLiteral("<null>");
  switch (v.typeId()) {
    case QMetaType::QByteArray:
      return QStringLiteral("hex:") + QString::fromLatin1(v.toByteArray().toHex());
    case QMetaType::QDateTime:
      return v.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    case QMetaType::Bool:
      return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
      return QString::number(v.toDouble(), 'g', 17);
    default:
      return v.toString();
  }
}

// Each field becomes "typeId:repr" and fields are joined with '|'. A value that changes type
// therefore fails even when it prints the same; for example, qlonglong 2 gives "4:2", QString "b"
// gives "10:b" and a null gives "0:<null>".
QStringList linhas(const Recordset& rs) {
  QStringList r;
  for (int l = 0; l < rs.quantidadeLinhas(); ++l) {
    QStringList campos;
    for (int c = 0; c < rs.quantidadeColunas(); ++c)
      campos << QString::number(rs.valor(l, c).typeId()) + QLatin1Char(':') + repr(rs.valor(l, c));
    r << campos.join(QLatin1Char('|'));
  }
  return r;
}

// Rows are sorted, so the order the database returns them in does not matter. A failed query
// yields the single entry "<erro>", which fails any comparison with real rows.
QStringList tabela(ContextoSistema& ctx, const QString& nome) {
  auto rs = ctx.consulta(QStringLiteral("SELECT * FROM ") + nome, {}, true);
  if (!rs) return {QStringLiteral("<erro>")};
  QStringList r = linhas(*rs);
  r.sort();
  return r;
}

// An unreadable file gives an empty array, which then fails the content checks that follow.
QByteArray le(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncate replaces any earlier content instead of leaving a longer tail behind.
void grava(const QString& caminho, const QByteArray& bytes) {
  QFile f(caminho);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// xmllint's verdict on a file; true when xmllint is not installed.
bool xmllintAceita(const QString& caminho, QString* saida) {
  const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
  if (xmllint.isEmpty()) return true;
  QProcess p;
  p.start(xmllint, {QStringLiteral("--noout"), caminho});
  p.waitForFinished(60000);
  *saida = QString::fromUtf8(p.readAllStandardError());
  // Only a normal exit with code 0 accepts; xmllint's stderr is handed back for the failure text.
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Each part can be altered by an XML writer or reader: the markup characters, both quote kinds, a
// tab, the three line-end forms, a CDATA terminator, an already escaped entity and trailing
// spaces.
const QString textoDificil =
    QStringLiteral("Café & <pão> \"aspas\" 'simples'\tTAB\r\nCRLF\nLF\rCR ]]> &amp; fim  ");

// Every byte value 0 to 255 once, then 4000 bytes from a fixed seed of 42, so every run gets the
// same 4256 bytes.
QByteArray bytesDeRecibo() {
  QByteArray b;
  for (int i = 0; i < 256; ++i) b.append(char(i));
  QRandomGenerator g(42);
  for (int i = 0; i < 4000; ++i) b.append(char(g.bounded(256)));
  return b;
}

// Expenses with a receipt archive and contacts, with the texts and the nulls
// a backup must keep.
void preencheDados(AmbienteTeste& a) {
  const QString ins = QStringLiteral(
      "INSERT INTO tbMovDesp (AnoMes, CodDespesa, ItemDesp, DataDespesa, DespPrevista, DiaVenc, "
      "ValorDespesa, DataPgto, CodTipo, ObsMovimento, NomeImgComprovante, imgComprovante) "
      "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
  // The first expense fills every column, including the difficult text and the binary receipt.
  a.sql(ins, {QStringLiteral("200702"), 1, 1, 39114, true, 10, QStringLiteral("1.234,56"), 39115, 2,
              textoDificil, QStringLiteral("recibo.zip"), bytesDeRecibo()});
  // The second expense leaves the optional columns null, which the backup has to keep apart from
  // zero and empty values.
  a.sql(ins, {QStringLiteral("200702"), 2, 1, QVariant(), false, QVariant(), QStringLiteral("0,01"),
              QVariant(), QVariant(), QString(), QVariant(), QVariant()});
  // Non-ASCII text including CJK and an emoji, which needs four UTF-8 bytes, and an empty byte
  // array rather than a null image.
  a.sql(ins, {QStringLiteral("200703"), 1, 2, 39142, false, 5, QStringLiteral("-7,00"), 0, 1,
              QStringLiteral("Ação ç ã é ü 漢字 😀"), QVariant(), QByteArray()});
  const QString contato = QStringLiteral(
      "INSERT INTO tbCadAgenda (Grupo, Nome, Email, Nota, DataNasc, SolicitaSenha) "
      "VALUES (?,?,?,?,?,?)");
  // The note holds backslashes and a CRLF pair inside braces.
  a.sql(contato, {QStringLiteral("Família"), QStringLiteral("Ana"), QStringLiteral("ana@x.br"),
                  QStringLiteral("{\\rtf1 linha1\\par\r\nlinha2}"), 27309, true});
  // The apostrophe would break SQL built by pasting text; the nulls have to come back as nulls.
  a.sql(contato, {QStringLiteral("Trabalho"), QStringLiteral("Bruno O'Neil"), QVariant(),
                  QVariant(), QVariant(), false});
}

// One export query and its matching clearing command for contacts, with spacing and case kept
// exactly as written.
const QStringList consultasContatos{QStringLiteral(" Select * from tbCadAgenda ")};
const QStringList exclusoesContatos{QStringLiteral(" Delete * from tbCadAgenda")};

}  // namespace

// Each private slot is one test; a slot ending in _data supplies the rows for the slot of the same
// name without the suffix.
class TstXml : public QObject {
  Q_OBJECT
 private slots:
  void formatoIdaEVolta();
  void juntaRecordsetsPorTabela();
  void arquivosDeOutrosProgramas_data();
  void arquivosDeOutrosProgramas();
  void documentoVerificado_data();
  void documentoVerificado();
  void tamanhoDeTipoFixo();
  void nomesDeArquivo();
  void exportaEImportaRestauraTudo();
  void importacaoRecusada_data();
  void importacaoRecusada();
  void dialogosCancelados_data();
  void dialogosCancelados();
  void gatewayDevolveXml();
  void senhasLongasVoltamEArquivosSoDoDono();
  void esquemaDepoisDosDadosRecusado();
  void progressoDaExportacaoEDaImportacao_data();
  void progressoDaExportacaoEDaImportacao();
};

void TstXml::formatoIdaEVolta() {
  // Each column has a name, a TipoColuna, a numeric type code and a size; the round trip must keep
  // the first three.
  QList<ColunaRecordset> colunas{
      {QStringLiteral("t.Texto"), TipoColuna::Texto, 202, 255},
      {QStringLiteral("t.Memo"), TipoColuna::Texto, 203, 536870910},
      {QStringLiteral("t.Inteiro"), TipoColuna::Inteiro, 3, 4},
      {QStringLiteral("t.Pequeno"), TipoColuna::Inteiro, 2, 2},
      {QStringLiteral("t.Real"), TipoColuna::Double, 5, 8},
      {QStringLiteral("t.Data"), TipoColuna::Data, 7, 8},
      {QStringLiteral("t.SimNao"), TipoColuna::Booleano, 11, 2},
      {QStringLiteral("t.Bytes"), TipoColuna::Binario, 205, 1073741823},
  };
  const QDateTime data(QDate(2007, 3, 15), QTime(13, 45, 7));
  QList<QVariant> valores{
      textoDificil,
      QString(textoDificil).repeated(50),
      qlonglong(-2147483647),
      qlonglong(-5),
      0.1,
      data,
      true,
      bytesDeRecibo(),
      // An empty text is not a null; a row of nulls is still a row.
      QString(),
      QVariant(),
      QVariant(),
      QVariant(),
      -1.0e300,
      QVariant(),
      false,
      QByteArray(),
      QVariant(),
      QVariant(),
      QVariant(),
      QVariant(),
      QVariant(),
      QVariant(),
      QVariant(),
      QVariant(),
  };
  // Values are read row by row across the columns, so 24 values over 8 columns make 3 rows: a full
  // row, a mixed row and a row of nulls only.
  const Recordset original(colunas, valores);
  const QByteArray xml = RecordsetXml::paraXml(original);

  QVERIFY(xml.startsWith("<xml "));
  // The four namespace declarations must be written exactly, since readers of this format look
  // them up by these values.
  for (const char* ns :
       {"xmlns:s=\"uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882\"",
        "xmlns:dt=\"uuid:C2F41010-65B3-11d1-A29F-00AA00C14882\"",
        "xmlns:rs=\"urn:schemas-microsoft-com:rowset\"", "xmlns:z=\"#RowsetSchema\""})
    QVERIFY2(xml.contains(ns), ns);
  QVERIFY(xml.contains("rs:name=\"t.Texto\""));
  QVERIFY(xml.contains("dt:type=\"bin.hex\""));
  // Tab, CR and LF inside attribute values are written as character references; written raw, an
  // XML reader would turn them into spaces.
  QVERIFY(xml.contains("&#9;TAB&#13;&#10;CRLF&#10;LF&#13;CR"));
  // Nulls are left out: the last row has no attribute at all.
  QVERIFY(xml.contains("<z:row/>"));

  QString erro;
  auto lido = RecordsetXml::deXml(xml, &erro);
  QVERIFY2(lido, qPrintable(erro));
  // Columns must keep name, TipoColuna and type code; the rows are then compared with their type
  // ids.
  QCOMPARE(lido->quantidadeColunas(), original.quantidadeColunas());
  for (int c = 0; c < original.quantidadeColunas(); ++c) {
    QCOMPARE(lido->coluna(c).nome, original.coluna(c).nome);
    QCOMPARE(lido->coluna(c).tipo, original.coluna(c).tipo);
    QCOMPARE(lido->coluna(c).tipoDado, original.coluna(c).tipoDado);
  }
  QCOMPARE(linhas(*lido), linhas(original));

  // xmllint checks that the written bytes are well-formed XML on their own.
  QTemporaryDir pasta;
  const QString caminho = pasta.filePath(QStringLiteral("f.XML"));
  grava(caminho, xml);
  QString saida;
  QVERIFY2(xmllintAceita(caminho, &saida), qPrintable(saida));

  // Characters XML cannot carry at all become U+FFFD; the file stays well-formed.
  const Recordset controle({{QStringLiteral("t.T"), TipoColuna::Texto, 202, 50}},
                           {QStringLiteral("a\x01"
                                           "b\x1f")});
  auto devolta = RecordsetXml::deXml(RecordsetXml::paraXml(controle), &erro);
  QVERIFY2(devolta, qPrintable(erro));
  QCOMPARE(devolta->valor(0, 0).toString(), QStringLiteral("a\uFFFDb\uFFFD"));
}

// rsJuntaRecordsets stacks several recordsets into one, keyed by table name. Each column is
// prefixed with its table, so the two X columns stay apart, and each row gets nulls in the other
// tables' columns.
void TstXml::juntaRecordsetsPorTabela() {
  auto a = std::make_shared<Recordset>(
      QList<ColunaRecordset>{{QStringLiteral("X"), TipoColuna::Inteiro, 3, 4}},
      QList<QVariant>{qlonglong(1), qlonglong(2), qlonglong(3)});
  a->MoveNext();  // read from the current position on
  auto b = std::make_shared<Recordset>(
      QList<ColunaRecordset>{{QStringLiteral("Y"), TipoColuna::Texto, 202, 50},
                             {QStringLiteral("X"), TipoColuna::Double, 5, 8}},
      QList<QVariant>{QStringLiteral("b"), 1.5});
  // Only the rows from each recordset's current position are taken, so a contributes 2 and 3 but
  // not 1.
  auto j = rsJuntaRecordsets({{QStringLiteral("tbA"), a}, {QStringLiteral("tbB"), b}});
  QCOMPARE(j->quantidadeColunas(), 3);
  // Columns are laid out table by table: tbA.X, then tbB.Y, then tbB.X.
  QCOMPARE(j->coluna(0).nome, QStringLiteral("tbA.X"));
  QCOMPARE(j->coluna(2).nome, QStringLiteral("tbB.X"));
  QCOMPARE(j->coluna(2).tipoDado, 5);
  // b's row gives X as a double with type id 6, while a's rows keep id 4 in column 0.
  QCOMPARE(linhas(*j), (QStringList{QStringLiteral("4:2|0:<null>|0:<null>"),
                                    QStringLiteral("4:3|0:<null>|0:<null>"),
                                    QStringLiteral("0:<null>|10:b|6:1.5")}));
}

void TstXml::arquivosDeOutrosProgramas_data() {
  // Each expected value is written "row|column|value", read with repr.
  QTest::addColumn<QString>("arquivo");
  QTest::addColumn<QStringList>("colunas");
  QTest::addColumn<int>("quantidade");
  QTest::addColumn<QStringList>("valores");  // "row|column|value"
  // Doubles print with 17 digits, so 1234.56 is expected as 1234.5599999999999.
  QTest::newRow("tipos") << "tablegram-types-basic.xml"
                         << QStringList{"ID", "FLAG", "AMOUNT", "RATIO", "WHEN_AT"} << 2
                         << QStringList{"0|1|true",
                                        "0|2|1234.5599999999999",
                                        "0|3|3.1415899999999999",
                                        "0|4|2001-02-03T04:05:06",
                                        "1|0|-2",
                                        "1|1|false"};
  // In row 1, MAYBE_TEXT is an empty text and MAYBE_INT is 0; neither may turn into a null.
  QTest::newRow("nulos") << "tablegram-nulls-forcenull.xml"
                         << QStringList{"ID", "MAYBE_TEXT", "MAYBE_INT"} << 2
                         << QStringList{"0|1|<null>", "0|2|<null>", "1|1|", "1|2|0"};
  QTest::newRow("binario") << "tablegram-binary-binhex.xml"
                           << QStringList{"ID", "BYTES_FIXED", "BYTES_LONG"} << 1
                           << QStringList{"0|1|hex:000102ff", "0|2|hex:deadbeef00102030"};
  QTest::newRow("vazio") << "tablegram-empty.xml" << QStringList{"ID", "NAME"} << 0
                         << QStringList{};
  // Changed rows count with their new values; deleted rows are gone.
  QTest::newRow("nomes") << "tablegram-rsname-mapping.xml"
                         << QStringList{"ID", "Field Space Text", "1LeadingInteger",
                                        "Name-With-Dash", "한글 필드"}
                         << 3 << QStringList{"0|0|1", "0|1|alpha-updated", "0|4|한글_4_값", "1|0|3",
                                             "2|0|4", "2|3|dash-four"};
  QTest::newRow("escapes")
      << "tablegram-text-escapes.xml" << QStringList{"ID", "TXT_VAR", "TXT_WIDE", "TXT_LONG"} << 3
      << QStringList{"0|1|row=1|phase=1|\"dq\"|'sq'|<&>|tab\tcr\rlf\nend", "1|1|<null>", "2|0|4",
                     "2|2|row=4|phase=2|\"dq\"|'sq'|<&>|tab\tcr\rlf\nend|wide=한글_값_€"};
  QTest::newRow("datas") << "tablegram-temporal-extremes.xml"
                         << QStringList{"ID", "D", "DD", "T", "TS", "FT"} << 3
                         << QStringList{"0|1|0100-01-01T00:00:00", "1|1|9999-12-31T23:59:59",
                                        "1|2|9999-12-31T00:00:00", "1|3|1899-12-30T23:59:59",
                                        "2|5|<null>"};
  // Row 0 holds an empty text and row 5 a null, and the two must stay distinct.
  QTest::newRow("textos") << "tablegram-varwchar-committed.xml" << QStringList{"ID", "VALUE_FIELD"}
                          << 6
                          << QStringList{"0|1|", "2|1|Joe's <xml> & data", "3|1|한글",
                                         "5|1|<null>"};
}

void TstXml::arquivosDeOutrosProgramas() {
  QFETCH(QString, arquivo);
  QFETCH(QStringList, colunas);
  QFETCH(int, quantidade);
  QFETCH(QStringList, valores);
  QString erro;
  // ZUQ_TEST_DATA is the build's path to the test data folder.
  auto rs = XMLTORecordset(QStringLiteral(ZUQ_TEST_DATA "/adoxml/") + arquivo, &erro);
  QVERIFY2(rs, qPrintable(erro));
  QStringList nomes;
  for (const auto& c : rs->colunas()) nomes << c.nome;
  QCOMPARE(nomes, colunas);
  QCOMPARE(rs->quantidadeLinhas(), quantidade);
  for (const QString& v : valores) {
    const QStringList p = v.split(QLatin1Char('|'));
    // The value itself may hold '|', so everything after the second separator is joined back
    // together.
    const QString esperado = p.mid(2).join(QLatin1Char('|'));
    QCOMPARE(repr(rs->valor(p.at(0).toInt(), p.at(1).toInt())), esperado);
  }
}

void TstXml::documentoVerificado_data() {
  QTest::addColumn<QByteArray>("xml");
  QTest::addColumn<bool>("valido");
  QTest::addColumn<int>("linha");       // of the error
  QTest::addColumn<QString>("motivo");  // in the reason
  QTest::addColumn<QString>("rsName");  // what the search for rs:name finds
  // b's empty rs:name is passed over, so the search reaches the one on c.
  const QByteArray correto =
      "<xml xmlns:rs='urn:schemas-microsoft-com:rowset'>\n<a/><b rs:name=''>"
      "<c rs:name='tbX.Y' d='1'/></b><e rs:name='tbZ.W'/></xml>";
  QTest::newRow("correto") << correto << true << 0 << QString() << "tbX.Y";
  // With a declaration or a comment before the root, the search is expected to find no rs:name at
  // all.
  QTest::newRow("declaracao antes")
      << QByteArray("<?xml version=\"1.0\"?>\n") + correto << true << 0 << QString() << "";
  QTest::newRow("comentario antes")
      << QByteArray("<!-- c -->") + correto << true << 0 << QString() << "";
  QTest::newRow("nao fechado") << QByteArray("<xml>\n<a>\n<b/>\n") << false << 4 << "não fechados"
                               << "";
  QTest::newRow("tag trocada") << QByteArray("<xml>\n  <a></b>\n</xml>") << false << 2
                               << "mal formado"
                               << "";
  // Any DTD is refused, whether it declares internal entities that expand into each other or an
  // external one.
  QTest::newRow("entidades em cascata")
      << QByteArray(
             "<!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>\n"
             "<xml v='&b;'/>")
      << false << 1 << "DTD"
      << "";
  QTest::newRow("entidade externa")
      << QByteArray("<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><xml v='&e;'/>")
      << false << 1 << "DTD"
      << "";
  // An undeclared entity must fail; the empty reason matches any text.
  QTest::newRow("entidade sem declaracao") << QByteArray("<xml v='&e;'/>") << false << 1 << ""
                                           << "";
}

// The error line, reason and column are checked only on failure, but the rs:name search runs
// either way and must give an empty result after a failed load.
void TstXml::documentoVerificado() {
  QFETCH(QByteArray, xml);
  QFETCH(bool, valido);
  QFETCH(int, linha);
  QFETCH(QString, motivo);
  QFETCH(QString, rsName);
  DocumentoXml doc;
  QCOMPARE(doc.carregaBytes(xml), valido);
  if (!valido) {
    QCOMPARE(doc.erroLinha, linha);
    QVERIFY2(doc.erroMotivo.contains(motivo), qPrintable(doc.erroMotivo));
    QVERIFY(doc.erroColuna > 0);
  }
  // The attribute is asked for as RS:Name while the documents write rs:name.
  QCOMPARE(Busca_Valor_Node(doc, QStringLiteral("RS:Name")), rsName);
}

// What the fuzzer found: an "int" declared with maxLength 5 was read as 5 and
// written back as 4; a text column with no usable maxLength (none, 0, below
// 0, one in a namespace that is not the schema's, or no type at all) was
// read as size 0 and written back as 255. A type of fixed size keeps its own
// size, a text column without one reads as 255, as it is written.
void TstXml::tamanhoDeTipoFixo() {
  // Seven columns, one for each case in the comment above, followed by one row holding a value for
  // each.
  const QByteArray xml =
      "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' "
      "xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882' "
      "xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema' xmlns:x='outro'>"
      "<s:Schema id='RowsetSchema'><s:ElementType name='row' content='eltOnly'>"
      "<s:AttributeType name='ID' rs:number='1'><s:datatype dt:type='int' dt:maxLength='5' "
      "rs:fixedlength='true'/></s:AttributeType>"
      "<s:AttributeType name='Nome' rs:number='2'><s:datatype dt:type='string' "
      "dt:maxLength='80'/></s:AttributeType>"
      "<s:AttributeType name='Sem' rs:number='3'><s:datatype dt:type='string'/>"
      "</s:AttributeType>"
      "<s:AttributeType name='Zero' rs:number='4'><s:datatype dt:type='string' "
      "dt:maxLength='0'/></s:AttributeType>"
      "<s:AttributeType name='Negativo' rs:number='5'><s:datatype dt:type='string' "
      "dt:maxLength='-3'/></s:AttributeType>"
      "<s:AttributeType name='Outro' rs:number='6'><s:datatype x:type='int' "
      "x:maxLength='4'/></s:AttributeType>"
      "<s:AttributeType name='SemTipo' rs:number='7'/>"
      "<s:extends type='rs:rowbase'/></s:ElementType></s:Schema>"
      "<rs:data><z:row ID='7' Nome='Ana' Sem='a' Zero='b' Negativo='c' Outro='1' SemTipo='d'/>"
      "</rs:data>"
      "</xml>";
  QString erro;
  const auto rs = RecordsetXml::deXml(xml, &erro);
  QVERIFY2(rs, qPrintable(erro));
  // The sizes are listed in file order: int keeps 4 against a declared 5, Nome keeps 80, and the
  // other five read as 255.
  const QList<int> tamanhos{4, 80, 255, 255, 255, 255, 255};
  QCOMPARE(rs->quantidadeColunas(), tamanhos.size());
  for (int c = 0; c < tamanhos.size(); ++c) QCOMPARE(rs->coluna(c).tamanho, tamanhos.at(c));
  // Writing the columns and reading them back must keep each size, type code and value.
  const auto relido = RecordsetXml::deXml(RecordsetXml::paraXml(*rs), &erro);
  QVERIFY2(relido, qPrintable(erro));
  for (int c = 0; c < tamanhos.size(); ++c) {
    QCOMPARE(relido->coluna(c).tamanho, tamanhos.at(c));
    QCOMPARE(relido->coluna(c).tipoDado, rs->coluna(c).tipoDado);
    QCOMPARE(relido->valor(0, c), rs->valor(0, c));
  }
  QCOMPARE(relido->valor(0, 1), QVariant(QStringLiteral("Ana")));
}

void TstXml::nomesDeArquivo() {
  // Year, month, day, hour, minute and second are joined without zero padding, so 2007, 3, 5, 4, 7
  // and 9 give 200735479.
  QCOMPARE(RecordsetXml::nomePadrao(QDateTime(QDate(2007, 3, 5), QTime(4, 7, 9))),
           QStringLiteral("Vuvovize 200735479.XML"));
  // A missing extension gets .XML appended.
  QCOMPARE(RecordsetXml::comExtensaoXml(QStringLiteral("a")), QStringLiteral("a.XML"));
  // An existing .xml ending in lower case is kept as it is, but a.xml.txt still gets .XML
  // appended.
  QCOMPARE(RecordsetXml::comExtensaoXml(QStringLiteral("a.xml")), QStringLiteral("a.xml"));
  QCOMPARE(RecordsetXml::comExtensaoXml(QStringLiteral("a.xml.txt")),
           QStringLiteral("a.xml.txt.XML"));

  AmbienteTeste a;
  QVERIFY(a.inicia());
  preencheDados(a);
  ZUQUtil util(a.arquivos);
  // No extension: ".XML" is added; an existing file is replaced.
  const QString semExtensao = a.pasta.filePath(QStringLiteral("contatos"));
  // A 100000-byte file of 'x' already sits at the target; the check that the result starts with
  // <xml shows it was replaced, not appended to.
  grava(semExtensao + QStringLiteral(".XML"), QByteArray(100000, 'x'));
  a.arquivos.responde(semExtensao);
  QString nome;
  // Direction 1 exports; 2 imports, and any other value does nothing.
  QVERIFY(XmlImpExp(*a.ctx, util, 1, consultasContatos, exclusoesContatos,
                    QStringLiteral("tbCadAgenda"), nome, QStringLiteral("Contatos")));
  const BlocoVersao v = VersaoPropria();
  // The suggested name joins the title with the major, minor and revision numbers, with no
  // separators, then a dash and a timestamp.
  QCOMPARE(nome, QStringLiteral("Vuvovize_ZUQ Contatos Versao %1%2%3 - 20261213100000")
                     .arg(v.maior)
                     .arg(v.menor)
                     .arg(v.revisao));
  // The last recorded file request carries the suggested path, which is the data folder joined
  // with nome.
  QVERIFY(a.arquivos.pedidos.last().contains(a.pastaDados() + QLatin1Char('/') + nome));
  const QByteArray escrito = le(semExtensao + QStringLiteral(".XML"));
  QVERIFY(escrito.startsWith("<xml "));
  QVERIFY(escrito.contains("Bruno O'Neil"));
  // Only the .XML name is written; nothing is created under the bare name.
  QVERIFY(!QFile::exists(semExtensao));
  QVERIFY(a.mensagens.registros().isEmpty());
}

void TstXml::exportaEImportaRestauraTudo() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  preencheDados(a);
  // The screen's table is tbMovDesp, the first of the two queries, so the file's first rs:name
  // must name it.
  const QStringList consultas{QStringLiteral("SELECT tbMovDesp.* FROM tbMovDesp"),
                              QStringLiteral(" Select * from tbCadAgenda ")};
  const QStringList exclusoes{QStringLiteral("Delete * FROM tbMovDesp"),
                              QStringLiteral(" Delete * from tbCadAgenda")};
  const QStringList despesas = tabela(*a.ctx, QStringLiteral("tbMovDesp"));
  const QStringList contatos = tabela(*a.ctx, QStringLiteral("tbCadAgenda"));
  // preencheDados inserts three expenses.
  QCOMPARE(despesas.size(), 3);

  ZUQUtil util(a.arquivos);
  const QString arquivo = a.pasta.filePath(QStringLiteral("backup.xml"));
  a.arquivos.responde(arquivo);
  QString nome;
  // The path given to a.arquivos.responde is the one the export writes to.
  QVERIFY(XmlImpExp(*a.ctx, util, 1, consultas, exclusoes, QStringLiteral("tbMovDesp"), nome,
                    QStringLiteral("Teste")));
  const QByteArray xml = le(arquivo);
  // Expenses first, then contacts; the first rs:name names the first table.
  QVERIFY(xml.indexOf("rs:name=\"tbMovDesp.AnoMes\"") <
          xml.indexOf("rs:name=\"tbCadAgenda.Grupo\""));
  // Rows come in query order as well: the last expense comes before the second contact.
  QVERIFY(xml.indexOf("200703") < xml.indexOf("Bruno O'Neil"));
  QString saida;
  QVERIFY2(xmllintAceita(arquivo, &saida), qPrintable(saida));

  // The data changes after the backup...
  a.sql(QStringLiteral("DELETE FROM tbMovDesp WHERE CodDespesa = 2"));
  a.sql(QStringLiteral("UPDATE tbMovDesp SET ObsMovimento = 'outro', imgComprovante = NULL"));
  a.sql(QStringLiteral("INSERT INTO tbCadAgenda (Grupo, Nome) VALUES ('Novo', 'Carla')"));
  // After the deletion only two expenses remain, so the copy made before the import must hold
  // these two.
  const QStringList alteradas = tabela(*a.ctx, QStringLiteral("tbMovDesp"));

  // ...and the import puts every row and value back.
  a.mensagens.responde(RespostaMensagem::Sim);
  a.arquivos.responde(arquivo);
  // The same two queries and clearing commands are used for the import; direction 2 replaces both
  // tables from the file.
  QVERIFY(XmlImpExp(*a.ctx, util, 2, consultas, exclusoes, QStringLiteral("tbMovDesp"), nome,
                    QStringLiteral("Teste")));
  QCOMPARE(tabela(*a.ctx, QStringLiteral("tbMovDesp")), despesas);
  QCOMPARE(tabela(*a.ctx, QStringLiteral("tbCadAgenda")), contatos);
  // The one message recorded is the Yes/No confirmation; success adds none.
  QCOMPARE(a.mensagens.registros().size(), 1);
  const auto pergunta = a.mensagens.registros().first();
  QCOMPARE(pergunta.botoes, BotoesMensagem::SimNao);
  QVERIFY(pergunta.texto.startsWith(QStringLiteral(
      "TODOS as informações serão substituidas pelos dados contidos no arquivo (xml) a ser "
      "importado.\n\nSerá criado um arquivo de backup")));
  QVERIFY(pergunta.texto.endsWith(QStringLiteral(" - BackUp.XML\n\nDeseja continuar?")));

  // The data as it was before the import is in the backup.
  QString erro;
  auto copia = XMLTORecordset(
      a.pastaDados() + QLatin1Char('/') + nome + QStringLiteral(" - Backup.XML"), &erro);
  QVERIFY2(copia, qPrintable(erro));
  // The copy holds the 2 changed expenses, the 2 original contacts and the added contact: 5 rows.
  QCOMPARE(copia->quantidadeLinhas(), alteradas.size() + contatos.size() + 1);
}

void TstXml::importacaoRecusada_data() {
  // Empty keeps the exported file, "@name" replaces it with a file from the test data, and
  // anything else replaces only the first occurrence of the text before "=>".
  QTest::addColumn<QString>("troca");   // "old=>new" applied to the exported file
  QTest::addColumn<QString>("tabela");  // the table the screen expects
  QTest::addColumn<QStringList>("exclusoes");
  QTest::addColumn<QString>("mensagem");
  QTest::addColumn<bool>("backup");
  const QString incompativel = QStringLiteral(
      "Arquivo não é compatível com os dados esperados "
      "para importação!\n\n\nParâmetro : rs:name\n");
  // The file names tbCadAgenda while the screen expects tbMovAcoes.
  QTest::newRow("outra tela") << ""
                              << "tbMovAcoes" << exclusoesContatos
                              << incompativel +
                                     "Valor recebido : tbCadAgenda\nValor esperado : tbMovAcoes"
                              << false;
  // Replacing "<xml " puts a declaration before the root, after which no rs:name is found and the
  // received value is empty.
  QTest::newRow("declaracao antes")
      << "<xml =><?xml version='1.0'?>\n<xml "
      << "tbCadAgenda" << exclusoesContatos
      << incompativel + "Valor recebido : \nValor esperado : tbCadAgenda" << false;
  QTest::newRow("outro programa") << "@tablegram-varwchar-committed.xml"
                                  << "tbCadAgenda" << exclusoesContatos
                                  << incompativel +
                                         "Valor recebido : \nValor esperado : tbCadAgenda"
                                  << false;
  // Renaming one column into the users table is refused with message 3101, even though the
  // screen's table is right.
  QTest::newRow("tabela de usuarios")
      << "rs:name=\"tbCadAgenda.Email\"=>rs:name=\"systbUsuario.Senha\""
      << "tbCadAgenda" << exclusoesContatos
      << " [XmlImpExp]\n3101O arquivo traz dados da tabela \"systbUsuario\"" << false;
  QTest::newRow("coluna inexistente")
      << "rs:name=\"tbCadAgenda.Email\"=>rs:name=\"tbCadAgenda.Email2\""
      << "tbCadAgenda" << exclusoesContatos << "A tabela tbCadAgenda não tem a coluna \"Email2\""
      << false;
  // SQL text in a column name is refused as an unknown column before any statement is built.
  QTest::newRow("sql no nome da coluna")
      << "rs:name=\"tbCadAgenda.Email\"=>rs:name=\"tbCadAgenda.Email) VALUES (1); DROP TABLE "
         "systbUsuario; --\""
      << "tbCadAgenda" << exclusoesContatos << "não tem a coluna" << false;
  // Removing the closing rs:data tag leaves the document not well-formed.
  QTest::newRow("mal formado") << "</rs:data>=>"
                               << "tbCadAgenda" << exclusoesContatos
                               << "Arquivo fora do padrão!\n\nErro:" << false;
  QTest::newRow("dtd") << "<xml =><!DOCTYPE x [<!ENTITY e \"e\">]><xml "
                       << "tbCadAgenda" << exclusoesContatos
                       << "Erro:declarações de tipo de documento" << false;
  // 27309 is the birth date written for the first contact; text in its place does not suit the
  // column.
  QTest::newRow("texto no lugar de um número")
      << "\"27309\"=>\"ontem\""
      << "tbCadAgenda" << exclusoesContatos << "não serve para a coluna" << false;
  // Refused by the database halfway through: everything is rolled back.
  QTest::newRow("chave repetida") << "<z:row=><z:row c0=\"Família\" c1=\"Ana\"/><z:row"
                                  << "tbCadAgenda" << exclusoesContatos
                                  << "não pôde ser incluído em tbCadAgenda" << true;
  // The second clearing command names a missing table, so the data layer refuses it after the copy
  // is made.
  QTest::newRow("exclusao recusada")
      << ""
      << "tbCadAgenda" << QStringList{" Delete * from tbCadAgenda", " Delete * from tbNaoExiste"}
      << "[ZUQDllDA.ExecutaOperacaoADO]" << true;
}

void TstXml::importacaoRecusada() {
  QFETCH(QString, troca);
  QFETCH(QString, tabela);
  QFETCH(QStringList, exclusoes);
  QFETCH(QString, mensagem);
  QFETCH(bool, backup);
  AmbienteTeste a;
  QVERIFY(a.inicia());
  preencheDados(a);
  const QString arquivo = a.pasta.filePath(QStringLiteral("contatos.XML"));
  // exportaXml writes the file directly, with no dialog.
  QVERIFY(exportaXml(*a.ctx, consultasContatos, arquivo));
  // A leading @ names a file in the test data folder that takes the export's place.
  if (troca.startsWith(QLatin1Char('@'))) {
    grava(arquivo, le(QStringLiteral(ZUQ_TEST_DATA "/adoxml/") + troca.mid(1)));
  } else if (!troca.isEmpty()) {
    const QStringList p = troca.split(QStringLiteral("=>"));
    QByteArray xml = le(arquivo);
    QVERIFY2(xml.contains(p.at(0).toUtf8()), qPrintable(p.at(0)));
    // Only the first occurrence is replaced, so a change that adds rows touches exactly one spot.
    xml.replace(xml.indexOf(p.at(0).toUtf8()), p.at(0).toUtf8().size(), p.at(1).toUtf8());
    grava(arquivo, xml);
  }
  // The :: prefix is needed because the local QString tabela hides the helper.
  const QStringList antes = ::tabela(*a.ctx, QStringLiteral("tbCadAgenda"));
  QCOMPARE(antes.size(), 2);

  ZUQUtil util(a.arquivos);
  QString nome;
  a.mensagens.responde(RespostaMensagem::Sim);
  a.arquivos.responde(arquivo);
  // Every case must fail, though answers are queued for both the question and the file choice.
  QVERIFY(!XmlImpExp(*a.ctx, util, 2, consultasContatos, exclusoes, tabela, nome,
                     QStringLiteral("Contatos")));
  // Messages are joined with a separator so the fragment may match any one of them.
  QVERIFY2(a.mensagens.textos().join(QStringLiteral("\n#\n")).contains(mensagem),
           qPrintable(a.mensagens.textos().join(QStringLiteral("\n#\n"))));
  QCOMPARE(a.mensagens.ultimo().icone, IconeMensagem::Critico);
  QCOMPARE(::tabela(*a.ctx, QStringLiteral("tbCadAgenda")), antes);
  // A copy exists only when the failure comes after it was made, as the backup column says.
  QCOMPARE(
      QFile::exists(a.pastaDados() + QLatin1Char('/') + nome + QStringLiteral(" - Backup.XML")),
      backup);
  // The connection is usable afterwards: no transaction was left open.
  QVERIFY(a.sql(QStringLiteral("INSERT INTO tbCadAgenda (Grupo, Nome) VALUES ('X', 'Y')")).ok());
}

void TstXml::dialogosCancelados_data() {
  // 1 is export, 2 is import.
  QTest::addColumn<int>("direcao");
  QTest::addColumn<bool>("responde");  // answers Yes to the question
  QTest::addColumn<QString>("mensagem");
  // No path is queued in a.arquivos, so the file choice comes back unusable.
  QTest::newRow("exportacao") << 1 << false << "Nome do arquivo inválido. Não foi salvo!";
  QTest::newRow("importacao: nao") << 2 << false << "Deseja continuar?";
  // The question is answered Yes, but no file is chosen.
  QTest::newRow("importacao: sem arquivo") << 2 << true << "Arquivo Inválido, não será importado!";
}

void TstXml::dialogosCancelados() {
  QFETCH(int, direcao);
  QFETCH(bool, responde);
  QFETCH(QString, mensagem);
  AmbienteTeste a;
  QVERIFY(a.inicia());
  preencheDados(a);
  const QStringList antes = tabela(*a.ctx, QStringLiteral("tbCadAgenda"));
  ZUQUtil util(a.arquivos);
  QString nome;
  a.mensagens.responde(responde ? RespostaMensagem::Sim : RespostaMensagem::Nao);
  QVERIFY(!XmlImpExp(*a.ctx, util, direcao, consultasContatos, exclusoesContatos,
                     QStringLiteral("tbCadAgenda"), nome, QStringLiteral("Contatos")));
  QVERIFY(a.mensagens.ultimo().texto.endsWith(mensagem));
  QCOMPARE(tabela(*a.ctx, QStringLiteral("tbCadAgenda")), antes);
  // No .XML file of any kind, neither an export nor a pre-import copy, may be left in the data
  // folder.
  QCOMPARE(QDir(a.pastaDados()).entryList({QStringLiteral("*.XML")}), QStringList());
  // Any other direction does nothing and reports success.
  QVERIFY(XmlImpExp(*a.ctx, util, 3, consultasContatos, exclusoesContatos,
                    QStringLiteral("tbCadAgenda"), nome, QStringLiteral("Contatos")));
}

void TstXml::gatewayDevolveXml() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  preencheDados(a);
  QString sql = QStringLiteral("SELECT Nome, Nota FROM tbCadAgenda ORDER BY Nome");
  std::shared_ptr<Recordset> rs;
  double afetadas = 0;
  QString xml;
  ContextoSistema& c = *a.ctx;
  // A result of 0.0 means success; rs receives the rows and xml the same rows as XML text.
  QCOMPARE(c.dados().ExecutaOperacaoADO(c.sPathBancoDados, c.sCatalogoBanco, c.sUsuarioBanco,
                                        c.sSenhaBanco, c.cnConexao, opExecuta, sql, rs, trNenhuma,
                                        0, 2, 0, afetadas, true, true, QString(), xml),
           0.0);
  QString erro;
  auto lido = RecordsetXml::deXml(xml.toUtf8(), &erro);
  QVERIFY2(lido, qPrintable(erro));
  QCOMPARE(linhas(*lido), linhas(*rs));
  // The file of the default name goes into the data folder, never elsewhere.
  QVERIFY(QFile::exists(a.pastaDados() + QStringLiteral("/Vuvovize 202612131000.XML")));
  // A relative path checks the working directory.
  QVERIFY(!QFile::exists(QStringLiteral("Vuvovize 202612131000.XML")));
}

// A backup of the users table holds password hashes longer than the declared
// size of their column: the database keeps them, so a backup restores them.
// Backups and the copy an import leaves are readable by their owner only.
void TstXml::senhasLongasVoltamEArquivosSoDoDono() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  // The prefix has 21 characters, so 21 + 24 + 1 + 43 gives the 89 checked below.
  const QString hash = QStringLiteral("pbkdf2-sha256$120000$") + QString(24, QLatin1Char('s')) +
                       QLatin1Char('$') + QString(43, QLatin1Char('h'));
  QCOMPARE(hash.size(), 89);
  a.sql(QStringLiteral("UPDATE systbUsuario SET Senha = ? WHERE Usuario = 'ZUQ'"), {hash});
  // A second user with a 70-character name and the same long hash.
  a.sql(QStringLiteral("INSERT INTO systbUsuario (Cod_Usu, Usuario, Nome, Nivel, Senha) VALUES "
                       "(2, 'ANA', ?, 5, ?)"),
        {QString(70, QLatin1Char('N')), hash});
  const QStringList consultas{QStringLiteral(" Select * from systbUsuario ")};
  const QStringList usuarios = tabela(*a.ctx, QStringLiteral("systbUsuario"));
  const QString arquivo = a.pasta.filePath(QStringLiteral("usuarios.XML"));
  QVERIFY(exportaXml(*a.ctx, consultas, arquivo));
  // Deleting user 2 means the import has to add a row back, not only rewrite existing ones.
  a.sql(QStringLiteral("DELETE FROM systbUsuario WHERE Cod_Usu = 2"));

  // Filling ImportacaoXml directly calls the import without the question or the file dialog.
  ImportacaoXml d;
  d.consultas = consultas;
  d.exclusoes = {QStringLiteral(" Delete * from systbUsuario")};
  d.nomeTabela = QStringLiteral("systbUsuario");
  d.arquivo = arquivo;
  d.caminhoTrabalho = a.pastaDados() + QStringLiteral("/usuarios");
  QString copia;
  // nullptr skips the row count; copia receives the path of the copy made before replacing.
  QVERIFY2(importaXml(*a.ctx, d, nullptr, &copia), qPrintable(a.mensagens.textos().join('\n')));
  QCOMPARE(tabela(*a.ctx, QStringLiteral("systbUsuario")), usuarios);
  const QFileDevice::Permissions soDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  for (const QString& f : {arquivo, copia})
    QCOMPARE(QFile::permissions(f) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), soDono);
}

// Columns described after the rows would shift values across columns: the
// schema must come first, anything else refuses the file.
void TstXml::esquemaDepoisDosDadosRecusado() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  preencheDados(a);
  const QStringList antes = tabela(*a.ctx, QStringLiteral("tbCadAgenda"));
  const QString arquivo = a.pasta.filePath(QStringLiteral("tardio.XML"));
  // Column c2 is described after rs:data, following three rows written with only c0 and c1.
  grava(arquivo,
        "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' "
        "xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882' "
        "xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'>\n"
        "<s:Schema id='RowsetSchema'><s:ElementType name='row' content='eltOnly'>\n"
        "<s:AttributeType name='c0' rs:name='tbCadAgenda.Grupo'/>\n"
        "<s:AttributeType name='c1' rs:name='tbCadAgenda.Nome'/>\n"
        "</s:ElementType></s:Schema>\n"
        "<rs:data><z:row c0='A' c1='Um'/><z:row c0='B' c1='Dois'/><z:row c0='C' c1='Três'/>"
        "</rs:data>\n"
        "<s:AttributeType name='c2' rs:name='tbCadAgenda.Email'/>\n"
        "</xml>\n");
  ImportacaoXml d;
  d.consultas = consultasContatos;
  d.exclusoes = exclusoesContatos;
  d.nomeTabela = QStringLiteral("tbCadAgenda");
  d.arquivo = arquivo;
  d.caminhoTrabalho = a.pastaDados() + QStringLiteral("/contatos");
  // The refusal comes before anything is cleared, so the table is unchanged below.
  QVERIFY(!importaXml(*a.ctx, d));
  QVERIFY2(
      a.mensagens.ultimo().texto.contains(QStringLiteral("o esquema deve vir antes dos dados")),
      qPrintable(a.mensagens.ultimo().texto));
  QCOMPARE(tabela(*a.ctx, QStringLiteral("tbCadAgenda")), antes);
}

// Export and import tell their progress from 0 to 100, no more often than
// every 50 ms, so the wait window can move and let events run.
void TstXml::progressoDaExportacaoEDaImportacao_data() {
  QTest::addColumn<int>("linhas");
  QTest::newRow("poucas linhas") << 3;
  QTest::newRow("muitas linhas") << 4000;
}

void TstXml::progressoDaExportacaoEDaImportacao() {
  QFETCH(int, linhas);
  AmbienteTeste a;
  QVERIFY(a.inicia());
  {
    // The guard groups the inserts; confirma has to succeed or the rows are not kept.
    TransacaoGuarda t(*a.ctx);
    for (int i = 0; i < linhas; ++i)
      a.sql(QStringLiteral("INSERT INTO tbCadAgenda (Grupo, Nome, Nota) VALUES ('G', ?, ?)"),
            {QStringLiteral("Nome %1").arg(i), QString(300, QLatin1Char('n'))});
    QVERIFY(t.confirma());
  }
  ProgressoRegistrado& progresso = a.progresso;
  // Events from setting up the environment are cleared so only this export and import are counted.
  progresso.eventos.clear();
  progresso.valores.clear();
  progresso.momentos.clear();
  const QString arquivo = a.pasta.filePath(QStringLiteral("agenda.XML"));
  QVERIFY(exportaXml(*a.ctx, consultasContatos, arquivo));
  ImportacaoXml d;
  d.consultas = consultasContatos;
  d.exclusoes = exclusoesContatos;
  d.nomeTabela = QStringLiteral("tbCadAgenda");
  d.arquivo = arquivo;
  d.caminhoTrabalho = a.pastaDados() + QStringLiteral("/agenda");
  int inseridos = 0;
  // inseridos receives the number of rows the import added.
  QVERIFY(importaXml(*a.ctx, d, &inseridos));
  QCOMPARE(inseridos, linhas);

  QCOMPARE(progresso.eventos.first(), QStringLiteral("inicia:Exportando para XML..."));
  QCOMPARE(progresso.eventos.count(QStringLiteral("termina")), 2);
  QVERIFY(progresso.eventos.contains(QStringLiteral("inicia:Importando o arquivo XML...")));
  QVERIFY(progresso.eventos.contains(QStringLiteral("rotulo:Aguarde... Incluindo os registros")));
  QCOMPARE(progresso.eventos.last(), QStringLiteral("termina"));
  // Each operation goes from 0 to 100 without going back, and reports are
  // at least 50 ms apart but for the final 100.
  QList<QList<QPair<qint64, int>>> operacoes;
  // A 0 starts a new operation when none exists yet or the previous one reached 100.
  for (int i = 0; i < progresso.valores.size(); ++i) {
    const int valor = progresso.valores.at(i);
    if (valor == 0 && (operacoes.isEmpty() || operacoes.last().last().second == 100))
      operacoes.append(QList<QPair<qint64, int>>());
    operacoes.last().append({progresso.momentos.at(i), valor});
  }
  QCOMPARE(operacoes.size(), 2);
  for (const auto& relatos : operacoes) {
    QCOMPARE(relatos.last().second, 100);
    for (int i = 1; i < relatos.size(); ++i) {
      // Values must strictly increase within one operation.
      QVERIFY(relatos.at(i).second > relatos.at(i - 1).second);
      // The last pair is not timed, since the final 100 may follow the previous report at once.
      if (i + 1 < relatos.size())
        QVERIFY2(
            relatos.at(i).first - relatos.at(i - 1).first >= AvisoProgresso::IntervaloMs,
            qPrintable(QStringLiteral("%1 ms").arg(relatos.at(i).first - relatos.at(i - 1).first)));
    }
  }
  // With 4000 rows at least one report between 0 and 100 is expected across the two operations.
  if (linhas > 1000) QVERIFY(progresso.valores.size() > 4);
}

QTEST_GUILESS_MAIN(TstXml)
#include "tst_xml.moc"
