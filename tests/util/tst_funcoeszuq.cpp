/*
 * QTest checks for small helpers: clamping a typed day into a given month, the year/month item
 * list, per-user settings stored through QSettings in an INI file, and the delete confirmation
 * flow. The confirmation test joins scripted message answers, a delete lambda that counts its
 * calls and a change flag, then checks which steps ran and what was shown. The settings file lives
 * in a temporary directory, so nothing outside it is touched.
 */
#include "context/ConfirmaExclusao.h"
#include "context/EstadoAlteracao.h"
#include "services/MensagensRoteirizadas.h"
#include "util/FuncoesZuq.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace zuq;

class TstFuncoesZuq : public QObject {
  Q_OBJECT
 private slots:
  void dataValidaNoMes_data();
  void dataValidaNoMes();
  void itensAnoMes();
  void regEditGravaELe();
  void confirmaExclusao_data();
  void confirmaExclusao();
};

// DataValidaNoMes takes the day as text and returns dd/MM/yyyy clamped to the month's last day; an
// empty result marks input it cannot use.
void TstFuncoesZuq::dataValidaNoMes_data() {
  QTest::addColumn<int>("mes");
  QTest::addColumn<int>("ano");
  QTest::addColumn<QString>("dia");
  QTest::addColumn<QString>("esperado");
  QTest::newRow("31 em mes de 30") << 4 << 2025 << "31"
                                   << "30/04/2025";
  QTest::newRow("31 em fevereiro comum") << 2 << 2025 << "31"
                                         << "28/02/2025";
  QTest::newRow("30 em fevereiro bissexto") << 2 << 2024 << "30"
                                            << "29/02/2024";
  // 1900 is divisible by 100 but not by 400, so its February has 28 days.
  QTest::newRow("29 em 1900 nao bissexto") << 2 << 1900 << "29"
                                           << "28/02/1900";
  QTest::newRow("dia que existe") << 12 << 2025 << "5"
                                  << "05/12/2025";
  QTest::newRow("dia com brancos") << 1 << 2026 << " 31 "
                                   << "31/01/2026";
  // Days above 31 are clamped as well, not rejected.
  QTest::newRow("dia acima de 31") << 1 << 2026 << "45"
                                   << "31/01/2026";
  // Zero, negative or blank days and a month outside 1 to 12 give an empty string.
  QTest::newRow("dia zero") << 4 << 2025 << "0"
                            << "";
  QTest::newRow("dia negativo") << 4 << 2025 << "-3"
                                << "";
  QTest::newRow("dia vazio") << 4 << 2025 << ""
                             << "";
  QTest::newRow("mes invalido") << 13 << 2025 << "10"
                                << "";
}

void TstFuncoesZuq::dataValidaNoMes() {
  QFETCH(int, mes);
  QFETCH(int, ano);
  QFETCH(QString, dia);
  QFETCH(QString, esperado);
  QCOMPARE(DataValidaNoMes(mes, ano, dia), esperado);
}

void TstFuncoesZuq::itensAnoMes() {
  const QStringList itens = zuq::itensAnoMes(QDate(2025, 3, 14));
  // 300 entries are 25 years of 12 months, from 2006 through 2030.
  QCOMPARE(itens.size(), 300);
  QCOMPARE(itens.first(), QStringLiteral("2006/Janeiro"));
  QCOMPARE(itens.last(), QStringLiteral("2030/Dezembro"));
  QVERIFY(itens.contains(QStringLiteral("2025/Março")));
  QCOMPARE(textoAnoMes(QDate(2025, 3, 14)), QStringLiteral("2025/Março"));
  // Callers read the year from the first four characters and the month name
  // from the sixth on.
  QCOMPARE(itens[14].left(4), QStringLiteral("2007"));
  // Index 14 is the 12 months of 2006 plus two, which is the third month of 2007.
  QCOMPARE(itens[14].mid(5), QStringLiteral("Março"));
}

