/*
 * Tests the zip writer (ZipClass), the reader and extractor (ZipExtractionClass) and the simple
 * wrapper calls built on them, using real files in a fresh temporary folder for each test.
 * Archives are written here and checked with external tools (unzip, 7z, Python's zipfile), or read
 * from prepared fixtures. Some archives are patched byte by byte at known zip header offsets to
 * build damaged, overlapping or oversized cases. Each extraction test hooks the class's callbacks
 * (ZipError, Status, Progress, EspacoLivre) to record which error codes, messages and percentages
 * come out. It then checks that nothing was written outside the target folder.
 */
#include "services/MensagensRoteirizadas.h"
#include "services/ProgressoRegistrado.h"
#include "util/Compactacao.h"
#include "util/ZipClass.h"
#include "util/ZipExtractionClass.h"
#include "util/ZipFormato.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace zuq;

namespace {

// Folder holding the fixture archives, with an origem/ subfolder that holds the files each fixture
// was made from.
const QString Fixtures = QStringLiteral(ZUQ_TEST_ZIP);

// Returns the whole file, or the marker "<ausente>" when it cannot be opened, so a missing file
// never compares equal to an empty one.
QByteArray le(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// Creates the parent folders first, so callers can write at any depth under the temporary folder;
// a failed check only returns from this helper, and QTest still records it.
void grava(const QString& caminho, const QByteArray& dados) {
  QDir().mkpath(QFileInfo(caminho).path());
  QFile f(caminho);
  QVERIFY(f.open(QIODevice::WriteOnly));
  QCOMPARE(f.write(dados), dados.size());
}

// Compressible text mixed with noise, like a database file.
QByteArray dadosMistos(int tamanho, quint32 semente) {
  // The fixed seed makes every call with the same arguments return the same bytes, so archives and
  // expected contents are reproducible.
  QRandomGenerator r(semente);
  QByteArray b;
  b.reserve(tamanho);
  while (b.size() < tamanho) {
    // About one pass in three adds 64 random bytes, which barely compress; the others add a
    // repeated text line that compresses well.
    if (r.bounded(3) == 0) {
      for (int i = 0; i < 64; ++i) b.append(char(r.bounded(256)));
    } else {
      b.append("Conta de luz;2024-03;1.234,56;pago\n");
    }
  }
  // The last chunk usually overshoots, so the buffer is cut to exactly the requested size.
  b.truncate(tamanho);
  return b;
}

// Every file under a folder, relative names sorted.
QStringList arquivosSob(const QString& pasta) {
  // Hidden files are included so that a stray temporary or dot file left by extraction still shows
  // up in the comparisons.
  QStringList r;
  QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) r << QDir(pasta).relativeFilePath(it.next());
  // Sorted so tests can compare against a fixed list whatever order the directory walk yields.
  r.sort();
  return r;
}

// Exit code -1 with empty output stands for a process that did not finish in time.
struct Resultado {
  int codigo = -1;
  QString saida;
};

// Runs an external tool with stdout and stderr merged into one text, waiting at most 60 seconds.
Resultado roda(const QString& programa, const QStringList& argumentos) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(programa, argumentos);
  if (!p.waitForFinished(60000)) return {};
  return {p.exitCode(), QString::fromUtf8(p.readAll())};
}

// Offsets of the first central directory header and of the end record.
qsizetype central(const QByteArray& zip) { return zip.indexOf(QByteArray::fromHex("504b0102")); }

}  // namespace

// QTest calls init() before every test function and every data row, so each case works in its own
// empty temporary folder.
class TstZip : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void escritoAquiPassaNasOutrasFerramentas();
  void idaEVoltaPreservaBytesEDatas();
  void extraiArquivosDeOutraFerramenta_data();
  void extraiArquivosDeOutraFerramenta();
  void nomeEmPaginaDeCodigo437();
  void gravarSemSobrescreverNaoTocaNoAntigo();
  void extrairSobreArquivoExistente();
  void entradasQueDividemDados_data();
  void entradasQueDividemDados();
  void tamanhoTotalAlemDoEspacoLivre();
  void linkNoLugarDeUmaEntrada_data();
  void linkNoLugarDeUmaEntrada();
  void gravarZipSobreLink();
  void arquivoDanificado_data();
  void arquivoDanificado();
  void corrupcaoAleatoriaNuncaDerruba();
  void progressoECancelamento();
  void procedimentosSimples();

 private:
  // Writes the given entries into a.zip, overwriting any earlier one, and returns its path, or an
  // empty string if adding or writing fails.
  QString escreveZip(const QList<QPair<QString, QByteArray>>& arquivos,
                     const QString& comentario = {});
  // Replaced in init(); the previous folder and everything in it are removed when the old pointer
  // is destroyed.
  std::unique_ptr<QTemporaryDir> tmp_;
  // Path of a name inside the current temporary folder.
  QString t(const QString& nome) const { return tmp_->filePath(nome); }
};

void TstZip::init() {
  tmp_ = std::make_unique<QTemporaryDir>();
  QVERIFY(tmp_->isValid());
}

