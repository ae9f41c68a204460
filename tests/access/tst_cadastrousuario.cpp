/*
 * Each test gets a new AmbienteTeste plus three users added by init (codes 2, 5 and 3 at levels 3,
 * 6 and 2), all with the password "segredo". The tests call the registry functions with an
 * operator level, where a smaller number ranks higher: an operator only sees, offers, edits or
 * deletes levels strictly greater than its own. Confirmations and errors go through a.mensagens,
 * which records each message and answers with whatever responde last set. With the one user the
 * environment already holds, the table starts with four rows, and the next free code is 6, one
 * past the highest code 5.
 */
#include "AmbienteTeste.h"
#include "access/CadastroUsuario.h"
#include "access/Login.h"
#include "access/SenhaUsuario.h"
#include "context/EstadoAlteracao.h"
#include "data/Conexao.h"

#include <QTest>

using namespace zuq;

// The user registry without its window: levels and users by rank, the save
// (new user's hashed password, update without the password, refusals,
// success only when the statement ran), the delete and the finder's
// restriction.
class TstCadastroUsuario : public QObject {
  Q_OBJECT

 private slots:
  // Runs before every test, so each starts from the same three added users and no triggers.
  void init();
  void niveisPorCategoria_data();
  void niveisPorCategoria();
  void usuariosVisiveisDoMaiorCodigo();
  void incluiComSenhaDoLogin();
  void alteraSemTocarNaSenha();
  void recusas_data();
  void recusas();
  void inclusaoQueFalhaNaoDaSucesso();
  void excluiSoDeNivelAbaixo();
  void localizarSoVeNivelAbaixo();

 private:
  // QVERIFY in a helper returns only from the helper; the failure is still recorded against the
  // running test.
  void insere(int codigo, const QString& login, const QString& nome, int nivel);
  QString senhaDe(qint64 codigo);
  std::unique_ptr<AmbienteTeste> a;
};

void TstCadastroUsuario::init() {
  a = std::make_unique<AmbienteTeste>();
  QVERIFY(a->inicia());
  insere(2, QStringLiteral("MARIA"), QStringLiteral("Maria Souza"), 3);
  insere(5, QStringLiteral("D'ÁVILA"), QStringLiteral("Ana D'Ávila"), 6);
  insere(3, QStringLiteral("CHEFE"), QStringLiteral("Chefe"), 2);
}

void TstCadastroUsuario::insere(int codigo, const QString& login, const QString& nome, int nivel) {
  QVERIFY(
      a->sql(QStringLiteral("INSERT INTO systbUsuario (Cod_Usu, Usuario, Nome, Nivel, Senha, "
                            "UsuInativo) VALUES (?, ?, ?, ?, ?, 0)"),
             {codigo, login, nome, nivel,
              *SenhaUsuario::gera(QStringLiteral("segredo"), SenhaUsuario::CustoSenha::minimo())})
          .ok());
}

// Returns a marker instead of an empty string when the code has no row, so a comparison with a
// real hash cannot pass by accident.
QString TstCadastroUsuario::senhaDe(qint64 codigo) {
  auto rs = a->ctx->consulta(QStringLiteral("SELECT Senha FROM systbUsuario WHERE Cod_Usu = ?"),
                             {codigo});
  return rs && !rs->Fim() ? rs->texto(QStringLiteral("Senha")) : QStringLiteral("<sem linha>");
}

void TstCadastroUsuario::niveisPorCategoria_data() {
  QTest::addColumn<int>("operador");
  QTest::addColumn<QStringList>("niveis");
  QTest::newRow("administrador") << 1 << QStringList{"Todos",           "Usuário Nível 1",
                                                     "Usuário Nível 2", "Usuário Nível 3",
                                                     "Usuário Nível 4", "Usuário Nível 5",
                                                     "Gerente",         "Diretor",
                                                     "Presidente"};
  QTest::newRow("nível 8") << 8 << QStringList{"Todos", "Usuário Nível 1"};
  QTest::newRow("nível 10") << 10 << QStringList{};
  QTest::newRow("ninguém") << 999 << QStringList{};
}

void TstCadastroUsuario::niveisPorCategoria() {
  QFETCH(int, operador);
  QFETCH(QStringList, niveis);
  QStringList nomes;
  // 11 is above every level, so the first offered level only has to be below it; each later one
  // must be lower than the one before.
  int anterior = 11;
  for (const NivelUsuario& n : NiveisOferecidos(*a->ctx, operador)) {
    nomes << n.nome;
    QVERIFY(n.nivel < anterior && n.nivel > operador);
    anterior = n.nivel;
  }
  QCOMPARE(nomes, niveis);
}

