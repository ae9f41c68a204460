/*
 * Tests the user-registration window sysfrmUsuario. Fixture adds three users below the
 * administrator, each with a minimum-cost password hash. entra then logs in as one user, and that
 * user's level decides which levels and users the window offers. Tests type into the login combo
 * imgcboUsu through digitaUsuario, fill the other fields and press toolbar buttons. They check the
 * recorded messages, the loaded code from codigoCarregado, and rows read back with campo. Modal
 * dialogs such as the finder are driven by a callback registered with aoAbrirModal before the
 * click that opens them.
 */
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "access/CadastroUsuario.h"
#include "access/Login.h"
#include "access/SenhaUsuario.h"
#include "access/ui/sysfrmUsuario.h"
#include "data/Conexao.h"
#include "kit/sysfrmLocalizar.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

// Returns every item text in order, so whole lists can be compared, including their order.
QStringList itens(const QComboBox* c) {
  QStringList r;
  for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
  return r;
}

// A run with the administrator ZUQ (level 1) and three more users.
struct Fixture {
  AmbienteTeste a;
  Fixture() {
    // QVERIFY needs a function that can return, so in the constructor it runs inside an
    // immediately called lambda.
    [&] { QVERIFY(a.inicia()); }();
    insere(2, QStringLiteral("MARIA"), QStringLiteral("Maria Souza"), 3, QStringLiteral("flor"));
    insere(3, QStringLiteral("CHEFE"), QStringLiteral("Chefe da Casa"), 2, QStringLiteral("x"));
    insere(4, QStringLiteral("ZECA"), QStringLiteral("José Carlos"), 10, QStringLiteral("z"));
  }
  void insere(int codigo, const QString& login, const QString& nome, int nivel,
              const QString& senha) {
    [&] {
      // Every fixture user starts with Sexo 1, tp_civil 1 and active. The form shows this as the
      // second sex option and "Casado(a)".
      QVERIFY(a.sql(QStringLiteral("INSERT INTO systbUsuario (Cod_Usu, Usuario, Nome, Nivel, "
                                   "Senha, Sexo, tp_civil, UsuInativo) VALUES (?, ?, ?, ?, ?, 1, "
                                   "1, 0)"),
                    {codigo, login, nome, nivel,
                     *SenhaUsuario::gera(senha, SenhaUsuario::CustoSenha::minimo())})
                  .ok());
    }();
  }
  void entra(const QString& login, const QString& senha) {
    [&] { QVERIFY(ValidaLogin(*a.ctx, login, senha)); }();
  }
  // The column name is joined into the SQL text. A missing row yields "<sem linha>", which the
  // deletion and refusal checks expect.
  QString campo(qint64 codigo, const QString& coluna) {
    auto rs = a.ctx->consulta(
        QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM systbUsuario WHERE Cod_Usu = ?"),
        {codigo});
    return rs && !rs->Fim() ? rs->campo(0).toString() : QStringLiteral("<sem linha>");
  }
};

// Types into the user combo and leaves it, as a person does.
void digitaUsuario(sysfrmUsuario& j, const QString& texto) {
  // Focuses with MouseFocusReason so the combo's focus-in handling runs, and selectAll makes the
  // typing replace the old text. Moving the focus to txt_nome with TabFocusReason is what makes
  // the window take the typed name.
  QTest::mouseClick(j.imgcboUsu->lineEdit(), Qt::LeftButton);
  j.imgcboUsu->setFocus(Qt::MouseFocusReason);
  processa();
  j.imgcboUsu->lineEdit()->selectAll();
  teclas(j.imgcboUsu->lineEdit(), texto);
  j.txt_nome->setFocus(Qt::TabFocusReason);
  processa();
}

}  // namespace

class TstSysfrmUsuario : public QObject {
  Q_OBJECT

 private slots:
  void incluiAchaAlteraExclui();
  void usuarioDigitadoEVoltaAoCombo();
  void validacoesNaOrdem_data();
  void validacoesNaOrdem();
  void nivelDezNaoCadastraNinguem();
  void inclusaoRecusadaPeloBancoNaoDaSucesso();
  void localizarSoMostraNiveisAbaixo();
  void trocarDeUsuarioPerguntaESalvaOCerto();
};

