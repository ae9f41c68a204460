/*
 * Runs the built zuq-cli program, whose path comes from the ZUQ_CLI macro, once per data row. Each
 * run uses that row's arguments and checks the exit code and a piece of the output. The rows cover
 * amounts in words (in reais or a named currency), CPF/CNPJ checking, Code 39 image writing, zip
 * and unzip of missing files, and the usage text.
 */
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The utility subcommands of zuq-cli, run as a script would run them.
class TstCliUtilitarios : public QObject {
  Q_OBJECT
 private slots:
  void comando_data();
  void comando();
};

void TstCliUtilitarios::comando_data() {
  QTest::addColumn<QStringList>("argumentos");  // "@" stands for the temporary folder
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("saida");  // expected in what the command prints
  QTest::newRow("extenso")
      << QStringList{"extenso", "1.234,56"} << 0
      << " um mil duzentos e trinta e quatro reais  e cinquenta e seis  centavos  ";
  QTest::newRow("extenso moeda") << QStringList{"extenso", "1,00", "dólar", "dólares"} << 0
                                 << "um dólar";
  // Ten integer digits make the command fail with status 1, and its message must mention "12
  // caracteres".
  QTest::newRow("extenso longo") << QStringList{"extenso", "1234567890,00"} << 1 << "12 caracteres";
  QTest::newRow("cpf valido") << QStringList{"cpfcnpj", "529.982.247-25"} << 0
                              << "Numero\tValido\n52998224725\tSim\n";
  QTest::newRow("cnpj alfanumerico") << QStringList{"cpfcnpj", "12.abc.345/01DE-35"} << 0
                                     << "Numero\tValido\n12ABC34501DE35\tSim\n";
  QTest::newRow("cnpj invalido") << QStringList{"cpfcnpj", "11.222.333/0001-82"} << 1
                                 << "CPF/CNPJ inválido: 11.222.333/0001-82";
  QTest::newRow("code39") << QStringList{"code39", "abc-1", "@/c.png", "60"} << 0
                          << "Arquivo\tLargura\tAltura\n";
  QTest::newRow("code39 altura") << QStringList{"code39", "a", "@/c.png", "x"} << 1
                                 << "Altura inválida";
  QTest::newRow("zip sem arquivo")
      << QStringList{"zip", "@/a.zip", "@/falta.txt"} << 1 << "não existe";
  QTest::newRow("unzip sem arquivo")
      << QStringList{"unzip", "@/falta.zip", "@/d"} << 1 << "não existe";
  // Missing arguments give status 2, unlike the status 1 of rejected input.
  QTest::newRow("uso") << QStringList{"extenso"} << 2 << "uso: zuq-cli extenso";
}

void TstCliUtilitarios::comando() {
  QFETCH(QStringList, argumentos);
  QFETCH(int, status);
  QFETCH(QString, saida);
  QTemporaryDir tmp;
  // Each row gets a fresh folder, and every "@" in its arguments becomes that folder's path, so
  // "@/c.png" names a file inside it.
  for (QString& a : argumentos) a.replace(QLatin1Char('@'), tmp.path());
  QProcess p;
  p.start(QStringLiteral(ZUQ_CLI), argumentos);
  // A run that takes longer than 30 seconds fails the row before the exit code is read.
  QVERIFY(p.waitForFinished(30000));
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  const QString err = QString::fromUtf8(p.readAllStandardError());
  QCOMPARE(p.exitCode(), status);
  // Standard output and error are joined, so the expected text may come on either stream. The
  // whole text is printed on failure.
  QVERIFY2((out + err).contains(saida), qPrintable(out + err));
  // A successful code39 run must leave c.png in the folder, with the height given as its fourth
  // argument, 60.
  if (argumentos.first() == QLatin1String("code39") && status == 0)
    QCOMPARE(QImage(tmp.filePath(QStringLiteral("c.png"))).height(), 60);
}

QTEST_GUILESS_MAIN(TstCliUtilitarios)
#include "tst_cli_utilitarios.moc"
