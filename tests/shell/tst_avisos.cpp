/*
 * Checks, row by row, when a birthday is announced and how the saved window position is accepted,
 * and builds the birthday and overdue-expense notice texts on a database. Each list test makes its
 * own AmbienteTeste with a fixed clock, writes rows with plain SQL and compares the exact text the
 * notice function returns. The position test passes the saved top and left as strings with a list
 * of screen rectangles, and an empty result stands for a centred window.
 */
#include "AmbienteTeste.h"
#include "shell/AvisosInicio.h"
#include "shell/PosicaoJanela.h"
#include "util/DiaSerial.h"

#include <QTest>

using namespace zuq;

// The start-up notices (birthdays near, overdue expenses) and where the main
// window is put back at start-up.
class TstAvisos : public QObject {
  Q_OBJECT

 private slots:
  void aniversarioProximo_data();
  void aniversarioProximo();
  void listaDeAniversarios();
  void listaDeVuvovizeVencida();
  void posicaoSalva_data();
  void posicaoSalva();
};

// A birthday is announced from two days before to two days after it, and the expected date is that
// year's occurrence in the window, which may fall in the next year (1/1 seen on 30/12/2026 gives
// 2027-01-01) or the previous one (31/12 seen on 2/1/2027 gives 2026-12-31).
void TstAvisos::aniversarioProximo_data() {
  QTest::addColumn<QDate>("nascimento");
  QTest::addColumn<QDate>("hoje");
  QTest::addColumn<QDate>("esperado");  // invalid: not announced
  const QDate nada;
  QTest::newRow("dois dias antes")
      << QDate(1980, 10, 10) << QDate(2026, 10, 8) << QDate(2026, 10, 10);
  QTest::newRow("no dia") << QDate(1980, 10, 10) << QDate(2026, 10, 10) << QDate(2026, 10, 10);
  QTest::newRow("dois dias depois")
      << QDate(1980, 10, 10) << QDate(2026, 10, 12) << QDate(2026, 10, 10);
  QTest::newRow("três dias antes") << QDate(1980, 10, 10) << QDate(2026, 10, 7) << nada;
  QTest::newRow("três dias depois") << QDate(1980, 10, 10) << QDate(2026, 10, 13) << nada;
  QTest::newRow("1º de janeiro visto em 30/12")
      << QDate(1990, 1, 1) << QDate(2026, 12, 30) << QDate(2027, 1, 1);
  QTest::newRow("2 de janeiro visto em 31/12")
      << QDate(1990, 1, 2) << QDate(2026, 12, 31) << QDate(2027, 1, 2);
  QTest::newRow("3 de janeiro visto em 31/12") << QDate(1990, 1, 3) << QDate(2026, 12, 31) << nada;
  QTest::newRow("31/12 visto em 2 de janeiro")
      << QDate(1970, 12, 31) << QDate(2027, 1, 2) << QDate(2026, 12, 31);
  // In a common year 29/02 counts as 28/02: 26/02/2027 is two days before it, while 3/3/2027 is
  // three days after it and is left out.
  QTest::newRow("29/02 em ano comum cai em 28/02")
      << QDate(1980, 2, 29) << QDate(2027, 2, 26) << QDate(2027, 2, 28);
  // 2028 is a leap year, so the birthday stays on 29/02 and 2/3 is two days after it.
  QTest::newRow("29/02 em ano bissexto")
      << QDate(1980, 2, 29) << QDate(2028, 3, 2) << QDate(2028, 2, 29);
  QTest::newRow("29/02 em ano comum, 3 dias depois")
      << QDate(1980, 2, 29) << QDate(2027, 3, 3) << nada;
  QTest::newRow("sem data") << QDate() << QDate(2026, 10, 8) << nada;
}

void TstAvisos::aniversarioProximo() {
  QFETCH(QDate, nascimento);
  QFETCH(QDate, hoje);
  QFETCH(QDate, esperado);
  const auto r = zuq::aniversarioProximo(nascimento, hoje);
  // An invalid expected date means "no notice", so the optional must be empty exactly then, and
  // the date is compared only when there is one.
  QCOMPARE(r.has_value(), esperado.isValid());
  if (r) QCOMPARE(*r, esperado);
}

void TstAvisos::listaDeAniversarios() {
  // With the clock on 30/12/2026 the window runs from 28/12 to 1/1. Bruno (28/12) and Ana (1/1)
  // fall inside it, while Carla (27/12, three days before) and Davi (3/1, four days after) fall
  // outside.
  AmbienteTeste a(QDateTime(QDate(2026, 12, 30), QTime(9, 0)));
  QVERIFY(a.inicia());
  // An empty address book gives an empty text, not a header.
  QVERIFY(textoAniversarios(*a.ctx).isEmpty());
  // The birth date is stored as the serial day number DiaSerial::deData gives for it.
  const auto contato = [&](const QString& nome, const QDate& nascimento) {
    QVERIFY(
        a.sql(QStringLiteral("INSERT INTO tbCadAgenda (Grupo, Nome, DataNasc) VALUES (?, ?, ?)"),
              {QStringLiteral("Família"), nome, DiaSerial::deData(nascimento)})
            .ok());
  };
  // The name's outer spaces are trimmed in the text, and day and month have no leading zero
  // ("1/1").
  contato(QStringLiteral("  Ana Réveillon  "), QDate(1985, 1, 1));
  contato(QStringLiteral("Bruno"), QDate(1979, 12, 28));
  contato(QStringLiteral("Carla (longe)"), QDate(1990, 12, 27));
  contato(QStringLiteral("Davi"), QDate(2001, 1, 3));
  // A DataNasc of 0 is a contact without a date and never appears.
  QVERIFY(a.sql(QStringLiteral(
                    "INSERT INTO tbCadAgenda (Grupo, Nome, DataNasc) VALUES ('X', 'Sem data', 0)"))
              .ok());
  // Ordered by the birth date, as the book is.
  QCOMPARE(textoAniversarios(*a.ctx), QStringLiteral("28/12 - Bruno\r\n1/1 - Ana Réveillon\r\n"));
  // Building the text records no message in the environment.
  QVERIFY(a.mensagens.registros().isEmpty());
}