// The whole road of one user, logged in as the administrator.
void TstSysfrmUsuario::incluiAchaAlteraExclui() {
  Fixture f;
  f.entra(QStringLiteral("ZUQ"), QString());
  JanelaTeste::PrincipalTeste principal(*f.a.ctx);
  sysfrmUsuario j(*f.a.ctx, &principal);
  QVERIFY(abre(j));
  QCOMPARE(j.windowTitle(), QStringLiteral("Cadastro de Usuários"));
  // Levels from "Todos" down to the one below the administrator's.
  QCOMPARE(itens(j.imgcboNivel),
           (QStringList{"Todos", "Usuário Nível 1", "Usuário Nível 2", "Usuário Nível 3",
                        "Usuário Nível 4", "Usuário Nível 5", "Gerente", "Diretor", "Presidente"}));
  // Lower ranks only, highest code first; the first one is on the form.
  QCOMPARE(itens(j.imgcboUsu), (QStringList{"ZECA", "CHEFE", "MARIA"}));
  // The first listed user, code 4, is loaded into the form on opening.
  QCOMPARE(j.imgcboUsu->currentText(), QStringLiteral("ZECA"));
  QCOMPARE(j.txt_nome->text(), QStringLiteral("José Carlos"));
  QCOMPARE(j.imgcboNivel->currentText(), QStringLiteral("Todos"));
  QVERIFY(j.opt_Sex[1]->isChecked());
  QCOMPARE(j.cmb_civil->currentText(), QStringLiteral("Casado(a)"));
  QCOMPARE(j.dtpDataNasc->text().trimmed(), QString());
  QVERIFY(!j.alteracao().alterou());
  gravaPng(j, QStringLiteral("sysfrmUsuario"));

  // A new user: "Novo", a typed login name with an apostrophe, the fields.
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("novo")));
  QVERIFY(j.txt_nome->text().isEmpty());
  QCOMPARE(j.imgcboUsu->currentText(), QString());
  // "Novo" leaves no level chosen, so an unchosen level can be reported.
  QCOMPARE(j.imgcboNivel->currentIndex(), -1);
  digitaUsuario(j, QStringLiteral("ana d'ávila"));
  // The typed login is upper-cased and becomes item 0 of the combo. ChaveNovoUsuario then marks
  // the form as not yet saved.
  QCOMPARE(j.imgcboUsu->currentText(), QStringLiteral("ANA D'ÁVILA"));
  QCOMPARE(j.imgcboUsu->itemText(0), QStringLiteral("ANA D'ÁVILA"));
  QCOMPARE(j.codigoCarregado(), ChaveNovoUsuario);
  digita(j.txt_nome, QStringLiteral("Ana D'Ávila"));
  QVERIFY(escolhe(j.imgcboNivel, QStringLiteral("Gerente")));
  digita(j.txt_rua, QStringLiteral("Rua D'Água"));
  digita(j.txt_numero, QStringLiteral("12"));
  digita(j.txt_cidade, QStringLiteral("São Paulo"));
  digita(j.txt_fone1, QStringLiteral("(11) 5555-1234abc"));
  digita(j.txt_email, QStringLiteral("ana@exemplo.com.br"));
  QVERIFY(escolhe(j.cmb_civil, QStringLiteral("Viuvo(a)")));
  clica(j.opt_Sex[0]);
  j.dtpDataNasc->setFocus();
  j.dtpDataNasc->setDate(QDate(1981, 5, 20));
  QVERIFY(j.alteracao().alterou());
  gravaPng(j, QStringLiteral("sysfrmUsuario-novo"));
  f.a.mensagens.limpa();
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("salvar")));
  // The warning about the initial password comes first with a critical icon, and the success
  // message follows.
  QCOMPARE(f.a.mensagens.textos(),
           (QStringList{"A SENHA DO NOVO USUÁRIO É O PRÓPRIO USUÁRIO\r\n\r\nFAVOR ALTERAR APÓS A "
                        "PRIMEIRA CONEXÃO",
                        "Incluido com sucesso !"}));
  QCOMPARE(f.a.mensagens.registros().at(0).icone, IconeMensagem::Critico);
  QCOMPARE(f.a.mensagens.registros().at(1).icone, IconeMensagem::Exclamacao);
  // The new user gets code 5, the next code after the fixture's 4.
  QCOMPARE(f.campo(5, QStringLiteral("Usuario")), QStringLiteral("ANA D'ÁVILA"));
  QCOMPARE(f.campo(5, QStringLiteral("Nome")), QStringLiteral("Ana D'Ávila"));
  // "Gerente" is stored as level 4.
  QCOMPARE(f.campo(5, QStringLiteral("Nivel")), QStringLiteral("4"));
  QCOMPARE(f.campo(5, QStringLiteral("nm_rua")), QStringLiteral("Rua D'Água"));
  // The letters typed after the phone number are not stored.
  QCOMPARE(f.campo(5, QStringLiteral("nr_tel1")), QStringLiteral("(11) 5555-1234"));
  QCOMPARE(f.campo(5, QStringLiteral("Sexo")), QStringLiteral("0"));
  QCOMPARE(f.campo(5, QStringLiteral("tp_civil")), QStringLiteral("3"));
  const QString senha = f.campo(5, QStringLiteral("Senha"));
  // The initial password is the login itself, stored as a hash that matches it.
  QVERIFY(SenhaUsuario::confere(senha, QStringLiteral("ANA D'ÁVILA")));
  QVERIFY(ConfereSenha(*f.a.ctx, QStringLiteral("ANA D'ÁVILA"), QStringLiteral("ANA D'ÁVILA")));
  // After the save: the list again, and an empty form.
  QCOMPARE(itens(j.imgcboUsu), (QStringList{"ANA D'ÁVILA", "ZECA", "CHEFE", "MARIA"}));
  QVERIFY(j.txt_nome->text().isEmpty());
  QVERIFY(!j.alteracao().alterou());

  // Found through the finder by a piece of her name.
  aoAbrirModal(this, [&](QWidget& w) {
    auto* l = qobject_cast<sysfrmLocalizar*>(&w);
    QVERIFY(l);
    // The lowercase piece matches the mixed-case name, and exactly one user is listed.
    digita(l->txtLoc, QStringLiteral("d'á"), false);
    clica(l->cmdLocalizar);
    QCOMPARE(l->lstLoc->topLevelItemCount(), 1);
    QTreeWidgetItem* item = l->lstLoc->topLevelItem(0);
    QCOMPARE(item->text(0), QStringLiteral("Ana D'Ávila"));
    // A double-click on the item picks it, and the window loads code 5.
    cliqueDuplo(l->lstLoc, l->lstLoc->visualItemRect(item).center());
  });
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("localizar")));
  QCOMPARE(j.codigoCarregado(), qint64(5));
  QCOMPARE(j.imgcboUsu->currentText(), QStringLiteral("ANA D'ÁVILA"));
  QCOMPARE(j.txt_nome->text(), QStringLiteral("Ana D'Ávila"));
  QCOMPARE(j.imgcboNivel->currentText(), QStringLiteral("Gerente"));
  QCOMPARE(j.txt_fone1->text(), QStringLiteral("(11) 5555-1234"));
  QCOMPARE(j.dtpDataNasc->date(), QDate(1981, 5, 20));
  QVERIFY(j.opt_Sex[0]->isChecked());
  QCOMPARE(j.cmb_civil->currentText(), QStringLiteral("Viuvo(a)"));

  // Changed: another level; the password stays as it was.
  QVERIFY(escolhe(j.imgcboNivel, QStringLiteral("Usuário Nível 2")));
  clica(j.chkUsuInativo);
  f.a.mensagens.limpa();
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("salvar")));
  QCOMPARE(f.a.mensagens.textos(), QStringList{"Alterado com sucesso !"});
  // "Usuário Nível 2" is stored as 8. The password hash is unchanged by an edit.
  QCOMPARE(f.campo(5, QStringLiteral("Nivel")), QStringLiteral("8"));
  QCOMPARE(f.campo(5, QStringLiteral("UsuInativo")), QStringLiteral("1"));
  QCOMPARE(f.campo(5, QStringLiteral("Senha")), senha);
  // Inactive: the login refuses her.
  QVERIFY(!ConfereSenha(*f.a.ctx, QStringLiteral("ANA D'ÁVILA"), QStringLiteral("ANA D'ÁVILA")));

  // Deleted after the question; "No" keeps her.
  QVERIFY(escolhe(j.imgcboUsu, QStringLiteral("ANA D'ÁVILA")));
  f.a.mensagens.limpa();
  f.a.mensagens.responde(RespostaMensagem::Nao);
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("excluir")));
  // The question names both the code and the login.
  QCOMPARE(f.a.mensagens.textos(), QStringList{"Deseja excluir 5 - ANA D'ÁVILA ?"});
  QCOMPARE(f.campo(5, QStringLiteral("Nome")), QStringLiteral("Ana D'Ávila"));
  f.a.mensagens.responde(RespostaMensagem::Sim);
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("excluir")));
  QCOMPARE(f.campo(5, QStringLiteral("Nome")), QStringLiteral("<sem linha>"));
  QCOMPARE(itens(j.imgcboUsu), (QStringList{"ZECA", "CHEFE", "MARIA"}));
  // After the deletion the list is reloaded and its first user is loaded again.
  QCOMPARE(j.imgcboUsu->currentText(), QStringLiteral("ZECA"));

  // Closing with nothing pending asks nothing.
  f.a.mensagens.limpa();
  QVERIFY(j.close());
  QVERIFY(f.a.mensagens.registros().isEmpty());
}

