// The statement import into the database: every file from a bank imports
// with the right rows or is refused for its reason, twice is once, the range
// clears what the bank no longer lists, amounts keep their stored forms, and
// any refusal leaves the table as it was.
#include "AmbienteTeste.h"
#include "statements/ChaveExtrato.h"
#include "statements/GravaAlteraExtrato.h"
#include "statements/ImportaExtratoOfx.h"
#include "statements/LeitorOfx.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace zuq;

namespace {

// Full path of a sample file in the ofx folder under ZUQ_TEST_DATA.
QString arquivoTeste(const QString& nome) {
  return QStringLiteral(ZUQ_TEST_DATA) + QStringLiteral("/ofx/") + nome;
}

// Day count from 30/12/1899, the form in which Data is stored and queried: 01/01/2020 gives 43831,
// which is the value formasDosValores expects.
int dia(const QDate& d) { return int(QDate(1899, 12, 30).daysTo(d)); }

const QByteArray Cabecalho = "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nCHARSET:1252\n\n";

}  // namespace

// Each slot builds its own AmbienteTeste, so unlike the CLI test no slot depends on another or on
// their order.
class TstExtrato : public QObject {
  Q_OBJECT
 private slots:
  void arquivosDosBancos_data();
  void arquivosDosBancos();
  void periodoLimpaSoAContaEOsDias();
  void formasDosValores();
  void recusaNoBancoDesfazTudo();
  void legendasDaEspera();

 private:
  // Every row of the table, ordered, as text.
  static QStringList linhas(AmbienteTeste& env);
  static QString grava(AmbienteTeste& env, const QByteArray& ofx, bool* ok = nullptr);
};

// Columns are joined with '|' and rows are sorted by bank, account, date and Seq, so two imports
// can be compared as lists. A failed query returns one marker line, which makes any comparison
// fail visibly.
QStringList TstExtrato::linhas(AmbienteTeste& env) {
  QStringList l;
  auto rs = env.ctx->consulta(QStringLiteral(
      "SELECT Banco, AgeConta, Data, Seq, Valor, NumChq, Descricao, SaldoExtrato FROM tbExtratoCC "
      "ORDER BY Banco, AgeConta, Data, Seq"));
  if (!rs) return {QStringLiteral("consulta falhou")};
  for (; !rs->Fim(); rs->MoveNext()) {
    QStringList c;
    for (int i = 0; i < rs->quantidadeColunas(); ++i) c << rs->campo(i).toString();
    l << c.join(QLatin1Char('|'));
  }
  return l;
}

// Writes the bytes to extrato.ofx in the environment's folder, replacing the previous content,
// then runs the real import on that path. Returns the error text; ok receives the success flag
// when it is given.
QString TstExtrato::grava(AmbienteTeste& env, const QByteArray& ofx, bool* ok) {
  const QString caminho = env.pasta.filePath(QStringLiteral("extrato.ofx"));
  QFile f(caminho);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(ofx);
  f.close();
  const auto r = ImportaGravaExtratoCC_ofx(*env.ctx, caminho);
  if (ok) *ok = r.ok;
  return r.erro;
}

