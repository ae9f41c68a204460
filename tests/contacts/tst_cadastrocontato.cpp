// The contact book without its window: the search list, loading a row (the
// re-check login for a protected one), saving with its questions and
// refusals, deleting the loaded contact and the XML backup behind the login.
#include "AmbienteTeste.h"
#include "contacts/CadastroContato.h"
#include "data/TransacaoGuarda.h"
#include "util/DiaSerial.h"
#include "util/ZUQUtil.h"

#include <QFile>
#include <QTest>

using namespace zuq;

namespace {

// A login that counts how often it was asked and answers as told.
struct LoginRoteirizado {
  bool resposta = true;
  int pedidos = 0;
  // Every function returned here captures this, so the LoginRoteirizado must outlive all calls to
  // it; each call bumps the shared counter before giving the current answer, so flipping resposta
  // between calls changes what the next login says.
  SolicitaLoginContato funcao() {
    return [this] {
      ++pedidos;
      return resposta;
    };
  }
};

// Flattens a search result into "Grupo/Nome" entries joined by ", ", with a trailing * for items
// whose SolicitaSenha is set, so a whole list and its order compare as one string; an empty list
// gives an empty string, which the "nada" row relies on.
QString nomes(const QList<ItemAgenda>& itens) {
  QStringList l;
  for (const auto& i : itens)
    l << i.Grupo + QLatin1Char('/') + i.Nome + (i.SolicitaSenha ? QStringLiteral("*") : QString());
  return l.join(QStringLiteral(", "));
}

}  // namespace

// Qt Test runs each private slot as a test; a slot ending in _data feeds its rows to the slot of
// the same name without that suffix.
class TstCadastroContato : public QObject {
  Q_OBJECT
 private slots:
  // Runs once, so the environment built here is shared by every test; if it fails to start, the
  // QVERIFY stops the run before any test touches the table.
  void initTestCase();
  void init();
  void pesquisa_data();
  void pesquisa();
  void gruposComTodos();
  void duasAnasCadaItemCarregaASuaLinha();
  void loginRecusadoNaoMostraNada();
  void gravacaoRecusada_data();
  void gravacaoRecusada();
  void dataDeNascimento_data();
  void dataDeNascimento();
  void novoContatoEDataVazia();
  void trocaDeNome();
  void grupoTrocadoAdicionaCopia();
  void gravarPorCimaDeProtegidoPedeSenha();
  void nomeJaUsadoNoGrupo();
  void excluiOContatoCarregado();
  void apostrofoEmTudo();
  void xmlPedeSenhaComProtegidos();

 private:
  void contato(const QString& grupo, const QString& nome, bool protegido = false,
               const QString& email = QString());
  int quantos(const QString& grupo, const QString& nome);
  std::unique_ptr<AmbienteTeste> a_;
};

void TstCadastroContato::initTestCase() {
  a_ = std::make_unique<AmbienteTeste>();
  QVERIFY(a_->inicia());
}

// Every test starts from the same five contacts.
void TstCadastroContato::init() {
  // The inserts only count once confirma succeeds; checking it makes a failed setup fail the test
  // instead of leaving a half-filled table.
  TransacaoGuarda t(*a_->ctx);
  // Emptying the table first keeps rows saved, renamed or deleted by earlier tests from leaking
  // into this one.
  QVERIFY(a_->sql(QStringLiteral("DELETE FROM tbCadAgenda")).ok());
  // Two Anas share a name in different groups and only the Família one is protected, so tests can
  // check that each row loads its own data and asks its own login.
  contato(QStringLiteral("Família"), QStringLiteral("Ana"), true, QStringLiteral("ana@familia"));
  contato(QStringLiteral("Trabalho"), QStringLiteral("Ana"), false, QStringLiteral("ana@trabalho"));
  contato(QStringLiteral("Família"), QStringLiteral("Bruno"));
  // The apostrophe, % and _ in these names check that typed text is matched literally and not as
  // SQL quotes or wildcards.
  contato(QStringLiteral("Amigos"), QStringLiteral("Ana D'Ávila"));
  contato(QStringLiteral("Amigos"), QStringLiteral("100% Ana_x"));
  QVERIFY(t.confirma());
  // Clearing messages lets each test compare the full list of messages it caused; the next check
  // fails if an answer queued by an earlier test was never consumed.
  a_->mensagens.limpa();
  QCOMPARE(a_->mensagens.respostasPendentes(), 0);
}

