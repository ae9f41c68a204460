// The dated rate table, told on the INSS table as a person uses it: the
// latest date shown, a date without rows, the save (delete and insert in one
// transaction, the latest date shown afterwards), the cell check before
// anything is written, the save question when the picker takes the focus
// and when the finder moves it, the delete and the finder's list of dates.
#include "AmbienteJanelas.h"
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "expenses/CadastroTabelaFolha.h"
#include "expenses/ui/frmCadTabINSS.h"
#include "kit/sysfrmLocalizar.h"
#include "util/DiaSerial.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

const QDate k2007(2007, 1, 1);
const QDate k2024(2024, 1, 1);
const QDate k2025(2025, 1, 1);  // the latest official table of a new database
const QDate k2030(2030, 1, 1);  // a date without rows

struct Fixture : AmbienteJanelas {
  // A date's rows as stored: "de ate aliquota teto" each.
  QStringList linhas(const QDate& d) {
    QStringList r;
    for (const FaixaINSS& f : leTabelaINSS(*amb.ctx, DiaSerial::deData(d)).faixas)
      r << QStringLiteral("%1 %2 %3 %4")
               .arg(f.de.formata(2), f.ate.formata(2), f.aliquota.formata(3), f.teto.formata(2));
    return r;
  }
  void grava2030() {
    TabelaINSS t;
    t.data = DiaSerial::deData(k2030);
    for (int i = 0; i < 4; ++i)
      t.faixas.append({Moeda::deCentavos(i * 100000), Moeda::deCentavos(i * 100000 + 99999),
                       Moeda::deCentavos(750 + i * 100), Moeda::deCentavos(90885)});
    QVERIFY(gravaTabelaINSS(*amb.ctx, t));
  }
};

QStringList dados(const PlanilhaZuq& g) {
  QStringList r;
  for (int l = 4; l <= 7; ++l) r << g.texto(1, l) + u'|' + g.texto(2, l) + u'|' + g.texto(3, l);
  return r;
}

// Clicks into the picker (which offers to save pending edits) and picks a
// date, as the calendar does.
void escolheData(QDateEdit* dt, const QDate& d) {
  QTest::mouseClick(dt, Qt::LeftButton, {}, QPoint(12, dt->height() / 2));
  processa();
  dt->setDate(d);
  processa();
}

// Searches the finder for a word and chooses the line with that text.
void localiza(QWidget& modal, const QString& palavra, const QString& escolha,
              QStringList* lista = nullptr) {
  auto* loc = qobject_cast<sysfrmLocalizar*>(&modal);
  QVERIFY(loc);
  digita(loc->txtLoc, palavra, false);
  clica(loc->cmdLocalizar);
  if (lista)
    for (int i = 0; i < loc->lstLoc->topLevelItemCount(); ++i)
      *lista << loc->lstLoc->topLevelItem(i)->text(0);
  for (int i = 0; i < loc->lstLoc->topLevelItemCount(); ++i)
    if (loc->lstLoc->topLevelItem(i)->text(0) == escolha) {
      cliqueDuplo(loc->lstLoc, loc->lstLoc->visualItemRect(loc->lstLoc->topLevelItem(i)).center());
      return;
    }
  clica(loc->cmdFechar);
}

const QStringList kSemente = {"0,00|1.500,00|11,000", "0,00|0,00|11,000", "0,00|0,00|11,000",
                              "0,00|0,00|11,000"};
const QStringList k2025Oficial = {"0,00|1.518,00|7,500", "1.518,01|2.793,88|9,000",
                                  "2.793,89|4.190,83|12,000", "4.190,84|8.157,41|14,000"};

}  // namespace

class TstFrmCadTabINSS : public QObject {
  Q_OBJECT
 private slots:
  void tabelaComoUmaPessoaUsa();
  void celulaInvalidaNadaGrava();
  void perguntaAoEscolherData();
  void localizarDatasMoveOSeletor();
  void trocaDeDataGravaNaDataDeixada();
  void exclusaoMostraAUltimaData();
};

