/*
 * QTest checks for assorted utilities: amounts in words, CPF/CNPJ validation, Code 39 bar codes,
 * text helpers, text and binary file reading and writing, file dialog requests through a scripted
 * service, version blocks inside files, the reason reported for a failed write and a wait that
 * keeps events flowing. init runs before every test function and gives it a fresh temporary
 * directory, and t() turns file names into paths inside it. Several tests check both the returned
 * value and what the call changed in an argument passed by reference. The bar-code reader test
 * runs an external program and is skipped when that program is absent.
 */
#include "services/AreaTransferenciaMemoria.h"
#include "services/ArquivosRoteirizados.h"
#include "util/ArquivoUtil.h"
#include "util/Codigo39.h"
#include "util/CpfCnpj.h"
#include "util/MotivoErro.h"
#include "util/TextoUtil.h"
#include "util/ValorExtenso.h"
#include "util/VersaoArquivo.h"
#include "util/ZUQUtil.h"
#include "zuqversao.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace zuq;

class TstUtilitarios : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void valorExtenso_data();
  void valorExtenso();
  void valorExtensoRecusa_data();
  void valorExtensoRecusa();
  void cpfCnpj_data();
  void cpfCnpj();
  void padraoCodigo39_data();
  void padraoCodigo39();
  void codigo39Desenho();
  void codigo39LidoPorLeitor_data();
  void codigo39LidoPorLeitor();
  void textos();
  void arquivoTexto();
  void arquivoBinario();
  void arquivoExiste();
  void dialogoDeArquivos();
  void versaoDoArquivo();
  void comparaVersao_data();
  void comparaVersao();
  void aguardaAtendeEventos();
  void motivoDaGravacao_data();
  void motivoDaGravacao();

 private:
  // Replaced by init before each test, so files written by one test are never seen by the next.
  std::unique_ptr<QTemporaryDir> tmp_;
  // Usable only after init has run.
  QString t(const QString& nome) const { return tmp_->filePath(nome); }
};

void TstUtilitarios::init() {
  tmp_ = std::make_unique<QTemporaryDir>();
  QVERIFY(tmp_->isValid());
}

void TstUtilitarios::valorExtenso_data() {
  QTest::addColumn<QString>("valor");
  QTest::addColumn<QString>("exato");     // the whole text, spaces included, when given
  QTest::addColumn<QString>("palavras");  // the words with single spaces
  // The exact text keeps its double and edge spaces; rows with an empty exato compare only the
  // words.
  QTest::newRow("exemplo")
      << "1234,56"
      << " um mil duzentos e trinta e quatro reais  e cinquenta e seis  centavos  "
      << "um mil duzentos e trinta e quatro reais e cinquenta e seis centavos";
  QTest::newRow("so centavos") << "0,50"
                               << "  cinquenta  centavos  de real"
                               << "cinquenta centavos de real";
  QTest::newRow("um centavo") << "0,01"
                              << ""
                              << "um centavo de real";
  QTest::newRow("onze centavos") << "0,11"
                                 << ""
                                 << "onze centavos de real";
  QTest::newRow("um real") << "1,00"
                           << ""
                           << "um real";
  QTest::newRow("dois reais") << "2,00"
                              << ""
                              << "dois reais";
  QTest::newRow("cem") << "100,00"
                       << ""
                       << "cem reais";
  QTest::newRow("cento e um") << "101,00"
                              << ""
                              << "cento e um reais";
  QTest::newRow("cento e dez") << "110,00"
                               << ""
                               << "cento e dez reais";
  QTest::newRow("dezessete") << "17,30"
                             << ""
                             << "dezessete reais e trinta centavos";
  QTest::newRow("um milhao") << "1000000,00"
                             << ""
                             << "um milhão de real";
  QTest::newRow("milhoes e mais") << "2000001,00"
                                  << ""
                                  << "dois milhões um real";
  QTest::newRow("maximo") << "999999999,99"
                          << ""
                          << "novecentos e noventa e nove milhões novecentos e noventa e nove mil "
                             "novecentos e noventa e nove reais e noventa e nove centavos";
  // A dot is accepted as the decimal separator when there are no thousands dots.
  QTest::newRow("ponto como separador") << "12.05"
                                        << ""
                                        << "doze reais e cinco centavos";
}

