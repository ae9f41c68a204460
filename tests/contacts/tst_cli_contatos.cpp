// The contact commands of zuq-cli, run as a script would run them on a data
// folder of their own.
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Written into config.ini as SenhaBancoDados by initTestCase; every run of the program reads that
// file through ZUQ_CONFIG, so each command opens the data folder with this value.
const char* const chaveTeste =
    "x'2DD29CA851E7B56E4697B0E1F08507293D761A05CE4D1B628663F411A8086D99'";

// Result of one run: status keeps -1 when the program has not finished within roda's 60-second
// wait, and both outputs stay empty then.
struct Execucao {
  int status = -1;
  QString saida;
  QString erro;
};

// Rich-text note stored for Ana D'Ávila. The contato command shows it as plain text on one line,
// while contatos-exportar writes it as stored, quoted because it holds the delimiter.
const QString Nota = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl "
    ";\\red255\\green0\\blue0;}\\pard\\f0\\fs20 Anivers\\'e1rio: \\cf1\\b 15/03\\cf0\\b0\\par "
    "\\i Ligar \\'e0 tarde\\i0\\par }");

}  // namespace

class TstCliContatos : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void pesquisa();
  void umContato();
  void exporta();
  void importa();
  void usoERecusas_data();
  void usoERecusas();

 private:
  Execucao roda(const QStringList& argumentos);
  void sql(const QString& comando);
  QString caminho(const QString& nome) const { return pasta_.filePath(nome); }
  // Holds config.ini, the "dados" folder and the files the tests write. QtTest runs the slots in
  // declaration order on this one folder, so later tests see the rows earlier ones saved.
  QTemporaryDir pasta_;
};

void TstCliContatos::initTestCase() {
  // Written before any sql call, since sql starts the program, which needs this file to open the
  // data.
  QSettings ini(caminho(QStringLiteral("config.ini")), QSettings::IniFormat);
  ini.setValue(QStringLiteral("SenhaBancoDados"), QString::fromLatin1(chaveTeste));
  ini.sync();
  // The serial 39156 is shown as 15/03/2007 by the contato command. Every single quote of the note
  // and of the name is doubled because both are spliced into SQL string literals.
  sql(QStringLiteral("INSERT INTO tbCadAgenda (Grupo, Nome, Email, Endereco, DataNasc, Nota, "
                     "SolicitaSenha, TelCasa) VALUES ('Família', 'Ana D''Ávila', 'ana@x', 'Rua "
                     "A; 10', 39156, '") +
      QString(Nota).replace(QLatin1Char('\''), QStringLiteral("''")) +
      QStringLiteral("', False, '3333')"));
  // Zeca is the protected contact: listed by contatos, but his details need --incluir-protegido,
  // and the imports below never overwrite him.
  sql(
      QStringLiteral("INSERT INTO tbCadAgenda (Grupo, Nome, Email, SolicitaSenha) VALUES "
                     "('Família', 'Zeca', 'segredo@z', True)"));
  sql(
      QStringLiteral("INSERT INTO tbCadAgenda (Grupo, Nome, SolicitaSenha) VALUES ('Trabalho', "
                     "'Ana', False)"));
}

// Puts "--dados <folder>/dados" ahead of the given arguments and points ZUQ_CONFIG at the test's
// config.ini, so every command works on this test's own folder.
Execucao TstCliContatos::roda(const QStringList& argumentos) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ZUQ_CONFIG"), caminho(QStringLiteral("config.ini")));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(ZUQ_CLI),
          QStringList{QStringLiteral("--dados"), caminho(QStringLiteral("dados"))} + argumentos);
  Execucao e;
  // A run that hangs past 60000 ms yields status -1, which fails the caller's comparison instead
  // of blocking the suite.
  if (!p.waitForFinished(60000)) return e;
  e.status = p.exitCode();
  e.saida = QString::fromUtf8(p.readAllStandardOutput());
  e.erro = QString::fromUtf8(p.readAllStandardError());
  return e;
}

// Setup goes through the program's own sql command, against the same folder the tests then read; a
// failure shows the program's standard error.
void TstCliContatos::sql(const QString& comando) {
  const auto e = roda({QStringLiteral("sql"), comando});
  QVERIFY2(e.status == 0, qPrintable(e.erro));
}

