// The single-record registry, told on the category window as a person uses
// it: the next code, a code typed and left, a new record under a typed code,
// the save with its messages, the checks, the delete, the finder, the close
// and the error box of a save the database refuses.
#include "AmbienteJanelas.h"
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "expenses/ui/frmCadCategoria.h"
#include "kit/sysfrmLocalizar.h"

#include <sqlcipher/sqlite3.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

struct Fixture : AmbienteJanelas {
  // The category row as stored: "description|active", empty when absent.
  QString categoria(int codigo) {
    auto rs = amb.ctx->consulta(
        QStringLiteral("SELECT DescCategoria, CategoriaAtiva FROM tbCategoriaDesp WHERE "
                       "CodCategoria = ?"),
        {codigo});
    if (!rs || rs->Fim()) return {};
    return rs->campo(0).toString() + QLatin1Char('|') +
           (rs->campo(1).toBool() ? QStringLiteral("Sim") : QStringLiteral("Não"));
  }
};

QStringList chavesDaBarra(QWidget& janela) {
  QStringList r;
  for (QToolBar* barra : janela.findChildren<QToolBar*>())
    for (QAction* a : barra->actions()) r << a->data().toString();
  return r;
}

}  // namespace

class TstFrmCadCategoria : public QObject {
  Q_OBJECT
 private slots:
  void registroComoUmaPessoaUsa();
  void checagensESomenteAlgarismos();
  void exclusao();
  void localizar();
  void erroDoBancoNaGravacao();
  void tabelaVaziaComecaEm1();
};

void TstFrmCadCategoria::registroComoUmaPessoaUsa() {
  Fixture f;
  frmCadCategoria janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  QCOMPARE(janela.windowTitle(), QStringLiteral("Cadastro de Categorias"));
  QCOMPARE(chavesDaBarra(janela), (QStringList{"novo", "salvar", "excluir", "localizar", "sair"}));
  // Eight seeded categories: a new record with code 9, "Ativo" unticked.
  QCOMPARE(janela.txtCodProd->text(), QStringLiteral("9"));
  QVERIFY(janela.txtDesc->text().isEmpty());
  QVERIFY(!janela.chkAtivo->isChecked());
  gravaPng(janela, QStringLiteral("frmCadCategoria"));

  // A code typed and left fills the record.
  digita(janela.txtCodProd, QStringLiteral("4"));
  QCOMPARE(janela.txtDesc->text(), QStringLiteral("Instruções"));
  QVERIFY(janela.chkAtivo->isChecked());

  // A code not in use keeps the code and empties the rest.
  digita(janela.txtCodProd, QStringLiteral("77"));
  QCOMPARE(janela.txtCodProd->text(), QStringLiteral("77"));
  QVERIFY(janela.txtDesc->text().isEmpty());
  QVERIFY(!janela.chkAtivo->isChecked());

  // Saved under the typed code, apostrophe and all; then the next record.
  digita(janela.txtDesc, QStringLiteral("D'Ávila & Cia"));
  clica(janela.chkAtivo);
  f.amb.mensagens.limpa();
  QVERIFY(clicaBotaoBarra(janela, QStringLiteral("salvar")));
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Incluido com sucesso !"});
  QCOMPARE(f.amb.mensagens.ultimo().icone, IconeMensagem::Exclamacao);
  QCOMPARE(f.categoria(77), QStringLiteral("D'Ávila & Cia|Sim"));
  QCOMPARE(janela.txtCodProd->text(), QStringLiteral("78"));
  QVERIFY(janela.txtDesc->text().isEmpty());

  // An existing record altered; the new text replaces the old.
  digita(janela.txtCodProd, QStringLiteral("2"));
  QCOMPARE(janela.txtDesc->text(), QStringLiteral("Carro"));
  digita(janela.txtDesc, QStringLiteral("  Carro e Moto  "));
  clica(janela.chkAtivo);
  f.amb.mensagens.limpa();
  QVERIFY(clicaBotaoBarra(janela, QStringLiteral("salvar")));
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Alterado com sucesso !"});
  QCOMPARE(f.categoria(2), QStringLiteral("Carro e Moto|Não"));

  // A new record saved without ticking "Ativo" is stored inactive.
  digita(janela.txtDesc, QStringLiteral("Pets"));
  QVERIFY(clicaBotaoBarra(janela, QStringLiteral("salvar")));
  QCOMPARE(f.categoria(78), QStringLiteral("Pets|Não"));

  // Typing does not mark the window changed: the description changed and
  // the window closed without a question.
  digita(janela.txtCodProd, QStringLiteral("1"));
  digita(janela.txtDesc, QStringLiteral("outra coisa"));
  // Going back into the code box and out again keeps what was typed.
  digita(janela.txtCodProd, QStringLiteral("1"));
  QCOMPARE(janela.txtDesc->text(), QStringLiteral("outra coisa"));
  f.amb.mensagens.limpa();
  QVERIFY(clicaBotaoBarra(janela, QStringLiteral("sair")));
  QVERIFY(!janela.isVisible());
  QVERIFY(f.amb.mensagens.registros().isEmpty());
  QCOMPARE(f.categoria(1), QStringLiteral("Casa/Apto|Sim"));
}