void TstUtilitarios::valorExtenso() {
  QFETCH(QString, valor);
  QFETCH(QString, exato);
  QFETCH(QString, palavras);
  QString entrada = valor;
  const QString r = zuqValorExtenso(entrada, QStringLiteral("real"), QStringLiteral("reais"));
  if (!exato.isEmpty()) QCOMPARE(r, exato);
  QCOMPARE(r.simplified(), palavras);
  // On success the input is rewritten in place, left-padded with zeros to 12 characters: 1234,56
  // becomes 00001234,56.
  QCOMPARE(entrada, valor.rightJustified(12, QLatin1Char('0')));
}

// Refused: more than 12 characters, thousands dots, other than two decimals, a sign, or letters.
void TstUtilitarios::valorExtensoRecusa_data() {
  QTest::addColumn<QString>("valor");
  QTest::newRow("13 caracteres") << "1234567890,00";
  QTest::newRow("milhar com ponto") << "1.234,56";
  QTest::newRow("uma decimal") << "1234,5";
  QTest::newRow("sem decimais") << "1234";
  QTest::newRow("negativo") << "-1,00";
  QTest::newRow("letras") << "12a4,00";
}

void TstUtilitarios::valorExtensoRecusa() {
  QFETCH(QString, valor);
  QString entrada = valor;
  QString erro;
  QCOMPARE(zuqValorExtenso(entrada, QStringLiteral("real"), QStringLiteral("reais"), &erro),
           QString());
  // On refusal the error text quotes the input and the input is left as it was.
  QVERIFY(erro.contains(valor));
  QCOMPARE(entrada, valor);
  // A blank input is not an error: it yields " (Zero) ".
  QString branco = QStringLiteral("  ");
  QCOMPARE(zuqValorExtenso(branco, QStringLiteral("real"), QStringLiteral("reais")),
           QStringLiteral(" (Zero) "));
}

// zuqVerificaCGCCPF strips its argument in place, so the second column is what remains after the
// call; eleven characters are checked as a CPF, fourteen as a CNPJ, and any other length fails.
void TstUtilitarios::cpfCnpj_data() {
  QTest::addColumn<QString>("numero");
  QTest::addColumn<QString>("digitos");
  QTest::addColumn<bool>("valido");
  QTest::newRow("cpf pontuado") << "529.982.247-25"
                                << "52998224725" << true;
  QTest::newRow("cpf segundo digito errado") << "529.982.247-24"
                                             << "52998224724" << false;
  QTest::newRow("cpf primeiro digito errado") << "52998224715"
                                              << "52998224715" << false;
  QTest::newRow("cpf resto menor que 2") << "123.456.789-09"
                                         << "12345678909" << true;
  // Numbers made of one repeated digit are accepted.
  QTest::newRow("cpf digitos repetidos") << "111.111.111-11"
                                         << "11111111111" << true;
  QTest::newRow("cnpj pontuado") << "11.222.333/0001-81"
                                 << "11222333000181" << true;
  QTest::newRow("cnpj errado") << "11.222.333/0001-82"
                               << "11222333000182" << false;
  QTest::newRow("cnpj outro") << "11444777000161"
                              << "11444777000161" << true;
  QTest::newRow("cnpj zeros") << "00.000.000/0000-00"
                              << "00000000000000" << true;
  QTest::newRow("dez digitos") << "5299822472"
                               << "5299822472" << false;
  QTest::newRow("doze digitos") << "112223330001"
                                << "112223330001" << false;
  QTest::newRow("vazio") << ""
                         << "" << false;
  // Alphanumeric CNPJs: letters count as their code minus 48.
  QTest::newRow("cnpj alfanumerico") << "12.ABC.345/01DE-35"
                                     << "12ABC34501DE35" << true;
  // Lower-case letters are upper-cased in the stripped result.
  QTest::newRow("cnpj alfanumerico minusculo") << "12.abc.345/01de-35"
                                               << "12ABC34501DE35" << true;
  QTest::newRow("cnpj alfanumerico digito errado") << "12.ABC.345/01DE-36"
                                                   << "12ABC34501DE36" << false;
  // With a letter in a check position or a wrong alphanumeric length, letters are dropped as well,
  // leaving only the digits, and the number fails.
  QTest::newRow("cnpj alfanumerico letra no digito") << "12.ABC.345/01DE-3X"
                                                     << "12345013" << false;
  QTest::newRow("cnpj alfanumerico curto") << "12.ABC.345/01D-35"
                                           << "123450135" << false;
  // Letters around a valid number are punctuation, as before.
  QTest::newRow("cpf com rotulo") << "CPF: 529.982.247-25"
                                  << "52998224725" << true;
}

