/*
 * Exercises the menu-access editor against a database started by AmbienteTeste. Each test builds a
 * Fixture and opens sysfrmAcessoMenu. It then drives the editor's PlanilhaZuq grid with clicks,
 * typing and list picks, and presses toolbar buttons. Afterwards it checks two things: the
 * messages the environment recorded, and the systbNivelMenu rows read back through Fixture::campo.
 * Rows are found by the hidden ColNome column through linhaDe, because the grid is sorted by
 * description, and a reload can move an entry to another row. Principal counts CarregaMenuAcesso
 * calls, which shows whether the editor asked for the main window's menu tree to be rebuilt. Any
 * scripted answer is set with mensagens.responde before the action that asks the question.
 */
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "access/ui/sysfrmAcessoMenu.h"
#include "data/Conexao.h"
#include "kit/BarraFerramentasZuq.h"
#include "kit/PlanilhaZuq.h"

#include <QAction>
#include <QLabel>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

// The main window's stand-in that counts the rebuilds of its menu tree.
struct Principal : PrincipalTeste {
  using PrincipalTeste::PrincipalTeste;
  // Only increments arvores. The tests expect 0 while the editor is open, even after a save, and 1
  // once it has closed.
  void CarregaMenuAcesso() override { ++arvores; }
  int arvores = 0;
};

// Walks rows 1 to MaxRows, because row 0 holds the headers. The header checks read texts from row
// 0. Returns -1 when no row carries the name, so callers assert a positive result before using it.
int linhaDe(const PlanilhaZuq& g, const QString& nome) {
  for (int lin = 1; lin <= g.MaxRows(); ++lin)
    if (g.texto(sysfrmAcessoMenu::ColNome, lin) == nome) return lin;
  return -1;
}

// Chooses an item of a list cell as a person does: click, pick.
void escolheNaCelula(PlanilhaZuq& g, int col, int lin, const QString& texto) {
  clicaCelula(g, col, lin);
  // The items are read after the click, so the index matches what the cell offers at that moment;
  // the offer can change after other edits. QVERIFY2 prints the wanted text when it is not
  // offered.
  const int indice = g.formato(col, lin).itens.indexOf(texto);
  QVERIFY2(indice >= 0, qPrintable(texto));
  // Hands over both the text and its index, as a pick from the list does. processa then lets
  // queued events run before the caller asserts.
  QVERIFY(g.entradaDaPessoa(col, lin, texto, indice));
  processa();
}

struct Fixture {
  AmbienteTeste a;
  Fixture() {
    // QVERIFY returns from the function it sits in, which a constructor cannot do with a value.
    // Wrapping it in an immediately called lambda still marks the test failed when start-up fails.
    [&] { QVERIFY(a.inicia()); }();
  }
  // Reads one column of the row whose Nome_Menu matches. The column name is joined into the SQL
  // text, so only literal column names are passed. A missing row yields the text "<sem linha>",
  // which makes a comparison fail with a readable value.
  QVariant campo(const QString& nome, const QString& coluna) {
    auto rs = a.ctx->consulta(QStringLiteral("SELECT ") + coluna +
                                  QStringLiteral(" FROM systbNivelMenu WHERE Nome_Menu = ?"),
                              {nome});
    return rs && !rs->Fim() ? rs->campo(0) : QVariant(QStringLiteral("<sem linha>"));
  }
};

}  // namespace

class TstSysfrmAcessoMenu : public QObject {
  Q_OBJECT

 private slots:
  void editaGravaEReconstroiArvore();
  void cliqueContaComoAlteracao();
  void refazerPerguntaAntes();
  void recusasDoEditor_data();
  void recusasDoEditor();
  void falhaNaGravacaoDesfazTudo();
  void celulaAindaAbertaEntraNaGravacao();
};