void TstFrmCadTabINSS::tabelaComoUmaPessoaUsa() {
  Fixture f;
  frmCadTabINSS janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  PlanilhaZuq& g = *janela.sprINSS;
  QCOMPARE(janela.windowTitle(), QStringLiteral("Cadastro tabela INSS"));
  QVERIFY(!acaoDaBarra(janela, "novo"));
  QVERIFY(acaoDaBarra(janela, "salvar")->isEnabled());
  // The latest date: the official 2025 table, four progressive brackets.
  QCOMPARE(janela.dtDataMov->date(), k2025);
  QCOMPARE(g.texto(1, 1), QStringLiteral("Tabela de Contribuição da Previdência Social (INSS)"));
  QCOMPARE(g.texto(3, 2), QStringLiteral("Alíquota Recolhimeto"));
  QCOMPARE(g.texto(2, 3), QStringLiteral("Até"));
  QVERIFY(g.bloqueada(1, 3) && !g.bloqueada(1, 4));
  QCOMPARE(dados(g), k2025Oficial);
  QCOMPARE(janela.txtLimiteContrib->text(), QStringLiteral("951,630"));
  gravaPng(janela, QStringLiteral("frmCadTabINSS"));
  escolheData(janela.dtDataMov, k2007);
  QCOMPARE(dados(g), kSemente);
  QCOMPARE(janela.txtLimiteContrib->text(), QStringLiteral("308,200"));

  // A date without rows: an empty grid and a zero ceiling.
  escolheData(janela.dtDataMov, k2030);
  QCOMPARE(dados(g), QStringList(4, QStringLiteral("||")));
  QCOMPARE(janela.txtLimiteContrib->text(), QStringLiteral("0,00"));

  // Two brackets typed (without a comma the point is the decimal), the ceiling
  // reformatted when left.
  digitaCelula(g, 1, 4, QStringLiteral("0"), Qt::Key_Tab);
  digitaCelula(g, 2, 4, QStringLiteral("1412"), Qt::Key_Tab);
  digitaCelula(g, 3, 4, QStringLiteral("7,5"));
  digitaCelula(g, 1, 5, QStringLiteral("1412,01"), Qt::Key_Tab);
  digitaCelula(g, 2, 5, QStringLiteral("2666.68"), Qt::Key_Tab);
  digitaCelula(g, 3, 5, QStringLiteral("9"));
  digita(janela.txtLimiteContrib, QStringLiteral("908,85"));
  QCOMPARE(janela.txtLimiteContrib->text(), QStringLiteral("908,850"));
  f.amb.mensagens.limpa();
  clicaBotaoBarra(janela, QStringLiteral("salvar"));
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Salvo com sucesso !"});
  QCOMPARE(f.amb.mensagens.ultimo().icone, IconeMensagem::Exclamacao);
  // Four rows, blanks as 0, the ceiling on every row.
  QCOMPARE(f.linhas(k2030),
           (QStringList{"0,00 1.412,00 7,500 908,85", "1.412,01 2.666,68 9,000 908,85",
                        "0,00 0,00 0,000 908,85", "0,00 0,00 0,000 908,85"}));
  QCOMPARE(janela.dtDataMov->date(), k2030);
  QCOMPARE(g.texto(2, 5), QStringLiteral("2.666,68"));

  // Saving an earlier date shows the latest one again.
  escolheData(janela.dtDataMov, k2007);
  QCOMPARE(dados(g), kSemente);
  digitaCelula(g, 3, 4, QStringLiteral("12"));
  clicaBotaoBarra(janela, QStringLiteral("salvar"));
  QCOMPARE(f.linhas(k2007).first(), QStringLiteral("0,00 1.500,00 12,000 308,20"));
  QCOMPARE(janela.dtDataMov->date(), k2030);
  QCOMPARE(g.texto(3, 4), QStringLiteral("7,500"));
}