void TstUtilitarios::cpfCnpj() {
  QFETCH(QString, numero);
  QFETCH(QString, digitos);
  QFETCH(bool, valido);
  QCOMPARE(zuqVerificaCGCCPF(numero), valido);
  QCOMPARE(numero, digitos);
}

void TstUtilitarios::padraoCodigo39_data() {
  QTest::addColumn<QChar>("caractere");
  QTest::addColumn<QString>("padrao");
  // Characters outside the Code 39 set, such as #, @ and lower case, have an empty pattern.
  QTest::newRow("0") << QChar('0') << "11 221";
  QTest::newRow("A") << QChar('A') << "211 12";
  QTest::newRow("inicio/fim") << QChar('*') << "1 1221";
  QTest::newRow("espaco") << QChar(' ') << "1 2121";
  QTest::newRow("cifrao") << QChar('$') << "1 1 1 11";
  QTest::newRow("cerquilha") << QChar('#') << "";
  QTest::newRow("arroba") << QChar('@') << "";
  QTest::newRow("minuscula") << QChar('a') << "";
}

void TstUtilitarios::padraoCodigo39() {
  QFETCH(QChar, caractere);
  QFETCH(QString, padrao);
  QCOMPARE(zuq::padraoCodigo39(caractere), padrao);
}

// The first and last dark columns of the bar rows.
static QPair<int, int> limitesBarras(const QImage& img) {
  // Only row 0 is scanned; grey below 128 counts as dark, and -1 remains when no bar is found.
  int primeira = -1, ultima = -1;
  for (int x = 0; x < img.width(); ++x) {
    if (qGray(img.pixel(x, 0)) < 128) {
      if (primeira < 0) primeira = x;
      ultima = x;
    }
  }
  return {primeira, ultima};
}

void TstUtilitarios::codigo39Desenho() {
  AreaTransferenciaMemoria area;
  // Passing an area also puts the drawn image into it.
  const QImage img = zuqCodBarra39(QStringLiteral("ab-1"), 80, &area);
  QCOMPARE(img.height(), 80);
  QVERIFY(area.imagem() == img);
  // Lower case draws as upper case.
  QVERIFY(zuqCodBarra39(QStringLiteral("AB-1"), 80) == img);
  // Quiet zones of ten modules (80 / 40 = 2 pixels) on both sides: the first
  // bar is a narrow one after the start character's own narrow space.
  const auto [primeira, ultima] = limitesBarras(img);
  // Ten modules of 2 pixels plus the start character's 2-pixel gap give the bound of 22; the right
  // side must keep the same margin.
  QVERIFY2(primeira >= 22, qPrintable(QString::number(primeira)));
  QVERIFY2(img.width() - 1 - ultima >= 22, qPrintable(QString::number(ultima)));
  // Start A B - 1 stop: 6 characters of 13 modules (3 wide elements of 2,
  // 6 narrow ones and the gap in front), less the first gap.
  QCOMPARE(ultima - primeira + 1, (6 * 13 - 1) * 2);
  // Characters without a pattern leave no bars but stay in the printed text.
  const QImage comSinal = zuqCodBarra39(QStringLiteral("A#B"), 80);
  const QImage semSinal = zuqCodBarra39(QStringLiteral("AB"), 80);
  // The # adds no bars, so widths and the top 40 rows match, while the whole images differ because
  // the printed text includes #.
  QCOMPARE(comSinal.width(), semSinal.width());
  QCOMPARE(comSinal.copy(0, 0, comSinal.width(), 40), semSinal.copy(0, 0, semSinal.width(), 40));
  QVERIFY(comSinal != semSinal);
  // A picture below 40 pixels still gets one-pixel modules.
  const QImage baixa = zuqCodBarra39(QStringLiteral("A"), 30);
  const auto [p, u] = limitesBarras(baixa);
  // Start, A and stop at one pixel per module: 3 × 13 − 1 = 38 pixels.
  QCOMPARE(u - p + 1, 3 * 13 - 1);
}