// Covers one whole pass: the state after opening, the sort order and list contents, four kinds of
// edit, the save, and then the close.
void TstSysfrmAcessoMenu::editaGravaEReconstroiArvore() {
  Fixture f;
  Principal principal(*f.a.ctx);
  // Created on the heap with WA_DeleteOnClose so that close really destroys it. The QPointer
  // becomes null once that happens, which is why the last check can observe the deletion.
  auto* j = new sysfrmAcessoMenu(*f.a.ctx, &principal);
  j->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<sysfrmAcessoMenu> vigia = j;
  QVERIFY(abre(*j));
  QCOMPARE(j->windowTitle(), QStringLiteral("Acesso Menu"));
  QCOMPARE(j->lblTitulo->text(), QStringLiteral("Acesso Menu"));
  PlanilhaZuq& g = *j->sprDiv;
  // Column 2 and column 5 are checked by number against their header texts in row 0.
  QVERIFY(g.colunaOculta(sysfrmAcessoMenu::ColNome));
  QCOMPARE(g.texto(2, 0), QStringLiteral("Descrição"));
  QCOMPARE(g.texto(5, 0), QStringLiteral("Solicita Senha"));
  // Sorted by the text, accents and case as a reader expects.
  QStringList descricoes;
  for (int lin = 1; lin <= g.MaxRows(); ++lin)
    descricoes << g.texto(sysfrmAcessoMenu::ColDescricao, lin);
  QCOMPARE(descricoes.first(), QStringLiteral("Ações"));
  QVERIFY(descricoes.indexOf(QStringLiteral("Último Acesso...")) >
          descricoes.indexOf(QStringLiteral("Trocar usuário ...")));
  QVERIFY(descricoes.indexOf(QStringLiteral("Último Acesso...")) <
          descricoes.indexOf(QStringLiteral("Veículos")));
  const int vuvovize = linhaDe(g, QStringLiteral("mnuMovDesp"));
  QVERIFY(vuvovize > 0);
  QCOMPARE(g.texto(sysfrmAcessoMenu::ColNivel, vuvovize), QStringLiteral("Todos"));
  QCOMPARE(g.texto(sysfrmAcessoMenu::ColPai, vuvovize), QStringLiteral("mnu1200Mov"));
  QCOMPARE(g.texto(sysfrmAcessoMenu::ColSenha, vuvovize), QStringLiteral("1"));
  QCOMPARE(g.formato(sysfrmAcessoMenu::ColNivel, vuvovize).itens.size(), 10);
  // The parent list offers the top and never the entry's own branch.
  const int cadastros = linhaDe(g, QStringLiteral("mnu21000Cad"));
  const QStringList pais = g.formato(sysfrmAcessoMenu::ColPai, cadastros).itens;
  // The first parent option is the empty string, which stands for the top level.
  QCOMPARE(pais.first(), QString());
  QVERIFY(!pais.contains(QStringLiteral("mnu21000Cad")));
  // This entry sits below mnu21000Cad, so offering it would let the branch become its own
  // ancestor.
  QVERIFY(!pais.contains(QStringLiteral("mnuCadCalcFolPgtoIRF")));
  QVERIFY(pais.contains(QStringLiteral("mnu4100ADM")));
  QAction* salvar = acaoDaBarra(*j, QStringLiteral("salvar"));
  // Save stays disabled until something changes.
  QVERIFY(!salvar->isEnabled());
  QCOMPARE(acaoDaBarra(*j, QStringLiteral("refazer"))->toolTip(), QStringLiteral("Refazer"));
  gravaPng(*j, QStringLiteral("sysfrmAcessoMenu"));

  // Edits: the text with an apostrophe, a level, the login off, a parent.
  digitaCelula(g, sysfrmAcessoMenu::ColDescricao, vuvovize, QStringLiteral("Vuvovize D'Água"));
  // One typed edit is enough to enable save.
  QVERIFY(salvar->isEnabled());
  escolheNaCelula(g, sysfrmAcessoMenu::ColNivel, vuvovize, QStringLiteral("Gerente"));
  // One click on the password cell flips it from "1" to "0"; no list is involved.
  clicaCelula(g, sysfrmAcessoMenu::ColSenha, vuvovize);
  QCOMPARE(g.texto(sysfrmAcessoMenu::ColSenha, vuvovize), QStringLiteral("0"));
  const int extrato = linhaDe(g, QStringLiteral("mnuRelExtrato"));
  escolheNaCelula(g, sysfrmAcessoMenu::ColPai, extrato, QStringLiteral("mnu1200Mov"));
  // A parent change refreshes what the others may take: "Movimento" can no
  // longer go under "Extrato Conta Corrente", now inside it.
  const int movimento = linhaDe(g, QStringLiteral("mnu1200Mov"));
  // Moving the statement entry under mnu1200Mov must also shrink the parent list of mnu1200Mov.
  // The grid refreshes the lists of every row after a parent edit, not only the list of the edited
  // row.
  QVERIFY(!g.formato(sysfrmAcessoMenu::ColPai, movimento)
               .itens.contains(QStringLiteral("mnuRelExtrato")));
  // Clears earlier messages so the check after the save sees only what the save raised. An empty
  // list means it raised none.
  f.a.mensagens.limpa();
  QVERIFY(clicaBotaoBarra(*j, QStringLiteral("salvar")));
  QVERIFY2(f.a.mensagens.registros().isEmpty(), qPrintable(f.a.mensagens.textos().join('|')));
  QVERIFY(!salvar->isEnabled());
  QCOMPARE(f.campo(QStringLiteral("mnuMovDesp"), QStringLiteral("Desc_Menu")).toString(),
           QStringLiteral("Vuvovize D'Água"));
  // Choosing "Gerente" in the grid is stored as Nivel_Acesso 4.
  QCOMPARE(f.campo(QStringLiteral("mnuMovDesp"), QStringLiteral("Nivel_Acesso")).toInt(), 4);
  QCOMPARE(f.campo(QStringLiteral("mnuMovDesp"), QStringLiteral("AtivaSenha")).toBool(), false);
  QCOMPARE(f.campo(QStringLiteral("mnuRelExtrato"), QStringLiteral("Nome_Menu_Pai")).toString(),
           QStringLiteral("mnu1200Mov"));
  // Saving writes the rows but does not rebuild the tree.
  QCOMPARE(principal.arvores, 0);

  // Closing rebuilds the main window's tree.
  QVERIFY(j->close());
  QCOMPARE(principal.arvores, 1);
  // QTRY_VERIFY keeps polling because the deletion is deferred to the event loop.
  QTRY_VERIFY(!vigia);
}

