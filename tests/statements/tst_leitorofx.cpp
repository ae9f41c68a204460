// The OFX reader without a database: amounts, dates and keys as banks write
// them, the body read as a stream of tags whatever its line breaks, the
// character set, statements that start afresh, the ledger balance only, and
// refusals with their line.
#include "statements/ChaveExtrato.h"
#include "statements/LeitorOfx.h"

#include <QTest>

using namespace zuq;

namespace {

const QByteArray Cabecalho =
    "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
    "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n";

// Amounts are compared as two-decimal text in the reader's format, with a dot between thousands
// and a comma before decimals.
QString moeda(const Moeda& m) { return m.formata(2); }

}  // namespace

class TstLeitorOfx : public QObject {
  Q_OBJECT
 private slots:
  void valores_data();
  void valores();
  void datas_data();
  void datas();
  void chaves_data();
  void chaves();
  void corpoComoFluxoDeMarcas_data();
  void corpoComoFluxoDeMarcas();
  void conjuntoDeCaracteres_data();
  void conjuntoDeCaracteres();
  void recusasComALinha_data();
  void recusasComALinha();
  void cabecalhoSemVersaoEIncompativel();
  void cadaExtratoComecaDoZero();
  void soSaldoContabilEComLancamentos();
  void numeroDoCheque();
  void fitidRepetidoGanhaChavePropria();
  void registrosLimpamOsPeriodosAntes();
};

void TstLeitorOfx::valores_data() {
  QTest::addColumn<QString>("texto");
  QTest::addColumn<bool>("ok");
  QTest::addColumn<QString>("valor");
  // A dot is also read as the decimal separator: -1234.5 comes out as -1.234,50.
  QTest::newRow("ponto") << "-1234.5" << true << "-1.234,50";
  QTest::newRow("virgula") << "10,00" << true << "10,00";
  // Spaces on either side are trimmed before parsing.
  QTest::newRow("acolchoado") << "            -11,76  " << true << "-11,76";
  QTest::newRow("sinal mais") << "+5" << true << "5,00";
  QTest::newRow("sem decimais") << "600" << true << "600,00";
  QTest::newRow("uma casa") << "-136.9" << true << "-136,90";
  // A lone separator, or an empty field, is read as zero and not refused.
  QTest::newRow("so o ponto") << "            .  " << true << "0,00";
  QTest::newRow("vazio") << "" << true << "0,00";
  // A fifth decimal is rounded away, so 0.00005 gives 0,00 and not 0,01.
  QTest::newRow("quinta casa arredonda") << "0.00005" << true << "0,00";
  // Two different separators are refused rather than one being read as a thousands mark.
  QTest::newRow("dois separadores") << "1.234,56" << false << "";
  QTest::newRow("letra") << "12a" << false << "";
  QTest::newRow("sinal separado") << "- 12" << false << "";
  // A fifteen-digit integer amount is too large and is refused.
  QTest::newRow("grande demais") << "123456789012345" << false << "";
}

void TstLeitorOfx::valores() {
  QFETCH(QString, texto);
  QFETCH(bool, ok);
  QFETCH(QString, valor);
  // An empty optional means refused. When ok is true, the row's expected text must match exactly.
  const auto v = LeitorOfx::leValor(texto);
  QCOMPARE(v.has_value(), ok);
  if (ok) QCOMPARE(moeda(*v), valor);
}

void TstLeitorOfx::datas_data() {
  QTest::addColumn<QString>("texto");
  QTest::addColumn<QDate>("data");
  // Only the first eight digits count. Time, milliseconds and the zone in brackets are ignored.
  QTest::newRow("com hora e fuso") << "20160603120000[-3:BRT]" << QDate(2016, 6, 3);
  QTest::newRow("so a data") << "20220411" << QDate(2022, 4, 11);
  QTest::newRow("milissegundos") << "20130921050000.000[-7:MST]" << QDate(2013, 9, 21);
  // All zeros, an impossible day such as 31 February, and text shorter than eight digits all give
  // 0 and not a date.
  QTest::newRow("zeros") << "00000000" << QDate();
  QTest::newRow("dia inexistente") << "20160231" << QDate();
  QTest::newRow("curta") << "2016" << QDate();
}