void TstFuncoesZuq::regEditGravaELe() {
  QTemporaryDir pasta;
  QSettings config(pasta.filePath(QStringLiteral("zuq.ini")), QSettings::IniFormat);
  const QString usuario = chaveUsuarioRegEdit(QStringLiteral("joana"));
  QCOMPARE(usuario, QStringLiteral("SOFTWARE\\Perlamont\\Divavod Eruroder\\joana\\"));

  // The last argument picks the operation: 1 reads the value, 0 writes the given text and returns
  // "0"; reading a name never written gives an empty string.
  QCOMPARE(zuqGravaLeRegEdit(config, usuario, QStringLiteral("SenhaSalvaLogon"), QString(), 1),
           QString());  // never written
  QCOMPARE(zuqGravaLeRegEdit(config, usuario, QStringLiteral("Top"), QStringLiteral("120"), 0),
           QStringLiteral("0"));
  QCOMPARE(zuqGravaLeRegEdit(config, QStringLiteral("SOFTWARE\\Perlamont\\Divavod Eruroder"),
                             QStringLiteral("Ultimo Usuario"), QStringLiteral("ana"), 0),
           QStringLiteral("0"));
  // The path is normalised: no trailing or a leading backslash reach the same key.
  QCOMPARE(
      zuqGravaLeRegEdit(config, QStringLiteral("\\SOFTWARE\\Perlamont\\Divavod Eruroder\\joana"),
                        QStringLiteral("Top"), QString(), 1),
      QStringLiteral("120"));
  // Each operating-system user has a group of their own.
  QCOMPARE(zuqGravaLeRegEdit(config, chaveUsuarioRegEdit(QStringLiteral("pedro")),
                             QStringLiteral("Top"), QString(), 1),
           QString());

  // A second QSettings on the same file shows where keys land: values under a user path go into
  // that user's group, values at the base path at the top level.
  QSettings relido(pasta.filePath(QStringLiteral("zuq.ini")), QSettings::IniFormat);
  QCOMPARE(relido.value(QStringLiteral("joana/Top")).toString(), QStringLiteral("120"));
  QCOMPARE(relido.value(QStringLiteral("Ultimo Usuario")).toString(), QStringLiteral("ana"));
}

// Columns: the code typed, whether to ask first, the scripted answer, the delete's return value,
// and the expected run, change flag and first message.
void TstFuncoesZuq::confirmaExclusao_data() {
  QTest::addColumn<QString>("codigo");
  QTest::addColumn<bool>("confirmar");
  QTest::addColumn<int>("resposta");  // RespostaMensagem
  QTest::addColumn<int>("erro");      // what the delete returns
  QTest::addColumn<bool>("executou");
  QTest::addColumn<bool>("alterouDepois");
  QTest::addColumn<QString>("mensagem");
  const int sim = int(RespostaMensagem::Sim), nao = int(RespostaMensagem::Nao);
  // The question joins code and description: 7 and Luz give "Deseja excluir 7 - Luz ?".
  QTest::newRow("sim exclui e limpa alteracao")
      << "7" << true << sim << 0 << true << false << "Deseja excluir 7 - Luz ?";
  QTest::newRow("nao nada acontece")
      << "7" << true << nao << 0 << false << true << "Deseja excluir 7 - Luz ?";
  // An empty code with confirmation on shows a warning and never calls the delete.
  QTest::newRow("codigo vazio avisa")
      << "" << true << sim << 0 << false << true << "Informe o Código ou adicione um novo";
  // A non-zero delete result makes the call fail and leaves the change flag set.
  QTest::newRow("falha mantem alteracao")
      << "7" << true << sim << 3021 << true << true << "Deseja excluir 7 - Luz ?";
  // Without confirmation no message is shown and the delete runs, yet the change flag stays set
  // even with result 0.
  QTest::newRow("sem confirmacao nao pergunta") << "" << false << sim << 0 << true << true << "";
}

void TstFuncoesZuq::confirmaExclusao() {
  QFETCH(QString, codigo);
  QFETCH(bool, confirmar);
  QFETCH(int, resposta);
  QFETCH(int, erro);
  QFETCH(bool, executou);
  QFETCH(bool, alterouDepois);
  QFETCH(QString, mensagem);
  MensagensRoteirizadas msg;
  msg.responde(RespostaMensagem(resposta));
  EstadoAlteracao estado;
  // The flag starts set so each row can show whether the flow clears it.
  estado.marca();
  int execucoes = 0;
  // The lambda counts its calls and returns the row's error code as the delete result.
  const bool ok = ConfirmaExclusao(
      msg, codigo, QStringLiteral("Luz"),
      [&] {
        ++execucoes;
        return erro;
      },
      confirmar, &estado);
  QCOMPARE(execucoes, executou ? 1 : 0);
  QCOMPARE(ok, executou && erro == 0);
  QCOMPARE(estado.alterou(), alterouDepois);
  // value(0) gives an empty string when nothing was shown, matching an empty expected text.
  QCOMPARE(msg.textos().value(0), mensagem);
  if (!mensagem.isEmpty()) {
    // Every message shown uses the critical icon, and questions ask with yes/no buttons.
    QCOMPARE(msg.ultimo().icone, IconeMensagem::Critico);
    if (mensagem.startsWith(QStringLiteral("Deseja"))) {
      QCOMPARE(msg.ultimo().botoes, BotoesMensagem::SimNao);
    }
  }
}

QTEST_GUILESS_MAIN(TstFuncoesZuq)
#include "tst_funcoeszuq.moc"
