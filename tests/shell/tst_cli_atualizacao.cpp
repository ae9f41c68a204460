// The update commands of zuq-cli, run as a publisher and a script run them:
// a key pair, a signature made and checked, and the update of a program
// folder from a local server.
#include "ServidorHttpTeste.h"
#include "shell/AssinaturaPacote.h"
#include "shell/ConfiguracaoAtualizacao.h"
#include "util/VersaoArquivo.h"
#include "util/ZipClass.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace zuq;

namespace {

// An unreadable or missing file gives an empty array, so it never equals any non-empty content.
QByteArray le(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the file opens and every byte is written.
bool grava(const QString& caminho, const QByteArray& dados) {
  QFile f(caminho);
  return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}

// The literal is split so that "\x7f" ends before 'E', which would otherwise be read as part of
// the hex escape. The marker and the bytes bytesBlocoVersao gives for v make files of different
// versions differ.
QByteArray programa(const BlocoVersao& v, const QByteArray& marca) {
  return "\x7f"
         "ELF " +
         marca + '\n' + bytesBlocoVersao(v) + '\n';
}

}  // namespace

class TstCliAtualizacao : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void gerarChaves();
  void verificarPacote_data();
  void verificarPacote();
  void atualizarPrograma_data();
  void atualizarPrograma();

 private:
  struct Execucao {
    // Stays -1 when the process is killed after the timeout, so any check on the status fails.
    int status = -1;
    QString saida, erro;
  };
  // Runs zuq-cli with the event loop turning, so that a server of this test
  // can answer it.
  Execucao roda(const QStringList& argumentos, const QString& config = QString());
  QTemporaryDir tmp_;
  QString pacote_;  // signed by prefixo_.chave in initTestCase
  QString prefixo_;
};

TstCliAtualizacao::Execucao TstCliAtualizacao::roda(const QStringList& argumentos,
                                                    const QString& config) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Without an explicit config, the child gets a path in the temporary folder under which nothing
  // in this file writes, so no preferences come from the real user.
  env.insert(QStringLiteral("ZUQ_CONFIG"),
             config.isEmpty() ? tmp_.filePath(QStringLiteral("vazio.ini")) : config);
  // Every run shares the same data folder inside tmp_.
  env.insert(QStringLiteral("ZUQ_DADOS"), tmp_.filePath(QStringLiteral("dados")));
  env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  p.setProcessEnvironment(env);
  // Relative names given to the commands, such as "editora", land in tmp_, where gerarChaves then
  // reads them.
  p.setWorkingDirectory(tmp_.path());
  p.start(QStringLiteral(ZUQ_CLI), argumentos);
  Execucao e;
  // Waits up to 60 s. On timeout the child is killed and an Execucao with status -1 and empty
  // streams is returned.
  if (!QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 60000)) {
    p.kill();
    p.waitForFinished();
    return e;
  }
  e.status = p.exitCode();
  e.saida = QString::fromUtf8(p.readAllStandardOutput());
  e.erro = QString::fromUtf8(p.readAllStandardError());
  return e;
}

// One key pair and one signed package, made by the commands themselves, for
// the checks below.
void TstCliAtualizacao::initTestCase() {
  // Runs once before every other test, and pacote_ and prefixo_ are reused by verificarPacote for
  // each of its rows.
  prefixo_ = tmp_.filePath(QStringLiteral("assinante"));
  pacote_ = tmp_.filePath(QStringLiteral("pacote.zip"));
  QVERIFY(grava(pacote_, "conteúdo do pacote"));
  QCOMPARE(roda({QStringLiteral("gerar-chaves"), prefixo_}).status, 0);
  const auto e = roda({QStringLiteral("assinar-pacote"), prefixo_ + ".chave", pacote_});
  QCOMPARE(e.status, 0);
  // The output is a header line, "Assinatura", then the path of the signature file written next to
  // the package.
  QCOMPARE(e.saida, QStringLiteral("Assinatura\n") + pacote_ + QStringLiteral(".sig\n"));
  // The signature file must hold exactly 64 bytes.
  QCOMPARE(le(pacote_ + QStringLiteral(".sig")).size(), 64);
}