// Inserts one row with bound values and DataNasc 0; QVERIFY here only returns from this helper, so
// a failed insert is reported but the calling test keeps going.
void TstCadastroContato::contato(const QString& grupo, const QString& nome, bool protegido,
                                 const QString& email) {
  QVERIFY(a_->sql(QStringLiteral("INSERT INTO tbCadAgenda (Grupo, Nome, Email, SolicitaSenha, "
                                 "DataNasc) VALUES (?, ?, ?, ?, 0)"),
                  {grupo, nome, email, protegido})
              .ok());
}

// Counts rows with exactly this group and name, returning -1 when the query gave no result set so
// a failed query never passes for "no rows".
int TstCadastroContato::quantos(const QString& grupo, const QString& nome) {
  auto r = a_->sql(QStringLiteral("SELECT Count(*) FROM tbCadAgenda WHERE Grupo = ? AND Nome = ?"),
                   {grupo, nome});
  return r.rs ? r.rs->campo(0).toInt() : -1;
}

void TstCadastroContato::pesquisa_data() {
  QTest::addColumn<QString>("texto");
  QTest::addColumn<QString>("grupo");
  QTest::addColumn<QString>("esperado");
  // Expected order is by name, then group, which puts "100% Ana_x" first and Família/Ana before
  // Trabalho/Ana; only Família/Ana carries the * because only it was inserted as protected.
  QTest::newRow("tudo, por nome e grupo")
      << ""
      << "--Todos--"
      << "Amigos/100% Ana_x, Família/Ana*, Trabalho/Ana, Amigos/Ana D'Ávila, Família/Bruno";
  QTest::newRow("sem grupo escolhido é tudo") << "bru"
                                              << ""
                                              << "Família/Bruno";
  // Surrounding spaces are dropped and case is ignored, and "na" matches anywhere in the name, so
  // only Bruno is left out.
  QTest::newRow("no meio, sem caixa") << "  NA  "
                                      << "--Todos--"
                                      << "Amigos/100% Ana_x, Família/Ana*, Trabalho/Ana, "
                                         "Amigos/Ana D'Ávila";
  QTest::newRow("um grupo") << ""
                            << "Família"
                            << "Família/Ana*, Família/Bruno";
  QTest::newRow("apóstrofo") << "d'á"
                             << "--Todos--"
                             << "Amigos/Ana D'Ávila";
  // "%" and "a_" each match only the name that really contains those characters, so neither acts
  // as a wildcard.
  QTest::newRow("por cento é letra") << "%"
                                     << "--Todos--"
                                     << "Amigos/100% Ana_x";
  QTest::newRow("sublinhado é letra") << "a_"
                                      << "--Todos--"
                                      << "Amigos/100% Ana_x";
  QTest::newRow("nada") << "zz"
                        << "--Todos--"
                        << "";
}

void TstCadastroContato::pesquisa() {
  QFETCH(QString, texto);
  QFETCH(QString, grupo);
  QFETCH(QString, esperado);
  CadastroContato c(*a_->ctx);
  // A fresh object per row, searching the five rows set up by init.
  QCOMPARE(nomes(c.CarregarcboTituloPorString(texto, grupo)), esperado);
}

void TstCadastroContato::gruposComTodos() {
  CadastroContato c(*a_->ctx);
  QVERIFY(a_->sql(QStringLiteral("INSERT INTO tbCadAgenda (Grupo, Nome) VALUES ('  Clube  ', 'X')"))
              .ok());
  QCOMPARE(c.CarregaGrupoNota(),
           (QStringList{"--Todos--", "Amigos", "Clube", "Família", "Trabalho"}));
}