// A typed name becomes the new user's item; going back into the combo takes
// it out again; a name already in the list is that user.
void TstSysfrmUsuario::usuarioDigitadoEVoltaAoCombo() {
  Fixture f;
  f.entra(QStringLiteral("ZUQ"), QString());
  sysfrmUsuario j(*f.a.ctx, nullptr);
  QVERIFY(abre(j));
  QCOMPARE(j.codigoCarregado(), qint64(4));
  // Surrounding spaces are trimmed and the text is upper-cased before it becomes the new item.
  digitaUsuario(j, QStringLiteral("  beto "));
  // A saved user was on the form: the fields start empty for the new one.
  QCOMPARE(itens(j.imgcboUsu), (QStringList{"BETO", "ZECA", "CHEFE", "MARIA"}));
  QCOMPARE(j.imgcboUsu->currentIndex(), 0);
  QVERIFY(j.txt_nome->text().isEmpty());
  QCOMPARE(j.imgcboNivel->currentIndex(), -1);
  QCOMPARE(j.codigoCarregado(), ChaveNovoUsuario);

  // Back into the combo: the unsaved item goes, the text stays to be edited.
  QTest::mouseClick(j.imgcboUsu->lineEdit(), Qt::LeftButton);
  j.imgcboUsu->setFocus(Qt::MouseFocusReason);
  processa();
  QCOMPARE(itens(j.imgcboUsu), (QStringList{"ZECA", "CHEFE", "MARIA"}));
  QCOMPARE(j.imgcboUsu->currentText(), QStringLiteral("BETO"));
  // Leaving with a new spelling names the same new user; what was typed stays.
  digita(j.txt_nome, QStringLiteral("Roberto"), false);
  // Retyping the login renames the same new user, and the name already typed stays.
  digitaUsuario(j, QStringLiteral("roberto"));
  QCOMPARE(itens(j.imgcboUsu), (QStringList{"ROBERTO", "ZECA", "CHEFE", "MARIA"}));
  QCOMPARE(j.txt_nome->text(), QStringLiteral("Roberto"));

  // A name in the list, typed in any case, loads that user.
  f.a.mensagens.responde(RespostaMensagem::Nao);
  digitaUsuario(j, QStringLiteral("maria"));
  QCOMPARE(f.a.mensagens.textos(), QStringList{"Deseja salvar as alterações ?"});
  QCOMPARE(j.codigoCarregado(), qint64(2));
  QCOMPARE(j.txt_nome->text(), QStringLiteral("Maria Souza"));
  QCOMPARE(j.imgcboNivel->currentText(), QStringLiteral("Diretor"));
  QCOMPARE(itens(j.imgcboUsu), (QStringList{"ZECA", "CHEFE", "MARIA"}));
  QVERIFY(!j.alteracao().alterou());
}