void TstUtilitarios::codigo39LidoPorLeitor_data() {
  QTest::addColumn<QString>("texto");
  QTest::addColumn<int>("altura");
  QTest::newRow("numeros") << "1234567890" << 80;
  QTest::newRow("letras e sinais") << "ZUQ-2024 $/+%." << 120;
  QTest::newRow("minusculas, modulo de 1 pixel") << "recibo 42" << 40;
}

void TstUtilitarios::codigo39LidoPorLeitor() {
  QFETCH(QString, texto);
  QFETCH(int, altura);
  // The reader is looked up on the PATH; without it the test is skipped, not failed.
  const QString leitor = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
  if (leitor.isEmpty()) QSKIP("zbarimg ausente (pacote zbar-tools)");
  const QString png = t(QStringLiteral("codigo.png"));
  QVERIFY(zuqCodBarra39(texto, altura).save(png));
  QProcess p;
  // Only Code 39 decoding is enabled and output is raw and quiet, so stdout holds just the decoded
  // text.
  p.start(leitor, {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sdisable"),
                   QStringLiteral("-Scode39.enable"), png});
  QVERIFY(p.waitForFinished(30000));
  // Lower case is drawn as upper case, so the reader returns the upper-case text.
  QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), texto.toUpper());
}

void TstUtilitarios::textos() {
  QCOMPARE(zuqMesporExtenso(1), QStringLiteral("Janeiro"));
  QCOMPARE(zuqMesporExtenso(3), QStringLiteral("Março"));
  QCOMPARE(zuqMesporExtenso(12), QStringLiteral("Dezembro"));
  // Month numbers outside 1 to 12 give an empty string.
  QCOMPARE(zuqMesporExtenso(0), QString());
  QCOMPARE(zuqMesporExtenso(13), QString());
  // Only ASCII digits are kept; the superscript two is dropped even though Unicode counts it as a
  // digit.
  QCOMPARE(zuqRetornaSomenteosNumero(QStringLiteral("CPF: 529.982.247-25 ²")),
           QStringLiteral("52998224725"));
  QCOMPARE(zuqTrocaCaracter(QStringLiteral("a-b-c"), QStringLiteral("-"), QStringLiteral("--")),
           QStringLiteral("a--b--c"));
  // An empty search text leaves the input unchanged.
  QCOMPARE(zuqTrocaCaracter(QStringLiteral("abc"), QString(), QStringLiteral("x")),
           QStringLiteral("abc"));
  // Each single quote is doubled.
  QCOMPARE(zuqTrocaAspas(QStringLiteral("d'água 'x'")), QStringLiteral("d''água ''x''"));

  // A length never cuts an emoji (two UTF-16 units) in half, and the halves
  // a box left behind are dropped.
  const QString lampada = QStringLiteral("\U0001F4A1");
  // A limit of 4 would split the emoji after abc, so the cut falls before it; a limit of 0 does
  // not cut.
  QCOMPARE(cortaTexto(QStringLiteral("abc") + lampada, 4), QStringLiteral("abc"));
  QCOMPARE(cortaTexto(QStringLiteral("abc") + lampada, 5), QStringLiteral("abc") + lampada);
  QCOMPARE(cortaTexto(QStringLiteral("abcdef"), 4), QStringLiteral("abcd"));
  QCOMPARE(cortaTexto(QStringLiteral("abc"), 0), QStringLiteral("abc"));
  // Lone surrogate halves are removed while the whole emoji stays.
  QCOMPARE(semMeiosCaracteres(QStringLiteral("a") + lampada.left(1) + QStringLiteral("b") +
                              lampada + lampada.right(1)),
           QStringLiteral("ab") + lampada);
}

