// The investment registry as a person uses it: the seeded "Poupança", a new
// investment with its annual-summary box, an alteration, the checks, the
// delete (which keeps the ledger rows) and the finder; the four investment
// windows opened by their menu rows.
#include "AmbienteJanelas.h"
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "investments/ui/frmCadAplicacao.h"
#include "kit/sysfrmLocalizar.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

// Fixture gets amb and principal from AmbienteJanelas and adds two read-backs of the database, so
// the checks go by what was stored rather than by what the widgets show.
struct Fixture : AmbienteJanelas {
  // The registry row as stored: "description|sum|active", empty when absent.
  QString aplicacao(int codigo) {
    auto rs = amb.ctx->consulta(
        QStringLiteral("SELECT DescAplicacao, SomaNoResumoAnual, Ativo FROM tbCadAplicacao "
                       "WHERE CodAplicacao = ?"),
        {codigo});
    // A code with no registry row yields an empty string, which exclusaoMantemOLivro relies on to
    // prove the delete.
    if (!rs || rs->Fim()) return {};
    // The flags become Sim or Não so that one string compare covers all three columns, e.g. "CDB
    // D'Oeste|Sim|Sim".
    auto simNao = [](bool b) { return b ? QStringLiteral("Sim") : QStringLiteral("Não"); };
    return rs->campo(0).toString() + QLatin1Char('|') + simNao(rs->campo(1).toBool()) +
           QLatin1Char('|') + simNao(rs->campo(2).toBool());
  }
  int linhasDoLivro(int codigo) {
    auto rs = amb.ctx->consulta(
        QStringLiteral("SELECT Count(*) FROM tbAplicacao WHERE CodAplicacao = ?"), {codigo});
    // Count(*) with no grouping gives exactly one row, so the first field is read without a Fim
    // check.
    return rs->campo(0).toInt();
  }
};

}  // namespace

class TstFrmCadAplicacao : public QObject {
  Q_OBJECT
 private slots:
  void registroComoUmaPessoaUsa();
  void checagens();
  void exclusaoMantemOLivro();
  void localizar();
  void abertasPeloMenu_data();
  void abertasPeloMenu();
};

void TstFrmCadAplicacao::registroComoUmaPessoaUsa() {
  Fixture f;
  frmCadAplicacao janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  QCOMPARE(janela.windowTitle(), QStringLiteral("Cadastro de Aplicações"));
  QCOMPARE(janela.chkSomaNoResumoAnual->text(), QStringLiteral("Soma aplicação no resumo anual"));
  // The seed holds "Poupança" under code 1: a new record gets 2.
  QCOMPARE(janela.txtCodProd->text(), QStringLiteral("2"));
  QVERIFY(!janela.chkSomaNoResumoAnual->isChecked());
  QVERIFY(!janela.chkAtivo->isChecked());
  gravaPng(janela, QStringLiteral("frmCadAplicacao"));

  // Typing an existing code into the code field loads that record's description and boxes into the
  // form.
  digita(janela.txtCodProd, QStringLiteral("1"));
  QCOMPARE(janela.txtDesc->text(), QStringLiteral("Poupança"));
  // The seed's flags are read from the table instead of fixed here, so these checks hold whatever
  // the seed sets.
  const QString semente = f.aplicacao(1);
  QCOMPARE(janela.chkSomaNoResumoAnual->isChecked(), semente.section('|', 1, 1) == "Sim");
  QCOMPARE(janela.chkAtivo->isChecked(), semente.section('|', 2, 2) == "Sim");

  // A new investment under a typed code, both boxes ticked.
  digita(janela.txtCodProd, QStringLiteral("5"));
  QVERIFY(janela.txtDesc->text().isEmpty());
  QVERIFY(!janela.chkSomaNoResumoAnual->isChecked());
  // The spaces around the text and the apostrophe test the save: the stored description comes back
  // trimmed, with the quote intact.
  digita(janela.txtDesc, QStringLiteral("  CDB D'Oeste  "));
  clica(janela.chkSomaNoResumoAnual);
  clica(janela.chkAtivo);
  f.amb.mensagens.limpa();
  QVERIFY(clicaBotaoBarra(janela, QStringLiteral("salvar")));
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Incluido com sucesso !"});
  QCOMPARE(f.amb.mensagens.ultimo().icone, IconeMensagem::Exclamacao);
  QCOMPARE(f.aplicacao(5), QStringLiteral("CDB D'Oeste|Sim|Sim"));
  // After an insert the form clears and proposes the next code, 5 + 1 = 6.
  QCOMPARE(janela.txtCodProd->text(), QStringLiteral("6"));
  QVERIFY(janela.txtDesc->text().isEmpty());
  QVERIFY(!janela.chkSomaNoResumoAnual->isChecked());

  // Altered: out of the summary, inactive.
  digita(janela.txtCodProd, QStringLiteral("5"));
  // Retyping 5 reloads the saved record with both boxes ticked, so the two clicks below untick
  // them.
  QVERIFY(janela.chkSomaNoResumoAnual->isChecked());
  QVERIFY(janela.chkAtivo->isChecked());
  digita(janela.txtDesc, QStringLiteral("CDB"));
  clica(janela.chkSomaNoResumoAnual);
  clica(janela.chkAtivo);
  f.amb.mensagens.limpa();
  QVERIFY(clicaBotaoBarra(janela, QStringLiteral("salvar")));
  // The same save button reports an alteration because code 5 now exists.
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Alterado com sucesso !"});
  QCOMPARE(f.aplicacao(5), QStringLiteral("CDB|Não|Não"));
}

