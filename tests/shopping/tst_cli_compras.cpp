// The shopping zuq-cli commands on a small fixture, run as a script would
// run them: the received box's keys, change, a sale with its receipt, and
// the price comparison.
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Runs each zuq-cli command as its own child process over one temporary directory that holds the
// config file and the data folder. The directory lives as long as the test object, so the database
// seeded in initTestCase and each row's writes carry over to the rows after it, which run in the
// order comando_data declares them.
class TstCliCompras : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void comando_data();
  void comando();

 private:
  // Result of one run; status keeps -1 when the process does not finish within the wait, so the
  // status comparison fails instead of reading an exit code that was never set.
  struct Saida {
    int status = -1;
    QString saida, erro;
  };
  Saida roda(const QStringList& argumentos);
  // Shared by all runs: ZUQ_CONFIG and ZUQ_DADOS of every child point inside it.
  QTemporaryDir tmp_;
};

TstCliCompras::Saida TstCliCompras::roda(const QStringList& argumentos) {
  QProcess p;
  // Starts from the test's own environment and redirects only the config file and the data folder,
  // so each child uses the fixture rather than a user's files.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ZUQ_CONFIG"), tmp_.filePath(QStringLiteral("config.ini")));
  env.insert(QStringLiteral("ZUQ_DADOS"), tmp_.filePath(QStringLiteral("dados")));
  env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(ZUQ_CLI), argumentos);
  Saida s;
  // Waits up to 60 seconds; waitForFinished also returns false when the program could not start,
  // and then the empty Saida with status -1 is returned.
  if (!p.waitForFinished(60000)) return s;
  s.status = p.exitCode();
  // Both streams are decoded as UTF-8 so expected texts such as Feijão D'Ávila compare character
  // for character.
  s.saida = QString::fromUtf8(p.readAllStandardOutput());
  s.erro = QString::fromUtf8(p.readAllStandardError());
  return s;
}