void TstCadastroContato::duasAnasCadaItemCarregaASuaLinha() {
  CadastroContato c(*a_->ctx);
  LoginRoteirizado login;
  // Taken before the flag change below; by the order shown in pesquisa_data, index 2 is
  // Trabalho/Ana, listed without a padlock.
  const auto itens = c.CarregarcboTituloPorString(QStringLiteral("Ana"), GrupoTodos);
  // The plain "Ana" item loads the plain row, with no login.
  Contato lido;
  QCOMPARE(c.Preencher(QStringLiteral("Trabalho"), QStringLiteral("Ana"), login.funcao(), &lido),
           CadastroContato::Carga::Carregado);
  QCOMPARE(login.pedidos, 0);
  QCOMPARE(lido.Email, QStringLiteral("ana@trabalho"));
  QCOMPARE(c.grupoCarregado(), QStringLiteral("Trabalho"));
  // The padlocked one asks, and shows its own row.
  QCOMPARE(c.Preencher(QStringLiteral("Família"), QStringLiteral("Ana"), login.funcao(), &lido),
           CadastroContato::Carga::Carregado);
  QCOMPARE(login.pedidos, 1);
  QCOMPARE(lido.Email, QStringLiteral("ana@familia"));
  QVERIFY(lido.SolicitaSenha);
  // Loading a contact doesn't count as a change to the form.
  QVERIFY(!c.estado().alterou());
  // The row decides, not the icon the list showed.
  QVERIFY(a_->sql(QStringLiteral("UPDATE tbCadAgenda SET SolicitaSenha = True WHERE Grupo = "
                                 "'Trabalho'"))
              .ok());
  login.resposta = false;
  // The list item still shows no padlock, but the updated row is now protected, so Preencher asks
  // (count goes to 2) and the refusal blocks the load.
  QCOMPARE(c.Preencher(itens.at(2).Grupo, itens.at(2).Nome, login.funcao(), &lido),
           CadastroContato::Carga::LoginRecusado);
  QCOMPARE(login.pedidos, 2);
}

void TstCadastroContato::loginRecusadoNaoMostraNada() {
  CadastroContato c(*a_->ctx);
  LoginRoteirizado login;
  Contato lido;
  QCOMPARE(c.Preencher(QStringLiteral("Família"), QStringLiteral("Bruno"), login.funcao(), &lido),
           CadastroContato::Carga::Carregado);
  login.resposta = false;
  Contato depois;
  // A refused login must not fill the output, and it also drops the Bruno loaded just before.
  QCOMPARE(c.Preencher(QStringLiteral("Família"), QStringLiteral("Ana"), login.funcao(), &depois),
           CadastroContato::Carga::LoginRecusado);
  QVERIFY(depois.Email.isEmpty());
  QVERIFY(!c.temContatoCarregado());
  // A missing name is NaoEncontrado rather than LoginRecusado, even with a login that refuses.
  QCOMPARE(
      c.Preencher(QStringLiteral("Família"), QStringLiteral("Ninguém"), login.funcao(), &depois),
      CadastroContato::Carga::NaoEncontrado);
  // A blank name is not found, and no login function is needed to get that answer.
  QCOMPARE(c.Preencher(QStringLiteral("Família"), QStringLiteral("  "), nullptr, &depois),
           CadastroContato::Carga::NaoEncontrado);
  // Without a login function a protected contact never opens.
  QCOMPARE(c.Preencher(QStringLiteral("Família"), QStringLiteral("Ana"), nullptr, &depois),
           CadastroContato::Carga::LoginRecusado);
}