void TstUtilitarios::arquivoTexto() {
  const QString arquivo = t(QStringLiteral("lista.txt"));
  QStringList linhas;
  // Mode 0 on a missing file creates it; with an empty list its content is a single CRLF.
  QVERIFY(zuqGravaLeArqTxtBin(arquivo, 0, linhas));
  QFile f(arquivo);
  QVERIFY(f.open(QIODevice::ReadOnly));
  QCOMPARE(f.readAll(), QByteArray("\r\n"));
  f.close();
  linhas = QStringList{QStringLiteral("não gravada"), QStringLiteral("Conceição;1"),
                       QStringLiteral("  "), QStringLiteral("José;2")};
  // The first entry is not written: the file starts with an empty line, then each remaining entry
  // ends in CRLF.
  QVERIFY(zuqGravaLeArqTxtBin(arquivo, 1, linhas));
  QVERIFY(zuqGravaLeArqTxtBin(arquivo, 0, linhas));  // exists: left as it is
  QVERIFY(f.open(QIODevice::ReadOnly));
  QCOMPARE(f.readAll(), QByteArray("\r\nConceição;1\r\n  \r\nJosé;2\r\n"));
  f.close();
  // Mode 3 reads lines back and skips empty and blank-only ones.
  QVERIFY(zuqGravaLeArqTxtBin(arquivo, 3, linhas));
  QCOMPARE(linhas, (QStringList{QStringLiteral("Conceição;1"), QStringLiteral("José;2")}));
  // Lines ended by CR alone, by LF, blank lines between; Windows-1252 bytes.
  QVERIFY(f.open(QIODevice::WriteOnly));
  // CR alone, CRLF and LF all end lines, and the last line's Windows-1252 bytes come back as the
  // accented text below.
  f.write("um\r\r\n  \rdois\n\nS\xe3o Jo\xe3o \x80 5\r\n");
  f.close();
  QVERIFY(zuqGravaLeArqTxtBin(arquivo, 3, linhas));
  QCOMPARE(linhas, (QStringList{QStringLiteral("um"), QStringLiteral("dois"),
                                QStringLiteral("São João € 5")}));
  QVERIFY(!zuqGravaLeArqTxtBin(t(QStringLiteral("nao/existe.txt")), 3, linhas));
  // Mode 2 with a string list fails, as does reading a missing file.
  QVERIFY(!zuqGravaLeArqTxtBin(arquivo, 2, linhas));  // binary options take blocks
}

void TstUtilitarios::arquivoBinario() {
  QByteArray dados;
  // 2500 bytes, more than two 1024-byte read blocks.
  for (int i = 0; i < 2500; ++i) dados.append(char(i * 7));
  QList<QByteArray> blocos{dados.left(1000), dados.mid(1000)};
  const QString arquivo = t(QStringLiteral("dados.bin"));
  QVERIFY(zuqGravaLeArqTxtBin(arquivo, 2, blocos));
  QList<QByteArray> lidos;
  // Mode 4 reads back in 1024-byte blocks: 1024, 1024 and 2500 − 2048 = 452.
  QVERIFY(zuqGravaLeArqTxtBin(arquivo, 4, lidos));
  QCOMPARE(lidos.size(), 3);
  QCOMPARE(lidos.at(0).size(), 1024);
  QCOMPARE(lidos.at(2).size(), 2500 - 2048);
  QCOMPARE(lidos.join(), dados);
  // Writing again replaces the file instead of leaving old bytes at its end.
  blocos = {QByteArray("curto")};
  QVERIFY(zuqGravaLeArqTxtBin(arquivo, 2, blocos));
  QVERIFY(zuqGravaLeArqTxtBin(arquivo, 4, lidos));
  QCOMPARE(lidos, QList<QByteArray>{QByteArray("curto")});
}

void TstUtilitarios::arquivoExiste() {
  // An empty file counts as missing, while a non-empty file and a directory count as existing.
  QFile(t(QStringLiteral("vazio.txt"))).open(QIODevice::WriteOnly);
  QFile cheio(t(QStringLiteral("cheio.txt")));
  QVERIFY(cheio.open(QIODevice::WriteOnly));
  cheio.write("x");
  cheio.close();
  QVERIFY(QDir().mkpath(t(QStringLiteral("pasta"))));
  QVERIFY(!zuqArqVerifExist(t(QStringLiteral("vazio.txt"))));
  QVERIFY(zuqArqVerifExist(t(QStringLiteral("cheio.txt"))));
  QVERIFY(zuqArqVerifExist(t(QStringLiteral("pasta"))));
  QVERIFY(!zuqArqVerifExist(t(QStringLiteral("falta.txt"))));
  QVERIFY(!zuqArqVerifExist(t(QStringLiteral("falta"))));
  QVERIFY(!zuqArqVerifExist(QString()));
  QVERIFY(!zuqDiretorioTemp().isEmpty());
}