void TstLeitorOfx::datas() {
  QFETCH(QString, texto);
  QFETCH(QDate, data);
  // leData returns a day count from 1899-12-30, so 1899-12-31 would be 1 and an invalid date is 0.
  const int dia = LeitorOfx::leData(texto);
  QCOMPARE(dia, data.isValid() ? int(QDate(1899, 12, 30).daysTo(data)) : 0);
}

void TstLeitorOfx::chaves_data() {
  QTest::addColumn<QString>("texto");
  QTest::addColumn<qint64>("chave");
  // Digit strings of up to fifteen digits are their own key, so leading zeros drop and 0104
  // becomes 104.
  QTest::newRow("zeros a esquerda") << "0104" << qint64(104);
  QTest::newRow("negativo") << "-4" << qint64(-4);
  QTest::newRow("quinze digitos") << "123456789012345" << qint64(123456789012345);
  // Any other text: 10^15 + first 8 bytes of SHA-256, big-endian, mod 10^15.
  QTest::newRow("dezesseis digitos") << "1234567890123456" << qint64(1055076367832742);
  // A dash inside an account number makes it non-numeric, so it goes through the hash rule.
  QTest::newRow("conta com traco") << "12345-6" << qint64(1228559950783466);
  QTest::newRow("fitid de cobranca") << "COB000001-1" << qint64(1011584012242212);
}

void TstLeitorOfx::chaves() {
  QFETCH(QString, texto);
  QFETCH(qint64, chave);
  // Plain keys stay below 10^15, and hashed keys stay between 10^15 and 2·10^15. Both are under
  // 2^53, which is why the double round trip that follows must give back the same value.
  QCOMPARE(ChaveExtrato::chave(texto), chave);
  // Every key is exact in the table's double columns.
  QCOMPARE(qint64(double(chave)), chave);
}

void TstLeitorOfx::corpoComoFluxoDeMarcas_data() {
  QTest::addColumn<QByteArray>("corpo");
  const QByteArray aberto =
      "<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKACCTFROM><BANKID>0237<ACCTID>34545"
      "</BANKACCTFROM><BANKTRANLIST><DTSTART>20150701<DTEND>20150731"
      "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20150730<TRNAMT>-530,86<FITID>1<MEMO>A &amp; B &lt;C&gt;"
      "</STMTTRN><STMTTRN><DTPOSTED>20150731<TRNAMT>10.00<FITID>2<MEMO>Lojas & Cia"
      "</STMTTRN></BANKTRANLIST><LEDGERBAL><BALAMT>-520.86<DTASOF>20150731</LEDGERBAL>"
      "</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>";
  // Builds a second body from the first with every value-carrying element explicitly closed.
  QByteArray fechado = aberto;
  for (const char* t : {"BANKID", "ACCTID", "DTSTART", "DTEND", "TRNTYPE", "DTPOSTED", "TRNAMT",
                        "FITID", "MEMO", "BALAMT", "DTASOF"}) {
    // Close every element: "<TAG>value" becomes "<TAG>value</TAG>".
    QByteArray saida;
    const QByteArray abre = QByteArray("<") + t + ">";
    qsizetype i = 0, j;
    // Each value runs until the next '<', and the close tag goes there. For example,
    // "<BANKID>0237<ACCTID>" becomes "<BANKID>0237</BANKID><ACCTID>".
    while ((j = fechado.indexOf(abre, i)) >= 0) {
      const qsizetype fim = fechado.indexOf('<', j + abre.size());
      saida += fechado.mid(i, fim - i) + "</" + t + ">";
      i = fim;
    }
    saida += fechado.mid(i);
    fechado = saida;
  }
  QByteArray linhas = fechado;
  // The same tags split over CRLF lines with indentation. The memo values contain no "><", so they
  // stay unchanged.
  linhas.replace("><", ">\r\n   <");
  QByteArray soCr = fechado;
  // Lines ended by a bare CR, with no LF.
  soCr.replace("><", ">\r<");
  QTest::newRow("uma linha, sem fechamentos") << aberto;
  QTest::newRow("uma linha, com fechamentos") << fechado;
  QTest::newRow("CR LF e recuo") << linhas;
  QTest::newRow("so CR") << soCr;
}