void TstCadastroContato::gravacaoRecusada_data() {
  QTest::addColumn<QString>("nome");
  QTest::addColumn<QString>("grupo");
  QTest::addColumn<QString>("nascimento");
  QTest::addColumn<QString>("mensagem");
  QTest::newRow("sem nome") << "   "
                            << "Família"
                            << ""
                            << "Informe o Nome";
  QTest::newRow("sem grupo") << "Carla"
                             << "  "
                             << ""
                             << "Informe o Grupo";
  QTest::newRow("grupo todos") << "Carla"
                               << "--Todos--"
                               << ""
                               << "Informe o Grupo";
  QTest::newRow("data inexistente") << "Carla"
                                    << "Família"
                                    << "31/02/2000"
                                    << "Data de nascimento inválida";
  QTest::newRow("data incompleta") << "Carla"
                                   << "Família"
                                   << "15/03/____"
                                   << "Data de nascimento inválida";
  QTest::newRow("data sem ano") << "Carla"
                                << "Família"
                                << "15/03/"
                                << "Data de nascimento inválida";
}

void TstCadastroContato::gravacaoRecusada() {
  QFETCH(QString, nome);
  QFETCH(QString, grupo);
  QFETCH(QString, nascimento);
  QFETCH(QString, mensagem);
  CadastroContato c(*a_->ctx);
  // Marking the form changed first lets the test see that a refused save keeps the changes; each
  // refusal must show exactly one critical message and insert nothing.
  c.estado().marca();
  Contato f;
  f.Nome = nome;
  f.Grupo = grupo;
  QVERIFY(!c.Gravar(f, nascimento, nullptr));
  QCOMPARE(a_->mensagens.textos(), QStringList{mensagem});
  QCOMPARE(a_->mensagens.ultimo().icone, IconeMensagem::Critico);
  QVERIFY(c.estado().alterou());  // the form keeps its changes
  QCOMPARE(quantos(QStringLiteral("Família"), QStringLiteral("Carla")), 0);
}

void TstCadastroContato::dataDeNascimento_data() {
  QTest::addColumn<QString>("texto");
  // Expected day serial: 0 stands for an empty box (bare mask, nothing typed or only separators),
  // -1 for text leDataNasc must reject.
  QTest::addColumn<int>("dia");  // -1: not a date
  QTest::newRow("máscara vazia") << "__/__/____" << 0;
  QTest::newRow("nada digitado") << "" << 0;
  QTest::newRow("só separadores") << "//" << 0;
  // The literal pins the stored serial independently of DiaSerial, while the next row checks
  // against DiaSerial's own conversion.
  QTest::newRow("data") << "15/03/2007" << 39156;
  QTest::newRow("29/02 bissexto") << "29/02/2000" << DiaSerial::deData(QDate(2000, 2, 29));
  QTest::newRow("29/02 comum") << "29/02/2001" << -1;
  QTest::newRow("mês 13") << "01/13/2000" << -1;
  QTest::newRow("parcial") << "1_/03/2000" << -1;
  // Dates before 1900 are rejected even when they exist on the calendar.
  QTest::newRow("antes de 1900") << "01/01/1800" << -1;
}

void TstCadastroContato::dataDeNascimento() {
  QFETCH(QString, texto);
  QFETCH(int, dia);
  const auto r = CadastroContato::leDataNasc(texto);
  // The value is compared only when one is returned, so an empty date (0) stays distinct from an
  // invalid one (no value).
  QCOMPARE(r.has_value(), dia >= 0);
  if (r) QCOMPARE(*r, dia);
}