void TstExtrato::arquivosDosBancos_data() {
  QTest::addColumn<QString>("arquivo");
  QTest::addColumn<int>("lancamentos");  // rows in the table afterwards
  QTest::addColumn<QString>("fitid");    // a transaction to look at
  QTest::addColumn<QDate>("data");
  QTest::addColumn<QString>("valor");  // as stored
  QTest::addColumn<QString>("numChq");
  QTest::addColumn<QString>("descricao");
  QTest::addColumn<QString>("saldo");  // SaldoExtrato of the file's last transaction
  QTest::addColumn<QString>("erro");   // refused: part of the message

  // Adds the row for a file that imports; the empty erro column sends it down the success path.
  auto linha = [](const char* arquivo, int n, const char* fitid, QDate d, const char* valor,
                  const char* cheque, const QString& memo, const char* saldo) {
    QTest::newRow(arquivo) << QString::fromLatin1(arquivo) << n << QString::fromLatin1(fitid) << d
                           << QString::fromLatin1(valor) << QString::fromLatin1(cheque) << memo
                           << QString::fromUtf8(saldo) << QString();
  };
  // 16 card statements of 2 accounts; 18-digit FITIDs stay apart.
  linha("amex-cc-oneline.ofx", 15, "320132440098204632", QDate(2013, 9, 1), "-185.40", "",
        QStringLiteral("18002211212"), "0,21");
  // One FITID for two card payments: both stored.
  linha("bancodobrasil-cr-header-dup-fitid.ofx", 7, "2016060111650", QDate(2016, 6, 1), "-10.00",
        "000391100701", QStringLiteral("Cobrança de I.O.F."), "-10,00");
  linha("bancodobrasil-latin1-trailing-spaces.ofx", 81, "2010100111834", QDate(2010, 10, 1),
        "-18.34", "147021", QStringLiteral("COMPRA COM CARTÃO"), "6.529,19");
  // The first statement has no transactions: no balance, no phantom row.
  linha("bancodobrasil-two-stmtrs-empty-list.ofx", 36, "20170301041329", QDate(2017, 3, 1),
        "413.29", "5398076", QStringLiteral("TED-CRÉDITO EM CONTA"), "4.555,28");
  // The only transaction is also the file's last, so its amount is stored in grouped form
  // ("239,55").
  linha("bancodobrasil-utf8-mktginfo.ofx", 1, "20151103023955", QDate(2015, 11, 3), "239,55",
        "252602", QStringLiteral("DOC CRÉDITO EM CONTA"), "239,35");
  linha("bancoreal-header-version300.ofx", 36, "200910162", QDate(2009, 10, 16), "60.39", "0880136",
        QStringLiteral("DEPOSITO POUP.CORRENTE"), "598,44");
  // Expected to store the same rows as the previous file, although the tags are written in mixed
  // styles.
  linha("bancoreal-mixed-tag-styles.ofx", 36, "200910162", QDate(2009, 10, 16), "60.39", "0880136",
        QStringLiteral("DEPOSITO POUP.CORRENTE"), "598,44");
  // A zero balance is not written over the row's "0.00".
  linha("bradesco-comma-decimal-zero-dates.ofx", 6, "6043640", QDate(2015, 7, 30), "-576.30",
        "6043640", QStringLiteral("PAGTO ELETRONICO TRIBUTO"), "0.00");
  linha("bradesco-est-tz-fitid-spaces.ofx", 6,
        "N10066:05/10/16:-120.0:0000445: Pagto Cobranca: Supermercado", QDate(2016, 10, 5),
        "-120.00", "0000445", QStringLiteral("Pagto Cobranca Ufmt"), "34,01");
  // A blank amount is stored as zero. As the last transaction its amount is in grouped form, while
  // the zero balance stays "0.00".
  linha("caixa-blank-amount.ofx", 1, "0", QDate(2022, 4, 11), "0,00", "0",
        QStringLiteral("SALDO DIA"), "0.00");
  linha("caixa-closing-tags-brt.ofx", 3, "52016", QDate(2016, 6, 10), "-16.75", "52016",
        QStringLiteral("DEB CESTA"), "500,27");
  linha("caixa-crlf-fitid-zero.ofx", 4, "0", QDate(2015, 7, 1), "-2.09", "0",
        QStringLiteral("DEB.IOF"), "207,70");
  // No check number and no memo: both are stored as empty text.
  linha("frenchbank-oneline.ofx", 8, "PU3Y5ALLCK", QDate(2016, 4, 11), "200.00", "", QString(),
        "100,00");
  linha("generic-v103-blank-header-lines.ofx", 3, "980310001", QDate(2007, 3, 29), "150.00", "",
        QStringLiteral("Transfer from checking"), "5.250,00");
  // Check numbers that start with the posting date are none.
  linha("itau-checknum-date.ofx", 48, "20160804001", QDate(2016, 8, 4), "400.00", "",
        QStringLiteral("TEC DEPOSITO DINHEIRO"), "11,40");
  // The memo is compared as the reader decodes it, with no attempt to repair it.
  linha("itau-mojibake-memo.ofx", 1, "20180102001", QDate(2018, 1, 2), "-1.974,54", "",
        QStringLiteral("ççççåADáéñ"), "-248,58");
  linha("nubank-cc-ampersand-memo.ofx", 16, "5b4f6eea-9999-9999-9999-794a31c8f61b",
        QDate(2018, 9, 13), "-33.30", "", QStringLiteral("Amazon.Com.Br Amazon & Cloud 3/3"),
        "-734,05");
  linha("nubank-cc-fatura.ofx", 6, "54da0d2a-4117-4090-8e9f-2dfaebd9ad89", QDate(2015, 2, 10),
        "-136.90", "", QStringLiteral("Pet shop"), "-392,12");
  linha("nubank-cc-no-banktranlist.ofx", 5, "5a0ce587-b857-4e67-9618-ef92104e91e5",
        QDate(2017, 11, 15), "5.81", "", QStringLiteral("Desconto Antecipação"), "-451,06");
  linha("santander-mixed-decimal.ofx", 24, "00112709", QDate(2016, 8, 16), "705.09", "00112709",
        QStringLiteral("RESGATE CDB/RDB"), "11,54");
  // The ledger balance, not the available balance after it.
  linha("santander-padded-comma-amounts.ofx", 4, "00190944", QDate(2017, 9, 1), "-11.76",
        "00190944", QStringLiteral("TARIFA REGISTRO TITULO"), "348,29");
  // The FITID keeps its leading space here; arquivosDosBancos trims it before deriving Seq.
  linha("sicredi-pj-fitid-space.ofx", 54, " -4", QDate(2018, 4, 2), "-987.00", "",
        QStringLiteral("LIQUIDACAO DE BLOQUETOS"), "9,17");
  // Refused files: only erro is checked, and the table must stay empty.
  QTest::newRow("suncorp-ofx200-xml.ofx")
      << QStringLiteral("suncorp-ofx200-xml.ofx") << 0 << QString() << QDate() << QString()
      << QString() << QString() << QString() << QStringLiteral("Arquivo não é compatível !");
  QTest::newRow("ofx211-standard-example-bank-and-cc.ofx")
      << QStringLiteral("ofx211-standard-example-bank-and-cc.ofx") << 0 << QString() << QDate()
      << QString() << QString() << QString() << QString()
      << QStringLiteral("Arquivo não é compatível !");
}