void TstFrmCadTabINSS::celulaInvalidaNadaGrava() {
  Fixture f;
  frmCadTabINSS janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  PlanilhaZuq& g = *janela.sprINSS;
  const QStringList antes = f.linhas(k2025);
  digitaCelula(g, 3, 4, QStringLiteral("10"));
  digitaCelula(g, 1, 5, QStringLiteral("abc"));
  f.amb.mensagens.limpa();
  clicaBotaoBarra(janela, QStringLiteral("salvar"));
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Valor inválido na linha 2, coluna 1: abc"});
  QCOMPARE(f.amb.mensagens.ultimo().icone, IconeMensagem::Critico);
  QCOMPARE(f.linhas(k2025), antes);
  QCOMPARE(g.texto(1, 5), QStringLiteral("abc"));

  // Closing: Yes saves, the save is refused, and the window stays open.
  f.amb.mensagens.limpa();
  f.amb.mensagens.responde(RespostaMensagem::Sim);
  janela.close();
  QCOMPARE(f.amb.mensagens.textos(), (QStringList{"Deseja salvar as alterações ?",
                                                  "Valor inválido na linha 2, coluna 1: abc"}));
  QVERIFY(janela.isVisible());
  QCOMPARE(f.linhas(k2025), antes);
}

void TstFrmCadTabINSS::perguntaAoEscolherData() {
  Fixture f;
  frmCadTabINSS janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  digitaCelula(*janela.sprINSS, 3, 4, QStringLiteral("10"));
  f.amb.mensagens.limpa();
  f.amb.mensagens.responde(RespostaMensagem::Nao);
  QTest::mouseClick(janela.dtDataMov, Qt::LeftButton, {}, QPoint(12, 8));
  processa();
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Deseja salvar as alterações ?"});
  QVERIFY(!janela.alteracao().alterou());
  QCOMPARE(f.linhas(k2025).first(), QStringLiteral("0,00 1.518,00 7,500 951,63"));
  // The ceiling box counts as an edit too.
  digita(janela.txtLimiteContrib, QStringLiteral("400"));
  QVERIFY(janela.alteracao().alterou());
}

void TstFrmCadTabINSS::localizarDatasMoveOSeletor() {
  Fixture f;
  f.grava2030();
  frmCadTabINSS janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  QCOMPARE(janela.dtDataMov->date(), k2030);
  QStringList todas, so2007;
  aoAbrirModal(this, [&](QWidget& m) { localiza(m, QStringLiteral("*"), QString(), &todas); });
  clicaBotaoBarra(janela, QStringLiteral("localizar"));
  // Each date once, as a date, though each has four rows.
  QCOMPARE(todas, (QStringList{"01/01/2007", "01/01/2024", "01/01/2025", "01/01/2030"}));
  aoAbrirModal(this, [&](QWidget& m) {
    localiza(m, QStringLiteral("/2007"), QStringLiteral("01/01/2007"), &so2007);
  });
  clicaBotaoBarra(janela, QStringLiteral("localizar"));
  QCOMPARE(so2007, QStringList{"01/01/2007"});
  // The picker follows the grid.
  QCOMPARE(janela.dtDataMov->date(), k2007);
  QCOMPARE(dados(*janela.sprINSS), kSemente);
  QCOMPARE(janela.diaMostrado(), DiaSerial::deData(k2007));
  // A save now stores the rows under the date shown.
  digitaCelula(*janela.sprINSS, 3, 4, QStringLiteral("13"));
  clicaBotaoBarra(janela, QStringLiteral("salvar"));
  QCOMPARE(f.linhas(k2007).first(), QStringLiteral("0,00 1.500,00 13,000 308,20"));
  QCOMPARE(f.linhas(k2030).first(), QStringLiteral("0,00 999,99 7,500 908,85"));
}

