/*
 * Exercises the login, password storage and menu access functions in-process, on one test
 * environment started once per run. initTestCase seeds users 2 to 8 beside ZUQ (code 1) to cover
 * the stored password forms: Argon2id at the least cost, none, an old scramble, PBKDF2, and
 * Argon2id at another cost. It also sets one inactive flag and clears another. init logs everyone
 * out and clears recorded messages before each test and data row, so no row inherits a login. Menu
 * access runs through a callback standing in for the login prompt and a preset answer to the
 * change-user question.
 */
#include "AmbienteTeste.h"
#include "access/AcessoMenu.h"
#include "access/Login.h"
#include "access/SenhaUsuario.h"
#include "util/CifraTexto.h"
#include "util/FuncoesZuq.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace zuq;

// Login, stored passwords and the access check of menu entries, on a fresh
// database with a few users of different levels.
class TstLogin : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void senhaGuardadaComoHash();
  void custoDaConfiguracao_data();
  void custoDaConfiguracao();
  void senhaAntigaEhAceitaERegravada_data();
  void senhaAntigaEhAceitaERegravada();
  void validaLogin_data();
  void validaLogin();
  void temAcessoPorNivel_data();
  void temAcessoPorNivel();
  void verificaAcessoPedeLoginQuandoPrecisa_data();
  void verificaAcessoPedeLoginQuandoPrecisa();
  void confirmaLoginGuardaCarimbo();

 private:
  void insereUsuario(int codigo, const QString& login, int nivel, const QString& senhaGuardada);
  QString senhaNoBanco(int codigo);
  std::unique_ptr<AmbienteTeste> a;
};

// Hashes are made at the least cost to keep the run fast. Each stored form gets its own user, so
// later tests can address it by code.
void TstLogin::initTestCase() {
  a = std::make_unique<AmbienteTeste>();
  QVERIFY(a->inicia());
  insereUsuario(2, QStringLiteral("MARIA"), 5,
                *SenhaUsuario::gera(QStringLiteral("flor1"), SenhaUsuario::CustoSenha::minimo()));
  // The login's apostrophe and the SQL-looking password both go in unchanged through bound
  // parameters.
  insereUsuario(
      3, QStringLiteral("O'BRIEN"), 2,
      *SenhaUsuario::gera(QStringLiteral("x' OR '1'='1"), SenhaUsuario::CustoSenha::minimo()));
  // A password written by an older version, in the old scramble.
  insereUsuario(4, QStringLiteral("ANTIGO"), 3, zuqCriptografa(0, QStringLiteral("velha12"), {}));
  // "Usuario Inativo" ticked: refused like a wrong password.
  insereUsuario(5, QStringLiteral("INATIVO"), 4,
                *SenhaUsuario::gera(QStringLiteral("certa"), SenhaUsuario::CustoSenha::minimo()));
  // The inactive flag is set by a separate update, because insereUsuario does not write
  // UsuInativo.
  QVERIFY(a->sql(QStringLiteral("UPDATE systbUsuario SET UsuInativo = 1 WHERE Cod_Usu = 5")).ok());
  insereUsuario(6, QStringLiteral("ATIVO"), 4, QString());
  // A PBKDF2 hash of the versions before Argon2id ("Ipê roxo").
  insereUsuario(7, QStringLiteral("PBKDF2"), 4,
                QStringLiteral("pbkdf2-sha256$25000$AQIDBAUGBwgJCgsMDQ4PEA==$iDFCOgx2UHR5O1b1+"
                               "daGTmVn4fDSUdpmgE9DO1EAy+E="));
  // An Argon2id hash made with another cost than the setting's.
  insereUsuario(8, QStringLiteral("CUSTO"), 4,
                *SenhaUsuario::gera(QStringLiteral("outro custo"), {2, 16}));
  // User 6's flag is written as 0 explicitly, so validaLogin's last row checks an unticked flag
  // rather than whatever the insert left.
  QVERIFY(a->sql(QStringLiteral("UPDATE systbUsuario SET UsuInativo = 0 WHERE Cod_Usu = 6")).ok());
}

// Qt Test calls this before each test function and each data row. Resetting the user is what lets
// validaLogin expect code 0 after ConfereSenha.
void TstLogin::init() {
  a->ctx->resetaUsuario();
  a->ctx->bLoginConfirmado = false;
  a->mensagens.limpa();
}

