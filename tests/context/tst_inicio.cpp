// The start-up without windows: data folder, paths, password, logon stamp and
// the date of the last update check.
#include "AmbienteTeste.h"

#include <QTest>
#include "util/UsuarioSistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace zuq;

// Each slot builds its own AmbienteTeste or temporary folders, so no test depends on state left by
// another, and the class has no init or cleanup.
class TstInicio : public QObject {
  Q_OBJECT
 private slots:
  void pastaDeDados();
  void valoresDaExecucao();
  void senhaPadraoAbreOBanco();
  void dataDaUltimaAtualizacao();
  void pastaQueNaoSePodeGravar_data();
  void pastaQueNaoSePodeGravar();
};

// Traces the order of precedence: without ZUQ_DADOS the folder is "dados" beside the program path,
// the variable overrides that, and a --dados argument overrides the variable and comes back with
// its path tidied (/tmp/x/../zuq-arg gives /tmp/zuq-arg).
void TstInicio::pastaDeDados() {
  QTemporaryDir programa;
  // Unset first so a variable inherited from the caller's environment cannot change the default
  // case.
  qunsetenv("ZUQ_DADOS");
  QCOMPARE(resolvePastaDados({}, programa.path()),
           QDir(programa.path()).filePath(QStringLiteral("dados")));
  qputenv("ZUQ_DADOS", "/tmp/zuq-ambiente");
  QCOMPARE(resolvePastaDados({}, programa.path()), QStringLiteral("/tmp/zuq-ambiente"));
  QCOMPARE(resolvePastaDados({QStringLiteral("zuq"), QStringLiteral("--dados"),
                              QStringLiteral("/tmp/x/../zuq-arg")},
                             programa.path()),
           QStringLiteral("/tmp/zuq-arg"));
  // Cleared again because the variable would otherwise win over the installed-program layout
  // checked below.
  qunsetenv("ZUQ_DADOS");
  // Installed into the system (bin beside share/applications with the desktop
  // entry): the data go to the user's folder, even for a user who could
  // write beside the program.
  QTemporaryDir prefixo;
  const QString bin = prefixo.filePath(QStringLiteral("bin"));
  QVERIFY(QDir().mkpath(bin) &&
          QDir().mkpath(prefixo.filePath(QStringLiteral("share/applications"))));
  // With share/applications present but empty, the program does not count as installed; the empty
  // .desktop file created next is what changes the answer.
  QVERIFY(!programaInstaladoNoSistema(bin));
  QFile entrada(prefixo.filePath(QStringLiteral("share/applications/divavod-eruroder.desktop")));
  QVERIFY(entrada.open(QIODevice::WriteOnly));
  entrada.close();
  QVERIFY(programaInstaladoNoSistema(bin));
  // Only the suffix is compared, since the prefix of the user's folder depends on the platform and
  // the user.
  QVERIFY(resolvePastaDados({}, bin).endsWith(QStringLiteral("/Perlamont/Divavod Eruroder/dados")));
  // Nothing may be created beside bin, even though this user could write there.
  QVERIFY(!QFileInfo::exists(QDir(bin).filePath(QStringLiteral("dados"))));
  QCOMPARE(resolveArquivoConfig({QStringLiteral("--config"), QStringLiteral("/tmp/c.ini")}),
           QStringLiteral("/tmp/c.ini"));
}

// The user code 5 and level 1 set before inicia must be replaced: code 0, level 999, login "0".
// sPathDados ends with a slash, and the other paths sit directly under the data folder.
void TstInicio::valoresDaExecucao() {
  AmbienteTeste a;
  a.ctx->iCodUsuario = 5;
  a.ctx->iNivelUsuario = 1;
  QVERIFY(a.inicia());
  const auto& c = *a.ctx;
  QCOMPARE(c.sPathDados, a.pastaDados() + QLatin1Char('/'));
  QCOMPARE(c.sPathBancoDados, a.pastaDados() + QStringLiteral("/SistemaZUQ.mdb"));
  QCOMPARE(c.sPathComprovantes, a.pastaDados() + QStringLiteral("/Comprovante_zip"));
  QVERIFY(c.sUsuarioBanco.isEmpty());
  QVERIFY(c.cnConexao && c.cnConexao->aberta());
  QCOMPARE(c.iCodUsuario, qint16(0));
  QCOMPARE(c.iNivelUsuario, qint16(999));
  QCOMPARE(c.sLoginUsuario, QStringLiteral("0"));
  // Eleven level names, indexed 0 to 10, with 1 the administrator and 10 everyone.
  QCOMPARE(c.aNomeNivel.size(), 11);
  QCOMPARE(c.aNomeNivel[1], QStringLiteral("Administrador"));
  QCOMPARE(c.aNomeNivel[10], QStringLiteral("Todos"));
  // The logon stamp read through valorDoUsuario must match the raw settings key, which is prefixed
  // by the system user name.
  QCOMPARE(c.valorDoUsuario(QStringLiteral("SenhaSalvaLogon")), QStringLiteral("13/12/2026"));
  QCOMPARE(c.configuracoes().value(zuqUserName() + QStringLiteral("/SenhaSalvaLogon")).toString(),
           QStringLiteral("13/12/2026"));
}

