/*
 * Table-driven QTest checks for the money type, the number and date formatters and the serial-day
 * conversion, run without a GUI. Each pair of slots works the QTest way: the _data slot declares
 * columns and adds named rows, then the slot of the same name runs once per row and reads the row
 * with QFETCH. Money is compared through its count of ten-thousandths, so every expected integer
 * is the amount times 10000. The tests share no state, so rows can be added or removed
 * independently.
 */
#include "util/DiaSerial.h"
#include "util/Formato.h"
#include "util/Moeda.h"

#include <QTest>

using namespace zuq;

class TstFormatos : public QObject {
  Q_OBJECT
 private slots:
  void moedaDeTexto_data();
  void moedaDeTexto();
  void moedaArredondamento_data();
  void moedaArredondamento();
  void moedaSomaExata();
  void numero_data();
  void numero();
  void data_data();
  void data();
  void diaSerial_data();
  void diaSerial();
  void literalData_data();
  void literalData();
  void leData_data();
  void leData();
};

void TstFormatos::moedaDeTexto_data() {
  QTest::addColumn<QString>("texto");
  QTest::addColumn<bool>("valido");
  QTest::addColumn<qint64>("dezMilesimos");
  // Dot groups thousands and comma marks decimals: 1.234,56 × 10000 = 12345600 ten-thousandths.
  QTest::newRow("brasileiro com milhar") << "1.234,56" << true << qint64(12345600);
  QTest::newRow("brasileiro sem milhar") << "1234,5" << true << qint64(12345000);
  // A dot with no comma is read as the decimal point, so -1234.50 gives -12345000.
  QTest::newRow("forma simples com ponto decimal") << "-1234.50" << true << qint64(-12345000);
  QTest::newRow("inteiro") << "42" << true << qint64(420000);
  QTest::newRow("com brancos") << "  -0,01 " << true << qint64(-100);
  QTest::newRow("milhoes") << "1.234.567,89" << true << qint64(12345678900);
  // A fifth decimal rounds half to even: 0,00005 is 0.5 ten-thousandths and goes to 0, while
  // 0,00015 is 1.5 and goes to 2.
  QTest::newRow("quinta casa arredonda par") << "0,00005" << true << qint64(0);
  QTest::newRow("quinta casa arredonda impar") << "0,00015" << true << qint64(2);
  QTest::newRow("sinal no fim") << "12,00-" << true << qint64(-120000);
  // Rejected rows fill the last column with 0, which is never compared for them.
  QTest::newRow("vazio") << "" << false << qint64(0);
  QTest::newRow("letras") << "12a" << false << qint64(0);
  QTest::newRow("so sinal") << "-" << false << qint64(0);
  QTest::newRow("duas virgulas") << "1,2,3" << false << qint64(0);
}

void TstFormatos::moedaDeTexto() {
  QFETCH(QString, texto);
  QFETCH(bool, valido);
  QFETCH(qint64, dezMilesimos);
  auto m = Moeda::deTexto(texto);
  QCOMPARE(m.has_value(), valido);
  if (valido) QCOMPARE(m->dezMilesimos(), dezMilesimos);
}

void TstFormatos::moedaArredondamento_data() {
  QTest::addColumn<qint64>("valor");
  QTest::addColumn<int>("casas");
  QTest::addColumn<qint64>("par");
  QTest::addColumn<qint64>("longeDoZero");
  // 12250 ten-thousandths is 1,2250; at 2 places the step is 100, so 122.5 steps round to 122 when
  // even or 123 away from zero.
  QTest::newRow("meio centavo par") << qint64(12250) << 2 << qint64(12200) << qint64(12300);
  // 123.5 steps give 124 in both modes, since 124 is also the even neighbour.
  QTest::newRow("meio centavo impar") << qint64(12350) << 2 << qint64(12400) << qint64(12400);
  QTest::newRow("negativo") << qint64(-12250) << 2 << qint64(-12200) << qint64(-12300);
  QTest::newRow("abaixo do meio") << qint64(12249) << 2 << qint64(12200) << qint64(12200);
}

void TstFormatos::moedaArredondamento() {
  QFETCH(qint64, valor);
  QFETCH(int, casas);
  QFETCH(qint64, par);
  QFETCH(qint64, longeDoZero);
  QCOMPARE(Moeda::deDezMilesimos(valor).arredondaPar(casas).dezMilesimos(), par);
  QCOMPARE(Moeda::deDezMilesimos(valor).arredonda(casas).dezMilesimos(), longeDoZero);
}