void TstExtrato::arquivosDosBancos() {
  QFETCH(QString, arquivo);
  QFETCH(int, lancamentos);
  QFETCH(QString, fitid);
  QFETCH(QDate, data);
  QFETCH(QString, valor);
  QFETCH(QString, numChq);
  QFETCH(QString, descricao);
  QFETCH(QString, saldo);
  QFETCH(QString, erro);
  AmbienteTeste env;
  QVERIFY(env.inicia());
  const auto r = ImportaGravaExtratoCC_ofx(*env.ctx, arquivoTeste(arquivo));
  // A refusal must leave no row, so nothing is written before the reason is found.
  if (!erro.isEmpty()) {
    QVERIFY(!r.ok);
    QVERIFY2(r.erro.contains(erro), qPrintable(r.erro));
    QCOMPARE(linhas(env).size(), 0);
    return;
  }
  QVERIFY2(r.ok, qPrintable(r.erro));
  const QStringList uma = linhas(env);
  QCOMPARE(uma.size(), lancamentos);

  // Looks up the chosen transaction by its day number and by the Seq derived from the trimmed
  // FITID with ChaveExtrato::chave.
  auto rs = env.ctx->consulta(
      QStringLiteral("SELECT Valor, NumChq, Descricao FROM tbExtratoCC WHERE Data = ? AND Seq = ?"),
      {dia(data), ChaveExtrato::chave(fitid.trimmed())});
  QVERIFY(rs && !rs->Fim());
  QCOMPARE(rs->texto(QStringLiteral("Valor")), valor);
  QCOMPARE(rs->texto(QStringLiteral("NumChq")), numChq);
  QCOMPARE(rs->texto(QStringLiteral("Descricao")), descricao);

  // The balance sits on the last transaction of the file's last statement
  // that has transactions, whose amount is then in grouped form.
  const auto leitura = LeitorOfx::leArquivo(arquivoTeste(arquivo));
  const ExtratoOfx* ultimo = nullptr;
  for (const auto& e : leitura.extratos)
    if (!e.lancamentos.isEmpty()) ultimo = &e;
  QVERIFY(ultimo);
  const LancamentoOfx& fim = ultimo->lancamentos.last();
  rs = env.ctx->consulta(QStringLiteral("SELECT Valor, SaldoExtrato FROM tbExtratoCC WHERE "
                                        "Banco = ? AND AgeConta = ? AND Data = ? AND Seq = ?"),
                         {ultimo->banco, ultimo->ageConta, fim.data, fim.seq});
  QVERIFY(rs && !rs->Fim());
  QCOMPARE(rs->texto(QStringLiteral("SaldoExtrato")), saldo);
  QCOMPARE(rs->texto(QStringLiteral("Valor")), valorFormaAgrupada(fim.valor));

  // Twice is once.
  const auto de_novo = ImportaGravaExtratoCC_ofx(*env.ctx, arquivoTeste(arquivo));
  QVERIFY2(de_novo.ok, qPrintable(de_novo.erro));
  QCOMPARE(linhas(env), uma);
}