// Writes the files (entry name -> bytes) into origem/ and zips them as a.zip.
QString TstZip::escreveZip(const QList<QPair<QString, QByteArray>>& arquivos,
                           const QString& comentario) {
  ZipClass zip;
  for (const auto& [nome, dados] : arquivos) {
    // Each source file is named by its position (origem/0, origem/1, ...), since FileCount() is
    // read before the add; the entry name inside the zip is given separately, so tests can look up
    // a source by index.
    const QString origem = t(QStringLiteral("origem/") + QString::number(zip.FileCount()));
    grava(origem, dados);
    if (!zip.AddFile(origem, nome)) return QString();
  }
  zip.setComment(comentario);
  const QString caminho = t(QStringLiteral("a.zip"));
  return zip.WriteZip(caminho, true) ? caminho : QString();
}

void TstZip::escritoAquiPassaNasOutrasFerramentas() {
  // Names with accents check how non-ASCII names are stored; the sizes cover a multi-megabyte
  // file, a small one and an empty one.
  const QString grande = t(QStringLiteral("fontes/Relatório.dat"));
  const QString marco = t(QStringLiteral("fontes/Março.bmp"));
  const QString vazio = t(QStringLiteral("fontes/vazio.txt"));
  // 3 << 20 is 3145728 bytes, the size Python is expected to list for Relatório.dat.
  grava(grande, dadosMistos(3 << 20, 1));
  grava(marco, QByteArray(5000, 'x'));
  grava(vazio, QByteArray());
  // An even number of seconds, because DOS times store seconds in steps of two; 36 survives
  // exactly.
  const QDateTime quando(QDate(2023, 7, 9), QTime(14, 25, 36));
  for (const QString& f : {grande, marco, vazio}) {
    QFile h(f);
    // The time can only be set through an open handle; Append opens it without truncating the
    // contents just written.
    QVERIFY(h.open(QIODevice::Append));
    QVERIFY(h.setFileTime(quando, QFileDevice::FileModificationTime));
  }
  ZipClass zip;
  // An empty entry name makes the entry take the file's own name, as the Python listing shows; the
  // third argument is an entry comment.
  QVERIFY(zip.AddFile(grande, QString(), QStringLiteral("relatório do mês")));
  QVERIFY(zip.AddFile(marco));
  QVERIFY(zip.AddFile(vazio));
  // A source that does not exist is refused at once and not counted, so the count stays at 3.
  QVERIFY(!zip.AddFile(t(QStringLiteral("fontes/nao-existe.txt"))));
  QCOMPARE(zip.FileCount(), 3);
  zip.setComment(QStringLiteral("cópia de segurança"));
  const QString arquivo = t(QStringLiteral("saida.zip"));
  QVERIFY2(zip.WriteZip(arquivo, false), qPrintable(zip.ultimoErro()));

  // unzip is required for the rest of the test; 7z is checked only when present, while python3 is
  // assumed to be installed.
  if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) QSKIP("unzip ausente");
  Resultado r = roda(QStringLiteral("unzip"), {QStringLiteral("-t"), arquivo});
  QVERIFY2(r.codigo == 0 && r.saida.contains(QStringLiteral("No errors detected")),
           qPrintable(r.saida));
  if (!QStandardPaths::findExecutable(QStringLiteral("7z")).isEmpty()) {
    r = roda(QStringLiteral("7z"), {QStringLiteral("t"), arquivo});
    QVERIFY2(r.codigo == 0 && r.saida.contains(QStringLiteral("Everything is Ok")),
             qPrintable(r.saida));
  }
  // Python's zipfile: CRC test of every entry, then names and times as listed.
  const QString script = QStringLiteral(
      "import sys, zipfile\n"
      "z = zipfile.ZipFile(sys.argv[1])\n"
      "print('teste:', z.testzip())\n"
      "for i in z.infolist(): print('%s|%04d-%02d-%02d %02d:%02d:%02d|%d' % ((i.filename,) + "
      "i.date_time + (i.file_size,)))\n");
  // The script is passed with -c and the archive path becomes sys.argv[1].
  r = roda(QStringLiteral("python3"), {QStringLiteral("-c"), script, arquivo});
  QCOMPARE(r.codigo, 0);
  // testzip() returns None when every CRC matches; names, times and sizes must come back as
  // written.
  QCOMPARE(r.saida, QStringLiteral("teste: None\n"
                                   "Relatório.dat|2023-07-09 14:25:36|3145728\n"
                                   "Março.bmp|2023-07-09 14:25:36|5000\n"
                                   "vazio.txt|2023-07-09 14:25:36|0\n"));
  // Names beyond ASCII carry the UTF-8 flag; plain ones do not.
  const QByteArray bytes = le(arquivo);
  // Offset 8 of a central header and offset 6 of a local header hold the general-purpose flags;
  // 0x0800 in 0x0802 is the UTF-8 name bit.
  const qsizetype c = central(bytes);
  QCOMPARE(zipformato::le16(bytes.constData() + c + 8), quint16(0x0802));
  QCOMPARE(zipformato::le16(bytes.constData() + 6), quint16(0x0802));
  // The first "vazio.txt" in the bytes is the name in its local header, which comes before the
  // central directory; stepping back over the 30-byte fixed header reaches the header start, where
  // the flags are 2 with no UTF-8 bit.
  QCOMPARE(zipformato::le16(bytes.constData() + bytes.indexOf("vazio.txt") - 30 + 6), quint16(2));
}

