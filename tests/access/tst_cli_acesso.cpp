// The commands of users and access of zuq-cli, run as a script would run
// them on a data folder of their own; passwords go in on standard input.
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

const char* const chaveTeste =
    "x'2DD29CA851E7B56E4697B0E1F08507293D761A05CE4D1B628663F411A8086D99'";

// status keeps -1 when the process does not start or does not finish in time, so any expected 0, 1
// or 2 then fails.
struct Execucao {
  int status = -1;
  QString saida;
  QString erro;
};

}  // namespace

// Each slot runs the CLI as a separate process on one temporary folder, so data left by earlier
// slots persists into later ones; Qt Test runs the slots in declaration order.
class TstCliAcesso : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void niveisEUsuarios();
  void proximoCodigo();
  void senhaConfere_data();
  void senhaConfere();
  void alteraSenha();
  void menuAcesso();
  void gravaMenuAcesso_data();
  void gravaMenuAcesso();
  void usoErrado_data();
  void usoErrado();

 private:
  // Prepends --dados and the temporary data folder to every call; entrada goes to standard input.
  Execucao roda(const QStringList& argumentos, const QByteArray& entrada = {});
  void sql(const QString& comando);
  QString caminho(const QString& nome) const { return pasta_.filePath(nome); }
  QTemporaryDir pasta_;
};

// Must precede every CLI call, since roda points each child at this config.ini; sync() puts the
// values on disk for the separate process.
void TstCliAcesso::initTestCase() {
  QSettings ini(caminho(QStringLiteral("config.ini")), QSettings::IniFormat);
  ini.setValue(QStringLiteral("SenhaBancoDados"), QString::fromLatin1(chaveTeste));
  // Password hashes at the least cost the library allows.
  ini.setValue(QStringLiteral("CustoSenhaOperacoes"), 1);
  ini.setValue(QStringLiteral("CustoSenhaMemoriaKiB"), 8);
  ini.sync();
  // Two users with the empty password (the seed's ZUQ is the third).
  sql(
      QStringLiteral("INSERT INTO systbUsuario (Cod_Usu, Usuario, Nome, Nivel, Senha, "
                     "UsuInativo) VALUES (2, 'D''ÁVILA', 'Ana D''Ávila', 3, '', 0)"));
  // The doubled quotes are SQL escaping, so the row above is stored as D'ÁVILA. This one is
  // inactive at level 10.
  sql(
      QStringLiteral("INSERT INTO systbUsuario (Cod_Usu, Usuario, Nome, Nivel, Senha, "
                     "UsuInativo) VALUES (3, 'ZECA', 'José Carlos', 10, '', 1)"));
}

// ZUQ_CLI is a macro holding the binary path. Output is read only after the process ends, and it
// is decoded as UTF-8 so accented expected text compares equal.
Execucao TstCliAcesso::roda(const QStringList& argumentos, const QByteArray& entrada) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ZUQ_CONFIG"), caminho(QStringLiteral("config.ini")));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(ZUQ_CLI),
          QStringList{QStringLiteral("--dados"), caminho(QStringLiteral("dados"))} + argumentos);
  Execucao e;
  if (!p.waitForStarted(30000)) return e;
  p.write(entrada);
  // Closing standard input gives the child end of input. Otherwise a command waiting for password
  // lines would block until the timeout, and an empty entrada would not read as an empty password.
  p.closeWriteChannel();
  if (!p.waitForFinished(60000)) return e;
  e.status = p.exitCode();
  e.saida = QString::fromUtf8(p.readAllStandardOutput());
  e.erro = QString::fromUtf8(p.readAllStandardError());
  return e;
}

// Fails the current test with the CLI's error text when the statement's run returns non-zero.
void TstCliAcesso::sql(const QString& comando) {
  const auto e = roda({QStringLiteral("sql"), comando});
  QVERIFY2(e.status == 0, qPrintable(e.erro));
}