void TstSysfrmUsuario::validacoesNaOrdem_data() {
  QTest::addColumn<QString>("login");
  QTest::addColumn<QString>("nome");
  QTest::addColumn<QString>("nivel");
  QTest::addColumn<QString>("mensagem");
  // The rows follow the checking order: name, then login, then level, then a login that already
  // belongs to a user above the current one.
  QTest::newRow("sem nome") << "NOVO"
                            << ""
                            << "Todos"
                            << "Informe o nome";
  QTest::newRow("sem usuário") << ""
                               << "Fulano"
                               << "Todos"
                               << "Informe o Usuário";
  QTest::newRow("sem nível") << "NOVO"
                             << "Fulano"
                             << ""
                             << "Informe o nível do usuário";
  QTest::newRow("login de quem está acima") << "zuq"
                                            << "Outro ZUQ"
                                            << "Todos"
                                            << "Já existe um usuário com o login ZUQ. Escolha "
                                               "outro nome.";
}

void TstSysfrmUsuario::validacoesNaOrdem() {
  QFETCH(QString, login);
  QFETCH(QString, nome);
  QFETCH(QString, nivel);
  QFETCH(QString, mensagem);
  Fixture f;
  f.entra(QStringLiteral("ZUQ"), QString());
  sysfrmUsuario j(*f.a.ctx, nullptr);
  QVERIFY(abre(j));
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("novo")));
  // Empty data fields are left untouched, which is what makes each check fail.
  if (!login.isEmpty()) digitaUsuario(j, login);
  if (!nome.isEmpty()) digita(j.txt_nome, nome);
  if (!nivel.isEmpty()) QVERIFY(escolhe(j.imgcboNivel, nivel));
  f.a.mensagens.limpa();
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("salvar")));
  QCOMPARE(f.a.mensagens.textos(), QStringList{mensagem});
  QCOMPARE(f.a.mensagens.ultimo().icone, IconeMensagem::Critico);
  QCOMPARE(f.campo(5, QStringLiteral("Nome")), QStringLiteral("<sem linha>"));
  // The form keeps what was typed.
  QCOMPARE(j.txt_nome->text(), nome);
  // Closing: the save question; "Sim" stops at the same message and keeps
  // the window open, "Não" lets it close.
  if (j.alteracao().alterou()) {
    f.a.mensagens.limpa();
    f.a.mensagens.responde(RespostaMensagem::Sim);
    QVERIFY(!j.close());
    QCOMPARE(f.a.mensagens.textos(), (QStringList{"Deseja salvar as alterações ?", mensagem}));
    f.a.mensagens.responde(RespostaMensagem::Nao);
  }
  QVERIFY(j.close());
}