void TstZip::idaEVoltaPreservaBytesEDatas() {
  // 2500000 bytes is larger than one read block, so the loop over blocks is exercised in both
  // directions.
  const QByteArray grande = dadosMistos(2500000, 2);  // spans several read blocks
  const QString zip = escreveZip({{QStringLiteral("grande.db"), grande},
                                  {QStringLiteral("um.txt"), QByteArray("x")},
                                  {QStringLiteral("vazio.txt"), QByteArray()},
                                  {QStringLiteral("sub/pasta/ç.txt"), QByteArray("acentuado")}},
                                 QStringLiteral("comentário"));
  QVERIFY(!zip.isEmpty());
  ZipExtractionClass ex;
  QVERIFY(ex.OpenZip(zip));
  QCOMPARE(ex.comentario(), QStringLiteral("comentário"));
  QCOMPARE(ex.entradas().size(), 4);
  // Folders are kept (sub/pasta is recreated) and nothing is overwritten, since the target folder
  // is new.
  QVERIFY(ex.Extract(t(QStringLiteral("destino")), true, false));
  QCOMPARE(arquivosSob(t(QStringLiteral("destino"))),
           QStringList({QStringLiteral("grande.db"), QStringLiteral("sub/pasta/ç.txt"),
                        QStringLiteral("um.txt"), QStringLiteral("vazio.txt")}));
  // QVERIFY rather than QCOMPARE, so a mismatch does not print megabytes of data.
  QVERIFY(le(t(QStringLiteral("destino/grande.db"))) == grande);
  QCOMPARE(le(t(QStringLiteral("destino/sub/pasta/ç.txt"))), QByteArray("acentuado"));
  QCOMPARE(le(t(QStringLiteral("destino/vazio.txt"))), QByteArray());
  // The extracted file takes the entry's time (DOS times keep even seconds).
  const QDateTime origem = QFileInfo(t(QStringLiteral("origem/0"))).lastModified();
  const QDateTime extraido = QFileInfo(t(QStringLiteral("destino/grande.db"))).lastModified();
  // Two seconds of slack covers the DOS rounding of odd seconds.
  QVERIFY2(qAbs(origem.secsTo(extraido)) <= 2, qPrintable(extraido.toString()));
}

void TstZip::extraiArquivosDeOutraFerramenta_data() {
  QTest::addColumn<QString>("zip");
  QTest::addColumn<bool>("preservaPastas");
  // Each string pairs the name expected under the target with the name of its source file under
  // the fixtures' origem/ folder.
  QTest::addColumn<QStringList>("esperados");  // extracted name=source name in origem/
  QTest::newRow("armazenado e deflate com comentarios")
      << "misto.zip" << false << QStringList{"dados.bin=dados.bin", "texto.txt=texto.txt"};
  QTest::newRow("pastas preservadas")
      << "pastas.zip" << true
      << QStringList{"pasta/leia.txt=pasta/leia.txt", "pasta/sub/nota.txt=pasta/sub/nota.txt"};
  // With folders not kept, pasta/sub/nota.txt comes out as just nota.txt in the target.
  QTest::newRow("pastas achatadas")
      << "pastas.zip" << false
      << QStringList{"leia.txt=pasta/leia.txt", "nota.txt=pasta/sub/nota.txt"};
  // A fixture whose UTF-8 name lacks the UTF-8 flag; the expected result is still Março.txt.
  QTest::newRow("nome utf-8 sem a marca")
      << "nomes.zip" << false << QStringList{"Março.txt=Março.txt"};
}

void TstZip::extraiArquivosDeOutraFerramenta() {
  QFETCH(QString, zip);
  QFETCH(bool, preservaPastas);
  QFETCH(QStringList, esperados);
  QStringList status;
  ZipExtractionClass ex;
  // Collects every status text in order, so the open, opened and closed messages can be checked.
  ex.Status = [&status](const QString& s) { status << s; };
  QVERIFY(ex.OpenZip(Fixtures + QLatin1Char('/') + zip));
  const QString destino = t(QStringLiteral("destino"));
  QVERIFY2(ex.Extract(destino, preservaPastas, false), qPrintable(ex.ultimaDescricao()));
  ex.CloseZip();
  QStringList nomes;
  for (const QString& par : esperados) {
    const QString extraido = par.section(QLatin1Char('='), 0, 0);
    nomes << extraido;
    QCOMPARE(le(destino + QLatin1Char('/') + extraido),
             le(Fixtures + QStringLiteral("/origem/") + par.section(QLatin1Char('='), 1)));
  }
  // Must match the sorted listing, so the rows list their expected names in sorted order.
  QCOMPARE(arquivosSob(destino), nomes);  // folder entries made no files
  QCOMPARE(status.first(), QStringLiteral("Opening Zip"));
  QVERIFY(status.contains(QStringLiteral("Zip Opened")));
  // "Zip Closed" comes from CloseZip(), which is why it must be the last status seen.
  QCOMPARE(status.last(), QStringLiteral("Zip Closed"));
  if (zip == QLatin1String("misto.zip")) {
    // Reopened after CloseZip() to read the archive comment and the first entry's comment and
    // time; trimmed() allows trailing whitespace in the stored comment.
    ex.OpenZip(Fixtures + QStringLiteral("/misto.zip"));
    QCOMPARE(ex.comentario().trimmed(), QStringLiteral("comentario do arquivo zip"));
    QCOMPARE(ex.entradas().at(0).comentario, QStringLiteral("comentario do texto"));
    QCOMPARE(ex.entradas().at(0).modificacao, QDateTime(QDate(2024, 3, 15), QTime(12, 30, 44)));
  }
}

