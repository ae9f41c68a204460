/*
 * Drives the search dialog sysfrmLocalizar against a test database. Each test fills
 * tbCategoriaDesp through Fixture and builds the request with vetorCategoria. It then opens the
 * dialog on that VetorLocalizar, searches through procura, and reads the result rows with coluna.
 * The dialog writes its answer into the same VetorLocalizar it was given and clears the request
 * there, so the tests check that struct after closing. Messages the program would show are
 * collected by AmbienteTeste and counted or read, instead of appearing on screen.
 */
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "context/ConfirmaExclusao.h"
#include "context/EstadoAlteracao.h"
#include "kit/sysfrmLocalizar.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

// A run with a category table whose descriptions hold the characters that
// mean something to LIKE and to SQL text.
struct Fixture {
  // Each Fixture starts its own environment, and every test or data row creates one, so no row
  // sees another's changes.
  AmbienteTeste amb;
  Fixture() {
    QVERIFY(amb.inicia());
    // The table is emptied first so the seven rows below are all it holds; the later counts of 7
    // and 6 depend on that.
    amb.sql(QStringLiteral("Delete * from tbCategoriaDesp"));
    const QList<std::pair<int, QString>> categorias = {
        {1, "Casa/Apto"},  {2, "100% Natural"}, {3, "Conta_Luz"}, {4, "D'Ávila"},
        {5, "Contas 100"}, {6, "Mercado"},      {7, "Conta Luz"}};
    // Each row is a code and a description, with the third column fixed at 1.
    for (const auto& [codigo, descricao] : categorias)
      amb.sql(QStringLiteral("Insert INTO tbCategoriaDesp VALUES(?, ?, 1)"), {codigo, descricao});
  }
};

// This is the category request: CodCategoria is the code column and DescCategoria the shown
// column. TextoProcura starts as the caption word and, after a search, holds the typed word (see
// palavraLiteral).
VetorLocalizar vetorCategoria() {
  VetorLocalizar v;
  v.TextoProcura = QStringLiteral("Categoria");
  v.CampoCodigo = QStringLiteral("CodCategoria");
  v.CampoDescricao = QStringLiteral("DescCategoria");
  v.Tabela = QStringLiteral("tbCategoriaDesp");
  return v;
}

// Returns the text of column c for each top-level row in display order, so a wrong order fails the
// comparison.
QStringList coluna(const QTreeWidget* lista, int c) {
  QStringList r;
  for (int i = 0; i < lista->topLevelItemCount(); ++i) r << lista->topLevelItem(i)->text(c);
  return r;
}

// Replaces the word in txtLoc and presses Localizar, the same path a user search takes.
void procura(sysfrmLocalizar& janela, const QString& palavra) {
  digita(janela.txtLoc, palavra, false);
  clica(janela.cmdLocalizar);
}

}  // namespace

class TstSysfrmLocalizar : public QObject {
  Q_OBJECT
 private slots:
  void palavraLiteral_data();
  void palavraLiteral();
  void todosOrdenadosEEscolha();
  void nenhumItemEPalavraVazia();
  void datasComoDescricao();
  void nomeInvalidoNaoChegaAoBanco();
  void confirmaExclusaoNoBanco();
};

void TstSysfrmLocalizar::palavraLiteral_data() {
  QTest::addColumn<QString>("palavra");
  QTest::addColumn<QStringList>("achados");
  // Each row pairs a word with the descriptions it must find. The % and _ in the fixture must
  // match as plain characters, not as LIKE wildcards.
  QTest::newRow("por cento") << "%" << QStringList{"100% Natural"};
  QTest::newRow("sublinhado") << "_" << QStringList{"Conta_Luz"};
  QTest::newRow("apostrofo") << "'" << QStringList{"D'Ávila"};
  // No description holds a backslash, so only the no-match line is expected.
  QTest::newRow("barra de escape") << "\\" << QStringList{};
  // A lower-case word with an accent still finds D'Ávila, which has a capital Á.
  QTest::newRow("maiusculas e acentos") << "ávila" << QStringList{"D'Ávila"};
  QTest::newRow("em qualquer parte") << "100" << QStringList{"100% Natural", "Contas 100"};
  // Because _ is literal, Conta_ matches Conta_Luz only, not Conta Luz or Contas 100.
  QTest::newRow("sublinhado nao e curinga") << "Conta_" << QStringList{"Conta_Luz"};
  // A phrase full of quotes must come back as no match and log no message.
  QTest::newRow("tentativa de injecao") << "x' or '1'='1" << QStringList{};
}