void TstLeitorOfx::corpoComoFluxoDeMarcas() {
  QFETCH(QByteArray, corpo);
  // The four rows must parse to the same statement, so line breaks and optional close tags cannot
  // change the result.
  const auto r = LeitorOfx::le(Cabecalho + corpo);
  QVERIFY2(r.ok, qPrintable(r.erro));
  // cabecalho keeps the header's VERSION line as it was written.
  QCOMPARE(r.cabecalho, QStringLiteral("VERSION:102"));
  QCOMPARE(r.extratos.size(), 1);
  const ExtratoOfx& e = r.extratos.first();
  // BANKID 0237 becomes bank 237 through the same leading-zero rule as the keys.
  QCOMPARE(e.banco, qint64(237));
  QCOMPARE(e.ageConta, qint64(34545));
  QCOMPARE(e.dataInicial, LeitorOfx::leData(u"20150701"));
  QCOMPARE(e.dataFinal, LeitorOfx::leData(u"20150731"));
  QCOMPARE(e.lancamentos.size(), 2);
  QCOMPARE(moeda(e.lancamentos[0].valor), QStringLiteral("-530,86"));
  // Entities &amp;, &lt; and &gt; are decoded in the memo.
  QCOMPARE(e.lancamentos[0].descricao, QStringLiteral("A & B <C>"));
  QCOMPARE(moeda(e.lancamentos[1].valor), QStringLiteral("10,00"));
  // A bare ampersand that is not an entity is kept as it stands.
  QCOMPARE(e.lancamentos[1].descricao, QStringLiteral("Lojas & Cia"));
  // The transaction's seq comes from its FITID, here "2".
  QCOMPARE(e.lancamentos[1].seq, qint64(2));
  QVERIFY(e.saldo.has_value());
  // The statement's balance is taken from LEDGERBAL's BALAMT.
  QCOMPARE(moeda(*e.saldo), QStringLiteral("-520,86"));
}

void TstLeitorOfx::conjuntoDeCaracteres_data() {
  QTest::addColumn<QByteArray>("memo");
  QTest::addColumn<QString>("texto");
  // Every file says CHARSET:1252; the bytes decide.
  QTest::newRow("windows-1252") << QByteArray("CART\xc3O \x80 10") << QStringLiteral("CARTÃO € 10");
  QTest::newRow("utf-8") << QByteArray(
                                "DOC CR\xc3\x89"
                                "DITO EM CONTA")
                         << QStringLiteral("DOC CRÉDITO EM CONTA");
  // Text that is already valid UTF-8 must not be decoded a second time, which would turn each
  // accented letter into two characters.
  QTest::newRow("utf-8, nao dupla") << QByteArray(
                                           "\xc3\xa7\xc3\xa7\xc3\xa5"
                                           "AD")
                                    << QStringLiteral("ççåAD");
}

void TstLeitorOfx::conjuntoDeCaracteres() {
  QFETCH(QByteArray, memo);
  QFETCH(QString, texto);
  // A minimal statement is built around the memo under test, so the only thing that varies is the
  // memo's bytes.
  const auto r = LeitorOfx::le(Cabecalho +
                               "<OFX><STMTRS><BANKACCTFROM><BANKID>1<ACCTID>2</BANKACCTFROM>"
                               "<STMTTRN><DTPOSTED>20200101<TRNAMT>1<FITID>9<MEMO>" +
                               memo + "</STMTTRN></STMTRS></OFX>");
  QVERIFY2(r.ok, qPrintable(r.erro));
  QCOMPARE(r.extratos.first().lancamentos.first().descricao, texto);
}

