/*
 * Tests the receipts that expense lines carry and the XML backup of one month, calling the library
 * directly against a fresh AmbienteTeste per test. init builds that environment with its clock
 * fixed at 01/02/2007 14:35, so every receipt name ends in 20070201143500, and cleanup destroys
 * it, so no test sees another's rows or files. The helpers linha and tabela put rows into
 * tbMovDesp and read whole tables back as strings, which lets a test snapshot tables before an
 * export and compare them after an import. Pictures come from figura, whose pixels survive
 * lossless formats exactly, so read-back images compare equal with ==.
 */
#include "AmbienteTeste.h"
#include "expenses/BackupMes.h"
#include "expenses/ComprovanteDespesa.h"
#include "expenses/MovimentoMes.h"
#include "util/ZUQUtil.h"
#include "util/ZipClass.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace zuq;

// The receipts of the expense lines (names, archives, pictures and other
// files, the folder of the loaded month, printing) and the month's XML
// backup.
class TstComprovantes : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void nomeEPastaDoMes();
  void imagemColadaSobreviveGravacaoEOutroMes();
  void arquivoDeImagemGuardaSeusBytes_data();
  void arquivoDeImagemGuardaSeusBytes();
  void arquivoQueNaoEImagemExtraidoByteAByte();
  void bmpDeBackupAntigo();
  void falhasSaoInformadas();
  void impressaoCabeNaPagina_data();
  void impressaoCabeNaPagina();
  void impressaoEmPdf();

  void backupDeFevereiroEditadoEImportado();
  void backupDeOutroMesOuOutraTabelaRecusado();
  void backupComDialogos();

 private:
  // The receipts folder comes from the environment's context; nomeEPastaDoMes shows it lies under
  // the data folder as dados/Comprovante_zip.
  QString pasta() const { return a_->ctx->sPathComprovantes; }
  // Writes the bytes under the environment's folder and returns the path even if the file could
  // not be opened.
  QString arquivo(const QString& nome, const QByteArray& dados);
  // Inserts one tbMovDesp row with zero dates, CodTipo 1 and a blank observation; an empty zip
  // binds a null QVariant, so such a row has no stored receipt.
  void linha(const QString& anoMes, int cod, int item, const char* valor, const QString& nome = {},
             const QByteArray& zip = {});
  // Flattens a query into one string per row, columns joined by '|' (for example "3|89,90"); blobs
  // become their MD5 hex so receipts compare in a short form.
  QStringList tabela(const QString& sql, const QVariantList& valores = {});
  // Recreated by init and released by cleanup for each test function.
  std::unique_ptr<AmbienteTeste> a_;
};