// A click on a cell counts as a change: the save question comes on closing.
void TstSysfrmAcessoMenu::cliqueContaComoAlteracao() {
  Fixture f;
  Principal principal(*f.a.ctx);
  sysfrmAcessoMenu j(*f.a.ctx, &principal);
  QVERIFY(abre(j));
  // Row 3 is arbitrary. A click without typing already sets alteracao, which is why closing asks.
  clicaCelula(*j.sprDiv, sysfrmAcessoMenu::ColDescricao, 3);
  QVERIFY(j.alteracao().alterou());
  f.a.mensagens.limpa();
  // "Não" discards the change, yet close still succeeds and the tree is still rebuilt once.
  f.a.mensagens.responde(RespostaMensagem::Nao);
  QVERIFY(j.close());
  QCOMPARE(f.a.mensagens.textos(), QStringList{"Deseja salvar as alterações ?"});
  QCOMPARE(principal.arvores, 1);
}

void TstSysfrmAcessoMenu::refazerPerguntaAntes() {
  Fixture f;
  // With a null parent there is no Principal whose rebuilds could be counted.
  sysfrmAcessoMenu j(*f.a.ctx, nullptr);
  QVERIFY(abre(j));
  PlanilhaZuq& g = *j.sprDiv;
  const int lin = linhaDe(g, QStringLiteral("mnuMovDesp"));
  digitaCelula(g, sysfrmAcessoMenu::ColDescricao, lin, QStringLiteral("Outro texto"));
  f.a.mensagens.limpa();
  f.a.mensagens.responde(RespostaMensagem::Nao);
  // "Refazer" asks the save question first. "Não" reloads from the database and drops the typed
  // text. The row is looked up again afterwards, because the reload resorts the grid.
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("refazer")));
  QCOMPARE(f.a.mensagens.textos(), QStringList{"Deseja salvar as alterações ?"});
  QCOMPARE(g.texto(sysfrmAcessoMenu::ColDescricao, linhaDe(g, QStringLiteral("mnuMovDesp"))),
           QStringLiteral("Vuvovize/Receitas"));
  QVERIFY(!j.alteracao().alterou());
  QCOMPARE(f.campo(QStringLiteral("mnuMovDesp"), QStringLiteral("Desc_Menu")).toString(),
           QStringLiteral("Vuvovize/Receitas"));
  // "Sim" saves first, then reloads.
  digitaCelula(g, sysfrmAcessoMenu::ColDescricao, linhaDe(g, QStringLiteral("mnuMovDesp")),
               QStringLiteral("Despesas"));
  // "Sim" stores the pending text before reloading, so both the database and the grid show it.
  f.a.mensagens.responde(RespostaMensagem::Sim);
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("refazer")));
  QCOMPARE(f.campo(QStringLiteral("mnuMovDesp"), QStringLiteral("Desc_Menu")).toString(),
           QStringLiteral("Despesas"));
  QCOMPARE(g.texto(sysfrmAcessoMenu::ColDescricao, linhaDe(g, QStringLiteral("mnuMovDesp"))),
           QStringLiteral("Despesas"));
  QVERIFY(j.close());
}