void TstCliAtualizacao::gerarChaves() {
  const auto e = roda({QStringLiteral("gerar-chaves"), QStringLiteral("editora")});
  QCOMPARE(e.erro, QString());
  QCOMPARE(e.status, 0);
  const QByteArray secreta = le(tmp_.filePath(QStringLiteral("editora.chave")));
  const QByteArray publica = le(tmp_.filePath(QStringLiteral("editora.pub")));
  const auto semente = AssinaturaPacote::chaveDeHex(QString::fromLatin1(secreta));
  const auto chave = AssinaturaPacote::chaveDeHex(QString::fromLatin1(publica));
  QVERIFY(semente && chave);
  // The public key derived from the saved secret seed must equal the one written to the .pub file.
  QCOMPARE(AssinaturaPacote::chavePublicaDaSemente(*semente), *chave);
  // The output is a tab-separated header and one row, whose last field is the .pub content as
  // written.
  QCOMPARE(e.saida, QStringLiteral("Secreta\tPublica\tChave\neditora.chave\teditora.pub\t") +
                        QString::fromLatin1(publica));
  // The secret is readable by its owner only.
  const auto modo = QFile::permissions(tmp_.filePath(QStringLiteral("editora.chave")));
  QVERIFY(!(modo & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                    QFileDevice::WriteOther)));

  // A key is never replaced.
  const auto outra = roda({QStringLiteral("gerar-chaves"), QStringLiteral("editora")});
  // A second run on the same prefix exits with 1 and leaves the secret file byte for byte
  // unchanged.
  QCOMPARE(outra.status, 1);
  QVERIFY2(outra.erro.contains(QStringLiteral("já existe")), qPrintable(outra.erro));
  QCOMPARE(le(tmp_.filePath(QStringLiteral("editora.chave"))), secreta);
}

void TstCliAtualizacao::verificarPacote_data() {
  QTest::addColumn<QString>("caso");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("mensagem");  // in the output or the error stream
  // The message is searched in stdout and stderr joined, so a row does not fix which stream
  // carries it.
  QTest::newRow("chave informada") << "chave informada" << 0 << "Resultado\nAssinatura válida\n";
  QTest::newRow("chave das preferências") << "chave das preferências" << 0 << "Assinatura válida";
  QTest::newRow("byte trocado") << "byte trocado" << 1 << "Assinatura inválida.";
  QTest::newRow("outra chave") << "outra chave" << 1 << "Assinatura inválida.";
  QTest::newRow("sem assinatura") << "sem assinatura" << 1 << "pacote.zip.sig não existe.";
  QTest::newRow("chave malformada") << "chave malformada" << 1 << "Chave pública inválida";
  QTest::newRow("sem chave") << "sem chave" << 1 << "Chave pública de atualização não configurada.";
}

void TstCliAtualizacao::verificarPacote() {
  QFETCH(QString, caso);
  QFETCH(int, status);
  QFETCH(QString, mensagem);
  QTemporaryDir d;
  const QString zip = d.filePath(QStringLiteral("pacote.zip"));
  // Each row works on its own copies, so that a changed or removed file never touches the shared
  // package.
  QVERIFY(QFile::copy(pacote_, zip) && QFile::copy(pacote_ + ".sig", zip + ".sig"));
  // Trimmed so that the .pub text, line end and all, can be passed as a single argument.
  QString chave = QString::fromLatin1(le(prefixo_ + QStringLiteral(".pub"))).trimmed();
  QString config;
  // The key goes only into the ini file, and clearing it drops the argument, so the command can
  // find the key only in the preferences.
  if (caso == QStringLiteral("chave das preferências")) {
    config = d.filePath(QStringLiteral("c.ini"));
    QSettings(config, QSettings::IniFormat)
        .setValue(QStringLiteral("ChavePublicaAtualizacao"), chave);
    chave.clear();
  } else if (caso == QStringLiteral("byte trocado")) {
    // One byte changes and the length stays the same, so only the signature check can tell the
    // files apart.
    QVERIFY(grava(zip, "conteúdo do pacotf"));
  } else if (caso == QStringLiteral("outra chave")) {
    // The key of a new pair that did not make the signature.
    chave = AssinaturaPacote::hexDaChave(AssinaturaPacote::geraParChaves().publica);
  } else if (caso == QStringLiteral("sem assinatura")) {
    QFile::remove(zip + QStringLiteral(".sig"));
  } else if (caso == QStringLiteral("chave malformada")) {
    chave = QStringLiteral("xyz");
  } else if (caso == QStringLiteral("sem chave")) {
    // With no argument and config left empty, roda points at the unwritten vazio.ini, so no key is
    // set anywhere.
    chave.clear();
  }
  QStringList args{QStringLiteral("verificar-pacote"), zip};
  if (!chave.isEmpty()) args << chave;
  const auto e = roda(args, config);
  QCOMPARE(e.status, status);
  QVERIFY2((e.saida + e.erro).contains(mensagem), qPrintable(e.saida + e.erro));
  // A failed check writes nothing to stdout.
  if (status != 0) QCOMPARE(e.saida, QString());
}

void TstCliAtualizacao::atualizarPrograma_data() {
  QTest::addColumn<bool>("assinado");
  QTest::newRow("pacote assinado") << true;
  QTest::newRow("assinatura de outra chave") << false;
}