void TstSysfrmLocalizar::palavraLiteral() {
  QFETCH(QString, palavra);
  QFETCH(QStringList, achados);
  Fixture f;
  VetorLocalizar v = vetorCategoria();
  sysfrmLocalizar janela(*f.amb.ctx, v);
  QVERIFY(abre(janela));
  procura(janela, palavra);
  // An empty expectation means the list shows its single no-match line, not an empty list.
  if (achados.isEmpty()) {
    QCOMPARE(coluna(janela.lstLoc, 0), QStringList{" Nenhum item encontrado"});
  } else {
    QCOMPARE(coluna(janela.lstLoc, 0), achados);
  }
  // No row may raise a message, so a word that broke the query text would fail here.
  QCOMPARE(f.amb.mensagens.registros().size(), 0);
  // The dialog stores the trimmed word back into the request.
  QCOMPARE(v.TextoProcura, palavra.trimmed());
}

void TstSysfrmLocalizar::todosOrdenadosEEscolha() {
  Fixture f;
  VetorLocalizar v = vetorCategoria();
  v.Retorno = QStringLiteral("99");  // the caller sets "0"; the search does too
  sysfrmLocalizar janela(*f.amb.ctx, v);
  QCOMPARE(janela.windowTitle(), QStringLiteral("Localizar no Navegador"));
  const int r = executaModal(janela, [&] {
    // The list stays hidden until a search. Showing it makes the dialog taller, which the height
    // check relies on.
    QVERIFY(!janela.lstLoc->isVisible());
    const int alturaAntes = janela.height();
    QCOMPARE(janela.txtLoc->text(), QStringLiteral("*"));
    clica(janela.cmdLocalizar);
    QCOMPARE(v.Retorno, QStringLiteral("0"));
    QVERIFY(janela.lstLoc->isVisible());
    QVERIFY(janela.height() > alturaAntes);
    // The initial '*' lists every row ordered by description: '1' sorts before letters, and the
    // space in 'Conta Luz' sorts before the underscore.
    QCOMPARE(coluna(janela.lstLoc, 0),
             (QStringList{"100% Natural", "Casa/Apto", "Conta Luz", "Conta_Luz", "Contas 100",
                          "D'Ávila", "Mercado"}));
    QCOMPARE(janela.stbLoc->currentMessage(), QStringLiteral("7 Itens encontrados."));
    gravaPng(janela, QStringLiteral("sysfrmLocalizar"));

    // A second search replaces the list.
    procura(janela, QStringLiteral("conta"));
    QCOMPARE(coluna(janela.lstLoc, 0), (QStringList{"Conta Luz", "Conta_Luz", "Contas 100"}));
    // Column 1 holds each row's code, matching the fixture's pairs.
    QCOMPARE(coluna(janela.lstLoc, 1), (QStringList{"7", "3", "5"}));

    // Events are processed so the item rectangle is laid out before its centre is taken.
    processa();
    // Row 1 of the 'conta' list is Conta_Luz, code 3, which the double click must hand back as
    // Retorno.
    QTreeWidgetItem* item = janela.lstLoc->topLevelItem(1);
    const QPoint ponto = janela.lstLoc->visualItemRect(item).center();
    cliqueDuplo(janela.lstLoc, ponto);
  });
  QCOMPARE(r, int(QDialog::Accepted));
  QCOMPARE(v.Retorno, QStringLiteral("3"));
  // Closing clears the request but its answer.
  QVERIFY(v.Tabela.isEmpty() && v.CampoCodigo.isEmpty() && v.TextoProcura.isEmpty());
}

void TstSysfrmLocalizar::nenhumItemEPalavraVazia() {
  Fixture f;
  VetorLocalizar v = vetorCategoria();
  sysfrmLocalizar janela(*f.amb.ctx, v);
  const int r = executaModal(janela, [&] {
    // A word of blanks only counts as empty: an information message asks for a word and the list
    // stays hidden.
    procura(janela, QStringLiteral("   "));
    QCOMPARE(f.amb.mensagens.textos(),
             QStringList{"Informe a palavra a ser localizada ou '*' para todos !"});
    QCOMPARE(f.amb.mensagens.ultimo().icone, IconeMensagem::Informacao);
    QVERIFY(!janela.lstLoc->isVisible());

    procura(janela, QStringLiteral("inexistente"));
    QCOMPARE(coluna(janela.lstLoc, 0), QStringList{" Nenhum item encontrado"});
    QCOMPARE(janela.stbLoc->currentMessage(), QStringLiteral(" Nenhum item encontrado"));
    const QPoint ponto = janela.lstLoc->visualItemRect(janela.lstLoc->topLevelItem(0)).center();
    // Double clicking the no-match line neither closes the dialog nor sets an answer.
    cliqueDuplo(janela.lstLoc, ponto);
    processa();
    QVERIFY(janela.isVisible());  // the empty line answers nothing
    clica(janela.cmdFechar);
  });
  // Closing with Fechar rejects, leaving Retorno at '0' and the request cleared.
  QCOMPARE(r, int(QDialog::Rejected));
  QCOMPARE(v.Retorno, QStringLiteral("0"));
  QVERIFY(v.Tabela.isEmpty());
}