void TstCliAcesso::niveisEUsuarios() {
  // niveis N lists the levels numbered above N, highest first. 8 gives 10 and 9; Administrador
  // counts as 1, giving 10 down to 2; 10 gives only the header.
  auto e = roda({QStringLiteral("niveis"), QStringLiteral("8")});
  QCOMPARE(e.status, 0);
  QCOMPARE(e.saida, QStringLiteral("Nivel\tNome\n10\tTodos\n9\tUsuário Nível 1\n"));
  e = roda({QStringLiteral("niveis"), QStringLiteral("Administrador")});
  QCOMPARE(e.saida.split(QLatin1Char('\n')).size(), 11);  // header, 9 levels, end
  QVERIFY(e.saida.endsWith(QStringLiteral("2\tPresidente\n")));
  e = roda({QStringLiteral("niveis"), QStringLiteral("10")});
  QCOMPARE(e.saida, QStringLiteral("Nivel\tNome\n"));

  // Lists users of levels above the given one, highest level first: ZECA (10) comes before code 2
  // (3), and the seed user at level 1 is left out.
  e = roda({QStringLiteral("usuarios"), QStringLiteral("1")});
  QCOMPARE(e.status, 0);
  QCOMPARE(e.saida, QStringLiteral("Codigo\tUsuario\tNome\tNivel\tNomeNivel\tInativo\n"
                                   "3\tZECA\tJosé Carlos\t10\tTodos\tSim\n"
                                   "2\tD'ÁVILA\tAna D'Ávila\t3\tDiretor\tNão\n"));
  // Diretor is level 3, so the user at level 3 is excluded.
  e = roda({QStringLiteral("usuarios"), QStringLiteral("Diretor")});
  QCOMPARE(e.saida, QStringLiteral("Codigo\tUsuario\tNome\tNivel\tNomeNivel\tInativo\n"
                                   "3\tZECA\tJosé Carlos\t10\tTodos\tSim\n"));
}

void TstCliAcesso::proximoCodigo() {
  // Codes 1 (seed), 2 and 3 exist, so the next is 4.
  const auto e = roda({QStringLiteral("proximo-codigo"), QStringLiteral("usuarios")});
  QCOMPARE(e.status, 0);
  QCOMPARE(e.saida, QStringLiteral("Codigo\n4\n"));
}

// An empty saida marks a refusal: status 1, no standard output, and the fixed message on standard
// error.
void TstCliAcesso::senhaConfere_data() {
  QTest::addColumn<QString>("usuario");
  QTest::addColumn<QByteArray>("entrada");
  QTest::addColumn<QString>("saida");  // "" refused
  QTest::newRow("ZUQ sem senha") << "ZUQ" << QByteArray("\n")
                                 << "Codigo\tUsuario\tNome\tNivel\n1\tZUQ\tK.R.\t1\n";
  // No input counts as an empty password, and the lowercase login still finds ZUQ.
  QTest::newRow("sem entrada é senha vazia")
      << "zuq" << QByteArray() << "Codigo\tUsuario\tNome\tNivel\n1\tZUQ\tK.R.\t1\n";
  // The carriage return is not part of the password, so the empty password matches.
  QTest::newRow("apóstrofo no login") << "D'ÁVILA" << QByteArray("\r\n")
                                      << "Codigo\tUsuario\tNome\tNivel\n2\tD'ÁVILA\tAna "
                                         "D'Ávila\t3\n";
  QTest::newRow("senha errada") << "ZUQ" << QByteArray("x\n") << "";
  QTest::newRow("inativo não entra") << "ZECA" << QByteArray("\n") << "";
  QTest::newRow("injeção no login") << "' OR '1'='1" << QByteArray("\n") << "";
}

void TstCliAcesso::senhaConfere() {
  QFETCH(QString, usuario);
  QFETCH(QByteArray, entrada);
  QFETCH(QString, saida);
  const auto e = roda({QStringLiteral("senha-confere"), usuario}, entrada);
  QCOMPARE(e.status, saida.isEmpty() ? 1 : 0);
  QCOMPARE(e.saida, saida);
  if (saida.isEmpty()) QCOMPARE(e.erro, QStringLiteral("Senha não é válida !!\n"));
}