// The double sum only shows the binary drift that the integer sum avoids.
void TstFormatos::moedaSomaExata() {
  // Ten thousand additions of 0,10 are exactly 1.000,00, which doubles miss.
  Moeda total;
  double emDouble = 0;
  for (int i = 0; i < 10000; ++i) {
    // 0,10 is 1000 ten-thousandths; 10000 of them make 10,000,000, which is 1.000,00.
    total += *Moeda::deTexto(QStringLiteral("0,10"));
    emDouble += 0.10;
  }
  QCOMPARE(total.formata(), QStringLiteral("1.000,00"));
  QVERIFY(emDouble != 1000.0);
  // 2.675 has no exact binary form, yet the conversion must still give 2,68.
  QCOMPARE(Moeda::deDouble(2.675).formata(), QStringLiteral("2,68"));
  QCOMPARE(Moeda::deDouble(0.1 + 0.2).dezMilesimos(), qint64(3000));
  // Amounts from number columns, near and far from whole ten-thousandths.
  QCOMPARE(Moeda::deDouble(1518.01).dezMilesimos(), qint64(15180100));
  QCOMPARE(Moeda::deDouble(-8157.4123).dezMilesimos(), qint64(-81574123));
  // Half a ten-thousandth becomes 1 and its negative -1, so both signs round away from zero.
  QCOMPARE(Moeda::deDouble(0.00005).dezMilesimos(), qint64(1));
  QCOMPARE(Moeda::deDouble(-0.00005).dezMilesimos(), qint64(-1));
  QCOMPARE(Moeda::deDouble(9999999999.0).formata(), QStringLiteral("9.999.999.999,00"));
  // 123456789012.34567 × 10000 = 1234567890123456.7, which rounds to ...457 without losing the
  // integer part.
  QCOMPARE(Moeda::deDouble(123456789012.34567).dezMilesimos(), qint64(1234567890123457));
  QCOMPARE((-Moeda::deCentavos(123456)).formata(), QStringLiteral("-1.234,56"));
  // 3 cents is 300 ten-thousandths; halving gives 150, so the product is not rounded to whole
  // cents.
  QCOMPARE(Moeda::deCentavos(3).multiplica(0.5).dezMilesimos(), qint64(150));
}

// Patterns use ',' for grouping and '.' for the decimal point, while the output uses dot for
// thousands and comma for decimals.
void TstFormatos::numero_data() {
  QTest::addColumn<double>("valor");
  QTest::addColumn<QString>("padrao");
  QTest::addColumn<QString>("esperado");
  QTest::newRow("moeda") << 1234.56 << "#,0.00"
                         << "1.234,56";
  QTest::newRow("moeda arredonda para cima") << 2.675 << "#,0.00"
                                             << "2,68";
  QTest::newRow("moeda negativa") << -1234567.891 << "#,0.00"
                                  << "-1.234.567,89";
  QTest::newRow("zero") << 0.0 << "#,0.00"
                        << "0,00";
  // -0.001 rounds to zero and is printed without a minus sign.
  QTest::newRow("menos zero arredondado") << -0.001 << "#,0.00"
                                          << "0,00";
  QTest::newRow("tres casas") << 11.0 << "#,0.000"
                              << "11,000";
  QTest::newRow("sem milhar") << 1234.5 << "#0.000"
                              << "1234,500";
  QTest::newRow("tres digitos") << 7.0 << "000"
                                << "007";
  QTest::newRow("inteiro") << 7.6 << "0"
                           << "8";
  // A % suffix multiplies by 100 before rounding: 0.12345 becomes 12,35%.
  QTest::newRow("percentual") << 0.12345 << "#,0.00%"
                              << "12,35%";
  QTest::newRow("grande") << 9999999999.0 << "#,0.00"
                          << "9.999.999.999,00";
}

void TstFormatos::numero() {
  QFETCH(double, valor);
  QFETCH(QString, padrao);
  QFETCH(QString, esperado);
  QCOMPARE(Formato::numero(valor, padrao), esperado);
}

