// The stock fee table as a person uses it: the latest date shown (the seeded
// 07/10/1974 table), an older table typed with a rate of three decimals and
// saved (the latest shows again), found again with the finder, which moves
// the picker, and deleted; a box that is not a number refuses the save; a
// date with more than five brackets shows them all.
#include "AmbienteJanelas.h"
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "investments/ui/frmCadTabCustodia.h"
#include "kit/sysfrmLocalizar.h"
#include "util/DiaSerial.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

const QDate kSemente(1974, 10, 7);
const QDate kAntiga(1970, 3, 1);

struct Fixture : AmbienteJanelas {
  // A date's rows as stored: "emolumento custódia de até per valor", by bracket.
  QStringList linhas(const QDate& d) {
    QStringList r;
    auto rs = amb.ctx->consulta(
        QStringLiteral("SELECT EmolumPer, CustodiaMensal, ValorNegDe, ValorNegAte, CorretPer, "
                       "CorretValor FROM tbCadCustodiaAcoes WHERE Data = ? ORDER BY ValorNegDe"),
        {DiaSerial::deData(d)});
    for (; rs && !rs->Fim(); rs->MoveNext()) {
      QStringList campos;
      for (int c = 0; c < 6; ++c) campos << QString::number(rs->campo(c).toDouble());
      r << campos.join(u' ');
    }
    return r;
  }
};

// The bracket rows as shown: "de|até|per|valor".
QStringList faixas(const PlanilhaZuq& g) {
  QStringList r;
  for (int l = 3; l <= g.MaxRows(); ++l)
    r << g.texto(1, l) + u'|' + g.texto(2, l) + u'|' + g.texto(3, l) + u'|' + g.texto(4, l);
  return r;
}

QStringList chavesDaBarra(QWidget& janela) {
  QStringList r;
  for (QToolBar* barra : janela.findChildren<QToolBar*>())
    for (QAction* a : barra->actions())
      if (!a->isSeparator()) r << a->data().toString();
  return r;
}

bool salvarHabilitado(QWidget& janela) { return acaoDaBarra(janela, "salvar")->isEnabled(); }

void escolheData(QDateEdit* dt, const QDate& d) {
  QTest::mouseClick(dt, Qt::LeftButton, {}, QPoint(12, dt->height() / 2));
  processa();
  dt->setDate(d);
  processa();
}

// Searches the finder for everything and chooses the line showing the text.
void localiza(QWidget& modal, const QString& escolha) {
  auto* loc = qobject_cast<sysfrmLocalizar*>(&modal);
  QVERIFY(loc);
  digita(loc->txtLoc, QStringLiteral("*"), false);
  clica(loc->cmdLocalizar);
  for (int i = 0; i < loc->lstLoc->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = loc->lstLoc->topLevelItem(i);
    for (int c = 0; c < item->columnCount(); ++c)
      if (item->text(c) == escolha) {
        cliqueDuplo(loc->lstLoc, loc->lstLoc->visualItemRect(item).center());
        return;
      }
  }
  clica(loc->cmdFechar);
}

const QStringList kBranco = {"|||", "|||", "|||", "|||", "|||"};

}  // namespace

class TstFrmCadTabCustodia : public QObject {
  Q_OBJECT
 private slots:
  void tabelaComoUmaPessoaUsa();
  void caixaInvalidaNadaGrava();
  void maisDeCincoFaixas();
};