void TstCadastroUsuario::usuariosVisiveisDoMaiorCodigo() {
  QStringList logins;
  // Users come back by code, highest first, and only those with a level above the operator's:
  // operator 3 drops MARIA (level 3, not above) and CHEFE (level 2).
  for (const ItemUsuario& u : UsuariosVisiveis(*a->ctx, 1)) logins << u.usuario;
  QCOMPARE(logins, (QStringList{"D'ÁVILA", "CHEFE", "MARIA"}));
  logins.clear();
  for (const ItemUsuario& u : UsuariosVisiveis(*a->ctx, 3)) logins << u.usuario;
  QCOMPARE(logins, QStringList{"D'ÁVILA"});
  QVERIFY(UsuariosVisiveis(*a->ctx, 10).isEmpty());
}

void TstCadastroUsuario::incluiComSenhaDoLogin() {
  auto& ctx = *a->ctx;
  QCOMPARE(RetornaProxCodUsuario(ctx), qint64(6));
  DadosUsuario d;
  d.Usuario = QStringLiteral("  joão d'arc ");
  d.Nome = QStringLiteral(" João D'Arc ");
  d.Nivel = 7;
  d.Sexo = 0;
  d.tp_civil = 2;
  d.dtNasc = QDate(1980, 3, 15);
  d.nm_rua = QStringLiteral("Rua D'Ajuda");
  d.nr_tel1 = QStringLiteral("(11) 5555-1234");
  d.UsuInativo = true;
  int avisos = 0;
  // The callback runs once for an inclusion; the update test shows it does not run for an
  // alteration.
  const auto r = GravarUsuario(ctx, d, ChaveNovoUsuario, 1, [&] { ++avisos; });
  QVERIFY2(r.gravou(), qPrintable(r.mensagem));
  QCOMPARE(r.mensagem, QStringLiteral("Incluido com sucesso !"));
  QCOMPARE(r.codigo, qint64(6));
  QCOMPARE(avisos, 1);
  auto rs = ctx.consulta(QStringLiteral("SELECT * FROM systbUsuario WHERE Cod_Usu = 6"));
  QVERIFY(rs && !rs->Fim());
  // The login is trimmed and put in capitals, accents kept; the name is only trimmed.
  QCOMPARE(rs->texto(QStringLiteral("Usuario")), QStringLiteral("JOÃO D'ARC"));
  QCOMPARE(rs->texto(QStringLiteral("Nome")), QStringLiteral("João D'Arc"));
  QCOMPARE(rs->numero(QStringLiteral("Nivel")), 7.0);
  QCOMPARE(rs->numero(QStringLiteral("Sexo")), 0.0);
  QCOMPARE(rs->numero(QStringLiteral("tp_civil")), 2.0);
  QCOMPARE(rs->campo(QStringLiteral("dtNasc")).toDateTime().date(), QDate(1980, 3, 15));
  QCOMPARE(rs->texto(QStringLiteral("nm_rua")), QStringLiteral("Rua D'Ajuda"));
  QCOMPARE(rs->texto(QStringLiteral("nr_tel1")), QStringLiteral("(11) 5555-1234"));
  QCOMPARE(rs->numero(QStringLiteral("UsuInativo")), 1.0);
  QCOMPARE(rs->campo(QStringLiteral("DataCriacao")).toDateTime(),
           QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
  // The password is the login name in capitals, stored as a hash.
  const QString senha = rs->texto(QStringLiteral("Senha"));
  QVERIFY2(SenhaUsuario::ehHash(senha), qPrintable(senha));
  QVERIFY(SenhaUsuario::confere(senha, QStringLiteral("JOÃO D'ARC")));
  QVERIFY(!SenhaUsuario::confere(senha, QStringLiteral("joão d'arc")));
  // Inactive: the login refuses him until the box is unticked.
  QVERIFY(!ConfereSenha(ctx, QStringLiteral("JOÃO D'ARC"), QStringLiteral("JOÃO D'ARC")));
  d.UsuInativo = false;
  // Passing the new code 6 as key turns the save into an update of the same row, which clears the
  // inactive flag.
  QVERIFY(GravarUsuario(ctx, d, 6, 1).gravou());
  QVERIFY(ConfereSenha(ctx, QStringLiteral("JOÃO D'ARC"), QStringLiteral("JOÃO D'ARC")));
  // A user read back shows what was stored.
  const auto lido = PreencherUsuario(ctx, 6, 1);
  QVERIFY(lido);
  QCOMPARE(lido->Nome, QStringLiteral("João D'Arc"));
  QCOMPARE(lido->dtNasc, QDate(1980, 3, 15));
  QCOMPARE(lido->tp_civil, 2);
  // Operator 7 cannot read a level-7 user; reading needs a level strictly above the operator's.
  QVERIFY(!PreencherUsuario(ctx, 6, 7));  // not below level 7
}

void TstCadastroUsuario::alteraSemTocarNaSenha() {
  auto& ctx = *a->ctx;
  const QString antes = senhaDe(2);
  auto d = PreencherUsuario(ctx, 2, 1);
  QVERIFY(d);
  // MARIA was inserted without a birth date, so it loads as an invalid QDate and is written back
  // as NULL.
  QVERIFY(!d->dtNasc.isValid());
  d->Nivel = 9;
  d->Nome = QStringLiteral("Maria S. Lima");
  int avisos = 0;
  const auto r = GravarUsuario(ctx, *d, 2, 1, [&] { ++avisos; });
  QVERIFY(r.gravou());
  QCOMPARE(r.mensagem, QStringLiteral("Alterado com sucesso !"));
  QCOMPARE(avisos, 0);
  QCOMPARE(senhaDe(2), antes);
  auto rs =
      ctx.consulta(QStringLiteral("SELECT Nivel, Nome, dtNasc FROM systbUsuario WHERE "
                                  "Cod_Usu = 2"));
  QCOMPARE(rs->numero(QStringLiteral("Nivel")), 9.0);
  QCOMPARE(rs->texto(QStringLiteral("Nome")), QStringLiteral("Maria S. Lima"));
  QVERIFY(rs->campo(QStringLiteral("dtNasc")).isNull());
  // An update adds no row, so the next free code stays 6.
  QCOMPARE(RetornaProxCodUsuario(ctx), qint64(6));
}

void TstCadastroUsuario::recusas_data() {
  QTest::addColumn<QString>("login");
  QTest::addColumn<QString>("nome");
  QTest::addColumn<int>("nivel");
  QTest::addColumn<qint64>("chave");
  QTest::addColumn<int>("operador");
  QTest::addColumn<QString>("mensagem");
  const qint64 novo = ChaveNovoUsuario;
  // The name is checked before the login, and both before the level: with everything empty the
  // name message wins.
  QTest::newRow("sem nome") << "NOVO"
                            << "   " << 5 << novo << 1 << "Informe o nome";
  QTest::newRow("nome antes do login") << ""
                                       << "" << 0 << novo << 1 << "Informe o nome";
  QTest::newRow("sem login") << " "
                             << "Fulano" << 5 << novo << 1 << "Informe o Usuário";
  QTest::newRow("sem nível") << "NOVO"
                             << "Fulano" << 0 << novo << 1 << "Informe o nível do usuário";
  // The chosen level must be strictly above the operator's, so equal levels are refused and an
  // operator of level 10 can pick none.
  QTest::newRow("nível do próprio operador")
      << "NOVO"
      << "Fulano" << 3 << novo << 3 << "Informe o nível do usuário";
  QTest::newRow("operador de nível 10")
      << "NOVO"
      << "Fulano" << 10 << novo << 10 << "Informe o nível do usuário";
  // The typed login is compared in capitals, so "maria" collides with MARIA.
  QTest::newRow("login de outro usuário") << "maria"
                                          << "Outra Maria" << 5 << novo << 1
                                          << "Já existe um usuário com o login MARIA. Escolha "
                                             "outro nome.";
  QTest::newRow("usuário de nível igual ou acima")
      << "CHEFE"
      << "Chefe" << 4 << qint64(3) << 2
      << "Este usuário não pode ser alterado com o seu nível de acesso.";
}

void TstCadastroUsuario::recusas() {
  QFETCH(QString, login);
  QFETCH(QString, nome);
  QFETCH(int, nivel);
  QFETCH(qint64, chave);
  QFETCH(int, operador);
  QFETCH(QString, mensagem);
  DadosUsuario d;
  d.Usuario = login;
  d.Nome = nome;
  d.Nivel = nivel;
  int avisos = 0;
  const auto r = GravarUsuario(*a->ctx, d, chave, operador, [&] { ++avisos; });
  QVERIFY(!r.gravou());
  QCOMPARE(r.mensagem, mensagem);
  QCOMPARE(avisos, 0);
  auto rs = a->ctx->consulta(QStringLiteral("SELECT count(*) AS n FROM systbUsuario"));
  // A refusal writes nothing: still four rows, and CHEFE keeps level 2.
  QCOMPARE(rs->numero(QStringLiteral("n")), 4.0);
  rs = a->ctx->consulta(QStringLiteral("SELECT Nivel FROM systbUsuario WHERE Cod_Usu = 3"));
  QCOMPARE(rs->numero(QStringLiteral("Nivel")), 2.0);
}

// A statement the database refuses: the gateway tells it, no success.
void TstCadastroUsuario::inclusaoQueFalhaNaoDaSucesso() {
  auto& ctx = *a->ctx;
  // The trigger aborts every insert into systbUsuario for the rest of this test.
  QVERIFY(ctx.cnConexao->executaDireto(
      QStringLiteral("CREATE TRIGGER recusa_usuario BEFORE INSERT ON systbUsuario BEGIN SELECT "
                     "RAISE(ABORT, 'inclusão recusada'); END")));
  DadosUsuario d;
  d.Usuario = QStringLiteral("NOVO");
  d.Nome = QStringLiteral("Novo");
  d.Nivel = 10;
  int avisos = 0;
  const auto r = GravarUsuario(ctx, d, ChaveNovoUsuario, 1, [&] { ++avisos; });
  QCOMPARE(r.situacao, ResultadoGravacaoUsuario::Situacao::Falhou);
  QVERIFY(!r.mensagem.contains(QStringLiteral("sucesso")));
  QVERIFY2(r.mensagem.contains(QStringLiteral("inclusão recusada")), qPrintable(r.mensagem));
  // The callback still ran once although the insert failed.
  QCOMPARE(avisos, 1);
  QCOMPARE(a->mensagens.registros().size(), 1);  // the gateway's own message
  QCOMPARE(RetornaProxCodUsuario(ctx), qint64(6));
}

void TstCadastroUsuario::excluiSoDeNivelAbaixo() {
  auto& ctx = *a->ctx;
  EstadoAlteracao estado;
  // The change flag starts set, so its being cleared below shows a successful delete resets it.
  estado.marca();
  // Level 2 cannot delete CHEFE (level 2), even if asked with his code.
  a->mensagens.responde(RespostaMensagem::Sim);
  // The confirmation is asked and answered yes, yet CHEFE survives because the operator's level 2
  // is not below his.
  ExcluirUsuario(ctx, 3, QStringLiteral("CHEFE"), 2, &estado);
  QCOMPARE(a->mensagens.ultimo().texto, QStringLiteral("Deseja excluir 3 - CHEFE ?"));
  QVERIFY(PreencherUsuario(ctx, 3, 1));
  a->mensagens.responde(RespostaMensagem::Nao);
  // Answering no returns false and leaves the row.
  QVERIFY(!ExcluirUsuario(ctx, 5, QStringLiteral("D'ÁVILA"), 1, &estado));
  QVERIFY(PreencherUsuario(ctx, 5, 1));
  a->mensagens.responde(RespostaMensagem::Sim);
  QVERIFY(ExcluirUsuario(ctx, 5, QStringLiteral("D'ÁVILA"), 1, &estado));
  QCOMPARE(a->mensagens.ultimo().texto, QStringLiteral("Deseja excluir 5 - D'ÁVILA ?"));
  QVERIFY(!PreencherUsuario(ctx, 5, 1));
  QVERIFY(!estado.alterou());
  // A login name typed and not saved has nothing to delete.
  a->mensagens.limpa();
  // The new-user key means no saved row, so nothing is deleted and no confirmation is asked.
  QVERIFY(!ExcluirUsuario(ctx, ChaveNovoUsuario, QStringLiteral("NOVO"), 1, &estado));
  QVERIFY(a->mensagens.registros().isEmpty());
}

void TstCadastroUsuario::localizarSoVeNivelAbaixo() {
  VetorLocalizar v = vetorLocalizarUsuario(2);
  QCOMPARE(v.Tabela, QStringLiteral("systbusuario"));
  QCOMPARE(v.CampoCodigo, QStringLiteral("Cod_Usu"));
  QCOMPARE(v.CampoDescricao, QStringLiteral("nome"));
  // The finder binds the operator level to this placeholder, so it lists only users ranked below
  // the caller.
  QCOMPARE(v.CondicaoAdicional, QStringLiteral("Nivel > ?"));
  v.TextoProcura = QStringLiteral("*");
  QStringList achados;
  for (const ItemLocalizado& i : LocalizaPorDesc(*a->ctx, v).itens)
    achados << i.descricao + QLatin1Char('=') + i.retorno;
  // With "*" every visible user comes back, ordered by name; CHEFE (level 2) is left out for
  // operator 2.
  QCOMPARE(achados, (QStringList{"Ana D'Ávila=5", "Maria Souza=2"}));
  v.TextoProcura = QStringLiteral("'");
  // A lone apostrophe is searched as plain text and matches only Ana D'Ávila.
  QCOMPARE(LocalizaPorDesc(*a->ctx, v).itens.size(), 1);
}

QTEST_MAIN(TstCadastroUsuario)
#include "tst_cadastrousuario.moc"