void TstFrmCadTabINSS::trocaDeDataGravaNaDataDeixada() {
  Fixture f;
  f.grava2030();
  frmCadTabINSS janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  PlanilhaZuq& g = *janela.sprINSS;
  // A refused save keeps the date and the edits.
  digitaCelula(g, 1, 7, QStringLiteral("x1"));
  f.amb.mensagens.limpa();
  f.amb.mensagens.responde(RespostaMensagem::Sim);
  aoAbrirModal(this, [&](QWidget& m) { localiza(m, QStringLiteral("*"), "01/01/2007"); });
  clicaBotaoBarra(janela, QStringLiteral("localizar"));
  QCOMPARE(f.amb.mensagens.textos(), (QStringList{"Deseja salvar as alterações ?",
                                                  "Valor inválido na linha 4, coluna 1: x1"}));
  QCOMPARE(janela.dtDataMov->date(), k2030);
  QCOMPARE(g.texto(1, 7), QStringLiteral("x1"));

  // Saved under the date being left, then the chosen date shown.
  digitaCelula(g, 1, 7, QStringLiteral("3000"));
  f.amb.mensagens.limpa();
  f.amb.mensagens.responde(RespostaMensagem::Sim);
  aoAbrirModal(this, [&](QWidget& m) { localiza(m, QStringLiteral("*"), "01/01/2007"); });
  clicaBotaoBarra(janela, QStringLiteral("localizar"));
  QCOMPARE(f.amb.mensagens.textos(),
           (QStringList{"Deseja salvar as alterações ?", "Salvo com sucesso !"}));
  QCOMPARE(f.linhas(k2030).last(), QStringLiteral("3.000,00 3.999,99 10,500 908,85"));
  QCOMPARE(f.linhas(k2007).last(), QStringLiteral("0,00 0,00 11,000 308,20"));
  QCOMPARE(janela.dtDataMov->date(), k2007);
  QCOMPARE(dados(g), kSemente);
  QVERIFY(!janela.alteracao().alterou());
}

void TstFrmCadTabINSS::exclusaoMostraAUltimaData() {
  Fixture f;
  f.grava2030();
  frmCadTabINSS janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  f.amb.mensagens.limpa();
  clicaBotaoBarra(janela, QStringLiteral("excluir"));  // No
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Deseja excluir 01/01/2030 - Tabela INSS ?"});
  QCOMPARE(f.linhas(k2030).size(), 4);
  QCOMPARE(janela.dtDataMov->date(), k2030);

  // Each delete shows the latest date left.
  f.amb.mensagens.responde(RespostaMensagem::Sim);
  clicaBotaoBarra(janela, QStringLiteral("excluir"));
  QVERIFY(f.linhas(k2030).isEmpty());
  QCOMPARE(janela.dtDataMov->date(), k2025);
  QCOMPARE(dados(*janela.sprINSS), k2025Oficial);
  for (const QDate& seguinte : {k2024, k2007}) {
    f.amb.mensagens.responde(RespostaMensagem::Sim);
    clicaBotaoBarra(janela, QStringLiteral("excluir"));
    QCOMPARE(janela.dtDataMov->date(), seguinte);
  }
  QCOMPARE(dados(*janela.sprINSS), kSemente);

  // The table emptied: today's date and an empty grid.
  f.amb.mensagens.responde(RespostaMensagem::Sim);
  clicaBotaoBarra(janela, QStringLiteral("excluir"));
  QCOMPARE(janela.dtDataMov->date(), QDate(2026, 12, 13));
  QCOMPARE(dados(*janela.sprINSS), QStringList(4, QStringLiteral("||")));
  QCOMPARE(janela.txtLimiteContrib->text(), QStringLiteral("0,00"));
}

QTEST_MAIN(TstFrmCadTabINSS)
#include "tst_frmcadtabinss.moc"