// Logged in with level 10: no level to give and nobody to see.
void TstSysfrmUsuario::nivelDezNaoCadastraNinguem() {
  Fixture f;
  f.entra(QStringLiteral("ZECA"), QStringLiteral("z"));
  sysfrmUsuario j(*f.a.ctx, nullptr);
  QVERIFY(abre(j));
  // A level-10 user has no lower level to give, so the level combo is empty. The user combo shows
  // only its placeholder text.
  QCOMPARE(j.imgcboNivel->count(), 0);
  QCOMPARE(itens(j.imgcboUsu), QStringList{"Não há usuário cadastrado"});
  QCOMPARE(j.imgcboUsu->currentText(), QStringLiteral("Não há usuário cadastrado"));
  gravaPng(j, QStringLiteral("sysfrmUsuario-nivel10"));
  digitaUsuario(j, QStringLiteral("filho"));
  digita(j.txt_nome, QStringLiteral("Filho"));
  f.a.mensagens.limpa();
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("salvar")));
  QCOMPARE(f.a.mensagens.textos(), QStringList{"Informe o nível do usuário"});
  // The empty-list item is never saved as a login name.
  f.a.mensagens.responde(RespostaMensagem::Nao);
  // "Não" answers the question that "Novo" asks about the pending form. The placeholder left in
  // the combo is not taken as a login.
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("novo")));
  digita(j.txt_nome, QStringLiteral("Alguém"));
  f.a.mensagens.limpa();
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("salvar")));
  QCOMPARE(f.a.mensagens.textos(), QStringList{"Informe o Usuário"});
  f.a.mensagens.responde(RespostaMensagem::Nao);
  QVERIFY(j.close());
}