void TstZip::nomeEmPaginaDeCodigo437() {
  // Old DOS and Windows tools wrote names in code page 437 without a flag.
  const QString zip = escreveZip({{QStringLiteral("Marco.txt"), QByteArray("m")}});
  QByteArray bytes = le(zip);
  // Every copy of the name is patched, in both the local and the central header; one byte replaces
  // one byte, so lengths and offsets stay valid.
  for (qsizetype p = bytes.indexOf("Marco"); p >= 0; p = bytes.indexOf("Marco", p + 1))
    bytes[p + 3] = char(0x87);  // ç in code page 437
  grava(zip, bytes);
  ZipExtractionClass ex;
  QVERIFY(ex.OpenZip(zip));
  // Without the UTF-8 flag the reader must decode 0x87 from code page 437 as ç.
  QCOMPARE(ex.entradas().at(0).nome, QStringLiteral("Março.txt"));
  QVERIFY(ex.Extract(t(QStringLiteral("d")), false, false));
  QCOMPARE(le(t(QStringLiteral("d/Março.txt"))), QByteArray("m"));
}

void TstZip::gravarSemSobrescreverNaoTocaNoAntigo() {
  grava(t(QStringLiteral("x.txt")), "novo");
  grava(t(QStringLiteral("a.zip")), "antigo");
  ZipClass zip;
  QVERIFY(zip.AddFile(t(QStringLiteral("x.txt"))));
  // With overwrite off, an existing a.zip makes the write fail and its contents stay as they were.
  QVERIFY(!zip.WriteZip(t(QStringLiteral("a.zip")), false));
  QCOMPARE(le(t(QStringLiteral("a.zip"))), QByteArray("antigo"));
  QVERIFY(zip.WriteZip(t(QStringLiteral("a.zip")), true));
  // The simple call must read what ZipClass wrote.
  QVERIFY(zuqUnZip(t(QStringLiteral("a.zip")), t(QStringLiteral("d")), false, false));
  QCOMPARE(le(t(QStringLiteral("d/x.txt"))), QByteArray("novo"));
  // A write that cannot finish (source gone) leaves the archive as it was.
  const QByteArray antes = le(t(QStringLiteral("a.zip")));
  QFile::remove(t(QStringLiteral("x.txt")));
  // The entry still refers to the removed x.txt, so this write cannot complete, and the old
  // archive must stay byte for byte as it was.
  QVERIFY(!zip.WriteZip(t(QStringLiteral("a.zip")), true));
  QVERIFY(!zip.ultimoErro().isEmpty());
  QCOMPARE(le(t(QStringLiteral("a.zip"))), antes);
}

void TstZip::extrairSobreArquivoExistente() {
  const QString zip =
      escreveZip({{QStringLiteral("a.txt"), "do zip"}, {QStringLiteral("b.txt"), "b"}});
  grava(t(QStringLiteral("d/a.txt")), "local");
  QList<int> erros;
  ZipExtractionClass ex;
  // Only the error codes are kept; the descriptions are ignored here.
  ex.ZipError = [&erros](int n, const QString&) { erros << n; };
  QVERIFY(ex.OpenZip(zip));
  // Extraction with overwrite off still returns true; the one file already present is reported and
  // skipped, and the other is written.
  QVERIFY(ex.Extract(t(QStringLiteral("d")), false, false));
  QCOMPARE(erros, QList<int>{ZipExtractionClass::ErroJaExiste});
  QCOMPARE(le(t(QStringLiteral("d/a.txt"))), QByteArray("local"));
  QCOMPARE(le(t(QStringLiteral("d/b.txt"))), QByteArray("b"));
  // The same call with overwrite on replaces the local copy.
  QVERIFY(ex.Extract(t(QStringLiteral("d")), false, true));
  QCOMPARE(le(t(QStringLiteral("d/a.txt"))), QByteArray("do zip"));
}

// Twenty entries whose central records all point at one small compressed
// stream: the archive is tiny, what it would write is not.
void TstZip::entradasQueDividemDados_data() {
  QTest::addColumn<bool>("mesmoInicio");
  QTest::newRow("todas no mesmo trecho") << true;
  QTest::newRow("trechos que se cruzam") << false;
}