void TstLeitorOfx::recusasComALinha_data() {
  QTest::addColumn<QByteArray>("corpo");
  QTest::addColumn<QString>("erro");
  // The header takes lines 1 to 10; the body starts on line 11.
  const QByteArray inicio =
      "<OFX>\r\n<STMTRS>\r\n<BANKACCTFROM><BANKID>1<ACCTID>2</BANKACCTFROM>\r\n";
  QTest::newRow("valor") << inicio +
                                "<STMTTRN>\r\n<DTPOSTED>20200101\r\n<TRNAMT>12a\r\n<FITID>1\r\n"
                                "</STMTTRN></STMTRS>"
                         << "Linha 16: valor inválido em <TRNAMT>: \"12a\"";
  // A missing field is reported on the line where its <STMTTRN> opened (14), not where the
  // transaction closes.
  QTest::newRow("sem fitid") << inicio +
                                    "<STMTTRN>\r\n<DTPOSTED>20200101\r\n<TRNAMT>1\r\n"
                                    "</STMTTRN></STMTRS>"
                             << "Linha 14: lançamento sem <FITID>.";
  QTest::newRow("data zerada") << inicio +
                                      "<STMTTRN>\r\n<DTPOSTED>00000000\r\n<TRNAMT>1\r\n"
                                      "<FITID>1</STMTTRN></STMTRS>"
                               << "Linha 15: data inválida em <DTPOSTED>: \"00000000\"";
  QTest::newRow("sem data") << inicio + "<STMTTRN>\n<TRNAMT>1\n<FITID>1\n</STMTTRN></STMTRS>"
                            << "Linha 14: lançamento sem <DTPOSTED>.";
  QTest::newRow("saldo") << inicio + "<LEDGERBAL>\r<BALAMT>1,2,3\r</LEDGERBAL></STMTRS>"
                         << "Linha 15: valor inválido em <BALAMT>: \"1,2,3\"";
  QTest::newRow("marca aberta") << inicio + "<STMTTRN><DTPOSTED>20200101<TRNAMT"
                                << "Linha 14: marca sem \">\" no fim do arquivo.";
}

void TstLeitorOfx::recusasComALinha() {
  QFETCH(QByteArray, corpo);
  QFETCH(QString, erro);
  // A good statement before the bad one: the whole file is refused.
  const auto r = LeitorOfx::le(Cabecalho + corpo);
  QVERIFY(!r.ok);
  // A bad value is a refusal, not an incompatible file. The empty extratos check shows that
  // nothing parsed before the error is returned.
  QVERIFY(!r.incompativel);
  QCOMPARE(r.erro, erro);
  QVERIFY(r.extratos.isEmpty());
}

void TstLeitorOfx::cabecalhoSemVersaoEIncompativel() {
  // OFX 2: the header is XML, there is no "VERSION:" line. The message
  // still counts what the body holds: a range, a transaction, a balance.
  const auto xml = LeitorOfx::le(
      "<?xml version=\"1.0\"?>\n<?OFX OFXHEADER=\"200\" VERSION=\"200\"?>\n<OFX><STMTRS>"
      "<BANKACCTFROM><BANKID>1</BANKID><ACCTID>2</ACCTID></BANKACCTFROM><BANKTRANLIST>"
      "<DTSTART>20200101</DTSTART><DTEND>20200131</DTEND><STMTTRN><DTPOSTED>20200101"
      "</DTPOSTED><TRNAMT>1</TRNAMT><FITID>1</FITID></STMTTRN></BANKTRANLIST><LEDGERBAL>"
      "<BALAMT>5.00</BALAMT></LEDGERBAL></STMTRS></OFX>");
  // An XML header has no VERSION line, so the version part of the message stays empty while the
  // body is still counted: three lines.
  QVERIFY(!xml.ok);
  QVERIFY(xml.incompativel);
  QCOMPARE(xml.erro, QStringLiteral("Arquivo não é compatível !\n"
                                    "Deverá importar arquivo com extensão .OFX (Money 2000)\n\n"
                                    "Versão: \nTotal de linhas: 3\n"));
  QVERIFY(xml.extratos.isEmpty());
  // A header but nothing to write.
  const auto vazio = LeitorOfx::le(Cabecalho + "<OFX><SIGNONMSGSRSV1></SIGNONMSGSRSV1></OFX>");
  // A valid header whose body has no range, transaction or balance counts 0 lines and is also
  // reported as incompatible.
  QVERIFY(vazio.incompativel);
  QVERIFY(vazio.erro.contains(QStringLiteral("Versão: VERSION:102\nTotal de linhas: 0\n")));
  // The version number itself is not judged.
  QByteArray v300 = Cabecalho;
  v300.replace("VERSION:102", "VERSION:300");
  const auto r = LeitorOfx::le(v300 +
                               "<OFX><STMTRS><STMTTRN><DTPOSTED>20200101<TRNAMT>1"
                               "<FITID>1</STMTTRN></STMTRS>");
  QVERIFY2(r.ok, qPrintable(r.erro));
}