// Each row names the entry to disturb, the column that shows how it is disturbed, and the critical
// message the save must raise.
void TstSysfrmAcessoMenu::recusasDoEditor_data() {
  QTest::addColumn<QString>("nome");
  QTest::addColumn<int>("coluna");
  QTest::addColumn<QString>("mensagem");
  QTest::newRow("Nível Menu inativa")
      << "mnuAdmNivelmenu" << int(sysfrmAcessoMenu::ColAtivo)
      << "A entrada \"Nível Menu\" não pode ficar inativa nem dentro de uma pasta inativa.";
  QTest::newRow("pasta Administrador inativa")
      << "mnu4100ADM" << int(sysfrmAcessoMenu::ColAtivo)
      << "A entrada \"Nível Menu\" não pode ficar inativa nem dentro de uma pasta inativa.";
  QTest::newRow("nível guardado que não é nível")
      << "mnuRelExtrato" << int(sysfrmAcessoMenu::ColNivel) << "Nível de acesso inválido: 0";
}

void TstSysfrmAcessoMenu::recusasDoEditor() {
  QFETCH(QString, nome);
  QFETCH(int, coluna);
  QFETCH(QString, mensagem);
  Fixture f;
  // Writes an out-of-range level straight to the database before the editor opens, so the editor
  // loads a value its list does not offer.
  if (coluna == sysfrmAcessoMenu::ColNivel)
    QVERIFY(f.a.sql(QStringLiteral("Update systbNivelMenu set Nivel_Acesso = 0 where "
                                   "Nome_Menu = ?"),
                    {nome})
                .ok());
  Principal principal(*f.a.ctx);
  sysfrmAcessoMenu j(*f.a.ctx, &principal);
  QVERIFY(abre(j));
  PlanilhaZuq& g = *j.sprDiv;
  const int lin = linhaDe(g, nome);
  QVERIFY(lin > 0);
  // Only the active-flag cases need a click, which turns the entry off. The level case already
  // carries its bad value.
  if (coluna == sysfrmAcessoMenu::ColAtivo) clicaCelula(g, coluna, lin);
  // Another change that must not be stored either.
  const int vuvovize = linhaDe(g, QStringLiteral("mnuMovDesp"));
  digitaCelula(g, sysfrmAcessoMenu::ColDescricao, vuvovize, QStringLiteral("Mudou"));
  f.a.mensagens.limpa();
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("salvar")));
  QCOMPARE(f.a.mensagens.textos(), QStringList{mensagem});
  QCOMPARE(f.a.mensagens.ultimo().icone, IconeMensagem::Critico);
  // Refusing the save leaves the whole edit pending. The valid description change is not stored
  // either, and both entries stay active in the database.
  QCOMPARE(g.linhaAtiva(), lin);  // the row at fault is shown
  QVERIFY(j.alteracao().alterou());
  QCOMPARE(f.campo(QStringLiteral("mnuMovDesp"), QStringLiteral("Desc_Menu")).toString(),
           QStringLiteral("Vuvovize/Receitas"));
  QCOMPARE(f.campo(QStringLiteral("mnuAdmNivelmenu"), QStringLiteral("MenuAtivo")).toBool(), true);
  QCOMPARE(f.campo(QStringLiteral("mnu4100ADM"), QStringLiteral("MenuAtivo")).toBool(), true);
  // Closing: "Sim" tries again and stays open; "Não" closes, and the tree
  // is rebuilt only then.
  f.a.mensagens.responde(RespostaMensagem::Sim);
  // "Sim" on closing repeats the refused save, so close returns false and the tree is not rebuilt.
  QVERIFY(!j.close());
  QCOMPARE(principal.arvores, 0);
  f.a.mensagens.responde(RespostaMensagem::Nao);
  QVERIFY(j.close());
  QCOMPARE(principal.arvores, 1);
}

