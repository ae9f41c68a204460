// The fuel ledger's zuq-cli commands on a small fixture, run as a script
// would run them.
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Runs the zuq-cli program as a child process, the way a script would, against a private config
// file and data folder in a temporary directory, and checks its exit status and its output.
// initTestCase seeds the database through the program's own "sql" command. comando then runs each
// data row in turn through roda, which builds the child's environment and collects status, stdout
// and stderr into a Saida. All rows share one database, so their order matters: the two
// "consumo-incluir" rows add the March fill-ups that "consumo" and "doze meses" expect to find.
class TstCliConsumo : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void comando_data();
  void comando();

 private:
  // status stays -1 when the child does not finish in time, so a hang fails the status comparison
  // instead of passing on empty output.
  struct Saida {
    int status = -1;
    QString saida, erro;
  };
  Saida roda(const QStringList& argumentos);
  // Holds config.ini and the dados folder for every run; it lives as long as the test object, so
  // the database persists from one row to the next.
  QTemporaryDir tmp_;
};

TstCliConsumo::Saida TstCliConsumo::roda(const QStringList& argumentos) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Both variables point the program at the temporary directory, so the test never touches a real
  // configuration or real data.
  env.insert(QStringLiteral("ZUQ_CONFIG"), tmp_.filePath(QStringLiteral("config.ini")));
  env.insert(QStringLiteral("ZUQ_DADOS"), tmp_.filePath(QStringLiteral("dados")));
  // The child gets the caller's environment except for this variable.
  env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(ZUQ_CLI), argumentos);
  Saida s;
  // waitForFinished returns false both on timeout (60 s) and when the program fails to start;
  // either way the -1 status is returned.
  if (!p.waitForFinished(60000)) return s;
  s.status = p.exitCode();
  // Output is decoded as UTF-8 so that accented text such as "D'Ávila" compares equal to the
  // literals in the table.
  s.saida = QString::fromUtf8(p.readAllStandardOutput());
  s.erro = QString::fromUtf8(p.readAllStandardError());
  return s;
}