void TstCliContatos::pesquisa() {
  auto e = roda({"contatos"});
  QCOMPARE(e.status, 0);
  // Rows come sorted by name, then group; protection shows only as Sim or Não, without details.
  QCOMPARE(e.saida, QStringLiteral("Grupo\tNome\tProtegido\nTrabalho\tAna\tNão\n"
                                   "Família\tAna D'Ávila\tNão\nFamília\tZeca\tSim\n"));
  // The search ignores case: "d'á" finds "D'Ávila", and --grupo limits it to Família.
  e = roda({"contatos", "--grupo", "Família", "d'á"});
  QCOMPARE(e.saida, QStringLiteral("Grupo\tNome\tProtegido\nFamília\tAna D'Ávila\tNão\n"));
  e = roda({"contatos", "--grupo", "--Todos--", "ANA"});
  QCOMPARE(e.saida.count(QLatin1Char('\n')), 3);
}

void TstCliContatos::umContato() {
  auto e = roda({"contato", "Família", "Ana D'Ávila"});
  QVERIFY2(e.status == 0, qPrintable(e.erro));
  // The note's two paragraphs come out as "Aniversário: 15/03 Ligar à tarde", its line break
  // turned into a space so the contact stays on one line.
  QCOMPARE(e.saida, QStringLiteral(
                        "Grupo\tNome\tTelCelFax\tTelCasa\tTelComercial\tTelFax\tTelOutros\tEmail\t"
                        "Endereco\tObservacao\tDataNasc\tSolicitaSenha\tNota\n"
                        "Família\tAna D'Ávila\t\t3333\t\t\t\tana@x\tRua A; 10\t\t15/03/2007\tNão\t"
                        "Aniversário: 15/03 Ligar à tarde\n"));
  e = roda({"contato", "Família", "Zeca"});
  // A protected contact is refused with status 1 and nothing on standard output, and the message
  // names the option that would show it.
  QCOMPARE(e.status, 1);
  QVERIFY(e.saida.isEmpty());
  QVERIFY2(e.erro.contains("--incluir-protegido"), qPrintable(e.erro));
  e = roda({"contato", "Família", "Zeca", "--incluir-protegido"});
  QCOMPARE(e.status, 0);
  // Endereco, Observacao and the unset DataNasc print empty between the email and Sim, and the
  // empty note ends the line.
  QVERIFY(e.saida.contains("segredo@z\t\t\t\tSim\t\n"));
}