void TstSysfrmAcessoMenu::falhaNaGravacaoDesfazTudo() {
  Fixture f;
  // This trigger aborts every UPDATE of the mnuRelExtrato row, which makes the save fail partway
  // through its rows.
  QVERIFY(f.a.ctx->cnConexao->executaDireto(QStringLiteral(
      "CREATE TRIGGER recusa_menu BEFORE UPDATE ON systbNivelMenu WHEN NEW.Nome_Menu = "
      "'mnuRelExtrato' BEGIN SELECT RAISE(ABORT, 'linha recusada'); END")));
  sysfrmAcessoMenu j(*f.a.ctx, nullptr);
  QVERIFY(abre(j));
  PlanilhaZuq& g = *j.sprDiv;
  // "Ações" is written before "Extrato Conta Corrente", which fails.
  digitaCelula(g, sysfrmAcessoMenu::ColDescricao, 1, QStringLiteral("Ações e FII"));
  f.a.mensagens.limpa();
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("salvar")));
  const QStringList textos = f.a.mensagens.textos();
  // The first message comes from the data gateway. The second is titled with the window and the
  // step name.
  QCOMPARE(textos.size(), 2);  // the gateway, then the procedure's error
  QVERIFY2(textos.at(1).startsWith(QStringLiteral("Acesso Menu [sysfrmAcessoMenu-Gravar]\n")),
           qPrintable(textos.at(1)));
  // The "Ações" row was written before the failing row but is back to its old text. The whole save
  // is undone, not only the failing row.
  QCOMPARE(f.campo(QStringLiteral("mnuMovAcoes"), QStringLiteral("Desc_Menu")).toString(),
           QStringLiteral("Ações"));
  // The grid keeps the typed text and the change stays pending, so nothing the user entered is
  // lost.
  QCOMPARE(g.texto(sysfrmAcessoMenu::ColDescricao, 1), QStringLiteral("Ações e FII"));
  QVERIFY(j.alteracao().alterou());
  f.a.mensagens.responde(RespostaMensagem::Nao);
  QVERIFY(j.close());
}

// Typing into a cell and clicking "Salvar" without leaving it saves what
// was typed.
void TstSysfrmAcessoMenu::celulaAindaAbertaEntraNaGravacao() {
  Fixture f;
  sysfrmAcessoMenu j(*f.a.ctx, nullptr);
  QVERIFY(abre(j));
  PlanilhaZuq& g = *j.sprDiv;
  const int lin = linhaDe(g, QStringLiteral("mnuMovDesp"));
  clicaCelula(g, sysfrmAcessoMenu::ColDescricao, lin);
  // The first key, "D", opens the cell editor on the grid. The rest of the text goes to whichever
  // widget now has the focus, which is that editor.
  g.setFocus();
  teclas(&g, QStringLiteral("D"));
  processa();
  QVERIFY(g.editando());
  teclas(QApplication::focusWidget(), QStringLiteral("espesas"));
  // Saving while the editor is open first commits the editor. The full "Despesas" reaches the
  // database and no change is left pending.
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("salvar")));
  QVERIFY(!g.editando());
  QCOMPARE(f.campo(QStringLiteral("mnuMovDesp"), QStringLiteral("Desc_Menu")).toString(),
           QStringLiteral("Despesas"));
  QVERIFY(!j.alteracao().alterou());
  QVERIFY(j.close());
}

// QTEST_MAIN generates main. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TstSysfrmAcessoMenu)
#include "tst_sysfrmacessomenu.moc"