void TstCliAcesso::alteraSenha() {
  const QString usuario = QStringLiteral("D'ÁVILA");
  // Lines are the current password, the new one and its confirmation; the current one (empty) is
  // right but the new pair differs.
  auto e = roda({QStringLiteral("alterar-senha"), usuario}, "\nnova 1\nnova 2\n");
  QCOMPARE(e.status, 1);
  QCOMPARE(e.erro, QStringLiteral("As senhas não conferem\n"));
  // A wrong current password is refused even with a matching new pair.
  e = roda({QStringLiteral("alterar-senha"), usuario}, "errada\nnova\nnova\n");
  QCOMPARE(e.status, 1);
  QCOMPARE(e.erro, QStringLiteral("Senha não é válida !!\n"));
  // Two lines only give status 2, the usage-error code also seen in usoErrado.
  e = roda({QStringLiteral("alterar-senha"), usuario}, "\nnova\n");
  QCOMPARE(e.status, 2);
  // Spaces belong to the password.
  e = roda({QStringLiteral("alterar-senha"), usuario}, "\n Olá, mundo \n Olá, mundo \n");
  QCOMPARE(e.status, 0);
  QCOMPARE(e.saida, QStringLiteral("Senha de Ana D'Ávila alterada com sucesso !\n"));
  // Checked both ways: accepted with the spaces, refused without them.
  QCOMPARE(roda({QStringLiteral("senha-confere"), usuario}, " Olá, mundo \n").status, 0);
  QCOMPARE(roda({QStringLiteral("senha-confere"), usuario}, "Olá, mundo\n").status, 1);
  // Both blank: no password again, with the warning.
  e = roda({QStringLiteral("alterar-senha"), usuario}, " Olá, mundo \n\n\n");
  QCOMPARE(e.status, 0);
  QVERIFY(e.erro.startsWith(QStringLiteral("Não foi informado nova senha. !!!")));
  QCOMPARE(roda({QStringLiteral("senha-confere"), usuario}, "\n").status, 0);
  // Never from an argument.
  QCOMPARE(roda({QStringLiteral("alterar-senha"), usuario, QStringLiteral("x")}).status, 2);
}

void TstCliAcesso::menuAcesso() {
  const auto e = roda({QStringLiteral("menu-acesso")});
  QCOMPARE(e.status, 0);
  // Columns are tab-separated. Levels appear by name and flags as Sim/Não, and an entry without a
  // parent has an empty MenuPai column.
  const QStringList linhas = e.saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  QCOMPARE(linhas.first(),
           QStringLiteral("NomeMenu\tDescricao\tNivel\tMenuPai\tSolicitaSenha\tAtivo"));
  // Compared by position, so mnuMovAcoes must be the first data row.
  QCOMPARE(linhas.at(1), QStringLiteral("mnuMovAcoes\tAções\tTodos\tmnu1200Mov\tSim\tSim"));
  QVERIFY(linhas.contains(
      QStringLiteral("mnuAdmNivelmenu\tNível Menu\tAdministrador\tmnu4100ADM\tSim\tSim")));
  QVERIFY(linhas.contains(QStringLiteral("mnu9100NovoUsu\tTrocar usuário ...\tTodos\t\tNão\tSim")));
}