// Placeholders bind the values, so apostrophes and SQL text in logins and passwords are stored
// verbatim. Nome becomes "Nome de " plus the login.
void TstLogin::insereUsuario(int codigo, const QString& login, int nivel, const QString& senha) {
  QVERIFY(a->sql(QStringLiteral("INSERT INTO systbUsuario (Cod_Usu, Usuario, Nome, Nivel, Senha) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 {codigo, login, QStringLiteral("Nome de ") + login, nivel, senha})
              .ok());
}

// Returns the marker <sem linha> when the query fails or finds no row, so a missing row fails the
// comparisons instead of reading as an empty password.
QString TstLogin::senhaNoBanco(int codigo) {
  auto rs = a->ctx->consulta(QStringLiteral("SELECT Senha FROM systbUsuario WHERE Cod_Usu = ?"),
                             {codigo});
  return rs && !rs->Fim() ? rs->texto(QStringLiteral("Senha")) : QStringLiteral("<sem linha>");
}

void TstLogin::senhaGuardadaComoHash() {
  const auto minimo = SenhaUsuario::CustoSenha::minimo();
  const QString h1 = *SenhaUsuario::gera(QStringLiteral("segredo"), minimo);
  const QString h2 = *SenhaUsuario::gera(QStringLiteral("segredo"), minimo);
  // The stored form follows the Argon2 string layout: m is memory in KiB, t is passes and p is
  // lanes, followed by the salt and the hash.
  QVERIFY2(h1.startsWith(QStringLiteral("$argon2id$v=19$m=8,t=1,p=1$")), qPrintable(h1));
  QVERIFY(SenhaUsuario::ehHash(h1));
  QVERIFY(!h1.contains(QStringLiteral("segredo")));
  QVERIFY2(h1 != h2, "cada senha leva um sal novo");
  QVERIFY(SenhaUsuario::confere(h1, QStringLiteral("segredo")));
  QVERIFY(SenhaUsuario::confere(h2, QStringLiteral("segredo")));
  QVERIFY(!SenhaUsuario::confere(h1, QStringLiteral("Segredo")));
  QVERIFY(!SenhaUsuario::confere(h1, QString()));
  // precisaRefazer is true when the hash's cost differs from the one asked for: a hash made at the
  // minimum must be redone for padrao.
  QVERIFY(!SenhaUsuario::precisaRefazer(h1, minimo));
  QVERIFY(SenhaUsuario::precisaRefazer(h1, SenhaUsuario::CustoSenha::padrao()));
  // No password stored: only an empty box gets in, and nothing is stored again.
  QCOMPARE(*SenhaUsuario::gera(QString(), minimo), QString());
  QVERIFY(SenhaUsuario::confere(QString(), QString()));
  QVERIFY(!SenhaUsuario::confere(QString(), QStringLiteral("qualquer")));
  QVERIFY(!SenhaUsuario::precisaRefazer(QString(), minimo));
  // A damaged hash is never a match (and is not taken for an old scramble).
  QString estragado = h1;
  estragado.chop(4);
  QVERIFY(!SenhaUsuario::confere(estragado, QStringLiteral("segredo")));
  QVERIFY(!SenhaUsuario::confere(QStringLiteral("pbkdf2-sha256$0$AA==$AA=="), QStringLiteral("a")));
  // A hash that asks for hours of work or gigabytes is refused without trying.
  QString caro = h1;
  caro.replace(QStringLiteral("m=8,t=1"), QStringLiteral("m=8,t=4000000000"));
  QVERIFY(!SenhaUsuario::ehHash(caro));
  QVERIFY(!SenhaUsuario::confere(caro, QStringLiteral("segredo")));
  caro = h1;
  caro.replace(QStringLiteral("m=8,t=1"), QStringLiteral("m=4000000000,t=1"));
  QVERIFY(!SenhaUsuario::confere(caro, QStringLiteral("segredo")));
}

// CustoSenha::le falls back to padrao when a key is missing or not a usable number, and caps
// values at maximo. Below the minimum the two keys behave differently: 0 operations falls back to
// padrao, while 1 KiB of memory rises to 8.
void TstLogin::custoDaConfiguracao_data() {
  QTest::addColumn<QVariant>("operacoes");
  QTest::addColumn<QVariant>("memoria");
  QTest::addColumn<qulonglong>("operacoesLidas");
  QTest::addColumn<qulonglong>("memoriaLida");
  const auto p = SenhaUsuario::CustoSenha::padrao();
  const auto max = SenhaUsuario::CustoSenha::maximo();
  QTest::newRow("sem configuração")
      << QVariant() << QVariant() << qulonglong(p.operacoes) << qulonglong(p.memoriaKiB);
  QTest::newRow("valores válidos") << QVariant(3) << QVariant(131072) << 3ull << 131072ull;
  QTest::newRow("abaixo do mínimo")
      << QVariant(0) << QVariant(1) << qulonglong(p.operacoes) << 8ull;
  QTest::newRow("acima do máximo") << QVariant(1000) << QVariant(1ll << 40)
                                   << qulonglong(max.operacoes) << qulonglong(max.memoriaKiB);
  QTest::newRow("texto") << QVariant("muito") << QVariant("-5") << qulonglong(p.operacoes)
                         << qulonglong(p.memoriaKiB);
}

// A fresh folder per row keeps one row's settings out of the next; only the keys a row gives are
// written.
void TstLogin::custoDaConfiguracao() {
  QFETCH(QVariant, operacoes);
  QFETCH(QVariant, memoria);
  QFETCH(qulonglong, operacoesLidas);
  QFETCH(qulonglong, memoriaLida);
  QTemporaryDir pasta;
  QSettings config(pasta.filePath(QStringLiteral("c.ini")), QSettings::IniFormat);
  if (operacoes.isValid()) config.setValue(QLatin1String(SenhaUsuario::ChaveOperacoes), operacoes);
  if (memoria.isValid()) config.setValue(QLatin1String(SenhaUsuario::ChaveMemoria), memoria);
  const auto c = SenhaUsuario::CustoSenha::le(config);
  QCOMPARE(qulonglong(c.operacoes), operacoesLidas);
  QCOMPARE(qulonglong(c.memoriaKiB), memoriaLida);
}

// One user per older stored form, each paired with the password it was made from.
void TstLogin::senhaAntigaEhAceitaERegravada_data() {
  QTest::addColumn<int>("codigo");
  QTest::addColumn<QString>("login");
  QTest::addColumn<QString>("senha");
  QTest::newRow("embaralhada") << 4 << "ANTIGO"
                               << "velha12";
  QTest::newRow("PBKDF2") << 7 << "PBKDF2"
                          << "Ipê roxo";
  QTest::newRow("Argon2id de outro custo") << 8 << "CUSTO"
                                           << "outro custo";
}

void TstLogin::senhaAntigaEhAceitaERegravada() {
  QFETCH(int, codigo);
  QFETCH(QString, login);
  QFETCH(QString, senha);
  const QString antes = senhaNoBanco(codigo);
  // Precondition: the stored value is either not taken by ehHash as a hash, or is a hash due for
  // redoing at the least cost this environment uses.
  QVERIFY(!SenhaUsuario::ehHash(antes) ||
          SenhaUsuario::precisaRefazer(antes, SenhaUsuario::CustoSenha::minimo()));
  // A wrong password changes nothing.
  QVERIFY(!ValidaLogin(*a->ctx, login, senha + QLatin1Char('x')));
  QCOMPARE(senhaNoBanco(codigo), antes);
  // The check alone writes nothing either.
  const auto conferido = ConfereSenha(*a->ctx, login, senha);
  // refazerSenha reports that the stored form is due for rewriting; after the new hash is stored
  // it comes back false.
  QVERIFY(conferido && conferido->refazerSenha);
  QCOMPARE(senhaNoBanco(codigo), antes);
  // The login stores it again, at the configured (here the least) cost.
  QVERIFY(ValidaLogin(*a->ctx, login, senha));
  const QString nova = senhaNoBanco(codigo);
  QVERIFY2(nova.startsWith(QStringLiteral("$argon2id$v=19$m=8,t=1,p=1$")), qPrintable(nova));
  QVERIFY(SenhaUsuario::confere(nova, senha));
  // Once: the next login finds nothing to do.
  a->ctx->resetaUsuario();
  const auto depois = ConfereSenha(*a->ctx, login, senha);
  QVERIFY(depois && !depois->refazerSenha);
  QVERIFY(ValidaLogin(*a->ctx, login, senha));
  QCOMPARE(a->ctx->iCodUsuario, qint16(codigo));
  QCOMPARE(senhaNoBanco(codigo), nova);
}

void TstLogin::validaLogin_data() {
  QTest::addColumn<QString>("login");
  QTest::addColumn<QString>("senha");
  QTest::addColumn<int>("codigo");  // 0: refused
  QTest::addColumn<int>("nivel");
  QTest::newRow("ZUQ sem senha") << "ZUQ"
                                 << "" << 1 << 1;
  QTest::newRow("nome em minúsculas") << "zuq"
                                      << "" << 1 << 1;
  // ZUQ has no stored password, so any typed one is refused.
  QTest::newRow("ZUQ com senha digitada") << "ZUQ"
                                          << "abc" << 0 << 0;
  QTest::newRow("senha certa") << "MARIA"
                               << "flor1" << 2 << 5;
  QTest::newRow("senha errada") << "MARIA"
                                << "flor2" << 0 << 0;
  // A user with a password cannot get in with an empty box.
  QTest::newRow("senha vazia de quem tem senha") << "MARIA"
                                                 << "" << 0 << 0;
  QTest::newRow("usuário desconhecido") << "JOAO"
                                        << "" << 0 << 0;
  // The SQL-looking login and password are just text: O'BRIEN gets in with exactly that password.
  QTest::newRow("apóstrofo no nome é só um nome") << "O'BRIEN"
                                                  << "x' OR '1'='1" << 3 << 2;
  QTest::newRow("injeção no nome não entra") << "' OR '1'='1"
                                             << "" << 0 << 0;
  QTest::newRow("injeção na senha não entra") << "MARIA"
                                              << "' OR '1'='1" << 0 << 0;
  QTest::newRow("usuário inativo não entra") << "INATIVO"
                                             << "certa" << 0 << 0;
  QTest::newRow("inativo desmarcado entra") << "ATIVO"
                                            << "" << 6 << 4;
}

// ConfereSenha returns an optional that is empty on refusal, and it logs nobody in. ValidaLogin
// then fills in the code, level and login on success. A refusal leaves the level at 999, the value
// expected for nobody.
void TstLogin::validaLogin() {
  QFETCH(QString, login);
  QFETCH(QString, senha);
  QFETCH(int, codigo);
  QFETCH(int, nivel);
  const auto conferido = ConfereSenha(*a->ctx, login, senha);
  QCOMPARE(conferido.has_value(), codigo != 0);
  QCOMPARE(a->ctx->iCodUsuario, qint16(0));  // a check logs nobody in
  QCOMPARE(ValidaLogin(*a->ctx, login, senha), codigo != 0);
  QCOMPARE(int(a->ctx->iCodUsuario), codigo);
  QCOMPARE(int(a->ctx->iNivelUsuario), codigo ? nivel : 999);
  // Compared in upper case, since the stored login may differ in case from the typed one (zuq
  // versus ZUQ).
  if (codigo) QCOMPARE(a->ctx->sLoginUsuario.toUpper(), login.toUpper());
  // Neither path may record a message, not even on refusal; on failure the recorded texts are
  // printed.
  QVERIFY2(a->mensagens.registros().isEmpty(), qPrintable(a->mensagens.textos().join('|')));
}

// Lower numbers grant more: a level-5 user opens a level-10 menu but not a level-1 one. In these
// rows an empty name is open, and an unknown one is closed even to ZUQ.
void TstLogin::temAcessoPorNivel_data() {
  QTest::addColumn<int>("usuario");  // 0 nobody, 1 ZUQ (level 1), 2 MARIA (level 5)
  QTest::addColumn<QString>("menu");
  QTest::addColumn<bool>("acesso");
  QTest::newRow("ninguém, menu de nível 10") << 0 << "mnuMovDesp" << false;
  QTest::newRow("nível 1, menu de nível 1") << 1 << "mnuAdmNivelmenu" << true;
  QTest::newRow("nível 5, menu de nível 10") << 2 << "mnuMovDesp" << true;
  QTest::newRow("nível 5, menu de nível 1") << 2 << "mnuAdmNivelmenu" << false;
  QTest::newRow("menu inexistente") << 1 << "mnuNaoExiste" << false;
  QTest::newRow("nome vazio") << 0 << "" << true;
  QTest::newRow("apóstrofo no nome do menu") << 1 << "mnu' OR '1'='1" << false;
}

void TstLogin::temAcessoPorNivel() {
  QFETCH(int, usuario);
  QFETCH(QString, menu);
  QFETCH(bool, acesso);
  // Only the user code is set; the expected results follow the levels stored for codes 1 and 2.
  a->ctx->iCodUsuario = qint16(usuario);
  QCOMPARE(TemAcessoMenu(*a->ctx, menu), acesso);
}

// A menu that asks for no password opens without the prompt. With a user logged in, the prompt is
// skipped only when the saved stamp matches the run's. A user without access is asked about
// changing user, and only a yes leads to the prompt.
void TstLogin::verificaAcessoPedeLoginQuandoPrecisa_data() {
  QTest::addColumn<QString>("menu");
  QTest::addColumn<int>("usuario");            // logged in before: 0 nobody, 1 ZUQ, 2 MARIA
  QTest::addColumn<bool>("carimboSalvo");      // the logon stamp of this run matches
  QTest::addColumn<QString>("respostaTroca");  // answer to the change-user question ("" none)
  QTest::addColumn<QString>("loginDado");      // who logs in when asked ("" cancels)
  QTest::addColumn<bool>("pediu");
  QTest::addColumn<bool>("resultado");
  QTest::newRow("menu sem senha abre sem login") << "mnu9100NovoUsu" << 0 << false << ""
                                                 << "" << false << true;
  QTest::newRow("ninguém logado: pede") << "mnuMovDesp" << 0 << false << ""
                                        << "ZUQ" << true << true;
  QTest::newRow("ninguém logado, cancela") << "mnuMovDesp" << 0 << false << ""
                                           << "" << true << false;
  QTest::newRow("logado com carimbo: não pede") << "mnuMovDesp" << 1 << true << ""
                                                << "" << false << true;
  QTest::newRow("logado sem carimbo: pede") << "mnuMovDesp" << 1 << false << ""
                                            << "ZUQ" << true << true;
  QTest::newRow("sem acesso, não troca") << "mnuAdmNivelmenu" << 2 << true << "nao"
                                         << "" << false << false;
  QTest::newRow("sem acesso, troca por ZUQ") << "mnuAdmNivelmenu" << 2 << true << "sim"
                                             << "ZUQ" << true << true;
}

void TstLogin::verificaAcessoPedeLoginQuandoPrecisa() {
  QFETCH(QString, menu);
  QFETCH(int, usuario);
  QFETCH(bool, carimboSalvo);
  QFETCH(QString, respostaTroca);
  QFETCH(QString, loginDado);
  QFETCH(bool, pediu);
  QFETCH(bool, resultado);
  auto& ctx = *a->ctx;
  // When carimboSalvo is set, the user value SenhaSalvaLogon and sCarimboLogon get the same text,
  // which counts as a stamp saved in this run.
  ctx.gravaValorDoUsuario(QStringLiteral("SenhaSalvaLogon"), QStringLiteral("13/12/2026"));
  if (usuario == 1) QVERIFY(ValidaLogin(ctx, QStringLiteral("ZUQ"), QString()));
  if (usuario == 2) QVERIFY(ValidaLogin(ctx, QStringLiteral("MARIA"), QStringLiteral("flor1")));
  ctx.sCarimboLogon = carimboSalvo ? QStringLiteral("13/12/2026") : QString();
  // An answer is preset only in rows that expect the change-user question.
  if (!respostaTroca.isEmpty())
    a->mensagens.responde(respostaTroca == QLatin1String("sim") ? RespostaMensagem::Sim
                                                                : RespostaMensagem::Nao);
  bool pedido = false;
  // The callback stands in for the login prompt. It records the call, checks that it got the menu
  // name, and logs loginDado in with an empty password. An empty loginDado makes it return false,
  // as a cancel.
  const bool r = VerificaAcessoMenu(ctx, menu, [&](const QString& nome) {
    pedido = true;
    // QCOMPARE returns from its enclosing function, so it sits in a void lambda inside this bool
    // one.
    [&] { QCOMPARE(nome, menu); }();
    return !loginDado.isEmpty() && ValidaLogin(ctx, loginDado, QString());
  });
  QCOMPARE(pedido, pediu);
  QCOMPARE(r, resultado);
  if (!respostaTroca.isEmpty()) {
    // Exactly one message is expected: the change-user question, with the critical icon.
    QCOMPARE(a->mensagens.registros().size(), 1);
    QCOMPARE(a->mensagens.ultimo().texto,
             QStringLiteral("Usuário não tem acesso ao menu. Deseja trocar de usuário?"));
    QCOMPARE(a->mensagens.ultimo().icone, IconeMensagem::Critico);
  }
}

// The steps share ctx and build on each other: each ConfirmaLogin starts from the user the
// previous one left.
void TstLogin::confirmaLoginGuardaCarimbo() {
  auto& ctx = *a->ctx;
  // Reads the value saved under Ultimo Usuario in the program's settings key.
  const auto ultimo = [&] {
    return zuqGravaLeRegEdit(ctx.configuracoes(), chaveProgramaRegEdit(),
                             QStringLiteral("Ultimo Usuario"), QString(), 1);
  };
  QCOMPARE(ConfirmaLogin(ctx, QStringLiteral("   "), QString(), QString(), true).resultado,
           ResultadoLogin::UsuarioVazio);

  // Ticked: the stamp of this run is saved, the status shows the user and level.
  ConfirmacaoLogin r = ConfirmaLogin(ctx, QStringLiteral("MARIA"), QStringLiteral("flor1"),
                                     QStringLiteral("mnuMovDesp"), true);
  QCOMPARE(r.resultado, ResultadoLogin::Confirmado);
  QVERIFY(ctx.bLoginConfirmado);
  // The status bar shows the login and the level name in upper case.
  QCOMPARE(r.barraStatus, QStringLiteral("MARIA [USUÁRIO NÍVEL 5]"));
  // The run's stamp and the user's saved value come out equal, which is what lets protected
  // entries skip the prompt later.
  QCOMPARE(ctx.sCarimboLogon, QStringLiteral("13/12/2026"));
  QCOMPARE(ctx.valorDoUsuario(QStringLiteral("SenhaSalvaLogon")), ctx.sCarimboLogon);
  QCOMPARE(ultimo(), QStringLiteral("MARIA"));
  QCOMPARE(UltimoUsuario(ctx), QStringLiteral("MARIA"));

  // Logged in but without access: the new user stays, nothing is saved.
  r = ConfirmaLogin(ctx, QStringLiteral("O'BRIEN"), QStringLiteral("x' OR '1'='1"),
                    QStringLiteral("mnuAdmNivelmenu"), true);
  QCOMPARE(r.resultado, ResultadoLogin::SemAcesso);
  QCOMPARE(ctx.iCodUsuario, qint16(3));
  QCOMPARE(ultimo(), QStringLiteral("MARIA"));

  // Unticked: the stamp is cleared, so every protected entry asks again.
  r = ConfirmaLogin(ctx, QStringLiteral("ZUQ"), QString(), QStringLiteral("mnuMovDesp"), false);
  QCOMPARE(r.resultado, ResultadoLogin::Confirmado);
  QVERIFY(r.barraStatus.isEmpty());
  QVERIFY(ctx.sCarimboLogon.isEmpty());
  QCOMPARE(ultimo(), QStringLiteral("MARIA"));

  // A wrong password leaves the previous user logged in.
  r = ConfirmaLogin(ctx, QStringLiteral("MARIA"), QStringLiteral("nada"), QString(), true);
  QCOMPARE(r.resultado, ResultadoLogin::SenhaInvalida);
  QCOMPARE(ctx.iCodUsuario, qint16(1));

  // "0" or nothing saved: the login window offers ZUQ.
  zuqGravaLeRegEdit(ctx.configuracoes(), chaveProgramaRegEdit(), QStringLiteral("Ultimo Usuario"),
                    QStringLiteral(" 0 "), 0);
  // The spaces around the 0 are ignored, so it still counts as 0.
  QCOMPARE(UltimoUsuario(ctx), QStringLiteral("ZUQ"));
}

// QTEST_GUILESS_MAIN builds a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TstLogin)
#include "tst_login.moc"