void TstZip::entradasQueDividemDados() {
  QFETCH(bool, mesmoInicio);
  // 200000 zero bytes deflate to a stream of a few hundred bytes, which keeps the archive small.
  const QString um = escreveZip({{QStringLiteral("zeros.bin"), QByteArray(200000, '\0')}});
  const QByteArray original = le(um);
  const qsizetype c = central(original);
  // Everything before the central directory: the one local header, the name and the compressed
  // data.
  const QByteArray local = original.left(c);
  // The first central record: the fixed part plus its 9-byte name, with no extra field or comment
  // copied.
  const QByteArray registro = original.mid(c, zipformato::TamanhoCentral + 9);  // "zeros.bin"
  QByteArray bomba = local;
  // A second copy of the local header and data, so that an entry can start
  // inside the first copy's data and end inside the second.
  bomba += local;
  QByteArray diretorio;
  const int entradas = 20;
  for (int i = 0; i < entradas; ++i) {
    QByteArray r = registro;
    // z0000.bin to z0019.bin are also 9 bytes long, so they replace the old name in place.
    const QByteArray nome = QStringLiteral("z%1.bin").arg(i, 4, 10, QLatin1Char('0')).toLatin1();
    r.replace(zipformato::TamanhoCentral, 9, nome);
    // Offset 28 of a central record is the name length.
    r[28] = char(nome.size());
    // In the crossing case, odd entries point at the second copy of the local section and even
    // ones at the first.
    const quint32 deslocamento = mesmoInicio || i % 2 == 0 ? 0 : quint32(local.size());
    // Offset 42 is the local header offset, written little-endian.
    for (int k = 0; k < 4; ++k) r[42 + k] = char((deslocamento >> (8 * k)) & 0xFF);
    diretorio += r;
  }
  if (!mesmoInicio) {
    // Entry 1 starts 10 bytes before the end of entry 0's data.
    const quint32 d = quint32(local.size() - 10);
    for (int k = 0; k < 4; ++k)
      diretorio[zipformato::TamanhoCentral + 8 + 42 + k] = char(d >> (8 * k));
  }
  // The end record from the one-entry archive, which has no comment, since none was given.
  QByteArray fim = original.right(zipformato::TamanhoFim);
  // Offsets 8 and 10 are the entry counts on this disk and in total, set to 20 as little-endian
  // 16-bit values.
  for (int k : {8, 10}) fim[k] = char(entradas), fim[k + 1] = 0;
  const quint32 tamanhoDiretorio = quint32(diretorio.size());
  // The directory now starts after both copies of the local section.
  const quint32 inicioDiretorio = quint32(bomba.size());
  for (int k = 0; k < 4; ++k) {
    fim[12 + k] = char((tamanhoDiretorio >> (8 * k)) & 0xFF);
    fim[16 + k] = char((inicioDiretorio >> (8 * k)) & 0xFF);
  }
  const QString zip = t(QStringLiteral("bomba.zip"));
  grava(zip, bomba + diretorio + fim);
  // Under 2000 bytes on disk, while extracting would write 20 × 200000 = 4000000 bytes.
  QVERIFY(QFileInfo(zip).size() < 2000);

  QList<int> erros;
  ZipExtractionClass ex;
  ex.ZipError = [&erros](int n, const QString&) { erros << n; };
  QVERIFY(ex.OpenZip(zip));
  QCOMPARE(ex.entradas().size(), entradas);
  // Refused as a whole even with overwrite on: exactly one ErroSobreposto, no file in the target,
  // and a message saying nothing was extracted.
  QVERIFY(!ex.Extract(t(QStringLiteral("d")), false, true));
  QCOMPARE(erros, QList<int>{ZipExtractionClass::ErroSobreposto});
  QCOMPARE(arquivosSob(t(QStringLiteral("d"))), QStringList());
  QVERIFY(ex.mensagens().first().contains(QStringLiteral("nada foi extraído")));
}

// The declared sizes together must fit the free space before anything is
// written; a real backup may be large, so there is no fixed limit.
void TstZip::tamanhoTotalAlemDoEspacoLivre() {
  // Three entries of 40000 bytes declare 120000 bytes in total.
  const QString zip = escreveZip({{QStringLiteral("a.bin"), dadosMistos(40000, 1)},
                                  {QStringLiteral("b.bin"), dadosMistos(40000, 2)},
                                  {QStringLiteral("c.bin"), dadosMistos(40000, 3)}});
  QStringList pastasPerguntadas;
  QList<int> erros;
  ZipExtractionClass ex;
  ex.ZipError = [&erros](int n, const QString&) { erros << n; };
  // Replaces the real free-space query, records which folder was asked, and reports 100000 bytes.
  ex.EspacoLivre = [&pastasPerguntadas](const QString& pasta) {
    pastasPerguntadas << pasta;
    return qint64(100000);
  };
  QVERIFY(ex.OpenZip(zip));
  // The target does not exist yet: the disk of the nearest existing folder counts.
  QVERIFY(!ex.Extract(t(QStringLiteral("novo/d")), false, true));
  // 120000 needed against 100000 free gives one ErroSemEspaco, and the target folder is not even
  // created.
  QCOMPARE(erros, QList<int>{ZipExtractionClass::ErroSemEspaco});
  QCOMPARE(pastasPerguntadas.first(), tmp_->path());
  QVERIFY(!QFileInfo::exists(t(QStringLiteral("novo"))));
  // 100000 / 1024 = 97.66, shown with a decimal comma as 97,7 KB.
  QVERIFY2(ex.mensagens().first().contains(QStringLiteral("há 97,7 KB livres")),
           qPrintable(ex.mensagens().first()));
  // With room for all three, all three come out.
  ex.EspacoLivre = [](const QString&) { return qint64(120000); };
  QVERIFY(ex.Extract(t(QStringLiteral("novo/d")), false, true));
  QCOMPARE(arquivosSob(t(QStringLiteral("novo/d"))), (QStringList{"a.bin", "b.bin", "c.bin"}));
}

// A symbolic link where an entry goes is replaced like a file (or kept, and
// reported, without overwrite); what it points to is never written.
void TstZip::linkNoLugarDeUmaEntrada_data() {
  QTest::addColumn<bool>("alvoExiste");
  QTest::addColumn<bool>("sobrescreve");
  QTest::newRow("link para arquivo de fora, sobrescrevendo") << true << true;
  QTest::newRow("link para arquivo de fora, sem sobrescrever") << true << false;
  QTest::newRow("link quebrado, sobrescrevendo") << false << true;
  QTest::newRow("link quebrado, sem sobrescrever") << false << false;
}

