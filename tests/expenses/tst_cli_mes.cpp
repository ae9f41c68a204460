// The month ledger and the payroll rate tables through zuq-cli, run as a
// script would run them, on one small month.
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Runs zuq-cli against one temporary folder for the whole object. initTestCase seeds December
// income, two statement rows and the January month, and the later slots read that month back.
// Slots run in declaration order and share the stored data: saidaDoMesServeDeEntrada adds February
// and tabelas writes rate tables, and the refusal slots compare each month before and after a run.
class TstCliMes : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void mesEmOrdemComCoresEValores();
  void resumoReceitasEFolha();
  void saidaDoMesServeDeEntrada();
  void mesGravarRecusado_data();
  void mesGravarRecusado();
  void receitasGravarRecusado();
  void folhaCalcular_data();
  void folhaCalcular();
  void tabelas();

 private:
  struct Saida {
    int status = -1;
    QString saida, erro;
  };
  // The January colours and summary are computed for the default day; passing another day changes
  // only what the program takes as today.
  Saida roda(const QStringList& argumentos, const QString& hoje = QStringLiteral("10/01/2026"));
  QString arquivo(const QString& nome, const QString& conteudo);
  // One folder for the object's lifetime, holding config.ini, the dados folder and the input files
  // that arquivo writes.
  QTemporaryDir tmp_;
};

// Sets up the process as the catalogue tests do: the test config, ZUQ_DADOS removed, and --dados
// and --hoje set, with status -1 after a 60-second timeout.
TstCliMes::Saida TstCliMes::roda(const QStringList& argumentos, const QString& hoje) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ZUQ_CONFIG"), tmp_.filePath(QStringLiteral("config.ini")));
  env.remove(QStringLiteral("ZUQ_DADOS"));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(ZUQ_CLI),
          QStringList{QStringLiteral("--dados"), tmp_.filePath(QStringLiteral("dados")),
                      QStringLiteral("--hoje"), hoje} +
              argumentos);
  Saida s;
  if (!p.waitForFinished(60000)) return s;
  s.status = p.exitCode();
  s.saida = QString::fromUtf8(p.readAllStandardOutput());
  s.erro = QString::fromUtf8(p.readAllStandardError());
  return s;
}

// Writes the text as UTF-8 and returns the path whether or not the write succeeded.
QString TstCliMes::arquivo(const QString& nome, const QString& conteudo) {
  const QString caminho = tmp_.filePath(nome);
  QFile f(caminho);
  if (f.open(QIODevice::WriteOnly)) f.write(conteudo.toUtf8());
  return caminho;
}

