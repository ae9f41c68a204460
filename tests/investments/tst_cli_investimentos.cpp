// The zuq-cli commands of the investments and stocks, run as a script would
// run them, on a small data folder they fill themselves.
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class TstCliInvestimentos : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void comando_data();
  void comando();

 private:
  // The result of one run. A status of -1 means the process did not finish in time.
  struct Execucao {
    int status = -1;
    QString saida, erro;
  };
  Execucao roda(const QStringList& argumentos);
  // A single temporary folder holds config.ini and the "dados" folder for every test in this
  // class. The data written in initTestCase carries over into every comando row.
  QTemporaryDir tmp_;
};

// Runs the command-line tool as a separate process against this test's own config file and data
// folder, prepending "--dados" so that every call works on the same folder. ZUQ_DADOS is removed
// from the child's environment, so only the "--dados" folder applies. If the process does not
// finish within 60 s, the result keeps status -1 and empty output, and every comparison against it
// fails.
TstCliInvestimentos::Execucao TstCliInvestimentos::roda(const QStringList& argumentos) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ZUQ_CONFIG"), tmp_.filePath(QStringLiteral("config.ini")));
  env.remove(QStringLiteral("ZUQ_DADOS"));
  p.setProcessEnvironment(env);
  p.start(
      QStringLiteral(ZUQ_CLI),
      QStringList{QStringLiteral("--dados"), tmp_.filePath(QStringLiteral("dados"))} + argumentos);
  Execucao e;
  if (!p.waitForFinished(60000)) return e;
  e.status = p.exitCode();
  e.saida = QString::fromUtf8(p.readAllStandardOutput());
  e.erro = QString::fromUtf8(p.readAllStandardError());
  return e;
}

namespace {

// The column header that starts each month listing of an investment.
const QString cabecalhoMes =
    QStringLiteral("Data\tValor Aplicação\tAplicado\tResgatado\tTaxa\tValor Juros\n");

}  // namespace