void TstCadastroContato::novoContatoEDataVazia() {
  CadastroContato c(*a_->ctx);
  Contato f;
  f.Grupo = QStringLiteral(" Família ");
  f.Nome = QStringLiteral("  Carla  ");
  f.TelCelFax = QStringLiteral(" 9999-0000 ");
  f.Nota = QStringLiteral("{\\rtf1 nota}");
  f.SolicitaSenha = true;
  // With nothing loaded, Gravar inserts a new row; group, name and phone are stored trimmed, while
  // the note keeps its text as given.
  QVERIFY(c.Gravar(f, QStringLiteral("10/10/1990"), nullptr));
  // After saving, the new row becomes the loaded contact under its trimmed name.
  QCOMPARE(c.nomeCarregado(), QStringLiteral("Carla"));
  auto lido =
      CadastroContato::leContato(*a_->ctx, QStringLiteral("Família"), QStringLiteral("Carla"));
  QVERIFY(lido);
  QCOMPARE(lido->TelCelFax, QStringLiteral("9999-0000"));
  QCOMPARE(lido->Nota, QStringLiteral("{\\rtf1 nota}"));
  QCOMPARE(lido->DataNasc, DiaSerial::deData(QDate(1990, 10, 10)));
  QVERIFY(lido->SolicitaSenha);
  // A cleared date box stores 0.
  f.Nome = QStringLiteral("Carla");
  c.estado().marca();
  // The name matches the loaded one, so no rename question is asked and the row is overwritten; a
  // success clears the changed flag, and a bare mask stores 0.
  QVERIFY(c.Gravar(f, QStringLiteral("__/__/____"), nullptr));
  QVERIFY(!c.estado().alterou());
  QCOMPARE(CadastroContato::leContato(*a_->ctx, QStringLiteral("Família"), QStringLiteral("Carla"))
               ->DataNasc,
           0);
  // None of these saves showed any message.
  QVERIFY(a_->mensagens.registros().isEmpty());
}

void TstCadastroContato::trocaDeNome() {
  CadastroContato c(*a_->ctx);
  Contato f;
  QCOMPARE(c.Preencher(QStringLiteral("Família"), QStringLiteral("Bruno"), nullptr, &f),
           CadastroContato::Carga::Carregado);
  f.Nome = QStringLiteral("Bruno Souza");
  // The answer is queued before Gravar asks, so the question gets Nao and nothing is saved.
  a_->mensagens.responde(RespostaMensagem::Nao);
  QVERIFY(!c.Gravar(f, QString(), nullptr));
  QCOMPARE(a_->mensagens.textos(),
           QStringList{"O nome original foi alterado, deseja continuar?\r\n\r\nDe:Bruno\r\nPara: "
                       "Bruno Souza"});
  QCOMPARE(a_->mensagens.ultimo().botoes, BotoesMensagem::SimNao);
  QCOMPARE(quantos(QStringLiteral("Família"), QStringLiteral("Bruno")), 1);
  a_->mensagens.responde(RespostaMensagem::Sim);
  // Answering Sim renames the row in place: the old name disappears instead of staying beside the
  // new one.
  QVERIFY(c.Gravar(f, QString(), nullptr));
  QCOMPARE(quantos(QStringLiteral("Família"), QStringLiteral("Bruno")), 0);
  QCOMPARE(quantos(QStringLiteral("Família"), QStringLiteral("Bruno Souza")), 1);
  QCOMPARE(c.nomeCarregado(), QStringLiteral("Bruno Souza"));
}

void TstCadastroContato::grupoTrocadoAdicionaCopia() {
  CadastroContato c(*a_->ctx);
  Contato f;
  c.Preencher(QStringLiteral("Família"), QStringLiteral("Bruno"), nullptr, &f);
  f.Grupo = QStringLiteral("Clube");
  // Changing the group of a loaded contact inserts a copy in the new group and leaves the
  // original; the new group becomes the loaded one.
  QVERIFY(c.Gravar(f, QString(), nullptr));
  QCOMPARE(quantos(QStringLiteral("Família"), QStringLiteral("Bruno")), 1);
  QCOMPARE(quantos(QStringLiteral("Clube"), QStringLiteral("Bruno")), 1);
  QCOMPARE(c.grupoCarregado(), QStringLiteral("Clube"));
}