void TstSysfrmLocalizar::datasComoDescricao() {
  Fixture f;
  VetorLocalizar v;
  v.TextoProcura = QStringLiteral("Tabela IRF");
  v.CampoCodigo = QStringLiteral("Aliquota");
  v.CampoDescricao = QStringLiteral("Data");
  v.CampoRetorno = QStringLiteral("Data");
  // tbCadTabIRF already holds rows from the environment, and two more are added here by day
  // number.
  v.Tabela = QStringLiteral("tbCadTabIRF");
  f.amb.sql(QStringLiteral("Insert INTO tbCadTabIRF VALUES(?, 0, 100, 0, 0)"),
            {40179});  // 01/01/2010
  f.amb.sql(QStringLiteral("Insert INTO tbCadTabIRF VALUES(?, 0, 100, 0, 0)"),
            {39114});  // 01/02/2007
  sysfrmLocalizar janela(*f.amb.ctx, v);
  QVERIFY(abre(janela));
  clica(janela.cmdLocalizar);
  // The tables keep their dates as day numbers; they sort as numbers and the
  // answer is the key the form loads by.
  const QStringList datas = coluna(janela.lstLoc, 0);
  QVERIFY(!datas.isEmpty());
  // The earliest stored row heads the list rather than either insert, so the sort is on the
  // numbers themselves.
  QCOMPARE(datas.first(), QStringLiteral("39083"));
  QVERIFY(datas.indexOf(QStringLiteral("39114")) > 0);
  QVERIFY(datas.indexOf(QStringLiteral("40179")) > datas.indexOf(QStringLiteral("39114")));
  QCOMPARE(datas.last(), QStringLiteral("45778"));  // 01/05/2025, the latest official table
  // Column 2 carries CampoRetorno, here also Data, so the last row's answer equals its shown date.
  QCOMPARE(coluna(janela.lstLoc, 2).last(), datas.last());
}

void TstSysfrmLocalizar::nomeInvalidoNaoChegaAoBanco() {
  Fixture f;
  VetorLocalizar v = vetorCategoria();
  // A table name that carries a second statement must be refused before any query runs.
  v.Tabela = QStringLiteral("tbCategoriaDesp; Delete * from tbCategoriaDesp");
  sysfrmLocalizar janela(*f.amb.ctx, v);
  QVERIFY(abre(janela));
  clica(janela.cmdLocalizar);
  // Exactly one message is logged, titled with the dialog and the method that refused the search.
  QCOMPARE(f.amb.mensagens.registros().size(), 1);
  QVERIFY(f.amb.mensagens.ultimo().texto.startsWith(
      QStringLiteral("Localizar no Navegador [sysfrmLocalizar-LocalizaPorDesc]\n5")));
  auto rs = f.amb.ctx->consulta(QStringLiteral("select count(*) as n from tbCategoriaDesp"));
  QVERIFY(rs);
  // All seven rows remain, so the Delete inside the name never ran.
  QCOMPARE(rs->numero(QStringLiteral("n")), 7.0);

  VetorLocalizar retornoErrado = vetorCategoria();
  retornoErrado.CampoRetorno = QStringLiteral("Outro");
  QVariantList valores;
  // sqlLocalizar also refuses a request whose return column is Outro; Data above was accepted,
  // where it equalled CampoDescricao.
  QVERIFY(!sqlLocalizar(retornoErrado, &valores));
}

void TstSysfrmLocalizar::confirmaExclusaoNoBanco() {
  Fixture f;
  EstadoAlteracao estado;
  estado.marca();
  // The queued Sim answers the confirmation question.
  f.amb.mensagens.responde(RespostaMensagem::Sim);
  QVERIFY(ConfirmaExclusao(*f.amb.ctx, QStringLiteral("4"), QStringLiteral("D'Ávila"),
                           QStringLiteral("Delete * from tbCategoriaDesp where CodCategoria = ?"),
                           {4}, true, &estado));
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Deseja excluir 4 - D'Ávila ?"});
  // A confirmed delete clears the change state marked above.
  QVERIFY(!estado.alterou());
  auto rs = f.amb.ctx->consulta(QStringLiteral("select count(*) as n from tbCategoriaDesp"));
  // One of the seven rows is gone, the one bound to code 4.
  QCOMPARE(rs->numero(QStringLiteral("n")), 6.0);
}

QTEST_MAIN(TstSysfrmLocalizar)
#include "tst_sysfrmlocalizar.moc"