// The folder's programs are replaced only by a correctly signed package; the
// lines come oldest first, the date of the check (a bound value: 05/03 is
// 5 March) lands in the database of --dados.
void TstCliAtualizacao::atualizarPrograma() {
  QFETCH(bool, assinado);
  QTemporaryDir pasta;
  QTemporaryDir trabalho;
  const QByteArray antigo = programa({1, 0, 0, 0}, "antigo");
  const QByteArray novo = programa({1, 2, 0, 0}, "novo");
  const QByteArray cliNova = programa({1, 2, 0, 0}, "cli nova");
  QVERIFY(grava(pasta.filePath(QStringLiteral("zuq")), antigo));
  QVERIFY(grava(trabalho.filePath(QStringLiteral("zuq")), novo));
  QVERIFY(grava(trabalho.filePath(QStringLiteral("zuq-cli")), cliNova));
  ZipClass zip;
  QVERIFY(zip.AddFile(trabalho.filePath(QStringLiteral("zuq"))));
  QVERIFY(zip.AddFile(trabalho.filePath(QStringLiteral("zuq-cli"))));
  QVERIFY(zip.WriteZip(trabalho.filePath(QStringLiteral("p.zip")), true));
  const QByteArray bytesZip = le(trabalho.filePath(QStringLiteral("p.zip")));

  const auto par = AssinaturaPacote::geraParChaves();
  // Without a good signature, the package is signed by another pair while the preferences trust
  // par.publica.
  const auto assinante = assinado ? par : AssinaturaPacote::geraParChaves();
  ServidorHttpTeste servidor;
  QVERIFY(servidor.ativo());
  const QString caminho = ConfiguracaoAtualizacao::caminhoPacote();
  // The server gives the zip at the package path and its signature at the same path plus ".sig".
  servidor.rotas[caminho] = {200, bytesZip};
  servidor.rotas[caminho + QStringLiteral(".sig")] = {
      200, AssinaturaPacote::assina(assinante.semente, bytesZip)};
  const QString config = trabalho.filePath(QStringLiteral("c.ini"));
  {
    QSettings s(config, QSettings::IniFormat);
    s.setValue(QStringLiteral("EnderecoAtualizacao"), servidor.endereco(caminho));
    s.setValue(QStringLiteral("ChavePublicaAtualizacao"),
               AssinaturaPacote::hexDaChave(par.publica));
  }
  const QString dados = trabalho.filePath(QStringLiteral("dados"));
  // --hoje fixes the clock at 05/03/2027 10:00. That moment in yyyyMMddhhmmss names the kept old
  // program, zuq20270305100000.OLD.
  const auto e =
      roda({QStringLiteral("--dados"), dados, QStringLiteral("--config"), config,
            QStringLiteral("--hoje"), QStringLiteral("05/03/2027 10:00"),
            QStringLiteral("atualizar-programa"), QStringLiteral("--pasta"), pasta.path()});
  QVERIFY2(e.saida.startsWith(QStringLiteral("Mensagem\nConectando... (") +
                              servidor.endereco(caminho) + QStringLiteral(")\n")),
           qPrintable(e.saida));
  // The date is read back through the sql command on the same --dados folder in both cases.
  const auto data = roda({QStringLiteral("--dados"), dados, QStringLiteral("sql"),
                          QStringLiteral("SELECT DtHrUltAtualizacao FROM systbVersaoDB")});
  if (assinado) {
    QCOMPARE(e.erro, QString());
    QCOMPARE(e.status, 0);
    QVERIFY2(e.saida.endsWith(QStringLiteral(
                 "\nVersão atualizada com sucesso! Será atualizado na próxima vez que entrar "
                 "no sistema.\n")),
             qPrintable(e.saida));
    QCOMPARE(le(pasta.filePath(QStringLiteral("zuq"))), novo);
    QCOMPARE(le(pasta.filePath(QStringLiteral("zuq-cli"))), cliNova);
    // The replaced program stays next to the new ones with its old bytes.
    QCOMPARE(le(pasta.filePath(QStringLiteral("zuq20270305100000.OLD"))), antigo);
    QCOMPARE(data.saida, QStringLiteral("DtHrUltAtualizacao\n05/03/2027\n"));
  } else {
    QCOMPARE(e.status, 1);
    QVERIFY2(
        e.erro.startsWith(QStringLiteral("Não foi possível atualizar. Baixe a versão no site ") +
                          servidor.endereco(caminho) +
                          QStringLiteral("\nPacote de atualização sem assinatura válida. "
                                         "Nada foi alterado.")),
        qPrintable(e.erro));
    QCOMPARE(le(pasta.filePath(QStringLiteral("zuq"))), antigo);
    // Hidden files are listed too, so that a leftover temporary or .OLD file would show. Only the
    // old program may remain.
    QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("zuq")});
    // A column with no value is printed as "Null".
    QCOMPARE(data.saida, QStringLiteral("DtHrUltAtualizacao\nNull\n"));
  }
}

QTEST_GUILESS_MAIN(TstCliAtualizacao)
#include "tst_cli_atualizacao.moc"