// Each seeding run through "sql" must exit 0. The latest statement row has balance '0.00', and the
// January summary reports 1.999,99 from the earlier row, so a zero balance is passed over when
// taking the statement balance.
void TstCliMes::initTestCase() {
  QSettings config(tmp_.filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
  config.setValue(
      QStringLiteral("SenhaBancoDados"),
      QStringLiteral("x'00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF'"));
  config.sync();
  // December's balance, and a statement whose latest row carries no balance.
  for (const char* sql :
       {"Insert INTO tbMovReceita (AnoMes, CodReceita, DesReceita, ValorReceita, DataPgto, "
        "ObsMovReceita, CodRec) VALUES ('202512', 1, '', '4.000,00', 46022, ' ', 1)",
        "Insert INTO tbExtratoCC (Banco,AgeConta,Data,Seq,Valor,NumChq,Descricao,SaldoExtrato) "
        "VALUES (1,2,46031,1,'1','','x','1999.99')",
        "Insert INTO tbExtratoCC (Banco,AgeConta,Data,Seq,Valor,NumChq,Descricao,SaldoExtrato) "
        "VALUES (1,2,46031,2,'1','','x','0.00')"})
    QCOMPARE(roda({QStringLiteral("sql"), QString::fromLatin1(sql)}).status, 0);
  // Codes or grid texts; blank items numbered per expense; reading stops at
  // the first empty line.
  const auto d =
      roda({"mes-gravar", "202601",
            arquivo("desp.tsv",
                    "Despesa\tItem\tPrevisao\tDataVenc\tValor\tDataPgto\tTipo\tObservacao\n"
                    "Telefone-003\t\t0\t12/01/2026\t89,90\t\t001-Cartão Amex\tApto 'A'\n"
                    "1\t\t0\t05/01/2026\t1.200,00\t05/01/2026\t3\t\n"
                    "14\t\t1\t20/01/2026\t150\t\t\t\n"
                    "Telefone-003\t\t1\t\t0\t\t1\tsegunda linha\n"
                    "\n"
                    "isto é ignorado\n")});
  // In the expense file, codes 1 and 14 resolve to Condominio-001 and Academia-014, and types 3
  // and 1 to 003-Dinh/Transf and 001-Cartão Amex. The two Telefone-003 rows with blank items
  // become items 1 and 2 in file order.
  QCOMPARE(d.erro, QString());
  // Four rows are saved because the lines after the first empty line are not read.
  QCOMPARE(d.saida, QStringLiteral("4 linha(s) gravada(s)\n"));
  // The income file has three sections separated by empty lines: income rows, the balance row and
  // the payroll. "Créditos" is found by description and "003" by code, which gives Aplicação with
  // kind D, as the "receitas" listing shows.
  const auto r = roda({"receitas-gravar", "202601",
                       arquivo("rec.tsv",
                               "Item\tTipo\tDescricao\tDataPgto\tValor\tObservacao\n"
                               "\tC\tCréditos\t05/01/2026\t500\t\n"
                               "\t\t003\t\t300\t\n"
                               "\n"
                               "DataSaldo\tSaldoCC\tTotalFolha\n"
                               "31/01/2026\t3.000,00\t\n"
                               "\n"
                               "Item\tDescricao\tData\tBruto\tHExtra\tCalculaINSSPGBL\tLiquido\n"
                               // Dated in 2007: the payroll of the seed tables' worked example.
                               "1\tSalário\t10/01/2007\t3.000,00\t0\tSim\t\n")});
  QCOMPARE(r.erro, QString());
  // The count covers the two income rows, not the balance or payroll lines.
  QCOMPARE(r.saida, QStringLiteral("Linhas\n2\n"));
}

void TstCliMes::mesEmOrdemComCoresEValores() {
  const auto s = roda({QStringLiteral("mes"), QStringLiteral("202601")});
  QCOMPARE(s.status, 0);
  // The paid row is green, rows with Previsao 1 are yellow on grey, and the pending phone bill due
  // after today is orange. In the summary, to pay is 89,90 + 150,00 + 0,00 = 239,90, and the
  // balance less pending is 3.000,00 − 239,90 = 2.760,10. PgtoAtual, 2.473,25, is the payroll's
  // net, and SaldoMesAnterior is December's 4.000,00 income row.
  QCOMPARE(s.saida,
           QStringLiteral(
               "Linha\tDespesa\tItem\tPrevisao\tDataDesp\tDataVenc\tValor\tDataPgto\tTipo\t"
               "Observacao\tComprovante\tEstado\tFundo\tTexto\n"
               "1\tTelefone-003\t2\t1\t\t\t0,00\t\t001-Cartão Amex\tsegunda "
               "linha\t\tpendente\tamarelo\tcinza\n"
               "2\tTelefone-003\t1\t0\t\t12/01/2026\t89,90\t\t001-Cartão Amex\tApto "
               "'A'\t\tpendente\tlaranja\tpreto\n"
               "3\tAcademia-014\t1\t1\t\t20/01/2026\t150,00\t\t\t\t\tpendente\tamarelo\tcinza\n"
               "4\tCondominio-001\t1\t0\t\t05/01/2026\t1.200,00\t05/01/2026\t003-Dinh/"
               "Transf\t\t\tpaga\tverde\tpreto\n"
               "\n"
               "DespAPagar\tDespPaga\tDespTotalMes\tPrevistoInvest\tSaldoCC\tSaldoMenosPend\t"
               "PgtoAtual\tCreditos\tDebitos\tSaldoMesAnterior\tVuvovizeTodas\tExtratoData\t"
               "ExtratoSaldo\n"
               "239,90\t1.200,00\t1.439,90\t5.233,35\t3.000,00\t2.760,10\t2.473,25\t500,00\t-300,"
               "00\t4.000,00\t1.439,90\t09/01/2026\t1.999,99\n"));
  // Another day, other colours: on the 12th the phone bill is due.
  const auto depois = roda({QStringLiteral("mes"), QStringLiteral("202601")}, "12/01/2026");
  // On its due day the Previsao 0 phone row turns red while staying pending.
  QVERIFY(
      depois.saida.contains(QStringLiteral("\t12/01/2026\t89,90\t\t001-Cartão Amex\tApto "
                                           "'A'\t\tpendente\tvermelho\tpreto\n")));
}

// The summary groups by payment type, then by expense name without its code. The Academia row has
// no type, so it sums under an empty description, and the zero-valued second phone row adds
// nothing to 89,90.
void TstCliMes::resumoReceitasEFolha() {
  auto s = roda({QStringLiteral("mes-resumo"), QStringLiteral("202601")});
  QCOMPARE(s.saida, QStringLiteral("Grupo\tDescricao\tValor\n"
                                   "Tipo\t\t150,00\n"
                                   "Tipo\tCartão Amex\t89,90\n"
                                   "Tipo\tDinh/Transf\t1.200,00\n"
                                   "Despesa\tAcademia\t150,00\n"
                                   "Despesa\tCondominio\t1.200,00\n"
                                   "Despesa\tTelefone\t89,90\n"));
  // Aplicação, item 3, is listed before Créditos, item 2, and is shown as a debit. TotalFolha,
  // left blank in the file, now shows 2.473,25, the payroll's net.
  s = roda({QStringLiteral("receitas"), QStringLiteral("202601")});
  QCOMPARE(s.saida, QStringLiteral("Item\tTipo\tDescricao\tDataPgto\tValor\tObservacao\n"
                                   "3\tD\tAplicação\t\t300,00\t\n"
                                   "2\tC\tCréditos\t05/01/2026\t500,00\t\n"
                                   "\n"
                                   "DataSaldo\tSaldoCC\tTotalFolha\n"
                                   "31/01/2026\t3.000,00\t2.473,25\n"));
  // The payroll shows the saved line plus three blank lines numbered 2 to 4. Worked line: 3.000,00
  // − 113,55 IRF − 308,20 INSS − 105,00 PGBL = 2.473,25 net; PGBL 105,00 is 3,5 % of the gross and
  // FGTS 240,00 is 8 %.
  s = roda({QStringLiteral("folha"), QStringLiteral("202601")});
  const QString vazia = QStringLiteral(
      "\t\t\t0,00\t0,00\tSim\t0,00\t0,00\t0,00\t0,00\t0,00\t0,00\t0,00\t0,00\t0,00\n");
  QCOMPARE(s.saida,
           QStringLiteral("Item\tDescricao\tData\tBruto\tHExtra\tCalculaINSSPGBL\tLiquido\tIRF\t"
                          "INSS\tPGBL\tFGTS\tLimiteINSS\tAliqIR\tDeducaoIR\tPGBLPerc\n"
                          "1\tSalário\t10/01/2007\t3.000,00\t0,00\tSim\t2.473,25\t113,55\t308,"
                          "20\t105,00\t240,00\t308,20\t27,50\t525,19\t3,50\n") +
               QStringLiteral("2") + vazia + QStringLiteral("3") + vazia + QStringLiteral("4") +
               vazia);
  // The empty month: one blank income line numbered 2.
  s = roda({QStringLiteral("receitas"), QStringLiteral("202603")});
  // Only the start is compared, so the other sections of the empty month are not pinned.
  QVERIFY(
      s.saida.startsWith(QStringLiteral("Item\tTipo\tDescricao\tDataPgto\tValor\tObservacao\n"
                                        "2\t\t\t\t0,00\t\n")));
}

// January's listing is saved as February. It carries the extra Linha, DataDesp, Estado, Fundo and
// Texto columns and a summary after an empty line, yet the save stores the same four rows, so
// unknown columns are skipped and reading stops at the empty line.
void TstCliMes::saidaDoMesServeDeEntrada() {
  const QString janeiro = roda({QStringLiteral("mes"), QStringLiteral("202601")}).saida;
  const auto g = roda({QStringLiteral("mes-gravar"), QStringLiteral("202602"),
                       arquivo(QStringLiteral("janeiro.tsv"), janeiro)});
  QCOMPARE(g.erro, QString());
  QCOMPARE(g.saida, QStringLiteral("4 linha(s) gravada(s)\n"));
  const QString fevereiro = roda({QStringLiteral("mes"), QStringLiteral("202602")}).saida;
  // Only the section before the first empty line is compared, since the summary differs between
  // months.
  QCOMPARE(fevereiro.section(QLatin1String("\n\n"), 0, 0),
           janeiro.section(QLatin1String("\n\n"), 0, 0));
}

// Columns are found by header name, so this header's order can differ from the listing's. Every
// message ends with a newline, and a blank expense gives two lines.
void TstCliMes::mesGravarRecusado_data() {
  QTest::addColumn<QString>("conteudo");
  QTest::addColumn<QString>("mensagem");
  const QString cab = QStringLiteral("Despesa\tValor\tDataVenc\tTipo\tItem\tComprovante\n");
  QTest::newRow("despesa em branco")
      << cab + "Telefone-003\t10\t\t\t\t\n\t20\t\t\t\t\n"
      << "Não poderá ter despesa em branco!\nNão há despesa na linha: 2\n";
  QTest::newRow("valor que não é número") << cab + "3\t10\t\t\t\t\n3\tdez\t\t\t\t\n"
                                          << "Valor inválido na linha 2, coluna Valor: dez\n";
  QTest::newRow("despesa inexistente") << cab + "Gás-999\t10\t\t\t\t\n"
                                       << "Despesa inexistente na linha 1: Gás-999\n";
  QTest::newRow("tipo inexistente") << cab + "3\t10\t\t9\t\t\n"
                                    << "Tipo de pagamento inexistente na linha 1: 9\n";
  // 31/02 does not exist, so the day is checked as a real calendar day as well as against the
  // allowed range.
  QTest::newRow("data impossível")
      << cab + "3\t10\t31/02/2026\t\t\t\n"
      << "Data inválida na linha 1, coluna DataVenc: 31/02/2026 (use DD/MM/AAAA entre "
         "01/01/1990 e 31/12/2100).\n";
  QTest::newRow("data fora do intervalo")
      << cab + "3\t10\t31/12/1989\t\t\t\n"
      << "Data inválida na linha 1, coluna DataVenc: 31/12/1989 (use DD/MM/AAAA entre "
         "01/01/1990 e 31/12/2100).\n";
  QTest::newRow("despesa e item repetidos")
      << cab + "3\t10\t\t\t1\t\n1\t10\t\t\t1\t\n3\t10\t\t\t1\t\n"
      << "A despesa Telefone-003 com o item 1 se repete na linha: 3 (já está na linha: 1)\n";
  QTest::newRow("comprovante que não existe")
      << cab + "3\t10\t\t\t\tArqBinario-1\n"
      << "Comprovante inexistente na linha 1: ArqBinario-1\n";
  // The misspelled Valor header refuses the file before any row is read.
  QTest::newRow("sem a coluna Valor") << "Despesa\tValr\n3\t10\n"
                                      << "O arquivo precisa das colunas Despesa e Valor.\n";
}

// A file with one bad row stores nothing: status 1, empty stdout, and January's listing equal to
// before.
void TstCliMes::mesGravarRecusado() {
  QFETCH(QString, conteudo);
  const QString antes = roda({QStringLiteral("mes"), QStringLiteral("202601")}).saida;
  const auto s = roda({QStringLiteral("mes-gravar"), QStringLiteral("202601"),
                       arquivo(QStringLiteral("ruim.tsv"), conteudo)});
  QCOMPARE(s.status, 1);
  QCOMPARE(s.saida, QString());
  QTEST(s.erro, "mensagem");
  QCOMPARE(roda({QStringLiteral("mes"), QStringLiteral("202601")}).saida, antes);
}

// The first file repeats item 4, and the second names an income type by a description the save
// refuses. Neither changes January's income, and a call without a file is a usage error with
// status 2.
void TstCliMes::receitasGravarRecusado() {
  const QString antes = roda({QStringLiteral("receitas"), QStringLiteral("202601")}).saida;
  auto s = roda({QStringLiteral("receitas-gravar"), QStringLiteral("202601"),
                 arquivo(QStringLiteral("r.tsv"),
                         QStringLiteral("Item\tDescricao\tValor\n4\tCréditos\t1\n4\t2\t2\n"))});
  QCOMPARE(s.status, 1);
  QCOMPARE(s.erro, QStringLiteral("O item 4 de receita se repete na linha: 2 (já está na linha: "
                                  "1)\n"));
  s = roda({QStringLiteral("receitas-gravar"), QStringLiteral("202601"),
            arquivo(QStringLiteral("r.tsv"),
                    QStringLiteral("Item\tDescricao\tValor\n\tSaldo C/C\t1\n"))});
  QCOMPARE(s.status, 1);
  QCOMPARE(s.erro, QStringLiteral("Tipo de receita inexistente na linha 1: Saldo C/C\n"));
  QCOMPARE(roda({QStringLiteral("receitas"), QStringLiteral("202601")}).saida, antes);
  QCOMPARE(roda({QStringLiteral("receitas-gravar"), QStringLiteral("202601")}).status, 2);
}

// Rows with status 0 compare the whole stdout, and the others compare the start of stderr. The
// Regra column names the rule used for the date.
void TstCliMes::folhaCalcular_data() {
  QTest::addColumn<QStringList>("argumentos");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("texto");
  const QString cab = QStringLiteral(
      "Data\tBruto\tHExtra\tCalculaINSSPGBL\tLiquido\tIRF\tINSS\tPGBL\tFGTS\tLimiteINSS\t"
      "AliqIR\tDeducaoIR\tPGBLPerc\tRegra\n");
  QTest::newRow("exemplo")
      << QStringList{"10/01/2007", "3000"} << 0
      << cab +
             "10/01/2007\t3.000,00\t0,00\tSim\t2.473,25\t113,55\t308,20\t105,00\t240,00\t308,"
             "20\t27,50\t525,19\t3,50\tanterior-2020\n";
  // Overtime adds to the gross: 2.000,00 + 1.000,00 = 3.000,00, with no INSS or PGBL. FGTS is 8 %
  // of that, 240,00, and the net is 3.000,00 − 227,18 = 2.772,82.
  QTest::newRow("sem INSS, com hora extra")
      << QStringList{"10/01/2007", "2.000,00", "1000", "--sem-inss"} << 0
      << cab +
             "10/01/2007\t2.000,00\t1.000,00\tNão\t2.772,82\t227,18\t0,00\t0,00\t240,00\t0,"
             "00\t27,50\t525,19\t3,50\tanterior-2020\n";
  // The tables shipped for 2025 with the new database's 2 dependants and
  // 3,5 % PGBL: base 5.000 − (509,60 + 379,18 + 175) = 3.936,22 at 22,5 %.
  QTest::newRow("regra progressiva")
      << QStringList{"10/06/2025", "5000"} << 0
      << cab +
             "10/06/2025\t5.000,00\t0,00\tSim\t4.105,24\t210,16\t509,60\t175,00\t400,00\t951,"
             "63\t22,50\t675,49\t3,50\tprogressiva\n";
  // A gross plus overtime of zero is refused with status 1 rather than answered with a line of
  // zeros.
  QTest::newRow("nada a calcular")
      << QStringList{"10/01/2007", "0"} << 1 << "Nada a calcular: o bruto mais a hora extra é 0.\n";
  QTest::newRow("data inválida") << QStringList{"31/02/2007", "10"} << 1 << "Data inválida";
  // With only a date given, the run stops as a usage error with status 2.
  QTest::newRow("sem bruto") << QStringList{"10/01/2007"} << 2 << "uso: zuq-cli folha-calcular";
}

void TstCliMes::folhaCalcular() {
  QFETCH(QStringList, argumentos);
  QFETCH(int, status);
  QFETCH(QString, texto);
  const auto s = roda(QStringList{QStringLiteral("folha-calcular")} + argumentos);
  QCOMPARE(s.status, status);
  if (status == 0)
    QCOMPARE(s.saida, texto);
  else
    QVERIFY2(s.erro.startsWith(texto), qPrintable(s.erro));
}

void TstCliMes::tabelas() {
  auto s = roda({"gravar-tabela", "irf", "01/01/2026", "-;1.500,00;Isento;-", "1500.01;3000;15;225",
                 "", "3000,01;-;27,5;600"});
  QCOMPARE(s.erro, QString());
  QCOMPARE(s.saida, QStringLiteral("Data\tAcimaDe\tAte\tAliquota\tDeduzir\n"
                                   "01/01/2026\t0,00\t1.500,00\t0,000\t0,00\n"
                                   "01/01/2026\t1.500,01\t3.000,00\t15,000\t225,00\n"
                                   "01/01/2026\t3.000,01\t9.999.999.999,00\t27,500\t600,00\n"));
  // The new date joins the list in date order.
  QCOMPARE(roda({"tabela-datas", "irf"}).saida,
           QStringLiteral("Data\n01/01/2007\n01/01/2024\n01/02/2024\n01/05/2025\n01/01/2026\n"));
  // The set in force: the latest date not after the day.
  QVERIFY(roda({"tabela", "irf", "31/12/2023"}).saida.contains(QStringLiteral("1.313,68")));
  QVERIFY(roda({"tabela", "irf", "31/12/2025"}).saida.contains(QStringLiteral("2.428,80")));
  QVERIFY(roda({"tabela", "irf", "02/01/2026"}).saida.contains(QStringLiteral("1.500,00")));
  // No INSS table is dated on or before that day, so the lookup refuses with status 1.
  s = roda({"tabela", "inss", "31/12/2006"});
  QCOMPARE(s.status, 1);
  QCOMPARE(s.erro, QStringLiteral("Não há Tabela INSS em vigor em 31/12/2006.\n"));
  QCOMPARE(roda({"tabela", "diversas", "01/01/2026"}).saida,
           QStringLiteral("Data\tFGTS\tQtdDepend\tDeduzDepend\tPGBL\n"
                          "01/01/2024\t8,00\t2\t189,59\t3,50\n"));
  // Given one band, the INSS table is stored with four bands, three of them zero, each carrying
  // the same ceiling 908,85.
  QCOMPARE(roda({"gravar-tabela", "inss", "01/01/2026", "908,85", "0;1412;7,5"}).saida,
           QStringLiteral("Data\tDe\tAte\tAliquota\tTeto\n"
                          "01/01/2026\t0,00\t1.412,00\t7,500\t908,85\n"
                          "01/01/2026\t0,00\t0,00\t0,000\t908,85\n"
                          "01/01/2026\t0,00\t0,00\t0,000\t908,85\n"
                          "01/01/2026\t0,00\t0,00\t0,000\t908,85\n"));
  // A bad cell stores nothing.
  s = roda({"gravar-tabela", "irf", "01/01/2026", "-;1500", "1500,01;;abc;0"});
  QCOMPARE(s.status, 1);
  QCOMPARE(s.erro, QStringLiteral("Valor inválido na linha 2, coluna 3: abc\n"));
  QVERIFY(roda({"tabela", "irf", "01/01/2026"}).saida.contains(QStringLiteral("3.000,01")));
  // Deleting a date reports the rows removed: the three bands saved above.
  s = roda({"excluir-tabela", "irf", "01/01/2026"});
  QCOMPARE(s.saida, QStringLiteral("Linhas\n3\n"));
  QCOMPARE(roda({"tabela-datas", "irf"}).saida,
           QStringLiteral("Data\n01/01/2007\n01/01/2024\n01/02/2024\n01/05/2025\n"));
  s = roda({"tabela", "fgts", "01/01/2026"});
  QCOMPARE(s.status, 1);
  QCOMPARE(s.erro, QStringLiteral("Tabela desconhecida: fgts (use inss, irf ou diversas).\n"));
  // An impossible date is a refused value (status 1), while a missing date is a usage error
  // (status 2).
  QCOMPARE(roda({"excluir-tabela", "irf", "31/02/2026"}).status, 1);
  QCOMPARE(roda({"tabela", "irf"}).status, 2);
}

QTEST_GUILESS_MAIN(TstCliMes)
#include "tst_cli_mes.moc"