void TstFrmCadAplicacao::checagens() {
  Fixture f;
  frmCadAplicacao janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  f.amb.mensagens.limpa();
  // With the form as opened, the description check comes first and fails with the critical icon.
  clicaBotaoBarra(janela, QStringLiteral("salvar"));
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Informe a Descrição"});
  QCOMPARE(f.amb.mensagens.ultimo().icone, IconeMensagem::Critico);
  // The code is cleared and a description given, so the second save passes the description check
  // and fails on the code.
  janela.txtCodProd->clear();
  digita(janela.txtDesc, QStringLiteral("Fundo"));
  f.amb.mensagens.limpa();
  clicaBotaoBarra(janela, QStringLiteral("salvar"));
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Informe o Cód do Produto"});
  auto rs = f.amb.ctx->consulta(QStringLiteral("SELECT Count(*) FROM tbCadAplicacao"));
  // Both refusals leave the table with only the seeded row.
  QCOMPARE(rs->campo(0).toInt(), 1);
}

void TstFrmCadAplicacao::exclusaoMantemOLivro() {
  Fixture f;
  // A ledger row under code 1 is written first, so the delete can be shown to leave it in place.
  f.amb.sql(
      QStringLiteral("INSERT INTO tbAplicacao (AnoMes, CodAplicacao, Data, Valor, "
                     "VlrAplicado, VlrResgatado) VALUES ('202612', 1, 46360, 1000, 0, 0)"));
  frmCadAplicacao janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  digita(janela.txtCodProd, QStringLiteral("1"));
  f.amb.mensagens.limpa();
  clicaBotaoBarra(janela, QStringLiteral("excluir"));  // No is preselected
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Deseja excluir 1 - Poupança ?"});
  // The first click takes the default answer, so the record is still there.
  QVERIFY(!f.aplicacao(1).isEmpty());
  f.amb.mensagens.responde(RespostaMensagem::Sim);
  clicaBotaoBarra(janela, QStringLiteral("excluir"));
  QVERIFY(f.aplicacao(1).isEmpty());
  // The registry row is gone while its ledger row is still counted.
  QCOMPARE(f.linhasDoLivro(1), 1);
}

void TstFrmCadAplicacao::localizar() {
  Fixture f;
  // Code 7 is added so the finder has a record other than the seed to match.
  f.amb.sql(
      QStringLiteral("INSERT INTO tbCadAplicacao (CodAplicacao, DescAplicacao, "
                     "SomaNoResumoAnual, Ativo) VALUES (7, 'Tesouro IPCA', 1, 1)"));
  frmCadAplicacao janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  QString titulo;
  // The handler is registered before the click, since the modal blocks until it is closed; it runs
  // inside the modal.
  aoAbrirModal(this, [&](QWidget& modal) {
    auto* loc = qobject_cast<sysfrmLocalizar*>(&modal);
    QVERIFY(loc);
    titulo = loc->windowTitle();
    // The lowercase search text still matches "Tesouro IPCA", and only that one row.
    digita(loc->txtLoc, QStringLiteral("tesouro"), false);
    clica(loc->cmdLocalizar);
    QCOMPARE(loc->lstLoc->topLevelItemCount(), 1);
    QTreeWidgetItem* item = loc->lstLoc->topLevelItem(0);
    // A double-click on the item closes the finder and loads the chosen record into the form, as
    // the checks below show.
    cliqueDuplo(loc->lstLoc, loc->lstLoc->visualItemRect(item).center());
  });
  clicaBotaoBarra(janela, QStringLiteral("localizar"));
  QCOMPARE(janela.txtCodProd->text(), QStringLiteral("7"));
  QCOMPARE(janela.txtDesc->text(), QStringLiteral("Tesouro IPCA"));
  QVERIFY(janela.chkSomaNoResumoAnual->isChecked());
  QVERIFY(janela.chkAtivo->isChecked());
}

// The four investment windows open from the rows of the menu a new database
// holds, by the window each row names.
void TstFrmCadAplicacao::abertasPeloMenu_data() {
  // Each row pairs a menu name with the title the window it opens must have.
  QTest::addColumn<QString>("menu");
  QTest::addColumn<QString>("titulo");
  QTest::newRow("aplicações") << "mnuMovAplicacao"
                              << "Aplicações";
  QTest::newRow("cadastro") << "mnuCadAplicacao"
                            << "Cadastro de Aplicações";
  QTest::newRow("ações") << "mnuMovAcoes"
                         << "Ações";
  QTest::newRow("custódia") << "mnuCadTabCustodia"
                            << "Cadastro tabela Custódia ações";
}

void TstFrmCadAplicacao::abertasPeloMenu() {
  QFETCH(QString, menu);
  QFETCH(QString, titulo);
  Fixture f;
  preparaEstilo();
  auto rs = f.amb.ctx->consulta(
      QStringLiteral("SELECT Objeto, TipoObjeto FROM systbNivelMenu WHERE Nome_Menu = ?"), {menu});
  QVERIFY(rs && !rs->Fim());
  // Only rows of type "form" name a window; their Objeto is what abreJanela takes.
  QCOMPARE(rs->campo(1).toString(), QStringLiteral("form"));
  const QString objeto = rs->campo(0).toString();
  QVERIFY2(f.principal->abreJanela(objeto), qPrintable(objeto));
  // The window opened by name is looked up by the same name, so a wrong mapping fails on the
  // title.
  QWidget* janela = f.principal->janelaAberta(objeto);
  QVERIFY(janela);
  QCOMPARE(janela->windowTitle(), titulo);
  QVERIFY(janela->close());
}

QTEST_MAIN(TstFrmCadAplicacao)
#include "tst_frmcadaplicacao.moc"