void TstCadastroContato::gravarPorCimaDeProtegidoPedeSenha() {
  CadastroContato c(*a_->ctx);
  LoginRoteirizado login;
  Contato f;
  // Trabalho/Ana is not protected, so this load asks nothing and the single count checked below
  // comes from Gravar.
  c.Preencher(QStringLiteral("Trabalho"), QStringLiteral("Ana"), login.funcao(), &f);
  f.Grupo = QStringLiteral("Família");  // where a protected Ana lives
  f.Email = QStringLiteral("trocado");
  c.estado().marca();
  login.resposta = false;
  // Saving over the protected Família/Ana needs the login; refusal leaves that row's Email and the
  // form's changes untouched.
  QVERIFY(!c.Gravar(f, QString(), login.funcao()));
  QCOMPARE(login.pedidos, 1);
  QCOMPARE(
      CadastroContato::leContato(*a_->ctx, QStringLiteral("Família"), QStringLiteral("Ana"))->Email,
      QStringLiteral("ana@familia"));
  QVERIFY(c.estado().alterou());
  login.resposta = true;
  QVERIFY(c.Gravar(f, QString(), login.funcao()));
  QCOMPARE(
      CadastroContato::leContato(*a_->ctx, QStringLiteral("Família"), QStringLiteral("Ana"))->Email,
      QStringLiteral("trocado"));
}

void TstCadastroContato::nomeJaUsadoNoGrupo() {
  CadastroContato c(*a_->ctx);
  Contato f;
  f.Grupo = QStringLiteral("Família");
  f.Nome = QStringLiteral("bruno");
  // The typed "bruno" collides with the existing Bruno, so the name check ignores case, and the
  // message quotes the name as typed.
  QVERIFY(!c.Gravar(f, QString(), nullptr));
  QCOMPARE(a_->mensagens.textos(),
           QStringList{"Já existe um contato com o nome bruno no grupo Família."});
  // Renaming onto another contact is refused the same way.
  a_->mensagens.limpa();
  c.Preencher(QStringLiteral("Família"), QStringLiteral("Bruno"), nullptr, &f);
  f.Nome = QStringLiteral("Ana");
  a_->mensagens.responde(RespostaMensagem::Sim);
  // Even after the rename question is answered Sim, saving onto Família/Ana is refused and Bruno
  // keeps its row.
  QVERIFY(!c.Gravar(f, QString(), nullptr));
  QCOMPARE(a_->mensagens.ultimo().texto,
           QStringLiteral("Já existe um contato com o nome Ana no grupo Família."));
  QCOMPARE(quantos(QStringLiteral("Família"), QStringLiteral("Bruno")), 1);
}

void TstCadastroContato::excluiOContatoCarregado() {
  CadastroContato c(*a_->ctx);
  // With nothing loaded, Excluir fails without asking.
  QVERIFY(!c.Excluir());  // a new contact: nothing asked
  QVERIFY(a_->mensagens.registros().isEmpty());
  Contato f;
  c.Preencher(QStringLiteral("Trabalho"), QStringLiteral("Ana"), nullptr, &f);
  // The person types another existing name in the box: the loaded one is
  // still the one deleted.
  f.Nome = QStringLiteral("Bruno");
  c.estado().marca();
  a_->mensagens.responde(RespostaMensagem::Nao);
  QVERIFY(!c.Excluir());
  // The question names the loaded group and name, not the Bruno typed into the form.
  QCOMPARE(a_->mensagens.textos(), QStringList{"Deseja excluir Trabalho - Ana ?"});
  QCOMPARE(a_->mensagens.ultimo().resposta, RespostaMensagem::Nao);
  QCOMPARE(quantos(QStringLiteral("Trabalho"), QStringLiteral("Ana")), 1);
  QVERIFY(c.temContatoCarregado());
  // Answering Nao keeps the row, the loaded contact and the unsaved changes.
  QVERIFY(c.estado().alterou());
  a_->mensagens.responde(RespostaMensagem::Sim);
  QVERIFY(c.Excluir());
  QCOMPARE(quantos(QStringLiteral("Trabalho"), QStringLiteral("Ana")), 0);
  QCOMPARE(quantos(QStringLiteral("Família"), QStringLiteral("Ana")), 1);
  // Only the loaded Trabalho/Ana is gone; the other Ana and Bruno are untouched.
  QCOMPARE(quantos(QStringLiteral("Família"), QStringLiteral("Bruno")), 1);
  QVERIFY(!c.temContatoCarregado());
  QVERIFY(!c.estado().alterou());
}