void TstCliInvestimentos::initTestCase() {
  QSettings config(tmp_.filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
  config.setValue(
      QStringLiteral("SenhaBancoDados"),
      QStringLiteral("x'00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF'"));
  // The settings are flushed before the first child process starts, because the child reads
  // config.ini from disk. "atualizar" must then succeed before any data is inserted.
  config.sync();
  QCOMPARE(roda({QStringLiteral("atualizar")}).status, 0);

  // Two months of the savings account: the worked example of the ledger.
  Execucao e = roda({"aplicacoes-incluir", "1", "200702", "28/02/2007", "1.000,00"});
  QCOMPARE(e.erro, QString());
  // The February row starts the ledger. March's expected values add up: 1.000,00 + 100,00 applied
  // + 10,00 interest = 1.110,00. The rate of 1,000 is 10,00 over 1.000,00.
  QCOMPARE(e.saida, cabecalhoMes + "28/02/2007\t1.000,00\t0,00\t0,00\t0,000\t1.000,00\n");
  e = roda({"aplicacoes-incluir", "1", "200703", "15/03/2007", "1.110,00", "100,00"});
  QCOMPARE(e.saida, cabecalhoMes + "15/03/2007\t1.110,00\t100,00\t0,00\t1,000\t10,00\n");

  // A fee table of 40,00 a side from 2000 on; the seed table before it.
  e = roda({"sql",
            "Insert INTO tbCadCustodiaAcoes (Data, EmolumPer, CustodiaMensal, ValorNegDe, "
            "ValorNegAte, CorretPer, CorretValor) VALUES (36526, 0, 0, 0, 1000000000, 0, "
            "40)"});
  // Every later stock cost depends on this row of 40,00 brokerage a side.
  QCOMPARE(e.status, 0);
  // "--hoje" fixes the clock. Because both inclusions pass the same value, the expected keys
  // differ only in the last digit: 001, then 002. Status 2 lists as "Comprada" and status 1 as
  // "Análise".
  e = roda({"--hoje", "15/03/2007 14:30:05", "acoes-incluir", "2", "PETR4", "15/03/2007", "100",
            "20,00", "--venda", "20/03/2007", "100", "25,00", "--desconto", "0"});
  QCOMPARE(e.erro, QString());
  QCOMPARE(e.saida, QStringLiteral("Chave\n39156143005001\n"));
  e = roda({"--hoje", "15/03/2007 14:30:05", "acoes-incluir", "1", "VALE3", "10/03/2007", "10",
            "50,00"});
  QCOMPARE(e.saida, QStringLiteral("Chave\n39156143005002\n"));
}

void TstCliInvestimentos::comando_data() {
  QTest::addColumn<QStringList>("argumentos");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("esperado");  // the whole output, or a part of the refusal
  // Refusals first: they must leave the data as it is.
  QTest::newRow("data repetida") << QStringList{"aplicacoes-incluir", "1", "200703", "15/03/2007",
                                                "1,00"}
                                 << 1 << "Existem duas entradas com a data 15/03/2007.";
  QTest::newRow("aplicacao desconhecida")
      << QStringList{"aplicacoes", "9", "200703"} << 1 << "Aplicação 9 não cadastrada.";
  QTest::newRow("mes invalido") << QStringList{"aplicacoes-12meses", "1", "200713"} << 1
                                << "Mês inválido: 200713 (use AAAAMM).";
  QTest::newRow("codigo invalido")
      << QStringList{"aplicacoes", "um", "200703"} << 1 << "Código de aplicação inválido: um";
  QTest::newRow("data invalida") << QStringList{"aplicacoes-incluir", "1", "200703", "31/02/2007",
                                                "1,00"}
                                 << 1 << "Data inválida: 31/02/2007";
  QTest::newRow("valor invalido") << QStringList{"aplicacoes-incluir", "1", "200703", "16/03/2007",
                                                 "dez"}
                                  << 1 << "Valor inválido: dez";
  // The status list is comma-separated. Only the 4 is rejected, and the message names it.
  QTest::newRow("status invalido")
      << QStringList{"acoes", "--status", "1,4"} << 1 << "Status inválido: 4";
  QTest::newRow("status de inclusao invalido")
      << QStringList{"acoes-incluir", "0", "X", "15/03/2007", "1", "1"} << 1 << "Status inválido";
  QTest::newRow("quantidade invalida")
      << QStringList{"acoes-incluir", "1", "X", "15/03/2007", "1,5", "1"} << 1
      << "Quantidade inválida: 1,5";
  QTest::newRow("periodo invalido")
      << QStringList{"acoes", "--de", "32/01/2007"} << 1 << "Data inválida: 32/01/2007";
  // Usage errors exit with 2, while refusals of bad values exit with 1.
  QTest::newRow("argumentos faltando")
      << QStringList{"custos-acao", "15/03/2007"} << 2 << "uso: zuq-cli custos-acao";
  QTest::newRow("opcao desconhecida")
      << QStringList{"acoes", "--talvez"} << 2 << "uso: zuq-cli acoes";

  QTest::newRow("aplicacoes") << QStringList{"aplicacoes", "1", "200703"} << 0
                              << cabecalhoMes +
                                     "15/03/2007\t1.110,00\t100,00\t0,00\t1,000\t10,00\n";
  // The twelve months end at 03/2007. The ten months with no entry show empty cells.
  QString meses = QStringLiteral("Mês\tValor\tAplicado\tResgate\tJuros\tTaxa\n");
  for (const char* mes : {"04/2006", "05/2006", "06/2006", "07/2006", "08/2006", "09/2006",
                          "10/2006", "11/2006", "12/2006", "01/2007"})
    meses += QString::fromLatin1(mes) + QStringLiteral("\t\t\t\t\t\n");
  // The March rate of 0,909 matches 10,00 of interest over 1.100,00 (1.000,00 plus 100,00
  // applied).
  meses += QStringLiteral(
      "02/2007\t1.000,00\t0,00\t0,00\t0,00\t0,000\n"
      "03/2007\t1.110,00\t100,00\t0,00\t10,00\t0,909\n");
  QTest::newRow("aplicacoes-12meses")
      << QStringList{"aplicacoes-12meses", "1", "200703"} << 0 << meses;
  // There are nine zeros, one for each month from 04/2006 to 12/2006. The zeros for 01/2007 and
  // the last two months are appended separately.
  const QString zeros = QStringLiteral("\t0,00\t0,00\t0,00\t0,00\t0,00\t0,00\t0,00\t0,00\t0,00");
  QTest::newRow("resumo-aplicacoes")
      << QStringList{"resumo-aplicacoes", "200703", "--inativas"} << 0
      << "Aplicação\t04/2006\t05/2006\t06/2006\t07/2006\t08/2006\t09/2006\t10/2006\t11/2006\t"
         "12/2006\t01/2007\t02/2007\t03/2007\n"
         "+ Total Geral" +
             zeros +
             "\t0,00\t1.000,00\t1.110,00\n"
             "Poupança" +
             zeros +
             "\t0,00\t1.000,00\t1.110,00\n"
             "   - Aplicado" +
             zeros +
             "\t0,00\t0,00\t100,00\n"
             "   - Resgate" +
             zeros + "\t0,00\t0,00\t0,00\n";
  const QString cabecalhoAcoes = QStringLiteral(
      "Chave\tStatus\tAção\tData Compra\tQtd Compra\tValor Compra\tTotal Compra\tData Venda\tQtd "
      "Venda\tValor Venda\tTotal Venda\tMaior Cotação\tDifer. %\tVenda Mínima\tRe-Compra "
      "Máxima\tLucro\tLucro %\tStop\tEstipulado\tEmol.\tCorret.\tCustos\tDesc. %\tCor Maior "
      "Cotação\tCor Difer.\tCor Estipulado\tCor Lucro\n");
  // Worked numbers: 100 × 20,00 = 2.000,00 bought and 100 × 25,00 = 2.500,00 sold. Costs are 40,00
  // a side, so 80,00. Profit is 2.500 − 2.000 − 80 = 420,00, which is 21,00% of 2.000,00.
  const QString petr4 = QStringLiteral(
      "39156143005001\tComprada\tPETR4\t15/03/2007\t100\t20,00\t2.000,00\t20/03/2007\t100\t25,00\t"
      "2.500,00\t0,00\t\t20,80\t24,20\t420,00\t21,00%\t0,00\t0,00\t0,00\t40,00\t80,00\t0,00\t"
      "verde-escuro\t\tvermelho\tverde\n");
  // VALE3 has no sale, so only the purchase's 40,00 counts in its costs.
  const QString vale3 = QStringLiteral(
      "39156143005002\tAnálise\tVALE3\t10/03/2007\t10\t50,00\t500,00\t\t0\t0,00\t0,00\t0,00\t\t"
      "54,00\t-4,00\t0,00\t0,00%\t0,00\t0,00\t0,00\t40,00\t40,00\t50,00\tpreto\t\tpreto\tverde\n");
  QTest::newRow("acoes") << QStringList{"--hoje", "20/03/2007", "acoes"} << 0
                         << cabecalhoAcoes + petr4 + vale3;
  // The lowercase "ale" still finds VALE3. Status 1 leaves PETR4 out.
  QTest::newRow("acoes so analise com busca")
      << QStringList{"--hoje", "20/03/2007", "acoes", "--status", "1", "--acao", "ale"} << 0
      << cabecalhoAcoes + vale3;
  // Both purchases, dated 10/03 and 15/03, fall outside 11/03 to 14/03, so only the header
  // remains.
  QTest::newRow("acoes fora do periodo")
      << QStringList{"--hoje", "20/03/2007", "acoes", "--status",  "",
                     "--de",   "11/03/2007", "--ate", "14/03/2007"}
      << 0 << cabecalhoAcoes;
  // These values come from the PETR4 row: 420,00 profit on 2.000,00, which is 21,00%.
  QTest::newRow("acoes --resumo")
      << QStringList{"--hoje", "20/03/2007", "acoes", "--resumo"} << 0
      << "Lucro Liquidada\tLucro Comprada\tTotal aplicada\tPercentual Mês\tMenor Data\n"
         "0,00\t420,00\t2.000,00\t21,00%\t15/03/2007\n";
  const QString cabecalhoCustos = QStringLiteral(
      "Tabela\tEmol. Compra\tCorret. Compra\tEmol. Venda\tCorret. Venda\tCustos s/ "
      "Desconto\tCustos\tExibido\n");
  // The 1990 date uses the seeded 07/10/1974 table. Emolument is 0,035% of 2.000 = 0,70 and of
  // 2.500 = 0,875. Brokerage is 0,5% plus 25,21, which gives 35,21 and 37,71. These sum to 74,495.
  // Halving for the 50% discount gives 37,2475, displayed as 37,25.
  QTest::newRow("custos-acao exemplo")
      << QStringList{"custos-acao", "15/03/1990", "2.000,00", "2.500,00", "--desconto", "50"} << 0
      << cabecalhoCustos +
             "07/10/1974\t0,7000\t35,2100\t0,8750\t37,7100\t74,4950\t37,2475\t37,25\n";
  // A date before any table finds none, so the table column is empty and every value is zero.
  QTest::newRow("custos-acao sem tabela")
      << QStringList{"custos-acao", "01/01/1970", "100"} << 0
      << cabecalhoCustos + "\t0,0000\t0,0000\t0,0000\t0,0000\t0,0000\t0,0000\t0,00\n";
}

void TstCliInvestimentos::comando() {
  QFETCH(QStringList, argumentos);
  QFETCH(int, status);
  QFETCH(QString, esperado);
  const Execucao e = roda(argumentos);
  QCOMPARE(e.status, status);
  // A successful run must match stdout exactly with nothing on stderr. A refusal must print
  // nothing on stdout, and its stderr need only contain the expected fragment.
  if (status == 0) {
    QCOMPARE(e.erro, QString());
    QCOMPARE(e.saida, esperado);
  } else {
    QCOMPARE(e.saida, QString());
    QVERIFY2(e.erro.contains(esperado), qPrintable(e.erro));
  }
}

// The tests only start processes, so a non-GUI application object is enough.
QTEST_GUILESS_MAIN(TstCliInvestimentos)
#include "tst_cli_investimentos.moc"