void TstFrmCadTabCustodia::tabelaComoUmaPessoaUsa() {
  Fixture f;
  frmCadTabCustodia janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  QCOMPARE(janela.windowTitle(), QStringLiteral("Cadastro tabela Custódia ações"));
  QCOMPARE(chavesDaBarra(janela), (QStringList{"salvar", "excluir", "localizar", "sair"}));
  QCOMPARE(janela.dtDataMov->date(), kSemente);
  QCOMPARE(janela.txtEmolumPer->text(), QStringLiteral("0,035"));
  QCOMPARE(janela.txtCustodiaMensal->text(), QStringLiteral("10,80"));
  QCOMPARE(faixas(*janela.sprTab),
           (QStringList{"0,00|100.000,00|0,500|25,210", "|||", "|||", "|||", "|||"}));
  QCOMPARE(janela.sprTab->texto(1, 1), QStringLiteral("Corretagem Ações"));
  QCOMPARE(janela.sprTab->texto(3, 2), QStringLiteral("Corretagem(%)"));
  QVERIFY(!salvarHabilitado(janela));
  gravaPng(janela, QStringLiteral("frmCadTabCustodia"));

  // An older date: a blank table. Its boxes reformat when left.
  escolheData(janela.dtDataMov, kAntiga);
  QCOMPARE(janela.txtEmolumPer->text(), QStringLiteral("0,00"));
  QCOMPARE(faixas(*janela.sprTab), kBranco);
  digita(janela.txtEmolumPer, QStringLiteral("0,0325"));
  QCOMPARE(janela.txtEmolumPer->text(), QStringLiteral("0,033"));
  QVERIFY(salvarHabilitado(janela));
  digita(janela.txtEmolumPer, QStringLiteral("0,03"));
  QCOMPARE(janela.txtEmolumPer->text(), QStringLiteral("0,030"));
  digita(janela.txtCustodiaMensal, QStringLiteral("9"));
  QCOMPARE(janela.txtCustodiaMensal->text(), QStringLiteral("9,00"));
  // Two brackets, the first with a rate of three decimals; the rows between
  // left blank are not written.
  const QStringList celulas{"0", "5000", "0,025", "10", "5000", "100000", "0,5", "20,5"};
  for (int i = 0; i < 4; ++i) digitaCelula(*janela.sprTab, i + 1, 3, celulas.at(i), Qt::Key_Tab);
  for (int i = 0; i < 4; ++i)
    digitaCelula(*janela.sprTab, i + 1, 5, celulas.at(i + 4), Qt::Key_Tab);
  QCOMPARE(faixas(*janela.sprTab), (QStringList{"0,00|5.000,00|0,025|10,000", "|||",
                                                "5.000,00|100.000,00|0,500|20,500", "|||", "|||"}));
  f.amb.mensagens.limpa();
  QVERIFY(clicaBotaoBarra(janela, QStringLiteral("salvar")));
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Salvo com sucesso !"});
  QCOMPARE(f.linhas(kAntiga),
           (QStringList{"0.03 9 0 5000 0.025 10", "0.03 9 5000 100000 0.5 20.5"}));
  // The latest table shows again.
  QCOMPARE(janela.dtDataMov->date(), kSemente);
  QCOMPARE(janela.txtEmolumPer->text(), QStringLiteral("0,035"));
  QVERIFY(!salvarHabilitado(janela));

  // Found again: the picker moves to its date, so a save stays under it.
  aoAbrirModal(this, [&](QWidget& m) { localiza(m, kAntiga.toString("dd/MM/yyyy")); });
  clicaBotaoBarra(janela, QStringLiteral("localizar"));
  QCOMPARE(janela.dtDataMov->date(), kAntiga);
  QCOMPARE(janela.txtCustodiaMensal->text(), QStringLiteral("9,00"));
  QCOMPARE(faixas(*janela.sprTab),
           (QStringList{"0,00|5.000,00|0,025|10,000", "5.000,00|100.000,00|0,500|20,500", "|||",
                        "|||", "|||"}));

  // Deleted after the question (No first); then the latest again.
  f.amb.mensagens.limpa();
  clicaBotaoBarra(janela, QStringLiteral("excluir"));
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Deseja excluir 01/03/1970 - Tabela Custodia ?"});
  QCOMPARE(f.linhas(kAntiga).size(), 2);
  f.amb.mensagens.responde(RespostaMensagem::Sim);
  clicaBotaoBarra(janela, QStringLiteral("excluir"));
  QVERIFY(f.linhas(kAntiga).isEmpty());
  QCOMPARE(f.linhas(kSemente).size(), 1);
  QCOMPARE(janela.dtDataMov->date(), kSemente);
}

void TstFrmCadTabCustodia::caixaInvalidaNadaGrava() {
  Fixture f;
  frmCadTabCustodia janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  digita(janela.txtEmolumPer, QStringLiteral("abc"));
  QCOMPARE(janela.txtEmolumPer->text(), QStringLiteral("abc"));
  digitaCelula(*janela.sprTab, 4, 3, QStringLiteral("30"), Qt::Key_Tab);
  f.amb.mensagens.limpa();
  clicaBotaoBarra(janela, QStringLiteral("salvar"));
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Emolumento inválido"});
  QCOMPARE(f.amb.mensagens.ultimo().icone, IconeMensagem::Critico);
  QCOMPARE(f.linhas(kSemente), QStringList{"0.035 10.8 0 100000 0.5 25.21"});
  QVERIFY(janela.alteracao().alterou());
  QCOMPARE(janela.sprTab->texto(4, 3), QStringLiteral("30,000"));
}

// A date stored with six brackets shows all six, and saving it keeps them.
void TstFrmCadTabCustodia::maisDeCincoFaixas() {
  Fixture f;
  for (int i = 0; i < 6; ++i)
    QVERIFY(f.amb
                .sql(QStringLiteral(
                         "INSERT INTO tbCadCustodiaAcoes (Data, EmolumPer, CustodiaMensal, "
                         "ValorNegDe, ValorNegAte, CorretPer, CorretValor) VALUES (?, 0.03, 5, ?, "
                         "?, 0.5, 10)"),
                     {DiaSerial::deData(kAntiga), i * 1000, i * 1000 + 1000})
                .ok());
  frmCadTabCustodia janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  escolheData(janela.dtDataMov, kAntiga);
  QCOMPARE(janela.sprTab->MaxRows(), 8);
  QCOMPARE(janela.sprTab->texto(2, 8), QStringLiteral("6.000,00"));
  QVERIFY(janela.sprTab->isVisible());
  gravaPng(janela, QStringLiteral("frmCadTabCustodia-seis"));
  digita(janela.txtCustodiaMensal, QStringLiteral("6"));
  f.amb.mensagens.limpa();
  QVERIFY(clicaBotaoBarra(janela, QStringLiteral("salvar")));
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Salvo com sucesso !"});
  QCOMPARE(f.linhas(kAntiga).size(), 6);
  QCOMPARE(f.linhas(kAntiga).last(), QStringLiteral("0.03 6 5000 6000 0.5 10"));
  // Back at the latest date: five rows again.
  QCOMPARE(janela.sprTab->MaxRows(), 7);
}

QTEST_MAIN(TstFrmCadTabCustodia)
#include "tst_frmCadTabCustodia.moc"