// Vehicle 1 (plate "PLACA", from the seed) with a February fill-up, and a
// second vehicle "D'Ávila" added through the command line.
void TstCliConsumo::initTestCase() {
  // sync writes the setting to disk before the first child reads the file through ZUQ_CONFIG.
  QSettings config(tmp_.filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
  config.setValue(
      QStringLiteral("SenhaBancoDados"),
      QStringLiteral("x'00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF'"));
  config.sync();
  // Each entry is one command line. The 200602 row falls before the twelve-month strip that ends
  // at 200703 (which starts at 04/2006), so none of its figures appear in "doze meses".
  const QStringList preparo[] = {
      {"sql",
       "INSERT INTO tbCadVeiculo (CodVeiculo, DescVeiculo, Placa, Ativo) VALUES (2, "
       "'Carro D''Ávila', 'DAV-1234', -1)"},
      {"sql",
       "INSERT INTO tbConsumo (AnoMes, CodVeiculo, Data, Valor, KM, LtsGas, Posto, "
       "Hodometro) VALUES ('200702', 1, 39133, '100,00', 300, 20, 'Posto A', 12000.5)"},
      {"sql",
       "INSERT INTO tbConsumo (AnoMes, CodVeiculo, Data, Valor, KM, LtsGas, Posto, "
       "Hodometro) VALUES ('200602', 1, 38770, '999,00', 1, 1, 'Fora', 1)"},
  };
  for (const QStringList& p : preparo) {
    const Saida s = roda(p);
    // A failure here aborts the whole test case, with the program's stderr as the message.
    QVERIFY2(s.status == 0, qPrintable(s.erro));
  }
}

void TstCliConsumo::comando_data() {
  QTest::addColumn<QStringList>("argumentos");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("saida");  // the whole standard output, or the start of the error

  const QString cabecalho = "Data\tValor\tKM\tLitros\tR$ / Litro\tKM / Litro\tHodometro\tPosto\n";
  // The lowercase "placa" finds the plate "PLACA". The odometer is February's 12000,5 rounded to
  // 12000, plus 450 = 12450,00. Price per litre is 150/30 = 5,000 and km per litre is 450/30 =
  // 15,000.
  QTest::newRow("inclui o primeiro do mes")
      << QStringList{"consumo-incluir", "placa", "200703", "05/03/2007",
                     "150,00",          "450",   "30",     "Posto D'Ávila"}
      << 0 << cabecalho + "05/03/2007\t150,00\t450\t30\t5,000\t15,000\t12450,00\tPosto D'Ávila\n";
  // With 0 litres both ratios divide by 1 (1234,5 and 400,5). The odometer starts from the month's
  // latest reading: 12450 + 400,5 = 12850,50. The listing is newest first, and the missing station
  // leaves the last column empty.
  QTest::newRow("inclui com zero litros e sem posto")
      << QStringList{"consumo-incluir", "1", "200703", "20/03/2007", "1.234,5", "400,5", "0"} << 0
      << cabecalho + "20/03/2007\t1.234,50\t400,5\t0\t1234,500\t400,500\t12850,50\t\n" +
             "05/03/2007\t150,00\t450\t30\t5,000\t15,000\t12450,00\tPosto D'Ávila\n";
  QTest::newRow("consumo") << QStringList{"consumo", "1", "200703"} << 0
                           << cabecalho +
                                  "20/03/2007\t1.234,50\t400,5\t0\t1234,500\t400,500\t12850,50\t\n"
                                  "05/03/2007\t150,00\t450\t30\t5,000\t15,000\t12450,00\tPosto "
                                  "D'Ávila\n";
  // Vehicle 2 is found by its plate in lowercase; it has no fill-ups, so only the header is
  // printed, with status 0.
  QTest::newRow("mes vazio") << QStringList{"consumo", "dav-1234", "200703"} << 0 << cabecalho;
  QTest::newRow("km anterior") << QStringList{"consumo-km-anterior", "1", "200703"} << 0
                               << "Rótulo\tHodometro\nKM último mês (20/02/2007):\t12.000,50\n";
  // Vehicle 2 has no earlier fill-up; the placeholder line still exits with 0.
  QTest::newRow("km anterior nao localizado")
      << QStringList{"consumo-km-anterior", "2", "200703"} << 0
      << "Rótulo\tHodometro\nÚltimo KM não localizado\t00.000,00\n";
  // March adds 150 + 1234,5 = 1384,50 and 450 + 400,5 = 850,50 over 30 litres, giving 850,5/30 =
  // 28,350 km/L and 1384,5/30 = 46,150 R$/L. Months with no data print empty cells.
  QTest::newRow("doze meses")
      << QStringList{"consumo-12meses", "PLACA", "200703"} << 0
      << "Mês\tValor\tKM\tLitros\tKM/Litro\tR$/Litro\n"
         "04/2006\t\t\t\t\t\n05/2006\t\t\t\t\t\n06/2006\t\t\t\t\t\n07/2006\t\t\t\t\t\n"
         "08/2006\t\t\t\t\t\n09/2006\t\t\t\t\t\n10/2006\t\t\t\t\t\n11/2006\t\t\t\t\t\n"
         "12/2006\t\t\t\t\t\n01/2007\t\t\t\t\t\n"
         "02/2007\t100,00\t300,00\t20\t15,000\t5,000\n"
         "03/2007\t1.384,50\t850,50\t30\t28,350\t46,150\n";
  // Bad input exits with 1 and writes the message to stderr; only the start of that message is
  // compared.
  QTest::newRow("veiculo desconhecido")
      << QStringList{"consumo", "XYZ", "200703"} << 1 << "Veículo não encontrado: XYZ";
  QTest::newRow("mes invalido") << QStringList{"consumo", "1", "200713"} << 1
                                << "Mês inválido: 200713";
  QTest::newRow("data invalida")
      << QStringList{"consumo-incluir", "1", "200703", "30/02/2007", "1", "1", "1"} << 1
      << "Data inválida: 30/02/2007";
  QTest::newRow("valor invalido")
      << QStringList{"consumo-incluir", "1", "200703", "01/03/2007", "abc", "1", "1"} << 1
      << "Valor inválido: abc";
  QTest::newRow("litros negativos")
      << QStringList{"consumo-incluir", "1", "200703", "01/03/2007", "1", "1", "-1"} << 1
      << "Litros inválido: -1";
  // Missing arguments exit with 2 and print the usage line.
  QTest::newRow("uso errado") << QStringList{"consumo", "1"} << 2 << "uso: zuq-cli consumo";
}

void TstCliConsumo::comando() {
  QFETCH(QStringList, argumentos);
  QFETCH(int, status);
  QFETCH(QString, saida);
  const Saida s = roda(argumentos);
  QCOMPARE(s.status, status);
  // On success stderr must be empty and stdout must match exactly; on failure stdout must be
  // empty.
  if (status == 0) {
    QCOMPARE(s.erro, QString());
    QCOMPARE(s.saida, saida);
  } else {
    QVERIFY2(s.erro.startsWith(saida), qPrintable(s.erro));
    QCOMPARE(s.saida, QString());
  }
}

// No GUI is needed, because every check goes through the child process.
QTEST_GUILESS_MAIN(TstCliConsumo)
#include "tst_cli_consumo.moc"