void TstZip::linkNoLugarDeUmaEntrada() {
  QFETCH(bool, alvoExiste);
  QFETCH(bool, sobrescreve);
  const QString zip = escreveZip({{QStringLiteral("a.txt"), "do zip"}});
  const QString fora = t(QStringLiteral("fora/segredo.txt"));
  // Without this, the link created below points at nothing.
  if (alvoExiste) grava(fora, "original");
  QDir().mkpath(t(QStringLiteral("d")));
  QVERIFY(QFile::link(fora, t(QStringLiteral("d/a.txt"))));
  QList<int> erros;
  ZipExtractionClass ex;
  ex.ZipError = [&erros](int n, const QString&) { erros << n; };
  QVERIFY(ex.OpenZip(zip));
  // Extract returns true in every row; a skipped entry is reported, not a failure.
  QVERIFY(ex.Extract(t(QStringLiteral("d")), false, sobrescreve));
  const QFileInfo lugar(t(QStringLiteral("d/a.txt")));
  if (sobrescreve) {
    QVERIFY(erros.isEmpty());
    QVERIFY(!lugar.isSymLink());
    QCOMPARE(le(lugar.filePath()), QByteArray("do zip"));
  } else {
    // Even a broken link counts as an existing file when overwrite is off.
    QCOMPARE(erros, QList<int>{ZipExtractionClass::ErroJaExiste});
    QVERIFY(lugar.isSymLink());
  }
  // The link's target is never written: it keeps "original", or still does not exist.
  QCOMPARE(le(fora), alvoExiste ? QByteArray("original") : QByteArray("<ausente>"));
}

// Writing an archive over a link replaces the link, not what it points to.
void TstZip::gravarZipSobreLink() {
  grava(t(QStringLiteral("fora.txt")), "original");
  grava(t(QStringLiteral("x.txt")), "x");
  QVERIFY(QFile::link(t(QStringLiteral("fora.txt")), t(QStringLiteral("a.zip"))));
  ZipClass zip;
  QVERIFY(zip.AddFile(t(QStringLiteral("x.txt"))));
  // The link alone makes a.zip count as existing, so writing without overwrite is refused.
  QVERIFY(!zip.WriteZip(t(QStringLiteral("a.zip")), false));
  QVERIFY(zip.WriteZip(t(QStringLiteral("a.zip")), true));
  // With overwrite, a.zip becomes a regular file and fora.txt keeps its contents.
  QVERIFY(!QFileInfo(t(QStringLiteral("a.zip"))).isSymLink());
  QCOMPARE(le(t(QStringLiteral("fora.txt"))), QByteArray("original"));
  ZipExtractionClass ex;
  QVERIFY(ex.OpenZip(t(QStringLiteral("a.zip"))));
  QCOMPARE(ex.entradas().size(), 1);
}

// Each value names one way the test archive is damaged before it is opened.
enum Defeito {
  CrcErrado,
  Truncado,
  DiretorioForaDoArquivo,
  CabecalhoLocalForaDoLugar,
  TamanhoImpossivel,
  TamanhoMenorQueOsDados,
  TamanhoMaiorQueOsDados,
  MetodoDesconhecido,
  Criptografado,
  DadosDanificados,
  NomeSobePasta,
  NomeAbsoluto,
  NaoEZip,
  Vazio,
  Inexistente,
};

void TstZip::arquivoDanificado_data() {
  QTest::addColumn<int>("defeito");
  // abre is the expected result of OpenZip; erro is the one error code expected in total, whether
  // it is raised while opening or while extracting.
  QTest::addColumn<bool>("abre");
  QTest::addColumn<int>("erro");
  using Z = ZipExtractionClass;
  QTest::newRow("crc errado") << int(CrcErrado) << true << int(Z::ErroChecksum);
  QTest::newRow("truncado") << int(Truncado) << false << int(Z::ErroNaoEZip);
  QTest::newRow("diretorio fora") << int(DiretorioForaDoArquivo) << false << int(Z::ErroCorrompido);
  QTest::newRow("cabecalho local")
      << int(CabecalhoLocalForaDoLugar) << true << int(Z::ErroCorrompido);
  // An uncompressed size of 0x7FFFFFFF declared for 20000 bytes of data.
  QTest::newRow("bomba") << int(TamanhoImpossivel) << true << int(Z::ErroTamanho);
  QTest::newRow("menor que os dados") << int(TamanhoMenorQueOsDados) << true << int(Z::ErroTamanho);
  QTest::newRow("maior que os dados") << int(TamanhoMaiorQueOsDados) << true << int(Z::ErroTamanho);
  QTest::newRow("metodo") << int(MetodoDesconhecido) << true << int(Z::ErroMetodo);
  QTest::newRow("criptografado") << int(Criptografado) << true << int(Z::ErroNaoSuportado);
  QTest::newRow("dados danificados") << int(DadosDanificados) << true << int(Z::ErroChecksum);
  QTest::newRow("nome com ..") << int(NomeSobePasta) << true << int(Z::ErroNomeInseguro);
  QTest::newRow("nome absoluto") << int(NomeAbsoluto) << true << int(Z::ErroNomeInseguro);
  QTest::newRow("nao e zip") << int(NaoEZip) << false << int(Z::ErroNaoEZip);
  QTest::newRow("vazio") << int(Vazio) << false << int(Z::ErroNaoEZip);
  // The archive is written as usual, but a different path that does not exist is opened.
  QTest::newRow("inexistente") << int(Inexistente) << false << int(Z::ErroNaoExiste);
}