void TstSysfrmUsuario::inclusaoRecusadaPeloBancoNaoDaSucesso() {
  Fixture f;
  f.entra(QStringLiteral("ZUQ"), QString());
  // This trigger aborts every INSERT into systbUsuario, so the save must fail after the password
  // warning.
  QVERIFY(f.a.ctx->cnConexao->executaDireto(
      QStringLiteral("CREATE TRIGGER recusa_usuario BEFORE INSERT ON systbUsuario BEGIN SELECT "
                     "RAISE(ABORT, 'inclusão recusada'); END")));
  sysfrmUsuario j(*f.a.ctx, nullptr);
  QVERIFY(abre(j));
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("novo")));
  digitaUsuario(j, QStringLiteral("novo"));
  digita(j.txt_nome, QStringLiteral("Novo"));
  QVERIFY(escolhe(j.imgcboNivel, QStringLiteral("Todos")));
  f.a.mensagens.limpa();
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("salvar")));
  const QStringList textos = f.a.mensagens.textos();
  QCOMPARE(textos.size(), 3);  // the warning, the gateway, the procedure's error
  QVERIFY(textos.at(0).startsWith(QStringLiteral("A SENHA DO NOVO USUÁRIO")));
  QVERIFY(textos.at(2).startsWith(QStringLiteral("Cadastro de Usuários [sysfrmUsuario-Gravar]\n")));
  // No message may mention success, and no row is written.
  QVERIFY(!textos.join(QLatin1Char('|')).contains(QStringLiteral("sucesso")));
  QCOMPARE(f.campo(5, QStringLiteral("Nome")), QStringLiteral("<sem linha>"));
  // What was typed is still there, and still pending.
  QCOMPARE(j.txt_nome->text(), QStringLiteral("Novo"));
  QVERIFY(j.alteracao().alterou());
  f.a.mensagens.responde(RespostaMensagem::Nao);
  QVERIFY(j.close());
}

// Logged in as MARIA (level 3): the finder lists only the users below her.
void TstSysfrmUsuario::localizarSoMostraNiveisAbaixo() {
  Fixture f;
  f.entra(QStringLiteral("MARIA"), QStringLiteral("flor"));
  sysfrmUsuario j(*f.a.ctx, nullptr);
  QVERIFY(abre(j));
  // A level-3 user sees only the user below that level, and levels only up to "Gerente".
  QCOMPARE(itens(j.imgcboUsu), QStringList{"ZECA"});
  QCOMPARE(itens(j.imgcboNivel),
           (QStringList{"Todos", "Usuário Nível 1", "Usuário Nível 2", "Usuário Nível 3",
                        "Usuário Nível 4", "Usuário Nível 5", "Gerente"}));
  QStringList achados;
  aoAbrirModal(this, [&](QWidget& w) {
    auto* l = qobject_cast<sysfrmLocalizar*>(&w);
    QVERIFY(l);
    clica(l->cmdLocalizar);  // "*": every user she may see
    for (int i = 0; i < l->lstLoc->topLevelItemCount(); ++i)
      achados << l->lstLoc->topLevelItem(i)->text(0);
    gravaPng(*l, QStringLiteral("sysfrmUsuario-localizar"));
    // Closing the finder without a choice leaves the loaded user in place.
    clica(l->cmdFechar);
  });
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("localizar")));
  QCOMPARE(achados, QStringList{"José Carlos"});
  QCOMPARE(j.codigoCarregado(), qint64(4));  // nothing chosen: the form stays
}

// Pending changes of one user are saved on that user, not on the one picked
// next.
void TstSysfrmUsuario::trocarDeUsuarioPerguntaESalvaOCerto() {
  Fixture f;
  f.entra(QStringLiteral("ZUQ"), QString());
  sysfrmUsuario j(*f.a.ctx, nullptr);
  QVERIFY(abre(j));
  QCOMPARE(j.codigoCarregado(), qint64(4));
  digita(j.txt_cidade, QStringLiteral("Santos"));
  // Scripted before switching users, so the save question raised by the switch gets "Sim".
  f.a.mensagens.responde(RespostaMensagem::Sim);
  QVERIFY(escolhe(j.imgcboUsu, QStringLiteral("MARIA")));
  QCOMPARE(f.a.mensagens.textos(),
           (QStringList{"Deseja salvar as alterações ?", "Alterado com sucesso !"}));
  // The pending city is stored on code 4, the user shown when it was typed, and not on code 2,
  // which is loaded next.
  QCOMPARE(f.campo(4, QStringLiteral("nm_cidade")), QStringLiteral("Santos"));
  QCOMPARE(f.campo(2, QStringLiteral("nm_cidade")), QString());
  QCOMPARE(j.codigoCarregado(), qint64(2));
  QCOMPARE(j.txt_nome->text(), QStringLiteral("Maria Souza"));
  QCOMPARE(j.txt_cidade->text(), QString());
}

QTEST_MAIN(TstSysfrmUsuario)
#include "tst_sysfrmusuario.moc"