void TstFrmCadCategoria::checagensESomenteAlgarismos() {
  Fixture f;
  frmCadCategoria janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  // Codes take digits only, nine at most.
  digita(janela.txtCodProd, QStringLiteral("1a2-3b"));
  QCOMPARE(janela.txtCodProd->text(), QStringLiteral("123"));
  digita(janela.txtCodProd, QStringLiteral("12345678901"));
  QCOMPARE(janela.txtCodProd->text(), QStringLiteral("123456789"));

  f.amb.mensagens.limpa();
  clicaBotaoBarra(janela, QStringLiteral("salvar"));
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Informe a Descrição"});
  QCOMPARE(f.amb.mensagens.ultimo().icone, IconeMensagem::Critico);
  digita(janela.txtDesc, QStringLiteral("   "));
  janela.txtCodProd->clear();
  f.amb.mensagens.limpa();
  clicaBotaoBarra(janela, QStringLiteral("salvar"));
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Informe o Cód do Produto"});
  auto rs = f.amb.ctx->consulta(QStringLiteral("SELECT Count(*) FROM tbCategoriaDesp"));
  QCOMPARE(rs->campo(0).toInt(), 8);
  // The window was left as it was.
  QVERIFY(janela.txtCodProd->text().isEmpty());
  QCOMPARE(janela.txtDesc->text(), QStringLiteral("   "));
}

void TstFrmCadCategoria::exclusao() {
  Fixture f;
  frmCadCategoria janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  digita(janela.txtCodProd, QStringLiteral("7"));
  f.amb.mensagens.limpa();
  clicaBotaoBarra(janela, QStringLiteral("excluir"));  // No is preselected
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Deseja excluir 7 - Praia ?"});
  QCOMPARE(f.amb.mensagens.ultimo().icone, IconeMensagem::Critico);
  QCOMPARE(f.categoria(7), QStringLiteral("Praia|Sim"));

  f.amb.mensagens.responde(RespostaMensagem::Sim);
  clicaBotaoBarra(janela, QStringLiteral("excluir"));
  QVERIFY(f.categoria(7).isEmpty());
  // The deleted record stays on screen.
  QCOMPARE(janela.txtCodProd->text(), QStringLiteral("7"));
  QCOMPARE(janela.txtDesc->text(), QStringLiteral("Praia"));

  // An empty code box deletes nothing and asks nothing.
  janela.txtCodProd->clear();
  f.amb.mensagens.limpa();
  clicaBotaoBarra(janela, QStringLiteral("excluir"));
  QVERIFY(f.amb.mensagens.registros().isEmpty());
}

void TstFrmCadCategoria::localizar() {
  Fixture f;
  frmCadCategoria janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  QString titulo;
  aoAbrirModal(this, [&](QWidget& modal) {
    auto* loc = qobject_cast<sysfrmLocalizar*>(&modal);
    QVERIFY(loc);
    titulo = loc->windowTitle();
    digita(loc->txtLoc, QStringLiteral("sa"), false);
    clica(loc->cmdLocalizar);
    // "Casa/Apto" and "Saúde" hold "sa".
    QCOMPARE(loc->lstLoc->topLevelItemCount(), 2);
    QTreeWidgetItem* saude = loc->lstLoc->topLevelItem(1);
    QCOMPARE(saude->text(0), QStringLiteral("Saúde"));
    cliqueDuplo(loc->lstLoc, loc->lstLoc->visualItemRect(saude).center());
  });
  clicaBotaoBarra(janela, QStringLiteral("localizar"));
  QCOMPARE(titulo, QStringLiteral("Localizar no Navegador"));
  QCOMPARE(janela.txtCodProd->text(), QStringLiteral("8"));
  QCOMPARE(janela.txtDesc->text(), QStringLiteral("Saúde"));

  // Closing the finder without choosing leaves the record shown.
  aoAbrirModal(this,
               [&](QWidget& modal) { clica(qobject_cast<sysfrmLocalizar*>(&modal)->cmdFechar); });
  clicaBotaoBarra(janela, QStringLiteral("localizar"));
  QCOMPARE(janela.txtCodProd->text(), QStringLiteral("8"));
  QCOMPARE(janela.txtDesc->text(), QStringLiteral("Saúde"));
}

void TstFrmCadCategoria::erroDoBancoNaGravacao() {
  Fixture f;
  QCOMPARE(sqlite3_exec(f.amb.ctx->cnConexao->handle(),
                        "CREATE TEMP TRIGGER recusa BEFORE INSERT ON tbCategoriaDesp BEGIN "
                        "SELECT RAISE(ABORT, 'gravação recusada'); END",
                        nullptr, nullptr, nullptr),
           SQLITE_OK);
  frmCadCategoria janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  digita(janela.txtDesc, QStringLiteral("Nova"));
  f.amb.mensagens.limpa();
  clicaBotaoBarra(janela, QStringLiteral("salvar"));
  // The gateway's message, then the window's error box; no success.
  const QStringList textos = f.amb.mensagens.textos();
  QCOMPARE(textos.size(), 2);
  QVERIFY(textos[0].contains(QStringLiteral("ZUQDllDA.ExecutaOperacaoADO")));
  QVERIFY2(
      textos[1].startsWith(QStringLiteral("Cadastro de Categorias [frmCadCategoria-Gravar]\n")),
      qPrintable(textos[1]));
  QVERIFY(textos[1].contains(QStringLiteral("gravação recusada")));
  QCOMPARE(f.amb.mensagens.ultimo().icone, IconeMensagem::Critico);
  QVERIFY(f.categoria(9).isEmpty());
  QCOMPARE(janela.txtDesc->text(), QStringLiteral("Nova"));
}

void TstFrmCadCategoria::tabelaVaziaComecaEm1() {
  Fixture f;
  f.amb.sql(QStringLiteral("Delete * from tbCategoriaDesp"));
  frmCadCategoria janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  QCOMPARE(janela.txtCodProd->text(), QStringLiteral("1"));
}

QTEST_MAIN(TstFrmCadCategoria)
#include "tst_frmcadcategoria.moc"
