// zuq-cli desfazer-mes, run as a script would run it: each ledger's last
// month save undone and undone again, and the refusals.
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Runs zuq-cli as a child process for each check and reads its exit code and output. Every slot
// shares tmp_, so the data folder builds up from slot to slot. Qt Test calls the slots in the
// order declared, and later slots rely on that order: depoisDeImportar reuses the a.tsv that
// despesas wrote, and expects the month as despesas left it.
class TstCliDesfazer : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void nadaADesfazer();
  void despesas();
  void depoisDeImportar();
  void receitas();
  void aplicacao();
  void consumo();
  void recusas_data();
  void recusas();

 private:
  // Result of one run. status stays -1 when the process does not finish within the wait, so every
  // QCOMPARE on it fails. saida and erro are stdout and stderr.
  struct Saida {
    int status = -1;
    QString saida, erro;
  };
  // hoje goes to --hoje. Calls pass a time as well when a save's stamp matters, since desfazer-mes
  // prints the stamp of the save it undoes.
  Saida roda(const QStringList& argumentos, const QString& hoje = QStringLiteral("10/03/2026"));
  QString arquivo(const QString& nome, const QString& conteudo);
  // The one temporary folder of the run: config.ini, the dados folder and the written input files
  // all live here, and they are removed with the object.
  QTemporaryDir tmp_;
};

TstCliDesfazer::Saida TstCliDesfazer::roda(const QStringList& argumentos, const QString& hoje) {
  QProcess p;
  // Starts from the runner's environment so the rest of it is passed on, then points ZUQ_CONFIG at
  // the ini written by initTestCase.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ZUQ_CONFIG"), tmp_.filePath(QStringLiteral("config.ini")));
  // A ZUQ_DADOS set where the tests run does not reach the child; the data folder is named by the
  // --dados argument below.
  env.remove(QStringLiteral("ZUQ_DADOS"));
  p.setProcessEnvironment(env);
  // ZUQ_CLI is a string macro set at build time. --dados and --hoje come before the command's own
  // arguments.
  p.start(QStringLiteral(ZUQ_CLI),
          QStringList{QStringLiteral("--dados"), tmp_.filePath(QStringLiteral("dados")),
                      QStringLiteral("--hoje"), hoje} +
              argumentos);
  Saida s;
  // Waits sixty seconds. A run that hangs leaves the default Saida instead of blocking the slot.
  if (!p.waitForFinished(60000)) return s;
  s.status = p.exitCode();
  // Read as UTF-8, since the expected messages carry accented characters.
  s.saida = QString::fromUtf8(p.readAllStandardOutput());
  s.erro = QString::fromUtf8(p.readAllStandardError());
  return s;
}

QString TstCliDesfazer::arquivo(const QString& nome, const QString& conteudo) {
  // Returns the path even when the file cannot be opened, so the failure shows up in the CLI's
  // answer instead of here.
  const QString caminho = tmp_.filePath(nome);
  QFile f(caminho);
  if (f.open(QIODevice::WriteOnly)) f.write(conteudo.toUtf8());
  return caminho;
}