void TstCliCompras::initTestCase() {
  // Written to the same path that each child later receives as ZUQ_CONFIG.
  QSettings config(tmp_.filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
  config.setValue(
      QStringLiteral("SenhaBancoDados"),
      QStringLiteral("x'00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF'"));
  // Flushes the file now, before the first child process reads it.
  config.sync();
  // Doubled quotes are SQL escapes, so the stored names are Pastel D'Ávila and Feijão D'Ávila; the
  // prices 5 and 3.5 feed the change and receipt rows.
  const char* preparo[] = {
      "INSERT INTO tbCadProdutos VALUES (1, 'Refrigerante', 5)",
      "INSERT INTO tbCadProdutos VALUES (2, 'Pastel D''Ávila', 3.5)",
      "INSERT INTO tbCadProdMercado VALUES (1, 'Arroz')",
      "INSERT INTO tbCadProdMercado VALUES (2, 'Feijão D''Ávila')",
      "INSERT INTO tbCadProdMercado VALUES (3, 'Café')",
  };
  for (const char* sql : preparo) {
    const Saida s = roda({QStringLiteral("sql"), QString::fromUtf8(sql)});
    QVERIFY2(s.status == 0, qPrintable(s.erro));
  }
}

// Rows depend on one another: venda gravada reads what venda stored, and each cotacao row sees the
// prices earlier rows saved under the event Compra D'Ávila.
void TstCliCompras::comando_data() {
  QTest::addColumn<QStringList>("argumentos");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("saida");  // the whole standard output, or the start of the error

  // Typing 500 from an empty field: the text after each key is 5, then 50, then 5,00.
  QTest::newRow("teclas") << QStringList{"caixa-teclas", "500"} << 0
                          << "Tecla\tTexto\n5\t5\n0\t50\n0\t5,00\n";
  QTest::newRow("teclas sobre zero")
      << QStringList{"caixa-teclas", "--inicio", "0,00", "5"} << 0 << "Tecla\tTexto\n5\t0,05\n";
  // From 123.456,78 the key 9 leaves the text unchanged, < drops the last digit to 123.456,7, and
  // x leaves it as it is.
  QTest::newRow("teclas apagam e param")
      << QStringList{"caixa-teclas", "--inicio", "123.456,78", "9<x"} << 0
      << "Tecla\tTexto\n9\t123.456,78\n<\t123.456,7\nx\t123.456,7\n";
  // Pairs are code=quantity: 2 × 5,00 + 1 × 3,50 = 13,50, and 20,00 − 13,50 = 6,50.
  QTest::newRow("troco") << QStringList{"caixa-troco", "20,00", "1=2", "2=1"} << 0
                         << "Total\tRecebido\tTroco\n13,50\t20,00\t6,50\n";
  // A received value below 1,00 gives change 0,00 even though the total is 10,00, while the next
  // row expects a negative change when 10,00 is received.
  QTest::newRow("troco abaixo de um real") << QStringList{"caixa-troco", "0,99", "1=2"} << 0
                                           << "Total\tRecebido\tTroco\n10,00\t0,99\t0,00\n";
  QTest::newRow("troco negativo") << QStringList{"caixa-troco", "10", "1=2", "2=1"} << 0
                                  << "Total\tRecebido\tTroco\n13,50\t10,00\t-3,50\n";
  // --hoje fixes the clock for the stored sale; the receipt lists Pastel before Refrigerante, not
  // in the order of the arguments.
  QTest::newRow("venda") << QStringList{"--hoje",      "15/03/2007 14:30:05",
                                        "caixa-venda", "20,00",
                                        "1=2",         "2=1"}
                         << 0
                         << "Recibo\n"
                            "Total a Pagar: $ 13,50  -  Valor recebido: $ 20,00\n"
                            "Troco...............: $ 6,50\n"
                            "----------------------------------------------------------\n"
                            "                      Itens Comprado\n"
                            "1 x Pastel D'Ávila = $ 3,50\n"
                            "2 x Refrigerante = $ 10,00\n";
  // Reads the two rows the venda row stored: Data is the day number 39156 for 15/03/2007, Codigo
  // is that number followed by 143005 from 14:30:05, and Hora keeps only the time, on the day
  // 30/12/1899.
  QTest::newRow("venda gravada")
      << QStringList{"sql",
                     "SELECT Codigo, Data, CodProd, QtdItem, Hora FROM tbMovCaixa ORDER "
                     "BY CodProd"}
      << 0
      << "Codigo\tData\tCodProd\tQtdItem\tHora\n"
         "39156143005\t39156\t1\t2\t30/12/1899 14:30:05\n"
         "39156143005\t39156\t2\t1\t30/12/1899 14:30:05\n";
  // Failures exit with 1 and leave standard output empty; only the start of standard error is
  // compared.
  QTest::newRow("produto desconhecido")
      << QStringList{"caixa-troco", "20", "7=1"} << 1 << "Produto não encontrado: 7";
  QTest::newRow("quantidade acima de 999") << QStringList{"caixa-venda", "20", "1=1000"} << 1
                                           << "Quantidade inválida para o produto 1: 1000";
  QTest::newRow("quantidade negativa") << QStringList{"caixa-troco", "20", "1=-1"} << 1
                                       << "Quantidade inválida para o produto 1: -1";
  QTest::newRow("recebido invalido")
      << QStringList{"caixa-troco", "vinte", "1=1"} << 1 << "Valor recebido inválido: vinte";
  // A pair without = is a usage error: exit 2 and the usage line.
  QTest::newRow("par malformado") << QStringList{"caixa-troco", "20", "1:1"} << 2
                                  << "uso: zuq-cli caixa-troco";

  // With no market prices stored, the only event listed is Compra Mercado.
  QTest::newRow("eventos vazios") << QStringList{"cotacao-eventos"} << 0
                                  << "Evento\nCompra Mercado\n";
  // Rows come sorted by product name, not by code; with no column every row has an empty
  // establishment and 0,00.
  QTest::newRow("cotacao sem precos")
      << QStringList{"cotacao"} << 0
      << "CodProd\tProduto\tEstabelecimento\tValor\n"
         "1\tArroz\t\t0,00\n3\tCafé\t\t0,00\n2\tFeijão D'Ávila\t\t0,00\n";
  // Saving market A on 01/03/2024 adds the column A (01/03/2024); Valor and Estabelecimento show
  // the lowest nonzero price, and Café, left out, stays 0,00.
  QTest::newRow("precos A")
      << QStringList{"cotacao-precos", "Compra D'Ávila", "A", "01/03/2024", "1=4,50", "2=7"} << 0
      << "CodProd\tProduto\tEstabelecimento\tValor\tA (01/03/2024)\n"
         "1\tArroz\tA\t4,50\t4,50\n3\tCafé\t\t0,00\t0,00\n2\tFeijão D'Ávila\tA\t7,00\t7,00\n";
  // A second column: Arroz moves to D'Ávila because 4,20 < 4,50, while Feijão stays at A because
  // D'Ávila's 0 is ignored.
  QTest::newRow("precos D'Ávila")
      << QStringList{"cotacao-precos", "Compra D'Ávila", "D'Ávila", "02/03/2024", "1=4,20", "3=0"}
      << 0
      << "CodProd\tProduto\tEstabelecimento\tValor\tA (01/03/2024)\tD'Ávila (02/03/2024)\n"
         "1\tArroz\tD'Ávila\t4,20\t4,50\t4,20\n3\tCafé\t\t0,00\t0,00\t0,00\n"
         "2\tFeijão D'Ávila\tA\t7,00\t7,00\t0,00\n";
  // Saving A again with 1=0 clears Arroz in column A and keeps 2=7, so Arroz's lowest is still
  // D'Ávila's 4,20.
  QTest::newRow("preco zero remove")
      << QStringList{"cotacao-precos", "Compra D'Ávila", "A", "01/03/2024", "1=0", "2=7"} << 0
      << "CodProd\tProduto\tEstabelecimento\tValor\tA (01/03/2024)\tD'Ávila (02/03/2024)\n"
         "1\tArroz\tD'Ávila\t4,20\t0,00\t4,20\n3\tCafé\t\t0,00\t0,00\t0,00\n"
         "2\tFeijão D'Ávila\tA\t7,00\t7,00\t0,00\n";
  // Once prices exist, the stored event takes the place of Compra Mercado in the list.
  QTest::newRow("eventos") << QStringList{"cotacao-eventos"} << 0 << "Evento\nCompra D'Ávila\n";
  // Without an event argument the command shows the first listed event, giving the same table as
  // above.
  QTest::newRow("cotacao do primeiro evento")
      << QStringList{"cotacao"} << 0
      << "CodProd\tProduto\tEstabelecimento\tValor\tA (01/03/2024)\tD'Ávila (02/03/2024)\n"
         "1\tArroz\tD'Ávila\t4,20\t0,00\t4,20\n3\tCafé\t\t0,00\t0,00\t0,00\n"
         "2\tFeijão D'Ávila\tA\t7,00\t7,00\t0,00\n";
  QTest::newRow("produto desconhecido na cotacao")
      << QStringList{"cotacao-precos", "Compra D'Ávila", "A", "01/03/2024", "9=1"} << 1
      << "Produto não encontrado: 9";
  QTest::newRow("preco invalido") << QStringList{"cotacao-precos", "Compra D'Ávila", "A",
                                                 "01/03/2024", "1=x"}
                                  << 1 << "Preço inválido para o produto 1: x";
  QTest::newRow("data invalida") << QStringList{"cotacao-precos", "Compra D'Ávila", "A",
                                                "31/02/2024", "1=1"}
                                 << 1 << "Data inválida: 31/02/2024";
  // A name of only spaces is refused with the same message used when a column fails its checks
  // before saving.
  QTest::newRow("mercado em branco")
      << QStringList{"cotacao-precos", "Compra D'Ávila", " ", "01/03/2024", "1=1"} << 1
      << "Nome estabelecimento inválido. Alterações não foram salvas!";
}

void TstCliCompras::comando() {
  QFETCH(QStringList, argumentos);
  QFETCH(int, status);
  QFETCH(QString, saida);
  const Saida s = roda(argumentos);
  QCOMPARE(s.status, status);
  if (status == 0) {
    // A successful run must write nothing to standard error and exactly the expected text to
    // standard output.
    QCOMPARE(s.erro, QString());
    QCOMPARE(s.saida, saida);
  } else {
    // For failures the expected text is only a prefix of standard error.
    QVERIFY2(s.erro.startsWith(saida), qPrintable(s.erro));
    QCOMPARE(s.saida, QString());
  }
}

QTEST_GUILESS_MAIN(TstCliCompras)
#include "tst_cli_compras.moc"