void TstUtilitarios::dialogoDeArquivos() {
  // Description|pattern pairs become Qt filter entries joined by ;;, semicolons between patterns
  // become spaces, and text without | passes through unchanged.
  QCOMPARE(ZUQUtil::filtroQt(QStringLiteral("Arquivos XML|*.xml|Todos|*.*")),
           QStringLiteral("Arquivos XML (*.xml);;Todos (*.*)"));
  QCOMPARE(ZUQUtil::filtroQt(QStringLiteral("Textos|*.txt;*.csv")),
           QStringLiteral("Textos (*.txt *.csv)"));
  QCOMPARE(ZUQUtil::filtroQt(QStringLiteral("*.XML")), QStringLiteral("*.XML"));

  // The scripted service answers dialogs with queued paths and records each request as
  // kind|title|proposed path|filter.
  ArquivosRoteirizados arquivos;
  ZUQUtil util(arquivos);
  util.xFilter = QStringLiteral("Contatos|*.csv");
  util.xDialogTitle = QStringLiteral("Importar");
  arquivos.responde(QStringLiteral("/dados/contatos.csv"));
  // A choice sets xRetValue to "1", the full path in xFileName and the bare name in xFileTitle;
  // with no earlier choice the application directory is proposed.
  QVERIFY(util.zuqCommonDialog(ZUQUtil::DialogoAbrir));
  QCOMPARE(util.xRetValue, QStringLiteral("1"));
  QCOMPARE(util.xFileName, QStringLiteral("/dados/contatos.csv"));
  QCOMPARE(util.xFileTitle, QStringLiteral("contatos.csv"));
  QCOMPARE(arquivos.pedidos.last(), QStringLiteral("abrir|Importar|") +
                                        QCoreApplication::applicationDirPath() +
                                        QStringLiteral("|Contatos (*.csv)"));
  // The next dialog proposes that choice; cancelled, it stays and the
  // result says "0".
  QVERIFY(!util.zuqCommonDialog(ZUQUtil::DialogoAbrir));
  QCOMPARE(arquivos.pedidos.last(),
           QStringLiteral("abrir|Importar|/dados/contatos.csv|Contatos (*.csv)"));
  QCOMPARE(util.xRetValue, QStringLiteral("0"));
  QCOMPARE(util.xFileName, QStringLiteral("/dados/contatos.csv"));
  // A name without a folder is proposed inside the starting folder.
  util.xInitDir = QStringLiteral("/dados");
  util.xFileName = QStringLiteral("agenda antiga.csv");
  QVERIFY(!util.zuqCommonDialog(ZUQUtil::DialogoAbrir));
  QCOMPARE(arquivos.pedidos.last(),
           QStringLiteral("abrir|Importar|/dados/agenda antiga.csv|Contatos (*.csv)"));
  // Save: proposed name in the starting folder, default suffix added.
  util.xInitDir = QStringLiteral("/backup");
  util.xFileName = QStringLiteral("tbContatos.xml");
  util.xDefaultExt = QStringLiteral("xml");
  arquivos.responde(QStringLiteral("/backup/copia"));
  // The answer has no suffix, so xDefaultExt is appended: /backup/copia becomes /backup/copia.xml.
  QVERIFY(util.zuqCommonDialog(ZUQUtil::DialogoSalvar));
  QVERIFY(arquivos.pedidos.last().contains(QStringLiteral("|/backup/tbContatos.xml|")));
  QCOMPARE(util.xFileName, QStringLiteral("/backup/copia.xml"));
  QVERIFY(!util.zuqCommonDialog(3));  // colour, font... are not offered
}

void TstUtilitarios::versaoDoArquivo() {
  const BlocoVersao propria = VersaoPropria();
  // The program's own block comes from the compile-time version macros with build 0.
  QCOMPARE(propria, (BlocoVersao{ZUQ_VERSAO_MAIOR, ZUQ_VERSAO_MENOR, ZUQ_VERSAO_REVISAO, 0}));
  QVERIFY(propria.texto().startsWith(QStringLiteral(ZUQ_VERSAO_TEXTO)));
  // Our own executable carries the block and it reads back the same.
  QCOMPARE(VersaoArquivo(QCoreApplication::applicationFilePath()), std::optional(propria));
  // A block that straddles the reading blocks of a large file is found.
  QFile f(t(QStringLiteral("baixado.bin")));
  QVERIFY(f.open(QIODevice::WriteOnly));
  // 1 << 20 is 1 MiB, so the block starts 7 bytes before that mark and crosses it.
  f.write(QByteArray((1 << 20) - 7, '\x01'));
  f.write(bytesBlocoVersao(BlocoVersao{2, 10, 3, 41}));
  f.write(QByteArray(1000, 'z'));
  f.close();
  QCOMPARE(VersaoArquivo(f.fileName()), std::optional(BlocoVersao{2, 10, 3, 41}));
  QFile sem(t(QStringLiteral("sem.bin")));
  QVERIFY(sem.open(QIODevice::WriteOnly));
  // A marker with an incomplete block yields no version.
  sem.write("\x01ZUQ-VERSAO-ARQUIVO|1.2|\x02 nada aqui");
  sem.close();
  QCOMPARE(VersaoArquivo(sem.fileName()), std::optional<BlocoVersao>());
  QCOMPARE(VersaoArquivo(t(QStringLiteral("falta.exe"))), std::optional<BlocoVersao>());
}