void TstAvisos::listaDeVuvovizeVencida() {
  // With the clock on 13/12/2026, an unpaid expense due today counts as overdue. The one due on
  // the 14th does not, and the November one has a payment date, so it is left out.
  AmbienteTeste a(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
  QVERIFY(a.inicia());
  QVERIFY(textoVuvovizeVencida(*a.ctx).isEmpty());
  QVERIFY(
      a.sql(QStringLiteral("INSERT INTO tbCadVuvovize (CodDespesa, DescDespesa) VALUES (901, ?)"),
            {QStringLiteral("  Condomínio ")})
          .ok());
  QVERIFY(a.sql(QStringLiteral(
                    "INSERT INTO tbCadVuvovize (CodDespesa, DescDespesa) VALUES (902, 'Luz')"))
              .ok());
  const auto despesa = [&](const QString& anoMes, int cod, int item, const QDate& venc,
                           const QString& valor, int pago) {
    QVERIFY(a.sql(QStringLiteral("INSERT INTO tbMovDesp (AnoMes, CodDespesa, ItemDesp, DiaVenc, "
                                 "ValorDespesa, DataPgto) VALUES (?, ?, ?, ?, ?, ?)"),
                  {anoMes, cod, item, DiaSerial::deData(venc), valor, pago})
                .ok());
  };
  // The value is stored as text with a comma decimal. "1.234,5" shows as "$1.234,50" and the
  // description loses its spaces.
  despesa(QStringLiteral("202610"), 901, 1, QDate(2026, 10, 5), QStringLiteral("1.234,5"), 0);
  despesa(QStringLiteral("202612"), 902, 1, QDate(2026, 12, 13), QStringLiteral("89,9"), 0);
  despesa(QStringLiteral("202612"), 902, 2, QDate(2026, 12, 14), QStringLiteral("10,00"), 0);
  despesa(QStringLiteral("202611"), 902, 1, QDate(2026, 11, 10), QStringLiteral("75,00"),
          DiaSerial::deData(QDate(2026, 11, 9)));
  const QString texto = textoVuvovizeVencida(*a.ctx);
  // The order of the lines is not fixed here, so they are sorted before they are compared.
  QStringList linhas = texto.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  linhas.sort();
  QCOMPARE(linhas, (QStringList{QStringLiteral("05/10/26 Condomínio  $1.234,50"),
                                QStringLiteral("13/12/26 Luz  $89,90")}));
  // The last line ends with CRLF too.
  QVERIFY(texto.endsWith(QStringLiteral("\r\n")));
}

void TstAvisos::posicaoSalva_data() {
  QTest::addColumn<QString>("top");
  QTest::addColumn<QString>("left");
  QTest::addColumn<QList<QRect>>("telas");
  QTest::addColumn<QPoint>("esperado");  // (-1, -1): centred
  const QList<QRect> uma{QRect(0, 0, 1280, 800)};
  const QList<QRect> duas{QRect(0, 0, 1280, 800), QRect(1280, 0, 1920, 1080)};
  const QPoint centro(-1, -1);
  QTest::newRow("posição válida") << "120"
                                  << "300" << uma << QPoint(300, 120);
  QTest::newRow("sem valores") << ""
                               << "" << uma << centro;
  QTest::newRow("zero") << "0"
                        << "300" << uma << centro;
  QTest::newRow("negativa") << "120"
                            << "-40" << uma << centro;
  QTest::newRow("não é número") << "abc"
                                << "300" << uma << centro;
  // The window is 26 x 320 rolled up: its top may go below the last place
  // where it fits by less than 200 pixels, while its title is on the screen.
  QTest::newRow("abaixo da borda, título ainda visível") << "780"
                                                         << "300" << uma << QPoint(300, 780);
  // Top 805 lies below the 800-pixel screen, so the title could not be seen.
  QTest::newRow("título fora da tela") << "805"
                                       << "300" << uma << centro;
  // Left 2000 falls inside the second screen, which spans x 1280 to 3200.
  QTest::newRow("à direita, na segunda tela") << "100"
                                              << "2000" << duas << QPoint(2000, 100);
  // The same place with only the first screen left is off every screen, so the window is centred.
  QTest::newRow("segunda tela que não existe mais") << "100"
                                                    << "2000" << uma << centro;
}

void TstAvisos::posicaoSalva() {
  QFETCH(QString, top);
  QFETCH(QString, left);
  QFETCH(QList<QRect>, telas);
  QFETCH(QPoint, esperado);
  const auto r = zuq::posicaoSalva(top, left, QSize(320, 26), 26, telas);
  // An empty optional is mapped to (-1, -1) so that it can be compared with the table's "centred"
  // value.
  QCOMPARE(r.value_or(QPoint(-1, -1)), esperado);
}

QTEST_GUILESS_MAIN(TstAvisos)
#include "tst_avisos.moc"
