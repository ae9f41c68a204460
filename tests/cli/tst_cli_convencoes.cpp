// What every zuq-cli command shares: the help made from the command table,
// the exit statuses, the global options and the quiet output.
#include "cli/Comandos.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TstCliConvencoes : public QObject {
  Q_OBJECT
 private slots:
  void ajudaListaCadaComando();
  void ajudaDeUmComando();
  void statusDeUso_data();
  void statusDeUso();
  void hojeFixaORelogio_data();
  void hojeFixaORelogio();

 private:
  struct Execucao {
    int status = -1;
    QString saida, erro;
  };
  Execucao roda(const QStringList& argumentos);
  QTemporaryDir tmp_;
};

TstCliConvencoes::Execucao TstCliConvencoes::roda(const QStringList& argumentos) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ZUQ_CONFIG"), tmp_.filePath(QStringLiteral("config.ini")));
  env.insert(QStringLiteral("ZUQ_DADOS"), tmp_.filePath(QStringLiteral("dados")));
  // As root in a container: the library would complain about its runtime
  // folder on every run.
  env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(ZUQ_CLI), argumentos);
  Execucao e;
  if (!p.waitForFinished(60000)) return e;
  e.status = p.exitCode();
  e.saida = QString::fromUtf8(p.readAllStandardOutput());
  e.erro = QString::fromUtf8(p.readAllStandardError());
  return e;
}

void TstCliConvencoes::ajudaListaCadaComando() {
  const auto e = roda({QStringLiteral("--help")});
  QCOMPARE(e.status, 0);
  QCOMPARE(e.erro, QString());
  QVERIFY(e.saida.contains(QStringLiteral("--hoje")));
  // Every command of the table, with its arguments and its description;
  // each name once (a second definition would never be reached).
  QStringList nomes;
  for (const auto& c : zuq::cli::todosOsComandos()) {
    QVERIFY2(!nomes.contains(c.nome), qPrintable(QStringLiteral("repetido: ") + c.nome));
    nomes << c.nome;
    QString uso = QStringLiteral("  zuq-cli ") + c.nome;
    if (!c.argumentos.isEmpty()) uso += QLatin1Char(' ') + c.argumentos;
    QVERIFY2(e.saida.contains(uso + QLatin1Char('\n')), qPrintable(c.nome));
    QVERIFY2(e.saida.contains(c.descricao), qPrintable(c.nome));
  }
}

void TstCliConvencoes::ajudaDeUmComando() {
  const auto e = roda({QStringLiteral("unzip"), QStringLiteral("--help")});
  QCOMPARE(e.status, 0);
  QCOMPARE(e.saida, QStringLiteral("uso: zuq-cli unzip ARQUIVO.zip PASTA\n"
                                   "Extrai um arquivo zip na pasta.\n"));
}

void TstCliConvencoes::statusDeUso_data() {
  QTest::addColumn<QStringList>("argumentos");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("erro");
  QTest::newRow("sem comando") << QStringList{} << 2 << "uso: zuq-cli";
  QTest::newRow("comando desconhecido") << QStringList{"nada"} << 2 << "Comando desconhecido: nada";
  QTest::newRow("opcao desconhecida")
      << QStringList{"--talvez", "x", "versao"} << 2 << "Opção desconhecida: --talvez";
  QTest::newRow("opcao sem valor") << QStringList{"--dados"} << 2 << "uso: zuq-cli";
  QTest::newRow("hoje invalido") << QStringList{"--hoje", "31/02/2024", "versao"} << 2
                                 << "Data inválida em --hoje: 31/02/2024";
  QTest::newRow("argumentos errados")
      << QStringList{"versao", "a", "b"} << 2 << "uso: zuq-cli versao [EXECUTAVEL]";
  QTest::newRow("recusado") << QStringList{"cpfcnpj", "123"} << 1 << "CPF/CNPJ inválido: 123";
}

void TstCliConvencoes::statusDeUso() {
  QFETCH(QStringList, argumentos);
  QFETCH(int, status);
  QFETCH(QString, erro);
  const auto e = roda(argumentos);
  QCOMPARE(e.status, status);
  QVERIFY2(e.erro.startsWith(erro), qPrintable(e.erro));
  // A refused or misused command writes nothing to the standard output.
  QCOMPARE(e.saida, QString());
}

void TstCliConvencoes::hojeFixaORelogio_data() {
  QTest::addColumn<QString>("hoje");
  QTest::addColumn<QString>("linha");
  QTest::newRow("só a data") << "01/02/2007"
                             << "01/02/2007\t01/02/2007\t39114\n";
  QTest::newRow("com hora") << "29/02/2008 14:35"
                            << "29/02/2008\t29/02/2008 14:35:00\t39507\n";
  QTest::newRow("com segundos") << "1/1/2030 23:59:58"
                                << "01/01/2030\t01/01/2030 23:59:58\t47484\n";
}

// The dialect's Date() and Now() read the run's clock: a date-dependent
// statement prints what --hoje says, and nothing but its own lines.
void TstCliConvencoes::hojeFixaORelogio() {
  QFETCH(QString, hoje);
  QFETCH(QString, linha);
  const auto e = roda({QStringLiteral("--hoje"), hoje, QStringLiteral("sql"),
                       QStringLiteral("SELECT Date() AS Hoje, Now() AS Agora, "
                                      "CLng(Date()) AS Dia")});
  QCOMPARE(e.erro, QString());
  QCOMPARE(e.status, 0);
  QCOMPARE(e.saida, QStringLiteral("Hoje\tAgora\tDia\n") + linha);
}

QTEST_GUILESS_MAIN(TstCliConvencoes)
#include "tst_cli_convencoes.moc"