void TstExtrato::periodoLimpaSoAContaEOsDias() {
  AmbienteTeste env;
  QVERIFY(env.inicia());
  const QString ins = QStringLiteral(
      "Insert INTO tbExtratoCC (Banco,AgeConta,Data,Seq,Valor,NumChq,Descricao,SaldoExtrato) "
      "VALUES (?,?,?,?,'1.00','','antigo','0.00')");
  env.sql(ins, {237, 34545, dia(QDate(2015, 7, 10)), 1});  // inside, same account: removed
  env.sql(ins, {237, 34545, dia(QDate(2015, 7, 31)), 2});  // last day: removed
  env.sql(ins, {237, 34545, dia(QDate(2015, 8, 1)), 3});   // after the range: stays
  env.sql(ins, {237, 99999, dia(QDate(2015, 7, 10)), 4});  // another account: stays
  env.sql(ins, {1, 34545, dia(QDate(2015, 7, 10)), 5});    // another bank: stays
  bool ok = false;
  // The statement covers 01/07/2015 to 31/07/2015 for bank 0237, account 34545. The leading zero
  // of BANKID does not keep it from matching Banco 237, so rows 1 and 2 go, and the new
  // transaction arrives with Seq 9 from FITID 9.
  const QString erro = grava(env,
                             Cabecalho +
                                 "<OFX><STMTRS><BANKACCTFROM><BANKID>0237<ACCTID>34545"
                                 "</BANKACCTFROM><BANKTRANLIST><DTSTART>20150701<DTEND>20150731"
                                 "<STMTTRN><DTPOSTED>20150715<TRNAMT>-5<FITID>9</STMTTRN>"
                                 "</BANKTRANLIST></STMTRS></OFX>",
                             &ok);
  QVERIFY2(ok, qPrintable(erro));
  QStringList seqs;
  auto rs = env.ctx->consulta(QStringLiteral("SELECT Seq FROM tbExtratoCC ORDER BY Seq"));
  for (; !rs->Fim(); rs->MoveNext()) seqs << QString::number(rs->campo(0).toLongLong());
  QCOMPARE(seqs, (QStringList{"3", "4", "5", "9"}));

  // A range that is not a date drops only the delete.
  grava(env,
        Cabecalho +
            "<OFX><STMTRS><BANKACCTFROM><BANKID>0237<ACCTID>99999</BANKACCTFROM>"
            "<BANKTRANLIST><DTSTART>00000000<DTEND>20150731"
            "<STMTTRN><DTPOSTED>20150716<TRNAMT>-6<FITID>10</STMTTRN>"
            "</BANKTRANLIST></STMTRS></OFX>",
        &ok);
  QVERIFY(ok);
  QCOMPARE(env.ctx->consulta(QStringLiteral("SELECT Count(*) FROM tbExtratoCC"))->campo(0).toInt(),
           5);
}