// Arguments are name, description, level (name or number), parent, asks password and active.
// Successful rows run one after another on the same entry, mnuRelExtrato.
void TstCliAcesso::gravaMenuAcesso_data() {
  QTest::addColumn<QStringList>("argumentos");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("texto");  // the row printed, or the message
  QTest::newRow("nível pelo nome")
      << QStringList{"mnuRelExtrato", "Extrato D'Conta", "Gerente", "mnu1200Mov", "N", "S"} << 0
      << "mnuRelExtrato\tExtrato D'Conta\tGerente\tmnu1200Mov\tNão\tSim";
  // Lowercase s is accepted. Level 7 shows by name: since 9 is Usuário Nível 1, 7 is Usuário Nível
  // 3.
  QTest::newRow("nível pelo número")
      << QStringList{"mnuRelExtrato", "Extrato", "7", "mnu5100Rel", "s", "s"} << 0
      << "mnuRelExtrato\tExtrato\tUsuário Nível 3\tmnu5100Rel\tSim\tSim";
  QTest::newRow("nível inválido") << QStringList{"mnuRelExtrato", "Extrato", "Chefe",
                                                 "mnu5100Rel",    "S",       "S"}
                                  << 1 << "Nível de acesso inválido: Chefe";
  QTest::newRow("nível zero") << QStringList{"mnuRelExtrato", "Extrato", "0", "", "S", "S"} << 1
                              << "Nível de acesso inválido: 0";
  // mnuAdmNivelmenu cannot be deactivated, and neither can its parent folder mnu4100ADM in the
  // next row.
  QTest::newRow("Nível Menu inativa")
      << QStringList{"mnuAdmNivelmenu", "Nível Menu", "1", "mnu4100ADM", "S", "N"} << 1
      << "A entrada \"Nível Menu\" não pode ficar inativa nem dentro de uma pasta inativa.";
  QTest::newRow("pasta da Nível Menu inativa")
      << QStringList{"mnu4100ADM", "Administrador", "Todos", "", "S", "N"} << 1
      << "A entrada \"Nível Menu\" não pode ficar inativa nem dentro de uma pasta inativa.";
  QTest::newRow("pai inexistente")
      << QStringList{"mnuRelExtrato", "Extrato", "Todos", "mnuNaoHa", "S", "S"} << 1
      << "Menu pai inexistente: mnuNaoHa";
  QTest::newRow("entrada inexistente") << QStringList{"mnuNaoHa", "X", "Todos", "", "S", "S"} << 1
                                       << "Entrada de menu não encontrada: mnuNaoHa";
  QTest::newRow("sim/não inválido")
      << QStringList{"mnuRelExtrato", "Extrato", "Todos", "", "talvez", "S"} << 1
      << "Use S ou N para pedir senha e para ativo: talvez";
}

// Compares the menu listing before and after the write. A success prints the header plus the
// stored row, and the listing then contains that row. A refusal prints its message on standard
// error and leaves the listing identical.
void TstCliAcesso::gravaMenuAcesso() {
  QFETCH(QStringList, argumentos);
  QFETCH(int, status);
  QFETCH(QString, texto);
  const QString antes = roda({QStringLiteral("menu-acesso")}).saida;
  const auto e = roda(QStringList{QStringLiteral("gravar-menu-acesso")} + argumentos);
  QCOMPARE(e.status, status);
  const QString depois = roda({QStringLiteral("menu-acesso")}).saida;
  if (status == 0) {
    QCOMPARE(e.saida,
             QStringLiteral("NomeMenu\tDescricao\tNivel\tMenuPai\tSolicitaSenha\tAtivo\n") + texto +
                 QLatin1Char('\n'));
    QVERIFY(depois.contains(texto + QLatin1Char('\n')));
  } else {
    QCOMPARE(e.erro, texto + QLatin1Char('\n'));
    QCOMPARE(depois, antes);
  }
}

// Status 2 is for a wrong argument count. Status 1 is for a well-formed call with an invalid
// value, such as level 11 or an unknown register.
void TstCliAcesso::usoErrado_data() {
  QTest::addColumn<QStringList>("argumentos");
  QTest::addColumn<int>("status");
  QTest::newRow("niveis sem nível") << QStringList{"niveis"} << 2;
  QTest::newRow("nível fora") << QStringList{"niveis", "11"} << 1;
  QTest::newRow("usuarios de nível texto") << QStringList{"usuarios", "chefe"} << 1;
  QTest::newRow("proximo-codigo de outro cadastro") << QStringList{"proximo-codigo", "x"} << 1;
  QTest::newRow("senha como argumento") << QStringList{"senha-confere", "ZUQ", "segredo"} << 2;
  QTest::newRow("menu-acesso com argumento") << QStringList{"menu-acesso", "x"} << 2;
  QTest::newRow("gravar-menu-acesso curto") << QStringList{"gravar-menu-acesso", "a"} << 2;
}

void TstCliAcesso::usoErrado() {
  QFETCH(QStringList, argumentos);
  QFETCH(int, status);
  // Misuse writes nothing to standard output and something to standard error.
  const auto e = roda(argumentos);
  QCOMPARE(e.status, status);
  QVERIFY(e.saida.isEmpty());
  QVERIFY(!e.erro.isEmpty());
}

QTEST_MAIN(TstCliAcesso)
#include "tst_cli_acesso.moc"