void TstCadastroContato::apostrofoEmTudo() {
  CadastroContato c(*a_->ctx);
  // "D'Á" finds "Ana D'Ávila" regardless of case, so the apostrophe is taken literally; the rest
  // of the test carries it through load, save, rename and delete.
  const auto itens = c.CarregarcboTituloPorString(QStringLiteral("D'Á"), GrupoTodos);
  QCOMPARE(itens.size(), 1);
  Contato f;
  QCOMPARE(c.Preencher(itens.first().Grupo, itens.first().Nome, nullptr, &f),
           CadastroContato::Carga::Carregado);
  f.Endereco = QStringLiteral("Rua D'Ouro, 1");
  QVERIFY(c.Gravar(f, QString(), nullptr));
  f.Nome = QStringLiteral("Ana D'Ávila Souza");
  a_->mensagens.responde(RespostaMensagem::Sim);
  QVERIFY(c.Gravar(f, QString(), nullptr));
  auto lido = CadastroContato::leContato(*a_->ctx, QStringLiteral("Amigos"),
                                         QStringLiteral("Ana D'Ávila Souza"));
  QVERIFY(lido);
  QCOMPARE(lido->Endereco, QStringLiteral("Rua D'Ouro, 1"));
  a_->mensagens.responde(RespostaMensagem::Sim);
  // The delete removes the row under its new name, so the loaded name follows the Sim-answered
  // rename.
  QVERIFY(c.Excluir());
  QCOMPARE(quantos(QStringLiteral("Amigos"), QStringLiteral("Ana D'Ávila Souza")), 0);
}

void TstCadastroContato::xmlPedeSenhaComProtegidos() {
  CadastroContato c(*a_->ctx);
  ZUQUtil util(a_->arquivos);
  LoginRoteirizado login;
  login.resposta = false;
  // With either mode value, a refusing login makes the call fail; each call asks once, giving the
  // count of 2.
  QVERIFY(!c.XmlExportacaoImportacao(util, 1, login.funcao()));
  QVERIFY(!c.XmlExportacaoImportacao(util, 2, login.funcao()));
  QCOMPARE(login.pedidos, 2);
  // No file dialog was requested and the table still holds the protected Ana.
  QVERIFY(a_->arquivos.pedidos.isEmpty());  // no dialog, nothing written or changed
  QCOMPARE(quantos(QStringLiteral("Família"), QStringLiteral("Ana")), 1);

  login.resposta = true;
  const QString arquivo = a_->pasta.filePath(QStringLiteral("contatos.XML"));
  // Queues the path the next file dialog returns, so the accepted call writes there.
  a_->arquivos.responde(arquivo);
  QVERIFY(c.XmlExportacaoImportacao(util, 1, login.funcao()));
  QVERIFY(QFile::exists(arquivo));

  // Without protected contacts nobody is asked.
  QVERIFY(a_->sql(QStringLiteral("UPDATE tbCadAgenda SET SolicitaSenha = False")).ok());
  a_->arquivos.responde(a_->pasta.filePath(QStringLiteral("outro.XML")));
  QVERIFY(c.XmlExportacaoImportacao(util, 1, login.funcao()));
  // With no protected rows left, the call succeeds without asking, so the count stays at the 3
  // from earlier calls.
  QCOMPARE(login.pedidos, 3);
}

// Expands to a main that runs every slot; the moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_MAIN(TstCadastroContato)
#include "tst_cadastrocontato.moc"