void TstExtrato::formasDosValores() {
  AmbienteTeste env;
  QVERIFY(env.inicia());
  bool ok = false;
  // Three transactions, with the ledger balance -2459 from LEDGERBAL, which the next comparison
  // expects on the last row only.
  const QString erro =
      grava(env,
            Cabecalho +
                "<OFX><STMTRS><BANKACCTFROM><BANKID>1<ACCTID>2</BANKACCTFROM><BANKTRANLIST>"
                "<STMTTRN><DTPOSTED>20200101<TRNAMT>-1234.5<FITID>1<CHECKNUM>77</STMTTRN>"
                "<STMTTRN><DTPOSTED>20200102<TRNAMT>10,00<FITID>2</STMTTRN>"
                "<STMTTRN><DTPOSTED>20200103<TRNAMT>-1234.5<FITID>3</STMTTRN>"
                "</BANKTRANLIST><LEDGERBAL><BALAMT>-2459</LEDGERBAL></STMTRS></OFX>",
            &ok);
  QVERIFY2(ok, qPrintable(erro));
  // Only the last transaction gets the grouped amount and the balance (-1.234,50 and -2.459,00).
  // The others keep "0.00" as balance, "10,00" is stored as 10.00, and only the first row has
  // check number 77.
  QCOMPARE(linhas(env), (QStringList{
                            QStringLiteral("1|2|43831|1|-1234.50|77||0.00"),
                            QStringLiteral("1|2|43832|2|10.00|||0.00"),
                            QStringLiteral("1|2|43833|3|-1.234,50|||-2.459,00"),
                        }));
  // The month figures read the latest balance from these rows.
  auto rs = env.ctx->consulta(QStringLiteral(
      " SELECT Extrato.SaldoExtrato AS SaldoExtrato, (Extrato.Data) as Descricao "
      " FROM tbExtratoCC AS Extrato "
      " WHERE Extrato.data = ( SELECT Max(AuxExtrato.Data) FROM tbExtratoCC AS AuxExtrato "
      "WHERE AuxExtrato.SaldoExtrato <> '0')"
      " AND Extrato.SEQ = ( SELECT Max(AuxExtrato.SEQ) FROM tbExtratoCC AS AuxExtrato WHERE "
      "AuxExtrato.data = Extrato.data)"));
  QVERIFY(rs && !rs->Fim());
  QCOMPARE(rs->texto(QStringLiteral("SaldoExtrato")), QStringLiteral("-2.459,00"));
}