void TstLeitorOfx::cadaExtratoComecaDoZero() {
  // Two statements in one file: a bank statement, then a credit card statement under CCSTMTRS.
  const auto r = LeitorOfx::le(
      Cabecalho +
      "<OFX><STMTRS><BANKACCTFROM><BANKID>1<ACCTID>111</BANKACCTFROM>"
      "<BANKTRANLIST><DTSTART>20200101<DTEND>20200131"
      "<STMTTRN><DTPOSTED>20200105<TRNAMT>-1<FITID>7<BANKACCTTO><BANKID>99<ACCTID>999"
      "</BANKACCTTO></STMTTRN></BANKTRANLIST></STMTRS>"
      // A card statement: no bank, no range, and nothing of the statement before.
      "<CCSTMTRS><CCACCTFROM><ACCTID>4444</CCACCTFROM>"
      "<BANKTRANLIST><STMTTRN><DTPOSTED>20200110<TRNAMT>-2<FITID>7</STMTTRN></BANKTRANLIST>"
      "</CCSTMTRS></OFX>");
  QVERIFY2(r.ok, qPrintable(r.erro));
  QCOMPARE(r.extratos.size(), 2);
  const ExtratoOfx& a = r.extratos[0];
  const ExtratoOfx& b = r.extratos[1];
  // The transfer's own account inside the transaction does not count.
  QCOMPARE(a.banco, qint64(1));
  QCOMPARE(a.ageConta, qint64(111));
  QVERIFY(a.temPeriodo());
  // The card statement has no BANKID, so its bank is 0. Its ACCTID comes from CCACCTFROM.
  QVERIFY(b.cartao);
  QCOMPARE(b.banco, qint64(0));
  QCOMPARE(b.ageConta, qint64(4444));
  QVERIFY(!b.temPeriodo());
  // The same FITID in another statement is that statement's first.
  QCOMPARE(b.lancamentos.first().seq, qint64(7));
}

void TstLeitorOfx::soSaldoContabilEComLancamentos() {
  // The first statement has a range and a LEDGERBAL but no transactions. The second has both
  // LEDGERBAL and AVAILBAL.
  const auto r = LeitorOfx::le(
      Cabecalho +
      // A statement without transactions: its balance goes nowhere.
      "<OFX><STMTRS><BANKACCTFROM><BANKID>1<ACCTID>1</BANKACCTFROM>"
      "<BANKTRANLIST><DTSTART>20200101<DTEND>20200101</BANKTRANLIST>"
      "<LEDGERBAL><BALAMT>0.00</LEDGERBAL></STMTRS>"
      "<STMTRS><BANKACCTFROM><BANKID>1<ACCTID>2</BANKACCTFROM>"
      "<BANKTRANLIST><STMTTRN><DTPOSTED>20200105<TRNAMT>47,01<FITID>5</STMTTRN></BANKTRANLIST>"
      "<LEDGERBAL><BALAMT>348,29<DTASOF>20200105</LEDGERBAL>"
      "<AVAILBAL><BALAMT>2415,87<DTASOF>20200105</AVAILBAL></STMTRS></OFX>");
  QVERIFY2(r.ok, qPrintable(r.erro));
  QVERIFY(!r.extratos[0].gravaSaldo());
  // The available balance is ignored, so the saldo is the ledger's 348,29 and not 2415,87.
  QCOMPARE(moeda(*r.extratos[1].saldo), QStringLiteral("348,29"));
  const auto regs = r.registros();
  int saldos = 0;
  // Exactly one Saldo record is expected. It belongs to account 2 and carries seq 5, the FITID of
  // that statement's only transaction.
  for (const auto& reg : regs) {
    if (reg.tipo != RegistroExtrato::Tipo::Saldo) continue;
    ++saldos;
    QCOMPARE(reg.ageConta, qint64(2));
    QCOMPARE(reg.seq, qint64(5));
    QCOMPARE(moeda(reg.saldo), QStringLiteral("348,29"));
  }
  QCOMPARE(saldos, 1);
}

