/*
 * Checks zuqCriptografa, where mode 0 encodes a text and mode 1 turns the encoded form back, with
 * a message sink that collects any error it reports. The round-trip rows pin what comes back,
 * which is not always the input: odd lengths come back reordered and blanks at the edges of pieces
 * are dropped. One test rebuilds the encoded form from the marker and shift constants, and one
 * feeds characters the coding refuses.
 */
#include "services/MensagensRoteirizadas.h"
#include "util/CifraTexto.h"

#include <QTest>

using namespace zuq;

class TstCifra : public QObject {
  Q_OBJECT
 private slots:
  void idaEVolta_data();
  void idaEVolta();
  void formaEmbaralhada();
  void caractereForaDaFaixa();
};

void TstCifra::idaEVolta_data() {
  QTest::addColumn<QString>("texto");
  QTest::addColumn<QString>("devolvido");
  QTest::newRow("vazio") << ""
                         << "";
  QTest::newRow("par volta igual") << "abcdef"
                                   << "abcdef";
  QTest::newRow("tres letras trocam") << "abc"
                                      << "bca";
  QTest::newRow("cinco letras trocam") << "abcde"
                                       << "bdaec";
  QTest::newRow("brancos nas pontas dos pedacos se perdem") << "a bc"
                                                            << "abc";
  QTest::newRow("acentos de um byte") << "Senhaçã"
                                      << "ehSçnãa";
}

void TstCifra::idaEVolta() {
  QFETCH(QString, texto);
  QFETCH(QString, devolvido);
  MensagensRoteirizadas m;
  const QString e = zuqCriptografa(0, texto, QString(), &m);
  // A non-empty result is the input plus three characters. Together with the "abcdef" check
  // further down, this makes the marker three characters long, so "abc" encodes to six.
  QCOMPARE(e.size(), texto.isEmpty() ? 0 : int(texto.size()) + 3);
  QCOMPARE(zuqCriptografa(0, texto, QString(), &m), e);  // deterministic
  QCOMPARE(zuqCriptografa(1, e, QString(), &m), devolvido);
  // Even a round trip that changes the text must report nothing.
  QVERIFY(m.registros().isEmpty());
}

void TstCifra::formaEmbaralhada() {
  // Pieces ab|cd|ef joined in reverse (efcdab), each code raised by the shift.
  QString esperado = QString::fromLatin1(CifraTexto::Marcador);
  for (QChar ch : QStringLiteral("efcdab"))
    esperado += QChar(ch.unicode() + CifraTexto::Deslocamento);
  QCOMPARE(zuqCriptografa(0, QStringLiteral("abcdef"), QString()), esperado);
  // A single character still gets the whole marker in front of it: 1 + 3 = 4.
  QCOMPARE(zuqCriptografa(0, QStringLiteral("x"), QString()).size(), 4);
  QVERIFY(zuqCriptografa(0, QStringLiteral("x"), QString())
              .startsWith(QLatin1String(CifraTexto::Marcador)));
}

void TstCifra::caractereForaDaFaixa() {
  MensagensRoteirizadas m;
  QCOMPARE(zuqCriptografa(0, QString(QChar(0xFE)), QString(), &m), QString());
  QCOMPARE(zuqCriptografa(0, QStringLiteral("€"), QString(), &m), QString());
  // Each refused character logs one critical message and returns an empty string, so the two calls
  // leave two records.
  QCOMPARE(m.registros().size(), 2);
  QCOMPARE(m.ultimo().icone, IconeMensagem::Critico);
  QVERIFY(m.ultimo().texto.startsWith(QStringLiteral(
      "Ocorreu um erro durante a decodificação dos dados de acesso ao Banco de Dados.\n")));
}

QTEST_GUILESS_MAIN(TstCifra)
#include "tst_cifra.moc"