void TstZip::arquivoDanificado() {
  QFETCH(int, defeito);
  QFETCH(bool, abre);
  QFETCH(int, erro);
  const QByteArray conteudo = dadosMistos(20000, 3);
  QString nome = QStringLiteral("dados.txt");
  // From the target um/dois/destino this name would land in um/fora.txt, which is checked below.
  if (defeito == NomeSobePasta) nome = QStringLiteral("../../fora.txt");
  // An absolute path that would land in the temporary folder itself as fora.txt.
  if (defeito == NomeAbsoluto) nome = t(QStringLiteral("fora.txt"));
  const QString zip = escreveZip({{nome, conteudo}});
  // The writer stores these names as given; rejecting them is left to the extractor.
  QVERIFY(!zip.isEmpty());
  QByteArray b = le(zip);
  const qsizetype c = central(b);
  // Little-endian writers that patch fields at fixed offsets of the archive bytes.
  auto poe32 = [&b](qsizetype p, quint32 v) {
    for (int i = 0; i < 4; ++i) b[p + i] = char((v >> (8 * i)) & 0xFF);
  };
  auto poe16 = [&b](qsizetype p, quint16 v) { b[p] = char(v & 0xFF), b[p + 1] = char(v >> 8); };
  switch (Defeito(defeito)) {
    case CrcErrado:
      // Offset 16 of the central record is the CRC; flipping its lowest bit makes it disagree with
      // the data.
      poe32(c + 16, zipformato::le32(b.constData() + c + 16) ^ 1);
      break;
    case Truncado:
      // Cutting the file in half drops the end record, so it is not recognized as a zip.
      b.truncate(b.size() / 2);
      break;
    case DiretorioForaDoArquivo:
      // The end record is the last 22 bytes, as no comment was given; its offset 16 is the
      // directory's start, here set 100 bytes past the end of the file.
      poe32(b.size() - 22 + 16, quint32(b.size() + 100));
      break;
    case CabecalhoLocalForaDoLugar:
      // Offset 42 points the entry at byte 7, where no local header starts.
      poe32(c + 42, 7);
      break;
    case TamanhoImpossivel:
      // Offset 24 of the central record is the uncompressed size.
      poe32(c + 24, 0x7FFFFFFF);
      break;
    case TamanhoMenorQueOsDados:
      // 20000 - 100 = 19900 and, below, 20000 + 100 = 20100; both disagree with what the data
      // inflates to.
      poe32(c + 24, quint32(conteudo.size() - 100));
      break;
    case TamanhoMaiorQueOsDados:
      poe32(c + 24, quint32(conteudo.size() + 100));
      break;
    case MetodoDesconhecido:
      // Offset 10 is the compression method; 12 is not one the extractor handles, so it is
      // reported as ErroMetodo.
      poe16(c + 10, 12);
      break;
    case Criptografado:
      // Flags 3 set bit 0, the encryption bit of the format.
      poe16(c + 8, 3);
      break;
    case DadosDanificados:
      // 40 and 41 lie past the 30-byte fixed local header and the 9-byte name dados.txt, so they
      // change the compressed stream itself.
      b[40] = char(b[40] ^ 0x55), b[41] = char(b[41] ^ 0x55);
      break;
    case NaoEZip:
      b = QByteArray(5000, 'P');
      break;
    case Vazio:
      b.clear();
      break;
    default:
      break;
  }
  grava(zip, b);
  const QString alvo = defeito == Inexistente ? t(QStringLiteral("nao.zip")) : zip;
  const QString destino = t(QStringLiteral("um/dois/destino"));
  QList<int> erros;
  QStringList descricoes;
  ZipExtractionClass ex;
  // Keeps each code with its description, so both can be checked.
  ex.ZipError = [&](int n, const QString& d) { erros << n, descricoes << d; };
  QCOMPARE(ex.OpenZip(alvo), abre);
  // Only an archive that opened is extracted, with folders kept and overwrite on, and the call
  // must fail.
  if (abre) QVERIFY(!ex.Extract(destino, true, true));
  // Exactly one error per case, from opening or from extracting.
  QCOMPARE(erros, QList<int>{erro});
  QVERIFY(!descricoes.first().isEmpty());
  // Nothing written anywhere: not in the target, not above it, no temporary.
  QCOMPARE(arquivosSob(destino), QStringList());
  QVERIFY(!QFileInfo::exists(t(QStringLiteral("um/fora.txt"))));
  QVERIFY(!QFileInfo::exists(t(QStringLiteral("fora.txt"))));
  // The same through the simple call, which gathers the Portuguese texts.
  QString texto;
  // The wrapper call runs the same steps and returns the collected messages through its last
  // argument.
  QVERIFY(!zuqUnZip(alvo, destino, true, true, nullptr, &texto));
  // Joined by newlines, the wrapper's text must equal the messages of the class run above.
  QCOMPARE(texto, ex.mensagens().join(QLatin1Char('\n')));
  // A loose check that the message is one of the Portuguese texts, whichever defect produced it.
  QVERIFY2(texto.contains(QStringLiteral(" não ")) || texto.contains(QStringLiteral("danificad")) ||
               texto.contains(QStringLiteral("impossíveis")) ||
               texto.contains(QStringLiteral("fora")),
           qPrintable(texto));
}