// ComparaVersao returns 2 when equal, 1 when a is newer and 0 when a is older, comparing major,
// minor, revision and build in that order.
void TstUtilitarios::comparaVersao_data() {
  QTest::addColumn<QString>("a");
  QTest::addColumn<QString>("b");
  QTest::addColumn<int>("resultado");
  QTest::newRow("iguais") << "1.2.3.4"
                          << "1.2.3.4" << 2;
  QTest::newRow("maior vence o resto") << "2.0.0.0"
                                       << "1.9.9.9" << 1;
  // Parts compare as numbers, so 2 is below 10.
  QTest::newRow("menor") << "1.2.0.0"
                         << "1.10.0.0" << 0;
  QTest::newRow("revisao") << "1.2.4.0"
                           << "1.2.3.9" << 1;
  QTest::newRow("compilacao") << "1.2.3.4"
                              << "1.2.3.5" << 0;
}

void TstUtilitarios::comparaVersao() {
  QFETCH(QString, a);
  QFETCH(QString, b);
  QFETCH(int, resultado);
  // Each row must hold exactly four dot-separated parts.
  auto bloco = [](const QString& s) {
    const QStringList p = s.split(QLatin1Char('.'));
    return BlocoVersao{p[0].toInt(), p[1].toInt(), p[2].toInt(), p[3].toInt()};
  };
  QCOMPARE(ComparaVersao(bloco(a), bloco(b)), resultado);
}

void TstUtilitarios::motivoDaGravacao_data() {
  QTest::addColumn<QString>("motivo");
  QTest::addColumn<qint64>("livres");
  QTest::addColumn<QString>("esperado");
  const qint64 giga = qint64(1) << 30;
  // A write cut short by a full disk leaves Qt without a reason.
  QTest::newRow("sem motivo, disco cheio") << "Unknown error" << qint64(0) << "disco cheio";
  // An empty reason counts as none; 4096 free bytes is still treated as a full disk.
  QTest::newRow("vazio, quase cheio") << "" << qint64(4096) << "disco cheio";
  QTest::newRow("sem motivo, com espaço") << "Unknown error" << giga << "erro desconhecido";
  // -1 free bytes means the space is unknown, so no full-disk guess is made.
  QTest::newRow("sem motivo, disco ignorado")
      << "Unknown error" << qint64(-1) << "erro desconhecido";
  // A reason given by the system is translated and kept whatever the free space.
  QTest::newRow("motivo do sistema fica")
      << "Permission denied" << qint64(0) << "sem permissão de acesso";
  QTest::newRow("disco cheio dito") << "No space left on device" << giga << "disco cheio";
  QTest::newRow("arquivo grande") << "File too large" << giga << "arquivo grande demais";
}

void TstUtilitarios::motivoDaGravacao() {
  QFETCH(QString, motivo);
  QFETCH(qint64, livres);
  QFETCH(QString, esperado);
  QCOMPARE(zuq::motivoDaGravacao(motivo, livres), esperado);
}

void TstUtilitarios::aguardaAtendeEventos() {
  bool atendido = false;
  // The 10 ms timer can fire only if the wait runs the event loop.
  QTimer::singleShot(10, this, [&atendido] { atendido = true; });
  QElapsedTimer relogio;
  relogio.start();
  // The wait must last at least the 60 ms asked and deliver the timer's event meanwhile.
  zuqAguardaMilisegundos(60);
  QVERIFY(relogio.elapsed() >= 60);
  QVERIFY(atendido);
}

QTEST_MAIN(TstUtilitarios)
#include "tst_utilitarios.moc"
