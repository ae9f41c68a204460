// The XML backup subcommands of zuq-cli, run as a script would run them on a
// data folder of their own.
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs the zuq-cli executable as a child process, in a fresh temporary folder for each case, and
// checks the exit status and printed text of its xml-exportar and xml-importar subcommands. init
// writes a config.ini holding the database password setting. roda hands that file over through
// ZUQ_CONFIG and puts the data folder first on every command line, so all calls in one case share
// settings and data. exportaEImporta takes one contact row through an export and an import. erros
// runs a table of bad invocations, each expecting an exit status and a message fragment.
const char* const chaveTeste =
    "x'2DD29CA851E7B56E4697B0E1F08507293D761A05CE4D1B628663F411A8086D99'";

// Result of one run. status stays -1 and both texts stay empty when the process does not finish
// within roda's wait.
struct Execucao {
  int status = -1;
  QString saida;
  QString erro;
};

}  // namespace

class TstCliXml : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void exportaEImporta();
  void erros_data();
  void erros();

 private:
  Execucao roda(const QStringList& argumentos);
  QString caminho(const QString& nome) const { return pasta_->filePath(nome); }
  std::unique_ptr<QTemporaryDir> pasta_;
};

// Qt Test calls init before every test function and every data row, so each case starts in an
// empty folder. The QSettings object writes config.ini when it is destroyed at the end of this
// method, before any roda call can read it.
void TstCliXml::init() {
  pasta_ = std::make_unique<QTemporaryDir>();
  QSettings ini(caminho(QStringLiteral("config.ini")), QSettings::IniFormat);
  ini.setValue(QStringLiteral("SenhaBancoDados"), QString::fromLatin1(chaveTeste));
}

Execucao TstCliXml::roda(const QStringList& argumentos) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Only ZUQ_CONFIG is changed; every other variable is inherited from the test's environment.
  env.insert(QStringLiteral("ZUQ_CONFIG"), caminho(QStringLiteral("config.ini")));
  p.setProcessEnvironment(env);
  // The dados subfolder is always passed first, so argumentos holds only the subcommand and its
  // operands.
  p.start(QStringLiteral(ZUQ_CLI),
          QStringList{QStringLiteral("--dados"), caminho(QStringLiteral("dados"))} + argumentos);
  Execucao e;
  // On timeout the default Execucao is returned, and its status of -1 fails every comparison with
  // 0, 1 or 2.
  if (!p.waitForFinished(60000)) return e;
  e.status = p.exitCode();
  e.saida = QString::fromUtf8(p.readAllStandardOutput());
  e.erro = QString::fromUtf8(p.readAllStandardError());
  return e;
}

void TstCliXml::exportaEImporta() {
  QCOMPARE(roda({"sql",
                 "INSERT INTO tbCadAgenda (Grupo, Nome, Email) VALUES ('Família', "
                 "'Ana & Cia', 'a@b.br')"})
               .status,
           0);
  // No extension is given, so the exporter has to add .XML, which the existence check below relies
  // on.
  const QString arquivo = caminho(QStringLiteral("contatos"));
  auto e = roda({"xml-exportar", arquivo, " Select * from tbCadAgenda "});
  QVERIFY2(e.status == 0, qPrintable(e.erro));
  // A tab-separated header comes first; a last line ending in a tab and 1 means one row was
  // written.
  QVERIFY2(e.saida.startsWith("Arquivo\tRegistros\n") && e.saida.endsWith("\t1\n"),
           qPrintable(e.saida));
  QVERIFY(QFile::exists(arquivo + ".XML"));

  // Changing the row gives the import something to undo.
  QCOMPARE(roda({"sql", "UPDATE tbCadAgenda SET Email = 'mudou'"}).status, 0);
  e = roda({"xml-importar", arquivo + ".XML", "tbCadAgenda", " Delete * from tbCadAgenda"});
  QVERIFY2(e.status == 0, qPrintable(e.erro));
  // The import reports one row and the path of the copy it made before replacing the data.
  QVERIFY2(e.saida.startsWith("Registros\tCopia\n1\t"), qPrintable(e.saida));
  QVERIFY2(e.saida.contains(" - Backup.XML"), qPrintable(e.saida));

  e = roda({"sql", "SELECT Nome, Email FROM tbCadAgenda"});
  QVERIFY2(e.saida.contains("Ana & Cia\ta@b.br"), qPrintable(e.saida));
  // The restored row carries the exported e-mail, not the updated one.
  QVERIFY(!e.saida.contains("mudou"));
}

void TstCliXml::erros_data() {
  QTest::addColumn<QStringList>("argumentos");  // "@" stands for the temporary folder
  // 2 marks a usage error, 1 a failure while running.
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("mensagem");
  QTest::newRow("uso exportar") << QStringList{"xml-exportar", "@/a.xml"} << 2
                                << "uso: zuq-cli xml-exportar";
  QTest::newRow("uso importar") << QStringList{"xml-importar", "@/a.xml", "tbCadAgenda"} << 2
                                << "uso: zuq-cli xml-importar";
  // Only DELETE statements are accepted for clearing the table; any other statement is rejected
  // like a usage error.
  QTest::newRow("nao e delete") << QStringList{"xml-importar", "@/a.xml", "tbCadAgenda",
                                               "DROP TABLE tbCadAgenda"}
                                << 2 << "Só são aceitos comandos \"DELETE";
  QTest::newRow("arquivo inexistente")
      << QStringList{"xml-importar", "@/falta.xml", "tbCadAgenda", "DELETE FROM tbCadAgenda"} << 1
      << "não existe";
  QTest::newRow("fora do padrao") << QStringList{"xml-importar", "@/ruim.xml", "tbCadAgenda",
                                                 "DELETE FROM tbCadAgenda"}
                                  << 1 << "Arquivo fora do padrão!";
  // ok.XML is exported from tbCadAgenda by erros, so naming another table fails the table check.
  QTest::newRow("outra tabela") << QStringList{"xml-importar", "@/ok.XML", "tbMovAcoes",
                                               "DELETE FROM tbMovAcoes"}
                                << 1 << "Valor esperado : tbMovAcoes";
  QTest::newRow("consulta recusada")
      << QStringList{"xml-exportar", "@/b.xml", "SELECT * FROM tbNaoExiste"} << 1
      << "A exportação não foi feita.";
}

void TstCliXml::erros() {
  QFETCH(QStringList, argumentos);
  QFETCH(int, status);
  QFETCH(QString, mensagem);
  {
    // The inner scope closes the file, so its unclosed elements are on disk before the CLI reads
    // it.
    QFile ruim(caminho(QStringLiteral("ruim.xml")));
    QVERIFY(ruim.open(QIODevice::WriteOnly));
    ruim.write("<xml>\n<s:Schema>\n");
  }
  // Every row needs ok.XML, because init gives each row a fresh folder.
  QCOMPARE(roda({"xml-exportar", caminho("ok"), "SELECT * FROM tbCadAgenda"}).status, 0);
  for (QString& a : argumentos) a.replace(QLatin1Char('@'), pasta_->path());
  const auto e = roda(argumentos);
  QCOMPARE(e.status, status);
  // The message may come on either stream, so both are searched together.
  QVERIFY2((e.saida + e.erro).contains(mensagem), qPrintable(e.saida + e.erro));
}

QTEST_GUILESS_MAIN(TstCliXml)
#include "tst_cli_xml.moc"