void TstFormatos::data_data() {
  QTest::addColumn<QDateTime>("valor");
  QTest::addColumn<QString>("padrao");
  QTest::addColumn<QString>("esperado");
  const QDateTime dt(QDate(2007, 3, 5), QTime(16, 32, 59));
  QTest::newRow("dia mes ano") << dt << "dd/mm/yyyy"
                               << "05/03/2007";
  // Day and year letters work in either case; mm is minutes after an hour field and month
  // otherwise, as dd/mm/yyyy and yyyymm show.
  QTest::newRow("mes dia ano hora") << dt << "MM/DD/YYYY HH:mm:ss"
                                    << "03/05/2007 16:32:59";
  QTest::newRow("carimbo") << dt << "YYYYMMDDHHmmss"
                           << "20070305163259";
  // hh still prints 16, so it is a 24-hour field.
  QTest::newRow("hora minuto") << dt << "hh:mm"
                               << "16:32";
  QTest::newRow("ano mes") << dt << "yyyymm"
                           << "200703";
}

void TstFormatos::data() {
  QFETCH(QDateTime, valor);
  QFETCH(QString, padrao);
  QFETCH(QString, esperado);
  QCOMPARE(Formato::data(valor, padrao), esperado);
}

// Serials count from 30 December 1899 as day 0, so the next day is 1.
void TstFormatos::diaSerial_data() {
  QTest::addColumn<QDate>("data");
  QTest::addColumn<int>("dia");
  QTest::newRow("origem mais um") << QDate(1899, 12, 31) << 1;
  QTest::newRow("primeiro de janeiro de 2007") << QDate(2007, 1, 1) << 39083;
  QTest::newRow("quinze de marco de 2007") << QDate(2007, 3, 15) << 39156;
  QTest::newRow("sete de outubro de 1974") << QDate(1974, 10, 7) << 27309;
  // 1 December 1899 is 29 days before day 0, hence -29.
  QTest::newRow("antes da origem") << QDate(1899, 12, 1) << -29;
}

void TstFormatos::diaSerial() {
  QFETCH(QDate, data);
  QFETCH(int, dia);
  QCOMPARE(DiaSerial::deData(data), dia);
  QCOMPARE(DiaSerial::paraData(dia), data);
  // The round trip at noon checks that the time of day survives the conversion there and back.
  QCOMPARE(DiaSerial::paraDataHora(DiaSerial::deDataHora(QDateTime(data, QTime(12, 0)))),
           QDateTime(data, QTime(12, 0)));
}

// Literals are read month first and fall back to day first when the first number cannot be a
// month; an invalid QDateTime marks the rows that must be rejected.
void TstFormatos::literalData_data() {
  QTest::addColumn<QString>("texto");
  QTest::addColumn<QDateTime>("esperado");
  QTest::newRow("mes primeiro") << "10/07/1974" << QDateTime(QDate(1974, 10, 7), QTime(0, 0));
  QTest::newRow("com hora") << "03/05/2007 16:32:59"
                            << QDateTime(QDate(2007, 3, 5), QTime(16, 32, 59));
  QTest::newRow("dia primeiro quando o mes nao cabe")
      << "13/12/2026" << QDateTime(QDate(2026, 12, 13), QTime(0, 0));
  QTest::newRow("iso") << "2026-12-13" << QDateTime(QDate(2026, 12, 13), QTime(0, 0));
  QTest::newRow("invalido") << "31/31/2026" << QDateTime();
}

void TstFormatos::literalData() {
  QFETCH(QString, texto);
  QFETCH(QDateTime, esperado);
  auto s = DiaSerial::deLiteral(texto);
  QCOMPARE(s.has_value(), esperado.isValid());
  if (s) QCOMPARE(DiaSerial::paraDataHora(*s), esperado);
}

// Typed dates are read day first, unlike literals.
void TstFormatos::leData_data() {
  QTest::addColumn<QString>("texto");
  QTest::addColumn<QDate>("esperado");
  QTest::newRow("completa") << "13/12/2026" << QDate(2026, 12, 13);
  // A two-digit year 07 is read as 2007.
  QTest::newRow("curta") << "1/2/07" << QDate(2007, 2, 1);
  QTest::newRow("sem separador") << "13122026" << QDate(2026, 12, 13);
  // February 31 does not exist, so the result is empty rather than a date in March.
  QTest::newRow("dia impossivel") << "31/02/2026" << QDate();
  QTest::newRow("texto") << "ontem" << QDate();
}

void TstFormatos::leData() {
  QFETCH(QString, texto);
  QFETCH(QDate, esperado);
  auto d = Formato::leData(texto);
  QCOMPARE(d.has_value(), esperado.isValid());
  if (d) QCOMPARE(*d, esperado);
}

QTEST_GUILESS_MAIN(TstFormatos)
#include "tst_formatos.moc"