// The derived password has 16 characters; a separate Conexao opens the file with it, and the same
// password with one extra character fails with error 26.
void TstInicio::senhaPadraoAbreOBanco() {
  AmbienteTeste a(QDateTime(QDate(2026, 12, 13), QTime(10, 0)), false);
  const QString senha = senhaBancoDados(*a.ctx);
  QCOMPARE(senha.size(), 16);
  QVERIFY(a.inicia());
  // The context is released before a second connection opens the same file.
  a.ctx.reset();
  Conexao c;
  QVERIFY(c.abre(a.arquivoBanco(), senha, false, nullptr));
  QVERIFY(!c.abre(a.arquivoBanco(), senha + QLatin1Char('x'), false, nullptr));
  QCOMPARE(c.ultimoErro(), 26);
}

// A new database reports 7 October 1974; after the version row is set to #12/01/2026# (month
// first), a second environment started on the same folder reads 1 December 2026.
void TstInicio::dataDaUltimaAtualizacao() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  QCOMPARE(a.ctx->dtUltimaAtualizacao, QDate(1974, 10, 7));
  QVERIFY(a.sql(QStringLiteral("Update systbVersaoDB set DtHrUltAtualizacao = #12/01/2026#")).ok());
  auto config = a.ctx->configuracoes().fileName();
  a.ctx.reset();
  // The next start reads it back.
  AmbienteTeste b;
  // The second context is given the test key in its settings so that IniciaSistema can open the
  // database the first one created.
  b.ctx->configuracoes().setValue(QStringLiteral("SenhaBancoDados"), AmbienteTeste::chaveTeste());
  QVERIFY(IniciaSistema(*b.ctx, a.pastaDados()));
  QCOMPARE(b.ctx->dtUltimaAtualizacao, QDate(2026, 12, 1));
  Q_UNUSED(config);
}

// A data folder that cannot be made or written is told as such, naming it:
// it is not "already open".
void TstInicio::pastaQueNaoSePodeGravar_data() {
  QTest::addColumn<bool>("somenteLeitura");
  QTest::newRow("caminho passa por um arquivo") << false;
  QTest::newRow("pasta somente para leitura") << true;
}

// Two ways the data folder fails. A folder stripped of write permission, skipped if a probe file
// can still be written there, which undoes the setup first. Or a path that runs through a regular
// file.
void TstInicio::pastaQueNaoSePodeGravar() {
  QFETCH(bool, somenteLeitura);
  AmbienteTeste a;
  QString pasta;
  if (somenteLeitura) {
    pasta = a.pasta.filePath(QStringLiteral("trancada"));
    QVERIFY(QDir().mkpath(pasta));
    QVERIFY(QFile::setPermissions(pasta, QFile::ReadOwner | QFile::ExeOwner));
    QFile teste(QDir(pasta).filePath(QStringLiteral("teste")));
    if (teste.open(QIODevice::WriteOnly)) {
      teste.remove();
      QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
      QSKIP("este usuário grava em pastas somente para leitura (administrador)");
    }
  } else {
    QFile arquivo(a.pasta.filePath(QStringLiteral("arquivo")));
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    // "arquivo" is a plain file, so "arquivo/dados" cannot be made as a folder.
    pasta = a.pasta.filePath(QStringLiteral("arquivo/dados"));
  }
  QVERIFY(!IniciaSistema(*a.ctx, pasta));
  // Write permission is restored before any check can fail, so the temporary folder can still be
  // removed.
  QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // Exactly one critical message, naming the folder with native separators and giving the cause
  // for each case; no connection is left open.
  QCOMPARE(a.mensagens.registros().size(), 1);
  const auto& m = a.mensagens.ultimo();
  QCOMPARE(m.icone, IconeMensagem::Critico);
  QCOMPARE(m.titulo, QStringLiteral("Sistema ZUQ"));
  QVERIFY2(m.texto.contains(QDir::toNativeSeparators(pasta)), qPrintable(m.texto));
  QVERIFY(m.texto.contains(somenteLeitura ? QStringLiteral("não pode ser gravada")
                                          : QStringLiteral("não pode ser criada")));
  QVERIFY(!m.texto.contains(QStringLiteral("Já está aberto")));
  QVERIFY(!a.ctx->cnConexao);
}

QTEST_GUILESS_MAIN(TstInicio)
#include "tst_inicio.moc"
