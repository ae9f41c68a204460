// The update as the main window runs it: silently at start-up when the last
// check is more than 30 days old (the message window never shows, only the
// update icon while it downloads), and from the menu row.
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "app/sysfrmMenuZUQ.h"
#include "kit/sysfrmMensagem.h"
#include "shell/AssinaturaPacote.h"
#include "shell/ConfiguracaoAtualizacao.h"
#include "shell/ServidorHttpTeste.h"
#include "util/VersaoArquivo.h"
#include "util/ZipClass.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

// Returns true only when the file opens and every byte of dados is written, so a short write
// counts as a failure.
bool grava(const QString& caminho, const QByteArray& dados) {
  QFile f(caminho);
  return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}

// Builds the bytes of a program file with its version block embedded, so the installed program and
// the packaged one can carry the same version.
QByteArray programa(const BlocoVersao& v) {
  return QByteArray(
             "\x7f"
             "ELF zuq\n") +
         bytesBlocoVersao(v) + '\n';
}

// A data folder, a program folder with zuq 1.0.0.0 and a server publishing
// a signed package of the same version.
struct Cenario {
  // The fixed clock makes relogio.hoje() the same on every run, so the expected dates in the
  // checks do not depend on when the test runs.
  AmbienteTeste amb{QDateTime(QDate(2027, 3, 5), QTime(10, 0))};
  QTemporaryDir pastaPrograma;
  ServidorHttpTeste servidor;

  // Sets the last-update date both in the database and in the context, so the start-up check and
  // the stored value agree; for example, 31 gives a date 31 days before today.
  bool prepara(int diasDesdeAUltima) {
    if (!amb.inicia() || !servidor.ativo()) return false;
    const QDate ultima = amb.relogio.hoje().addDays(-diasDesdeAUltima);
    amb.sql(QStringLiteral("Update systbVersaoDB set DtHrUltAtualizacao = ?"), {ultima});
    amb.ctx->dtUltimaAtualizacao = ultima;
    if (!grava(pastaPrograma.filePath(QStringLiteral("zuq")), programa({1, 0, 0, 0}))) return false;
    // A new key pair is made on each run: the signature comes from its seed and the hex public key
    // goes into the settings, so the package verifies only against this run's key.
    const auto chave = AssinaturaPacote::geraParChaves();
    const QString origem = pastaPrograma.filePath(QStringLiteral("entrada"));
    grava(origem, programa({1, 0, 0, 0}));
    ZipClass zip;
    zip.AddFile(origem, QStringLiteral("zuq"));
    const QString destino = pastaPrograma.filePath(QStringLiteral("pacote.zip"));
    // The zip is written to disk and read back, so the server answers with the exact bytes of the
    // file.
    zip.WriteZip(destino, true);
    QFile f(destino);
    f.open(QIODevice::ReadOnly);
    const QByteArray pacote = f.readAll();
    const QString caminho = ConfiguracaoAtualizacao::caminhoPacote();
    // The package and its ".sig" are separate routes, which is why a complete check makes two
    // requests.
    servidor.rotas[caminho] = {200, pacote};
    servidor.rotas[caminho + QStringLiteral(".sig")] = {
        200, AssinaturaPacote::assina(chave.semente, pacote)};
    auto& c = amb.ctx->configuracoes();
    c.setValue(QStringLiteral("EnderecoAtualizacao"), servidor.endereco(caminho));
    c.setValue(QStringLiteral("ChavePublicaAtualizacao"),
               AssinaturaPacote::hexDaChave(chave.publica));
    return true;
  }

  // Yields a null QDate when the query fails or the table has no row, and compares by day only.
  QDate dataNoBanco() {
    auto rs = amb.ctx->consulta(QStringLiteral("SELECT DtHrUltAtualizacao FROM systbVersaoDB"));
    return rs && !rs->Fim() ? rs->campo(0).toDateTime().date() : QDate();
  }
};

}  // namespace

class TstAtualizacaoJanela : public QObject {
  Q_OBJECT
 private slots:
  void inicioSilencioso_data();
  void inicioSilencioso();
  void menuSemEndereco();
};

// 31 days is over the limit and the check runs; 30 is the boundary and no check starts; with the
// server stopped, the check runs but fails and the date stays.
void TstAtualizacaoJanela::inicioSilencioso_data() {
  QTest::addColumn<int>("dias");
  QTest::addColumn<bool>("servidor");
  QTest::addColumn<bool>("dataMuda");
  QTest::newRow("31 dias com servidor") << 31 << true << true;
  QTest::newRow("30 dias") << 30 << true << false;
  QTest::newRow("31 dias, servidor fora") << 31 << false << false;
}

void TstAtualizacaoJanela::inicioSilencioso() {
  QFETCH(int, dias);
  QFETCH(bool, servidor);
  QFETCH(bool, dataMuda);
  Cenario c;
  QVERIFY(c.prepara(dias));
  // The server stops after prepara, so the settings still point at it but every request fails.
  if (!servidor) c.servidor.para();
  const QDate antes = c.dataNoBanco();
  RegistroJanelas registro;
  sysfrmMenuZUQ menu(*c.amb.ctx, registro);
  menu.definePastaPrograma(c.pastaPrograma.path());
  bool mensagemVisivel = false;
  bool iconeVisto = false;
  // Polls every 5 ms because the icon shows only while the download lasts; a single look at the
  // end would miss it.
  QTimer vigia;
  connect(&vigia, &QTimer::timeout, this, [&] {
    for (auto* m : QApplication::topLevelWidgets())
      if (qobject_cast<sysfrmMensagem*>(m) && m->isVisible()) mensagemVisivel = true;
    iconeVisto = iconeVisto || menu.imgUpdateVersion->isVisible();
  });
  vigia.start(5);
  menu.Carrega_MDI();
  QVERIFY(QTest::qWaitForWindowExposed(&menu));
  if (dias > 30) {
    // The check runs to its end: the icon shows meanwhile and goes away.
    QTRY_VERIFY(iconeVisto);
    QTRY_VERIFY_WITH_TIMEOUT(!menu.imgUpdateVersion->isVisible(), 20000);
  } else {
    // No check is expected here; the short wait gives a wrongly started one time to show
    // something.
    QTest::qWait(100);
  }
  QVERIFY(!mensagemVisivel);
  QCOMPARE(c.servidor.pedidos, dias > 30 && servidor ? 2 : 0);
  QCOMPARE(c.dataNoBanco(), dataMuda ? c.amb.relogio.hoje() : antes);
  // A failed check shows its error box, silent or not; a good one says
  // nothing.
  QCOMPARE(c.amb.mensagens.registros().size(), dias > 30 && !servidor ? 1 : 0);
}

// Uses a fresh environment with no update address set, so the menu entry reports that through the
// message service without touching the network.
void TstAtualizacaoJanela::menuSemEndereco() {
  AmbienteTeste amb;
  QVERIFY(amb.inicia());
  RegistroJanelas registro;
  sysfrmMenuZUQ menu(*amb.ctx, registro);
  menu.AtualizaVersaoPeloMenu();
  QCOMPARE(amb.mensagens.textos(), QStringList{"Endereço de atualização não configurado."});
}

QTEST_MAIN(TstAtualizacaoJanela)
#include "tst_atualizacaojanela.moc"