namespace {

// A picture with a pattern that survives PNG exactly.
QImage figura(int largura = 40, int altura = 30) {
  // Channel values are x*6 % 256 and y*8 % 256; at the default 40x30 the largest are 234 and 232,
  // so nothing wraps, while the 400x300 JPEG case does wrap.
  QImage i(largura, altura, QImage::Format_RGB32);
  for (int y = 0; y < altura; ++y)
    for (int x = 0; x < largura; ++x) i.setPixel(x, y, qRgb(x * 6 % 256, y * 8 % 256, 120));
  return i;
}

// Encodes the picture in memory in the named format, giving the bytes a file of that type would
// hold.
QByteArray bytesDe(const QImage& i, const char* formato) {
  QByteArray b;
  QBuffer buffer(&b);
  buffer.open(QIODevice::WriteOnly);
  i.save(&buffer, formato);
  return b;
}

QByteArray leArquivo(const QString& caminho) {
  QFile f(caminho);
  // An unreadable file yields an empty array, so a comparison against expected bytes fails instead
  // of aborting.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

void TstComprovantes::init() {
  // The fixed time is what NomeComprovante stamps into names through relogio.agora().
  a_ = std::make_unique<AmbienteTeste>(QDateTime(QDate(2007, 2, 1), QTime(14, 35)));
  // A failure here fails the current test before its body runs.
  QVERIFY(a_->inicia());
}

void TstComprovantes::cleanup() { a_.reset(); }

QString TstComprovantes::arquivo(const QString& nome, const QByteArray& dados) {
  const QString caminho = a_->pasta.filePath(nome);
  QFile f(caminho);
  if (f.open(QIODevice::WriteOnly)) f.write(dados);
  return caminho;
}

void TstComprovantes::linha(const QString& anoMes, int cod, int item, const char* valor,
                            const QString& nome, const QByteArray& zip) {
  QVERIFY(a_->sql(QStringLiteral("Insert INTO tbMovDesp (AnoMes, CodDespesa, ItemDesp, "
                                 "DespPrevista, DataDespesa, DiaVenc, ValorDespesa, DataPgto, "
                                 "CodTipo, ObsMovimento, NomeImgComprovante, imgComprovante) "
                                 "VALUES (?,?,?,0,0,0,?,0,1,' ',?,?)"),
                  {anoMes, cod, item, QString::fromLatin1(valor), nome,
                   zip.isEmpty() ? QVariant() : QVariant(zip)})
              .ok());
}

QStringList TstComprovantes::tabela(const QString& sql, const QVariantList& valores) {
  auto rs = a_->ctx->consulta(sql, valores);
  // A failed query returns the single row "erro", so any comparison with real rows fails visibly.
  if (!rs) return {QStringLiteral("erro")};
  QStringList r;
  for (int l = 0; l < rs->quantidadeLinhas(); ++l) {
    QStringList c;
    for (int i = 0; i < rs->quantidadeColunas(); ++i) {
      const QVariant v = rs->valor(l, i);
      // Byte columns are hashed and everything else goes through toString, so text such as "89,90"
      // stays readable.
      c << (v.typeId() == QMetaType::QByteArray
                ? QString::fromLatin1(
                      QCryptographicHash::hash(v.toByteArray(), QCryptographicHash::Md5).toHex())
                : v.toString());
    }
    r << c.join(QLatin1Char('|'));
  }
  return r;
}

void TstComprovantes::nomeEPastaDoMes() {
  // Month 200702, code 3 padded to "003", item 12, then the time as yyyyMMddhhmmss: "Comprovante"
  // + "20070200312" + "20070201143500".
  QCOMPARE(NomeComprovante(QStringLiteral("200702"), 3, 12, a_->relogio.agora()),
           QStringLiteral("Comprovante20070200312") + QStringLiteral("20070201143500"));
  // Names with the binary-file prefix mark a receipt that is not a picture; a plain "Comprovante…"
  // name is not.
  QVERIFY(comprovanteEhArquivo(QStringLiteral("ArqBinario-Comprovante2007020031")));
  QVERIFY(!comprovanteEhArquivo(QStringLiteral("Comprovante2007020031")));

  // The load empties the folder of archives (other files stay) and writes
  // each line's archive; a name that would leave the folder is refused.
  QDir().mkpath(pasta());
  // An old archive and a non-archive file set up the check that only .zip files are cleared.
  arquivo(QStringLiteral("dados/Comprovante_zip/velho.zip"), "x");
  arquivo(QStringLiteral("dados/Comprovante_zip/nota.txt"), "fica");
  QList<LinhaDespesa> linhas(4);
  linhas[0].nomeComprovante = QStringLiteral("Comprovante1");
  linhas[0].comprovante = "zip-1";
  linhas[1].nomeComprovante = QStringLiteral("Comprovante2");  // no bytes: nothing
  linhas[2].nomeComprovante = QStringLiteral("../fora");
  linhas[2].comprovante = "zip-3";
  QString erro;
  // The call reports failure because of the "../fora" name, yet it still removes velho.zip and
  // writes Comprovante1.zip; Comprovante2 has no bytes, so no archive is written for it.
  QVERIFY(!EscreveComprovantesNaPasta(pasta(), linhas, &erro));
  QVERIFY(erro.contains(QStringLiteral("../fora")));
  QCOMPARE(QDir(pasta()).entryList(QDir::Files), (QStringList{"Comprovante1.zip", "nota.txt"}));
  QCOMPARE(leArquivo(caminhoComprovante(pasta(), QStringLiteral("Comprovante1"))),
           QByteArray("zip-1"));
  // The refused name produced nothing one level up, in the data folder.
  QVERIFY(!QFile::exists(a_->pastaDados() + QStringLiteral("/fora.zip")));
}

void TstComprovantes::imagemColadaSobreviveGravacaoEOutroMes() {
  const QString nome = NomeComprovante(QStringLiteral("200702"), 3, 1, a_->relogio.agora());
  // A pasted picture is zipped straight into the folder; the returned zip bytes equal the archive
  // file, and no loose PNG is left beside it.
  const auto gravado = GravaImagemComprovante(pasta(), nome, figura());
  QVERIFY(gravado);
  QCOMPARE(gravado->nome, nome);
  QCOMPARE(leArquivo(caminhoComprovante(pasta(), nome)), gravado->zip);
  QVERIFY(!QFile::exists(QDir(pasta()).filePath(nome + QStringLiteral(".png"))));

  linha(QStringLiteral("200702"), 3, 1, "89,90");
  linha(QStringLiteral("200703"), 3, 1, "91,00");
  auto fevereiro = carregaMes(*a_->ctx, QStringLiteral("200702"));
  QVERIFY(fevereiro);
  fevereiro->despesas[0].nomeComprovante = gravado->nome;
  fevereiro->despesas[0].comprovante = gravado->zip;
  // The receipt is saved with the February line, so it can come back on the next load of that
  // month.
  QVERIFY(gravaDespesasMes(*a_->ctx, *fevereiro).ok);

  // Another month, then back: the folder holds the loaded month's archives.
  auto marco = carregaMes(*a_->ctx, QStringLiteral("200703"));
  // March's line has no receipt, so writing March's folder removes February's archive.
  QVERIFY(marco && EscreveComprovantesNaPasta(pasta(), marco->despesas));
  QVERIFY(QDir(pasta()).entryList({QStringLiteral("*.zip")}).isEmpty());
  fevereiro = carregaMes(*a_->ctx, QStringLiteral("200702"));
  QVERIFY(fevereiro && EscreveComprovantesNaPasta(pasta(), fevereiro->despesas));
  QCOMPARE(fevereiro->despesas[0].nomeComprovante, nome);
  QCOMPARE(fevereiro->despesas[0].comprovante, gravado->zip);
  const auto lido = LeComprovante(caminhoComprovante(pasta(), nome));
  QVERIFY(lido);
  // Inside the archive the picture is stored as the receipt name plus ".png", and its pixels are
  // unchanged.
  QCOMPARE(lido->arquivo, nome + QStringLiteral(".png"));
  QCOMPARE(lido->imagem.convertToFormat(QImage::Format_RGB32), figura());
}

void TstComprovantes::arquivoDeImagemGuardaSeusBytes_data() {
  QTest::addColumn<QString>("arquivo");
  QTest::addColumn<QByteArray>("dados");
  QTest::addColumn<QString>("extensao");
  // The archive entry's extension comes from the data: "foto.JPG" gives ".jpg", and JPEG bytes in
  // a file with no extension give ".jpeg".
  QTest::newRow("JPEG") << "foto.JPG" << bytesDe(figura(400, 300), "JPG") << ".jpg";
  QTest::newRow("PNG") << "tela.png" << bytesDe(figura(), "PNG") << ".png";
  QTest::newRow("JPEG sem extensão") << "foto" << bytesDe(figura(), "JPG") << ".jpeg";
}

void TstComprovantes::arquivoDeImagemGuardaSeusBytes() {
  QFETCH(QString, arquivo);
  QFETCH(QByteArray, dados);
  QFETCH(QString, extensao);
  const QString origem = this->arquivo(arquivo, dados);
  QVERIFY(arquivoEhImagem(origem));
  const QString nome = NomeComprovante(QStringLiteral("200702"), 3, 1, a_->relogio.agora());
  const auto gravado = GravaArquivoComprovante(pasta(), nome, origem);
  QVERIFY(gravado);
  QCOMPARE(gravado->nome, nome);
  const auto lido = LeComprovanteDeBytes(gravado->zip);
  QVERIFY(lido);
  QCOMPARE(lido->arquivo, nome + extensao);
  // An image file is stored byte for byte, not re-encoded, unlike a pasted picture, which becomes
  // PNG.
  QCOMPARE(lido->dados, dados);
  QVERIFY(!lido->imagem.isNull());
}

void TstComprovantes::arquivoQueNaoEImagemExtraidoByteAByte() {
  QByteArray pdf("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n");
  // Appends 3000 generated bytes, so the content is not text and any re-encoding would change it.
  for (int i = 0; i < 3000; ++i) pdf.append(char(i * 37 % 251));
  pdf.append("\n%%EOF\n");
  const QString origem = arquivo(QStringLiteral("Extrato Março.pdf"), pdf);
  QVERIFY(!arquivoEhImagem(origem));
  const QString nome = NomeComprovante(QStringLiteral("200702"), 3, 1, a_->relogio.agora());
  const auto gravado = GravaArquivoComprovante(pasta(), nome, origem);
  QVERIFY(gravado);
  // A non-image gets PrefixoArquivoBinario before the name, and that prefixed name is also the
  // archive's file name.
  QCOMPARE(gravado->nome, PrefixoArquivoBinario + nome);
  QVERIFY(QFile::exists(caminhoComprovante(pasta(), gravado->nome)));
  const QString saida = a_->pasta.filePath(QStringLiteral("saida"));
  QString erro;
  const QString extraido = ExtraiComprovante(gravado->zip, gravado->nome, saida, &erro);
  // Extraction writes the file under its original name, here one with a space and an accented
  // letter, inside the given output folder.
  QCOMPARE(extraido, QDir(saida).filePath(QStringLiteral("Extrato Março.pdf")));
  QCOMPARE(leArquivo(extraido), pdf);
}

void TstComprovantes::bmpDeBackupAntigo() {
  // Archives of older backups hold the picture as N + ".bmp".
  const QString nome = QStringLiteral("Comprovante200602001120060210101010");
  const QString bmp = arquivo(nome + QStringLiteral(".bmp"), bytesDe(figura(), "BMP"));
  ZipClass zip;
  // The archive is built with ZipClass from a .bmp file named after the receipt, the layout older
  // backups use.
  QVERIFY(zip.AddFile(bmp));
  const QString caminhoZip = a_->pasta.filePath(QStringLiteral("antigo.zip"));
  QVERIFY(zip.WriteZip(caminhoZip, true));
  const QByteArray bytes = leArquivo(caminhoZip);
  const auto lido = LeComprovanteDeBytes(bytes);
  QVERIFY(lido);
  QCOMPARE(lido->arquivo, nome + QStringLiteral(".bmp"));
  QCOMPARE(lido->imagem.convertToFormat(QImage::Format_RGB32), figura());
  // Taken out as PNG.
  const QString saida = ExtraiComprovante(bytes, nome, a_->pasta.filePath(QStringLiteral("s")));
  QVERIFY(saida.endsWith(nome + QStringLiteral(".png")));
  QCOMPARE(QImage(saida).convertToFormat(QImage::Format_RGB32), figura());
}

void TstComprovantes::falhasSaoInformadas() {
  // A "folder" under a plain file cannot be made, whoever runs the test.
  const QString bloqueio = arquivo(QStringLiteral("bloqueio"), "x");
  const QString semPasta = bloqueio + QStringLiteral("/Comprovante_zip");
  QString erro;
  // The message reads "Arquivo … <name>.png NÃO pode ser compactado\n Para: " followed by the
  // target .zip path in native separators.
  QVERIFY(!GravaImagemComprovante(semPasta, QStringLiteral("Comprovante1"), figura(), &erro));
  QVERIFY(erro.startsWith(QStringLiteral("Arquivo ")));
  QVERIFY(erro.contains(QStringLiteral("Comprovante1.png NÃO pode ser compactado\n Para: ")));
  QVERIFY(erro.endsWith(QDir::toNativeSeparators(semPasta + QStringLiteral("/Comprovante1.zip"))));
  const QString doc = arquivo(QStringLiteral("doc.txt"), "texto");
  QVERIFY(!GravaArquivoComprovante(semPasta, QStringLiteral("Comprovante1"), doc, &erro));
  // For a file receipt the message names the source file, not the receipt name.
  QVERIFY(erro.startsWith(QStringLiteral("Arquivo ") + QDir::toNativeSeparators(doc) +
                          QStringLiteral(" NÃO pode ser compactado")));
  // Each failing call returns false, empty or null; an empty line list still fails, since the
  // folder itself cannot be made.
  QVERIFY(!EscreveComprovantesNaPasta(semPasta, {}, &erro));
  QVERIFY(!LeComprovanteDeBytes("não é zip", &erro));
  QVERIFY(!erro.isEmpty());
  QVERIFY(!LeComprovante(a_->pasta.filePath(QStringLiteral("nada.zip")), &erro));
  QVERIFY(ExtraiComprovante("não é zip", QStringLiteral("N"), a_->pasta.path()).isEmpty());
}

void TstComprovantes::impressaoCabeNaPagina_data() {
  QTest::addColumn<QSize>("imagem");
  QTest::addColumn<double>("escala");
  QTest::addColumn<QRect>("esperado");
  // The page rectangle is 800x1000 at (10,20); an image that fits keeps its size, multiplied by
  // the scale, and is placed at the page's top-left.
  QTest::newRow("menor: tamanho próprio") << QSize(300, 200) << 1.0 << QRect(10, 20, 300, 200);
  // 1600 wide on an 800 page gives a factor of 0.5, so 1600x400 becomes 800x200; the aspect ratio
  // is kept.
  QTest::newRow("mais larga: reduzida") << QSize(1600, 400) << 1.0 << QRect(10, 20, 800, 200);
  // 4000 high on a 1000 page gives 0.25, so 500x4000 becomes 125x1000.
  QTest::newRow("mais alta: reduzida") << QSize(500, 4000) << 1.0 << QRect(10, 20, 125, 1000);
  // At scale 2.0, 300x200 becomes 600x400, which still fits, so it is not reduced further.
  QTest::newRow("impressora de 192 dpi") << QSize(300, 200) << 2.0 << QRect(10, 20, 600, 400);
}

void TstComprovantes::impressaoCabeNaPagina() {
  QFETCH(QSize, imagem);
  QFETCH(double, escala);
  QFETCH(QRect, esperado);
  QCOMPARE(retanguloImpressao(imagem, QRect(10, 20, 800, 1000), escala), esperado);
}

void TstComprovantes::impressaoEmPdf() {
  // A receipt wider than the page is scaled down to fit: its right end is on
  // the page, and below its scaled height the page stays white.
  QImage larga(2400, 600, QImage::Format_RGB32);
  larga.fill(Qt::black);
  QVERIFY(ImprimeComprovante(a_->impressora, larga, QStringLiteral("Comprovante")));
  const QImage& pagina = a_->impressora.ultimaPagina;
  QCOMPARE(pagina.pixelColor(pagina.width() - 5, 5), QColor(Qt::black));
  // At page width w the 2400x600 image is 600*w/2400 high; ten pixels below that, at x = 20, the
  // page is still white.
  QCOMPARE(pagina.pixelColor(20, 600 * pagina.width() / 2400 + 10), QColor(Qt::white));
  // The test printer leaves its output as impresso.pdf in the environment's folder.
  QVERIFY(QFileInfo(a_->pasta.filePath(QStringLiteral("impresso.pdf"))).size() > 0);
  // An empty image prints nothing and returns false.
  QVERIFY(!ImprimeComprovante(a_->impressora, QImage(), QStringLiteral("Comprovante")));
}

void TstComprovantes::backupDeFevereiroEditadoEImportado() {
  const QString fev = QStringLiteral("200702");
  const auto recibo = GravaImagemComprovante(pasta(), QStringLiteral("Comprovante1"), figura());
  QVERIFY(recibo);
  // The February line with code 3 carries a receipt blob, so the backup must round-trip binary
  // data.
  linha(fev, 3, 1, "89,90", recibo->nome, recibo->zip);
  linha(fev, 1, 1, "500,00");
  linha(QStringLiteral("200703"), 3, 1, "91,00");
  QVERIFY(a_->sql(QStringLiteral("Insert INTO tbMovReceita (AnoMes, CodReceita, DesReceita, "
                                 "ValorReceita, DataPgto, ObsMovReceita, CodRec) VALUES "
                                 "(?, 2, ' ', '3.000,00', 0, ' ', 2)"),
                  {fev})
              .ok());
  const QString sqlDesp =
      QStringLiteral("SELECT * FROM tbMovDesp WHERE AnoMes = ? ORDER BY CodDespesa, ItemDesp");
  const QString sqlRec =
      QStringLiteral("SELECT * FROM tbMovReceita WHERE AnoMes = ? ORDER BY CodReceita");
  // Snapshots taken before the export, compared with the tables after the import.
  const QStringList despFev = tabela(sqlDesp, {fev});
  const QStringList recFev = tabela(sqlRec, {fev});
  const QStringList marco = tabela(sqlDesp, {QStringLiteral("200703")});
  const QStringList tipos = tabela(QStringLiteral("SELECT * FROM tbTipoPgtoDesp ORDER BY CodTipo"));

  const QString arquivoXml = a_->pasta.filePath(QStringLiteral("fevereiro.xml"));
  QString gravado;
  int registros = 0;
  QVERIFY(exportaMesXml(*a_->ctx, fev, arquivoXml, &gravado, &registros));
  QCOMPARE(gravado, arquivoXml);
  // Two February lines, four payment types, fourteen expenses, one income line and four income
  // kinds: 25 records.
  QCOMPARE(registros, 2 + 4 + 14 + 1 + 4);

  // Edits after the export: February's lines, a renamed payment type, an
  // expense added to the catalogue and used in March.
  QVERIFY(
      a_->sql(QStringLiteral("UPDATE tbMovDesp SET ValorDespesa = '1,00' WHERE AnoMes = ?"), {fev})
          .ok());
  QVERIFY(a_->sql(QStringLiteral("Delete * from tbMovReceita WHERE AnoMes = ?"), {fev}).ok());
  linha(fev, 5, 1, "7,00");
  QVERIFY(a_->sql(QStringLiteral("UPDATE tbTipoPgtoDesp SET DescTipo = 'Outro' WHERE CodTipo = 1"))
              .ok());
  QVERIFY(a_->sql(QStringLiteral("Insert INTO tbCadVuvovize (CodDespesa, DescDespesa, DiaVenc, "
                                 "CodCategoria, DespesaAtiva) VALUES (15, 'Piscina', 5, 1, -1)"))
              .ok());
  linha(QStringLiteral("200703"), 15, 1, "30,00");
  // The March snapshot is taken after the edits, so it includes the line for expense 15.
  const QStringList marcoDepois = tabela(sqlDesp, {QStringLiteral("200703")});

  int inseridos = 0;
  QString backup;
  // The import inserts exactly the exported records and first writes a backup of the current data,
  // whose file name carries "Vuvovize Fevereiro de 2007".
  QVERIFY(importaMesXml(*a_->ctx, fev, arquivoXml, &inseridos, &backup));
  QCOMPARE(inseridos, registros);
  QVERIFY(QFile::exists(backup));
  QVERIFY(backup.contains(QStringLiteral("Vuvovize Fevereiro de 2007")));
  // February's lines and income and the payment types are back to their exported values; the edits
  // made after the export are gone.
  QCOMPARE(tabela(sqlDesp, {fev}), despFev);
  QCOMPARE(tabela(sqlRec, {fev}), recFev);
  QCOMPARE(tabela(QStringLiteral("SELECT * FROM tbTipoPgtoDesp ORDER BY CodTipo")), tipos);
  // The expense added after the export stays: March still uses it.
  QCOMPARE(tabela(QStringLiteral("SELECT DescDespesa FROM tbCadVuvovize WHERE CodDespesa = 15")),
           QStringList{"Piscina"});
  QCOMPARE(tabela(sqlDesp, {QStringLiteral("200703")}), marcoDepois);
  QVERIFY(marcoDepois != marco);
  // The receipt came back whole.
  auto mes = carregaMes(*a_->ctx, fev);
  QVERIFY(mes);
  for (const auto& l : mes->despesas)
    if (l.codDespesa == 3) QCOMPARE(l.comprovante, recibo->zip);
}

void TstComprovantes::backupDeOutroMesOuOutraTabelaRecusado() {
  linha(QStringLiteral("200702"), 3, 1, "89,90");
  linha(QStringLiteral("200703"), 1, 1, "500,00");
  const QString arquivoXml = a_->pasta.filePath(QStringLiteral("fevereiro.xml"));
  QVERIFY(exportaMesXml(*a_->ctx, QStringLiteral("200702"), arquivoXml));
  const QString sql =
      QStringLiteral("SELECT AnoMes, CodDespesa, ValorDespesa FROM tbMovDesp ORDER BY AnoMes");
  const QStringList antes = tabela(sql);
  const int arquivosAntes = int(QDir(a_->pastaDados()).entryList(QDir::Files).size());

  a_->mensagens.limpa();
  // The file's AnoMes, 200702, does not match the month asked for, so the import is refused with a
  // critical message giving the parameter, the value received and the value expected.
  QVERIFY(!importaMesXml(*a_->ctx, QStringLiteral("200703"), arquivoXml));
  QCOMPARE(a_->mensagens.ultimo().texto,
           QStringLiteral("Arquivo não é compatível com os dados esperados para importação!\n\n\n"
                          "Parâmetro : AnoMes\nValor recebido : 200702\nValor esperado : 200703"));
  QCOMPARE(a_->mensagens.ultimo().icone, IconeMensagem::Critico);
  QCOMPARE(tabela(sql), antes);
  // Refused before the backup of the current data is written.
  QCOMPARE(int(QDir(a_->pastaDados()).entryList(QDir::Files).size()), arquivosAntes);

  const QString veiculos = a_->pasta.filePath(QStringLiteral("veiculos.xml"));
  QVERIFY(exportaXml(*a_->ctx, {QStringLiteral(" Select * from tbCadVeiculo")}, veiculos));
  // A file exported from another table is refused by its rs:name, again leaving tbMovDesp as it
  // was.
  QVERIFY(!importaMesXml(*a_->ctx, QStringLiteral("200702"), veiculos));
  QVERIFY(a_->mensagens.ultimo().texto.contains(QStringLiteral(
      "Parâmetro : rs:name\nValor recebido : tbCadVeiculo\nValor esperado : tbMovDesp")));
  QCOMPARE(tabela(sql), antes);
}

void TstComprovantes::backupComDialogos() {
  linha(QStringLiteral("200703"), 3, 1, "89,90");
  QCOMPARE(descricaoBackupMes(QStringLiteral("200703")), QStringLiteral("Vuvovize Março de 2007"));
  ZUQUtil util(a_->arquivos);
  const QString destino = a_->pasta.filePath(QStringLiteral("marco"));
  // responde queues the answer for the next file dialog; pedidos keeps the prompts, whose default
  // name must include the month's description.
  a_->arquivos.responde(destino);
  QVERIFY(XmlExportacaoImportacao(*a_->ctx, util, 1, QStringLiteral("200703")));
  QVERIFY(a_->arquivos.pedidos.last().contains(
      QStringLiteral("Vuvovize_ZUQ Vuvovize Março de 2007 Versao")));
  // The export writes the chosen name with ".XML" appended.
  QVERIFY(QFile::exists(destino + QStringLiteral(".XML")));

  QVERIFY(a_->sql(QStringLiteral("Delete * from tbMovDesp")).ok());
  // The confirmation is answered Sim before the import with mode 2 asks for it.
  a_->mensagens.responde(RespostaMensagem::Sim);
  a_->arquivos.responde(destino + QStringLiteral(".XML"));
  QVERIFY(XmlExportacaoImportacao(*a_->ctx, util, 2, QStringLiteral("200703")));
  // After all rows were deleted, the import restores only March's one line.
  QCOMPARE(tabela(QStringLiteral("SELECT CodDespesa, ValorDespesa FROM tbMovDesp")),
           QStringList{"3|89,90"});
  // Cancelled: nothing imported, the message of the backup.
  a_->arquivos.responde(QString());
  // An empty answer to the file dialog cancels the export, which returns false and reports the
  // invalid name.
  QVERIFY(!XmlExportacaoImportacao(*a_->ctx, util, 1, QStringLiteral("200703")));
  QCOMPARE(a_->mensagens.ultimo().texto,
           QStringLiteral("Nome do arquivo inválido. Não foi salvo!"));
}

QTEST_MAIN(TstComprovantes)
#include "tst_comprovantes.moc"