void TstCliDesfazer::initTestCase() {
  // Runs once before any slot. It writes the SenhaBancoDados value into the config.ini that
  // ZUQ_CONFIG hands to every run; sync puts it on disk before the first child starts.
  QSettings config(tmp_.filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
  config.setValue(
      QStringLiteral("SenhaBancoDados"),
      QStringLiteral("x'00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF'"));
  config.sync();
}

void TstCliDesfazer::nadaADesfazer() {
  // This is the first slot, so the month has no save yet. With no ledger named, the message speaks
  // of despesas.
  const auto s = roda({QStringLiteral("desfazer-mes"), QStringLiteral("202603")});
  QCOMPARE(s.status, 1);
  QCOMPARE(s.erro, QStringLiteral("Não há gravação das despesas de 03/2026 para desfazer.\n"));
  QCOMPARE(s.saida, QString());
}

void TstCliDesfazer::despesas() {
  // a.tsv has two rows and b.tsv one. The Despesa column takes a name with its code or a bare
  // code, and b's 14 is listed by the month as Academia-014.
  const QString a = arquivo(QStringLiteral("a.tsv"),
                            QStringLiteral("Despesa\tValor\nTelefone-003\t89,90\n1\t1.200,00\n"));
  const QString b = arquivo(QStringLiteral("b.tsv"), QStringLiteral("Despesa\tValor\n14\t150\n"));
  // Two saves of 03/2026 at different clock times; the second replaces the month's rows with b's.
  QCOMPARE(roda({"mes-gravar", "202603", a}, "05/03/2026 14:30").status, 0);
  QCOMPARE(roda({"mes-gravar", "202603", b}, "06/03/2026 09:15").status, 0);

  // Only the last save is undone: the month is the first save's again.
  auto s = roda({QStringLiteral("desfazer-mes"), QStringLiteral("202603")}, "07/03/2026 08:00");
  QCOMPARE(s.erro, QString());
  QCOMPARE(s.status, 0);
  // Linhas counts the rows the month holds after the undo: undoing the 06/03 09:15 save brings
  // back a.tsv's 2 rows.
  QCOMPARE(s.saida, QStringLiteral("Gravação desfeita\tLinhas\n06/03/2026 09:15\t2\n"));
  auto mes = roda({QStringLiteral("mes"), QStringLiteral("202603")}).saida;
  QVERIFY(mes.contains(QLatin1String("Telefone-003")) && mes.contains(QLatin1String("1.200,00")));
  QVERIFY(!mes.contains(QLatin1String("Academia-014")));

  // Again: the undo is undone.
  s = roda({QStringLiteral("desfazer-mes"), QStringLiteral("202603"), QStringLiteral("despesas")});
  // The undo was itself a save, stamped 07/03/2026 08:00 by that call's --hoje. Undoing it brings
  // back b's 1 row. Naming despesas gives the same result as leaving it out.
  QCOMPARE(s.saida, QStringLiteral("Gravação desfeita\tLinhas\n07/03/2026 08:00\t1\n"));
  mes = roda({QStringLiteral("mes"), QStringLiteral("202603")}).saida;
  QVERIFY(mes.contains(QLatin1String("Academia-014")) && !mes.contains(QLatin1String("Telefone")));
}

// The month backup's import is undone like a save.
void TstCliDesfazer::depoisDeImportar() {
  // Exports the month as despesas left it: b's single Academia-014 row.
  const QString xml = tmp_.filePath(QStringLiteral("marco.xml"));
  QCOMPARE(roda({"exportar-mes", "202603", xml}).status, 0);
  // Overwrites the month with a.tsv, so the import below has something to replace.
  QCOMPARE(
      roda({"mes-gravar", "202603", tmp_.filePath(QStringLiteral("a.tsv"))}, "08/03/2026 09:00")
          .status,
      0);
  const auto i = roda({"importar-mes", "202603", xml}, "08/03/2026 10:00");
  QCOMPARE(i.erro, QString());
  QCOMPARE(i.status, 0);
  QVERIFY(roda({"mes", "202603"}).saida.contains(QLatin1String("Academia-014")));
  // Undoing the import, stamped 10:00, returns a.tsv's 2 rows.
  const auto s = roda({"desfazer-mes", "202603"});
  QCOMPARE(s.saida, QStringLiteral("Gravação desfeita\tLinhas\n08/03/2026 10:00\t2\n"));
  const QString mes = roda({"mes", "202603"}).saida;
  QVERIFY(mes.contains(QLatin1String("Telefone-003")) && !mes.contains(QLatin1String("Academia")));
}

void TstCliDesfazer::receitas() {
  // Two blocks split by a blank line: the income rows, then a title and a row for the balance date
  // and account balance.
  const QString r = arquivo(QStringLiteral("r.tsv"),
                            QStringLiteral("Item\tTipo\tDescricao\tDataPgto\tValor\tObservacao\n"
                                           "\tC\tCréditos\t05/03/2026\t500\t\n"
                                           "\n"
                                           "DataSaldo\tSaldoCC\tTotalFolha\n"
                                           "31/03/2026\t3.000,00\t\n"));
  QCOMPARE(roda({"receitas-gravar", "202603", r}, "05/03/2026 10:00").status, 0);
  const auto s = roda({"desfazer-mes", "202603", "receitas"});
  QCOMPARE(s.status, 0);
  // Before the first save the month had no income rows at all.
  QCOMPARE(s.saida, QStringLiteral("Gravação desfeita\tLinhas\n05/03/2026 10:00\t0\n"));
  const QString receitas = roda({QStringLiteral("receitas"), QStringLiteral("202603")}).saida;
  // Neither block survives: the balance 3.000,00 is gone, and so is the credit of 500, which would
  // be listed as 500,00.
  QVERIFY(!receitas.contains(QLatin1String("3.000,00")) &&
          !receitas.contains(QLatin1String("500,00")));
}

void TstCliDesfazer::aplicacao() {
  // Two entries for investment code 1, on 05/03 and 20/03, each with its own stamp.
  QCOMPARE(
      roda({"aplicacoes-incluir", "1", "202603", "05/03/2026", "1000"}, "05/03/2026 11:00").status,
      0);
  QCOMPARE(
      roda({"aplicacoes-incluir", "1", "202603", "20/03/2026", "1010"}, "20/03/2026 11:00").status,
      0);
  const auto s = roda({"desfazer-mes", "202603", "aplicacao", "1"});
  // Only the later entry goes, so the stamp is 20/03/2026 11:00 and 1 row remains: the 05/03 one,
  // listed in full below.
  QCOMPARE(s.saida, QStringLiteral("Gravação desfeita\tLinhas\n20/03/2026 11:00\t1\n"));
  QCOMPARE(roda({"aplicacoes", "1", "202603"}).saida,
           QStringLiteral("Data\tValor Aplicação\tAplicado\tResgatado\tTaxa\tValor Juros\n"
                          "05/03/2026\t1.000,00\t0,00\t0,00\t0,000\t1.000,00\n"));
}

void TstCliDesfazer::consumo() {
  QCOMPARE(roda({"consumo-incluir", "1", "202603", "10/03/2026", "150", "450", "30", "Posto A"},
                "10/03/2026 18:45")
               .status,
           0);
  // The vehicle by its plate, as the other fuel commands take it.
  const auto s = roda({"desfazer-mes", "202603", "consumo", "placa"});
  // The month had no fill-up before this one, so 0 rows remain and the listing is just its title
  // line.
  QCOMPARE(s.saida, QStringLiteral("Gravação desfeita\tLinhas\n10/03/2026 18:45\t0\n"));
  QCOMPARE(roda({"consumo", "1", "202603"}).saida,
           QStringLiteral("Data\tValor\tKM\tLitros\tR$ / Litro\tKM / Litro\tHodometro\tPosto\n"));
}

void TstCliDesfazer::recusas_data() {
  // Each row holds the arguments, the expected exit code and the exact stderr text.
  QTest::addColumn<QStringList>("argumentos");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("erro");
  const QString uso = QStringLiteral(
      "uso: zuq-cli desfazer-mes AAAAMM [despesas|receitas|aplicacao COD|consumo VEICULO]\n");
  // Exit 2 with the usage line is for argument lists of the wrong shape: no month, an unknown
  // ledger, aplicacao without a code, or a code after despesas.
  QTest::newRow("sem mês") << QStringList{"desfazer-mes"} << 2 << uso;
  QTest::newRow("livro desconhecido")
      << QStringList{"desfazer-mes", "202603", "vendas"} << 2 << uso;
  QTest::newRow("aplicação sem código")
      << QStringList{"desfazer-mes", "202603", "aplicacao"} << 2 << uso;
  QTest::newRow("despesas com código")
      << QStringList{"desfazer-mes", "202603", "despesas", "1"} << 2 << uso;
  // Exit 1 with a specific message is for well-shaped arguments that fail: month 13, a code that
  // is not a number, an investment or vehicle not found, or no save in 01/2025.
  QTest::newRow("mês inválido") << QStringList{"desfazer-mes", "202613"} << 1
                                << "Mês inválido: 202613 (use AAAAMM).\n";
  QTest::newRow("código inválido") << QStringList{"desfazer-mes", "202603", "aplicacao", "um"} << 1
                                   << "Código de aplicação inválido: um\n";
  QTest::newRow("aplicação desconhecida")
      << QStringList{"desfazer-mes", "202603", "aplicacao", "99"} << 1
      << "Aplicação 99 não cadastrada.\n";
  QTest::newRow("veículo desconhecido")
      << QStringList{"desfazer-mes", "202603", "consumo", "ZZZ-0000"} << 1
      << "Veículo não encontrado: ZZZ-0000\n";
  QTest::newRow("nada na aplicação")
      << QStringList{"desfazer-mes", "202501", "aplicacao", "1"} << 1
      << "Não há gravação da aplicação 1 em 01/2025 para desfazer.\n";
}

void TstCliDesfazer::recusas() {
  QFETCH(QStringList, argumentos);
  QFETCH(int, status);
  QFETCH(QString, erro);
  const auto s = roda(argumentos);
  QCOMPARE(s.status, status);
  QCOMPARE(s.erro, erro);
  // Whatever the refusal, stdout stays empty.
  QCOMPARE(s.saida, QString());
}

QTEST_GUILESS_MAIN(TstCliDesfazer)
#include "tst_cli_desfazer.moc"