void TstCliContatos::exporta() {
  const QString arquivo = caminho(QStringLiteral("familia.txt"));
  auto e = roda({"contatos-exportar", "Família", arquivo});
  QVERIFY2(e.status == 0, qPrintable(e.erro));
  // The summary counts one contact: Zeca is protected and left out without --incluir-protegidos.
  QCOMPARE(e.saida, QStringLiteral("Arquivo\tContatos\n") + arquivo + QStringLiteral("\t1\n"));
  QFile f(arquivo);
  QVERIFY(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  f.close();
  // UTF-8 with a byte-order mark, fields joined by semicolons, in the order Grupo, Nome,
  // TelCelFax, Email, Endereco, Nota, DataNasc, TelCasa, TelComercial, TelFax, TelOutros,
  // Observacao, SolicitaSenha.
  QVERIFY(bytes.startsWith("\xef\xbb\xbfGrupo;Nome;TelCelFax;"));
  // Fields holding the delimiter are quoted, the note is written as stored rather than as text,
  // protection is False or True, and lines end in CR LF.
  QVERIFY(bytes.contains(
      ("Família;Ana D'Ávila;;ana@x;\"Rua A; 10\";\"" + Nota + "\";15/03/2007;3333;;;;;False\r\n")
          .toUtf8()));
  QVERIFY(!bytes.contains("Zeca"));

  // Overwrites the same file. "email" matches the Email column regardless of case, and the columns
  // come out in the table's order, Nome before Email, whatever order --colunas gives.
  e = roda({"contatos-exportar", "Família", arquivo, "--delimitador", "|", "--colunas",
            "email,Nome", "--incluir-protegidos"});
  QCOMPARE(e.status, 0);
  // The handle was closed after the first read; reopening reads the rewritten file.
  QVERIFY(f.open(QIODevice::ReadOnly));
  QCOMPARE(f.readAll(), QByteArray("\xef\xbb\xbfNome|Email|\r\nAna D'\xc3\x81vila|ana@x\r\n"
                                   "Zeca|segredo@z\r\n"));
}

void TstCliContatos::importa() {
  const QString arquivo = caminho(QStringLiteral("de fora.csv"));
  {
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Windows-1252, as an older program wrote it.
    f.write(
        "Nome;Rua;N\xfamero;Email;Nota\r\n"
        "Ana D'\xc1vila;Rua A;10;ana@novo;\r\n"
        "Zeca;Rua Z;1;z@z;\r\n"
        "\"Lima, Jo\xe3o\";\"Rua \"\"B\"\"; 2\";;j@j;\"duas\r\nlinhas\"\r\n");
  }
  // Column numbers start at 0; the two address columns are joined with a space, so "Rua A" and
  // "10" become "Rua A 10".
  auto e = roda({"contatos-importar", arquivo, "Família", "--nome", "0", "--endereco", "1,2",
                 "--email", "3", "--nota", "4", "--pular-primeira"});
  QVERIFY2(e.status == 0, qPrintable(e.erro));
  const QString cabecalho = QStringLiteral(
      "Marca\tNome\tEndereco\tEmail\tTelCelFax\tNota\tDataNasc\tTelCasa\tTelComercial\tTelFax\t"
      "TelOutros\tObservacao\tSolicitaSenha\n");
  // Marca 2 is a line whose name exists in the group, followed by the stored row with "*" after
  // the name; 1 is a new contact; 0 is left out, both for the skipped title line and for the
  // protected Zeca. Lines come sorted by name.
  const QString previa =
      cabecalho +
      QStringLiteral(
          "2\tAna D'Ávila\tRua A 10\tana@novo\t\t\t\t\t\t\t\t\t\n"
          "2\tAna D'Ávila*\tRua A; 10\tana@x\t *** IGUAL ***\tAniversário: 15/03 Ligar à "
          "tarde\t15/03/2007\t *** IGUAL ***\t *** IGUAL ***\t *** IGUAL ***\t *** "
          "IGUAL ***\t *** IGUAL ***\t *** IGUAL ***\n"
          "1\tLima, João\tRua \"B\"; 2\tj@j\t\tduas linhas\t\t\t\t\t\t\t\n"
          "0\tNome\tRua Número\tEmail\t\tNota\t\t\t\t\t\t\t\n"
          "0\tZeca\tRua Z 1\tz@z\t\t\t\t\t\t\t\t\t\n");
  // The quoted field keeps its semicolon, its doubled quotes become one, and the CR LF inside
  // quotes joins "duas linhas" with a space; the empty second address column adds no trailing
  // space after "Rua \"B\"; 2".
  QCOMPARE(e.saida, previa);
  // The same file again: the columns were remembered for its name.
  e = roda({"contatos-importar", arquivo, "Família", "--pular-primeira"});
  // No column options this time: the result matches only because the previous run stored them
  // under the file's name.
  QCOMPARE(e.saida, previa);
  QSettings ini(caminho(QStringLiteral("config.ini")), QSettings::IniFormat);
  // The chosen columns are stored between semicolons, ";1;2;" for --endereco 1,2.
  QCOMPARE(ini.value("Contato-DefineColuna/de fora.csv/NumColunasMarcada_lstEndereco").toString(),
           QStringLiteral(";1;2;"));
  // Without --substituir only the new line is saved.
  e = roda({"contatos-importar", arquivo, "Família", "--pular-primeira", "--salvar"});
  QVERIFY2(e.status == 0, qPrintable(e.erro));
  // After saving, the output is a new preview with marks worked out again: Lima, now stored, shows
  // 0.
  QVERIFY2(e.saida.contains("\n0\tLima, João\t"), qPrintable(e.saida));
  QVERIFY(e.saida.contains("\n1\tNome\t"));  // a fresh preview
  e = roda({"contato", "Família", "Lima, João"});
  // The imported contact got the email, the quoted address and the flattened note, and is not
  // protected.
  QVERIFY(e.saida.contains("\tj@j\tRua \"B\"; 2\t\t\tNão\tduas linhas\n"));
  e = roda(
      {"contatos-importar", arquivo, "Família", "--pular-primeira", "--substituir", "--salvar"});
  // --substituir also writes the mark-2 lines over the matching contacts.
  QVERIFY2(e.status == 0, qPrintable(e.erro));
  e = roda({"contato", "Família", "Ana D'Ávila"});
  // Phone and birth date have no column: kept. The note's column is empty on
  // that line, as the preview showed.
  QVERIFY2(e.saida.endsWith("\t3333\t\t\t\tana@novo\tRua A 10\t\t15/03/2007\tNão\t\n"),
           qPrintable(e.saida));
  // The protected contact was never written.
  e = roda({"contato", "Família", "Zeca", "--incluir-protegido"});
  // Zeca keeps the seeded email despite z@z in the file.
  QVERIFY(e.saida.contains("\tsegredo@z\t"));

  // The remark and the protection have their columns too.
  const QString outro = caminho(QStringLiteral("protegidos.csv"));
  {
    QFile f(outro);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The space before Sim does not stop it being read as protected, as the preview's Sim shows.
    f.write("Nome;Obs;Protegido\r\nVera;amiga; Sim\r\n");
  }
  e = roda({"contatos-importar", outro, "Família", "--nome", "0", "--observacao", "1",
            "--protegido", "2", "--pular-primeira", "--salvar"});
  QVERIFY2(e.status == 0, qPrintable(e.erro));
  QVERIFY2(e.saida.endsWith("\n0\tVera\t\t\t\t\t\t\t\t\t\tamiga\tSim\n"), qPrintable(e.saida));
  e = roda({"contato", "Família", "Vera"});
  // Vera was saved protected, so without the option the command refuses.
  QCOMPARE(e.status, 1);
  e = roda({"contato", "Família", "Vera", "--incluir-protegido"});
  QVERIFY2(e.saida.endsWith("\tamiga\t\tSim\t\n"), qPrintable(e.saida));
}

void TstCliContatos::usoERecusas_data() {
  QTest::addColumn<QStringList>("argumentos");  // "@" stands for the temporary folder
  QTest::addColumn<int>("status");
  // Status 2 is a usage error and 1 a refusal of well-formed arguments; mensagem need only appear
  // somewhere in standard error.
  QTest::addColumn<QString>("mensagem");
  QTest::newRow("contatos a mais")
      << QStringList{"contatos", "a", "b"} << 2 << "uso: zuq-cli contatos";
  QTest::newRow("contato sem nome")
      << QStringList{"contato", "Família"} << 2 << "uso: zuq-cli contato";
  QTest::newRow("contato inexistente") << QStringList{"contato", "Família", "Ninguém"} << 1
                                       << "Contato não encontrado: Ninguém no grupo Família.";
  QTest::newRow("opção desconhecida")
      << QStringList{"contatos-exportar", "Família", "@/a.txt", "--todas"} << 2
      << "uso: zuq-cli contatos-exportar";
  QTest::newRow("coluna desconhecida")
      << QStringList{"contatos-exportar", "Família", "@/a.txt", "--colunas", "Nome,Foo"} << 1
      << "Coluna desconhecida: Foo";
  // A delimiter of a single space counts as none given.
  QTest::newRow("delimitador vazio")
      << QStringList{"contatos-exportar", "Família", "@/a.txt", "--delimitador", " "} << 1
      << "Informe o delimitador.";
  QTest::newRow("importar sem grupo")
      << QStringList{"contatos-importar", "@/b.csv"} << 2 << "uso: zuq-cli contatos-importar";
  // falta.csv is never written, unlike b.csv.
  QTest::newRow("arquivo inexistente") << QStringList{"contatos-importar", "@/falta.csv", "X"} << 1
                                       << "Não foi possível ler o arquivo";
  QTest::newRow("indice invalido")
      << QStringList{"contatos-importar", "@/b.csv", "X", "--nome", "a"} << 1
      << "Colunas inválidas em --nome: a";
  // b.csv's first line has two fields, so only columns 0 and 1 exist.
  QTest::newRow("coluna alem do arquivo")
      << QStringList{"contatos-importar", "@/b.csv", "X", "--email", "7"} << 1
      << "A coluna 7 de --email não existe: a primeira linha do arquivo tem as colunas 0 a 1.";
  // A group of only a space counts as missing when saving.
  QTest::newRow("salvar sem grupo")
      << QStringList{"contatos-importar", "@/b.csv", " ", "--nome", "0", "--salvar"} << 1
      << "Grupo é obrigatório";
}

void TstCliContatos::usoERecusas() {
  QFETCH(QStringList, argumentos);
  QFETCH(int, status);
  QFETCH(QString, mensagem);
  {
    // Rewritten for every row, so each row starts from the same two-column file.
    QFile f(caminho(QStringLiteral("b.csv")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Nome;Email\r\nX;x@x\r\n");
  }
  // Replaces "@" in every argument with the folder path, so "@/a.txt" names a file inside it.
  for (QString& a : argumentos) a.replace(QLatin1Char('@'), pasta_.path());
  const auto e = roda(argumentos);
  QCOMPARE(e.status, status);
  QVERIFY2(e.erro.contains(mensagem), qPrintable(e.erro));
  // A nonzero status must come with empty standard output.
  if (status != 0) QVERIFY(e.saida.isEmpty());
  // No refused export may leave its file behind; a.txt is checked on every row, including rows
  // that never name it.
  QVERIFY(!QFile::exists(caminho(QStringLiteral("a.txt"))));
}

QTEST_MAIN(TstCliContatos)
#include "tst_cli_contatos.moc"