void TstLeitorOfx::numeroDoCheque() {
  const auto r = LeitorOfx::le(
      Cabecalho +
      "<OFX><STMTRS><BANKTRANLIST>"
      // Starts with the posting date: no check number.
      "<STMTTRN><CHECKNUM>20160802001<DTPOSTED>20160802100000[-03:EST]<TRNAMT>1<FITID>1"
      "</STMTTRN>"
      "<STMTTRN><DTPOSTED>20160802<TRNAMT>1<FITID>2<CHECKNUM>000391100701</STMTTRN>"
      // Without <CHECKNUM> or <MEMO>: empty, never the previous one's.
      "<STMTTRN><DTPOSTED>20160802<TRNAMT>1<FITID>3</STMTTRN>"
      "</BANKTRANLIST></STMTRS></OFX>");
  QVERIFY2(r.ok, qPrintable(r.erro));
  const auto& l = r.extratos.first().lancamentos;
  QCOMPARE(l[0].numChq, QString());
  QCOMPARE(l[1].numChq, QStringLiteral("000391100701"));
  QCOMPARE(l[2].numChq, QString());
  QCOMPARE(l[2].descricao, QString());
}

void TstLeitorOfx::fitidRepetidoGanhaChavePropria() {
  // Three transactions share one FITID. The first two also share a posting date and an amount.
  const QByteArray corpo =
      "<OFX><STMTRS><BANKACCTFROM><BANKID>1<ACCTID>2</BANKACCTFROM><BANKTRANLIST>"
      "<STMTTRN><DTPOSTED>20160603<TRNAMT>-200.00<FITID>201606031433760</STMTTRN>"
      "<STMTTRN><DTPOSTED>20160603<TRNAMT>-200.00<FITID>201606031433760</STMTTRN>"
      "<STMTTRN><DTPOSTED>20160604<TRNAMT>-200.00<FITID>201606031433760</STMTTRN>"
      "</BANKTRANLIST></STMTRS></OFX>";
  const auto r = LeitorOfx::le(Cabecalho + corpo);
  QVERIFY2(r.ok, qPrintable(r.erro));
  const auto& l = r.extratos.first().lancamentos;
  // The first one keeps the plain FITID as its key.
  QCOMPARE(l[0].seq, qint64(201606031433760));
  // The second occurrence on the same day gets the key from chaveRepetida with 2, a hashed value
  // in the 10^15 range and not the plain FITID.
  QCOMPARE(l[1].seq, ChaveExtrato::chaveRepetida(QStringLiteral("201606031433760"), 2));
  QCOMPARE(l[1].seq, qint64(1283006922870366));
  // Another day is another row already.
  QCOMPARE(l[2].seq, qint64(201606031433760));
  // Reading again gives the same keys.
  QCOMPARE(LeitorOfx::le(Cabecalho + corpo).extratos.first().lancamentos[1].seq, l[1].seq);
}

void TstLeitorOfx::registrosLimpamOsPeriodosAntes() {
  // Two statements of one account with touching ranges: both ranges are
  // cleared before any line is written, so neither deletes the other's.
  const auto r =
      LeitorOfx::le(Cabecalho +
                    "<OFX><STMTRS><BANKACCTFROM><BANKID>1<ACCTID>2</BANKACCTFROM>"
                    "<BANKTRANLIST><DTSTART>20130809<DTEND>20130906"
                    "<STMTTRN><DTPOSTED>20130901<TRNAMT>-1<FITID>1</STMTTRN></BANKTRANLIST>"
                    "<LEDGERBAL><BALAMT>5</LEDGERBAL></STMTRS>"
                    "<STMTRS><BANKACCTFROM><BANKID>1<ACCTID>2</BANKACCTFROM>"
                    "<BANKTRANLIST><DTSTART>20130906<DTEND>20130921"
                    "<STMTTRN><DTPOSTED>20130906<TRNAMT>-2<FITID>2</STMTTRN></BANKTRANLIST>"
                    "</STMTRS></OFX>");
  QVERIFY2(r.ok, qPrintable(r.erro));
  using T = RegistroExtrato::Tipo;
  QList<T> tipos;
  for (const auto& reg : r.registros()) tipos << reg.tipo;
  // Both Periodo records come right after Cabecalho and before any Lancamento. The first
  // statement's Saldo follows its transaction, and the second statement has no LEDGERBAL, so it
  // gets no Saldo record.
  QCOMPARE(tipos, (QList<T>{T::Cabecalho, T::Periodo, T::Periodo, T::Lancamento, T::Saldo,
                            T::Lancamento}));
  // The count is 5, one less than the six records listed.
  QCOMPARE(r.quantidadeRegistros(), 5);
}

QTEST_GUILESS_MAIN(TstLeitorOfx)
#include "tst_leitorofx.moc"