void TstExtrato::recusaNoBancoDesfazTudo() {
  AmbienteTeste env;
  QVERIFY(env.inicia());
  // A row inside the January 2020 range of the file below, so the range delete would remove it if
  // the refusal did not undo it.
  env.sql(QStringLiteral("Insert INTO tbExtratoCC (Banco,AgeConta,Data,Seq,Valor,NumChq,Descricao,"
                         "SaldoExtrato) VALUES (1,2,?,50,'1.00','','antes','0.00')"),
          {dia(QDate(2020, 1, 15))});
  const QStringList antes = linhas(env);
  // The database refuses the third line: the range delete and the first two
  // lines are undone with it.
  QVERIFY(env.ctx->cnConexao->executaDireto(QStringLiteral(
      "CREATE TRIGGER recusa BEFORE INSERT ON tbExtratoCC WHEN NEW.Descricao = 'ruim' "
      "BEGIN SELECT RAISE(ABORT, 'linha recusada'); END")));
  bool ok = true;
  const QString erro =
      grava(env,
            Cabecalho +
                "<OFX><STMTRS><BANKACCTFROM><BANKID>1<ACCTID>2</BANKACCTFROM><BANKTRANLIST>"
                "<DTSTART>20200101<DTEND>20200131"
                "<STMTTRN><DTPOSTED>20200101<TRNAMT>1<FITID>1</STMTTRN>"
                "<STMTTRN><DTPOSTED>20200102<TRNAMT>2<FITID>2</STMTTRN>"
                "<STMTTRN><DTPOSTED>20200103<TRNAMT>3<FITID>3<MEMO>ruim</STMTTRN>"
                "</BANKTRANLIST></STMTRS></OFX>",
            &ok);
  // The message says nothing was imported and carries the database's own text from the trigger.
  QVERIFY(!ok);
  QVERIFY2(erro.contains(QStringLiteral("nada foi importado")), qPrintable(erro));
  QVERIFY2(erro.contains(QStringLiteral("linha recusada")), qPrintable(erro));
  QCOMPARE(linhas(env), antes);
  // The failed write leaves no open transaction behind on the connection.
  QVERIFY(!env.ctx->cnConexao->emTransacao());

  // A refusal of the reader writes nothing either.
  ok = true;
  const QString linha =
      grava(env,
            Cabecalho +
                "<OFX><STMTRS><BANKACCTFROM><BANKID>1<ACCTID>2</BANKACCTFROM><BANKTRANLIST>"
                "<DTSTART>20200101<DTEND>20200131"
                "<STMTTRN><DTPOSTED>20200101<TRNAMT>1<FITID>1</STMTTRN></BANKTRANLIST></STMTRS>"
                "<STMTRS><BANKACCTFROM><BANKID>1<ACCTID>3</BANKACCTFROM><BANKTRANLIST>"
                "\n<STMTTRN><DTPOSTED>20200101<TRNAMT>1<FITID>1</STMTTRN>"
                "\n<STMTTRN><DTPOSTED>20200101<TRNAMT>um<FITID>2</STMTTRN>"
                "</BANKTRANLIST></STMTRS></OFX>",
            &ok);
  QVERIFY(!ok);
  QCOMPARE(linha, QStringLiteral("Linha 8: valor inválido em <TRNAMT>: \"um\""));
  QCOMPARE(linhas(env), antes);
  // An empty path and a file that does not exist both give "Arquivo Inválido!".
  QCOMPARE(ImportaGravaExtratoCC_ofx(*env.ctx, QString()).erro,
           QStringLiteral("Arquivo Inválido!"));
  QCOMPARE(ImportaGravaExtratoCC_ofx(*env.ctx, env.pasta.filePath(QStringLiteral("nada.ofx"))).erro,
           QStringLiteral("Arquivo Inválido!"));
}

void TstExtrato::legendasDaEspera() {
  AmbienteTeste env;
  QVERIFY(env.inicia());
  // Clears whatever inicia() recorded, so only the import's own events are compared.
  env.progresso.eventos.clear();
  env.progresso.valores.clear();
  bool ok = false;
  // A statement with no account and no range still imports.
  grava(env,
        Cabecalho +
            "<OFX><STMTRS><STMTTRN><DTPOSTED>20200101<TRNAMT>1<FITID>1</STMTTRN>"
            "</STMTRS></OFX>",
        &ok);
  QVERIFY(ok);
  // Two phases, reading and then writing, and each caption is opened and closed once.
  QCOMPARE(env.progresso.eventos, (QStringList{"inicia:Aguarde... Importando Extrato", "termina",
                                               "inicia:Aguarde... Gravando Extrato", "termina"}));
  // Every progress value reported lies between 1 and 99.
  for (int v : env.progresso.valores) QVERIFY(v >= 1 && v < 100);
}

QTEST_GUILESS_MAIN(TstExtrato)
#include "tst_extrato.moc"