void TstZip::corrupcaoAleatoriaNuncaDerruba() {
  const QString zip = escreveZip({{QStringLiteral("a.txt"), dadosMistos(3000, 4)},
                                  {QStringLiteral("p/b.txt"), dadosMistos(500, 5)}},
                                 QStringLiteral("c"));
  const QByteArray original = le(zip);
  // A fixed seed makes all 600 damaged archives the same on every run.
  QRandomGenerator r(42);
  const QString destino = t(QStringLiteral("x/destino"));
  for (int i = 0; i < 600; ++i) {
    QByteArray b = original;
    // Even rounds within the file size truncate to i bytes (0, 2, 4, ...); the others overwrite
    // one to four random bytes.
    if (i < int(b.size()) && i % 2 == 0) {
      b.truncate(i);
    } else {
      for (int k = 0, n = 1 + int(r.bounded(4)); k < n; ++k)
        b[r.bounded(int(b.size()))] = char(r.bounded(256));
    }
    grava(zip, b);
    ZipExtractionClass ex;
    // Results are ignored; what counts is that no call crashes.
    if (ex.OpenZip(zip)) ex.Extract(destino, true, true);
  }
  // Whatever was extracted must lie under destino, never elsewhere below x.
  for (const QString& f : arquivosSob(t(QStringLiteral("x"))))
    QVERIFY2(f.startsWith(QStringLiteral("destino/")), qPrintable(f));
}

void TstZip::progressoECancelamento() {
  const QString zip = escreveZip({{QStringLiteral("1.txt"), "1"},
                                  {QStringLiteral("2.txt"), "2"},
                                  {QStringLiteral("3.txt"), "3"}});
  QList<int> percentuais;
  ZipExtractionClass ex;
  // Asks to cancel once the reported progress passes 50.
  ex.Progress = [&percentuais](bool& cancelar, int p) {
    percentuais << p;
    cancelar = p > 50;
  };
  QVERIFY(ex.OpenZip(zip));
  QVERIFY(!ex.Extract(t(QStringLiteral("d")), false, false));
  // After file 1 of 3 the progress is 33, after file 2 it is 67; 67 > 50 cancels before the third.
  QCOMPARE(percentuais, (QList<int>{33, 67}));
  // Files already extracted stay; only the third is missing.
  QCOMPARE(arquivosSob(t(QStringLiteral("d"))), (QStringList{"1.txt", "2.txt"}));

  // Writing: the progress service sees the percentages and can stop it.
  grava(t(QStringLiteral("grande.db")), dadosMistos(3 << 20, 6));
  // Records every percentage reported, and its cancelar flag makes the compression stop.
  ProgressoRegistrado progresso;
  QVERIFY(CompactaArquivo(t(QStringLiteral("grande.db")), t(QStringLiteral("g.zip")), &progresso));
  QCOMPARE(progresso.valores.last(), 100);
  // A file of several megabytes must report progress at least three times, ending at 100.
  QVERIFY(progresso.valores.size() >= 3);
  progresso.cancelar = true;
  QString erro;
  QVERIFY(!CompactaArquivo(t(QStringLiteral("grande.db")), t(QStringLiteral("h.zip")), &progresso,
                           &erro));
  // A cancelled compression leaves no partial h.zip behind and fills in the error text.
  QVERIFY(!QFileInfo::exists(t(QStringLiteral("h.zip"))));
  QVERIFY(!erro.isEmpty());
}

void TstZip::procedimentosSimples() {
  grava(t(QStringLiteral("recibo.pdf")), "%PDF recibo");
  MensagensRoteirizadas mensagens;
  const QString pasta = t(QStringLiteral("Comprovante_zip"));
  // The archive name is given without extension and the file goes to pasta/202403_7.zip; success
  // adds no message.
  QVERIFY(CompactaArquivoNaPasta(t(QStringLiteral("recibo.pdf")), QStringLiteral("202403_7"), pasta,
                                 mensagens));
  QVERIFY(mensagens.registros().isEmpty());
  // Extracts that archive into volta/ to confirm the round trip.
  DescompactaArquivo(pasta + QStringLiteral("/202403_7.zip"), t(QStringLiteral("volta")));
  QCOMPARE(le(t(QStringLiteral("volta/recibo.pdf"))), QByteArray("%PDF recibo"));

  // A missing file is a failure, told to the person, and no archive is left.
  QVERIFY(!CompactaArquivoNaPasta(t(QStringLiteral("sumiu.pdf")), QStringLiteral("x"), pasta,
                                  mensagens));
  // One critical message, whose text names the source and ends with the archive that could not be
  // made.
  QCOMPARE(mensagens.registros().size(), 1);
  QCOMPARE(mensagens.ultimo().icone, IconeMensagem::Critico);
  QVERIFY(mensagens.ultimo().texto.startsWith(QStringLiteral("Arquivo ") +
                                              t(QStringLiteral("sumiu.pdf")) +
                                              QStringLiteral(" NÃO pode ser compactado\n Para: ")));
  QVERIFY(mensagens.ultimo().texto.endsWith(QStringLiteral("x.zip")));
  QVERIFY(!QFileInfo::exists(pasta + QStringLiteral("/x.zip")));
  // The name is a file name, never a path out of the folder.
  QVERIFY(!CompactaArquivoNaPasta(t(QStringLiteral("recibo.pdf")), QStringLiteral("../fora"), pasta,
                                  mensagens));
  // "../fora" would have led to fora.zip next to pasta; it is refused and nothing is written
  // there.
  QVERIFY(!QFileInfo::exists(t(QStringLiteral("fora.zip"))));
  // The linked zlib is expected to report a version number starting with "1.".
  QCOMPARE(ZipExtractionClass::ZLibVersion().left(2), QStringLiteral("1."));
}

// Runs the tests with a non-GUI application object, since no widgets are involved.
QTEST_GUILESS_MAIN(TstZip)
#include "tst_zip.moc"
