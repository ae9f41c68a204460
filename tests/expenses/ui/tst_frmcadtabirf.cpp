// The IRF table: what differs from the dated table. Fixed cells, as many
// bracket rows as the date has (three to five), the grid cleared for every
// date, the exempt bracket and the open upper bound stored whatever the
// grid shows, blank rows not stored.
#include "AmbienteJanelas.h"
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "expenses/CadastroTabelaFolha.h"
#include "expenses/ui/frmCadTabIRF.h"
#include "util/DiaSerial.h"

#include <QDateEdit>
#include <QPushButton>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

const QDate k2007(2007, 1, 1);
const QDate k2024(2024, 2, 1);
const QDate k2025(2025, 5, 1);  // the latest official table of a new database
const QDate k2027(2027, 1, 1);  // a date without rows

struct Fixture : AmbienteJanelas {
  QStringList linhas(const QDate& d) {
    QStringList r;
    for (const FaixaIRF& f : leTabelaIRF(*amb.ctx, DiaSerial::deData(d)).faixas)
      r << QStringLiteral("%1 %2 %3 %4")
               .arg(f.acimaDe.formata(2), f.ate.formata(2), f.aliquota.formata(3),
                    f.deduzir.formata(2));
    return r;
  }
};

QStringList dados(const PlanilhaZuq& g) {
  QStringList r;
  for (int l = 4; l <= g.MaxRows(); ++l)
    r << QStringList{g.texto(1, l), g.texto(2, l), g.texto(3, l), g.texto(4, l)}.join(u'|');
  return r;
}

void escolheData(QDateEdit* dt, const QDate& d) {
  QTest::mouseClick(dt, Qt::LeftButton, {}, QPoint(12, dt->height() / 2));
  processa();
  dt->setDate(d);
  processa();
}

void digitaLinha(PlanilhaZuq& g, int lin, const QStringList& celulas) {
  for (int c = 1; c <= celulas.size(); ++c)
    if (!celulas[c - 1].isNull()) digitaCelula(g, c, lin, celulas[c - 1], Qt::Key_Tab);
}

const QStringList kSemente = {"-|1.313,68|Isento|-", "1.313,69|2.625,11|15,000|197,050",
                              "2.625,12|-|27,500|525,190"};
const QStringList k2025Oficial = {"-|2.428,80|Isento|-", "2.428,80|2.826,65|7,500|182,160",
                                  "2.826,65|3.751,05|15,000|394,160",
                                  "3.751,05|4.664,68|22,500|675,490", "4.664,68|-|27,500|908,730"};

}  // namespace

class TstFrmCadTabIRF : public QObject {
  Q_OBJECT
 private slots:
  void cincoFaixasComoUmaPessoaUsa();
  void gradeLimpaACadaData();
  void linhasEmBrancoNaoSaoGravadas();
};

void TstFrmCadTabIRF::cincoFaixasComoUmaPessoaUsa() {
  Fixture f;
  frmCadTabIRF janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  PlanilhaZuq& g = *janela.sprIRF;
  QCOMPARE(janela.windowTitle(), QStringLiteral("Cadastro tabela IRF"));
  // The latest date: the official table from May 2025, five brackets.
  QCOMPARE(janela.dtDataMov->date(), k2025);
  QCOMPARE(g.texto(1, 2), QStringLiteral("Base de Calculo mensal (R$)"));
  QCOMPARE(g.texto(4, 3), QStringLiteral("do impos em R$"));
  QCOMPARE(dados(g), k2025Oficial);
  for (auto [c, l] : {std::pair{1, 4}, {3, 4}, {4, 4}, {2, 8}}) QVERIFY(g.bloqueada(c, l));
  QVERIFY(!g.bloqueada(2, 4) && !g.bloqueada(2, 6) && !g.bloqueada(1, 8));
  QVERIFY(!janela.cmdAdicionaFaixa->isEnabled() && janela.cmdRemoveFaixa->isEnabled());
  gravaPng(janela, QStringLiteral("frmCadTabIRF"));

  // The seeded date: three brackets, the fixed cells in its last row.
  escolheData(janela.dtDataMov, k2007);
  QCOMPARE(dados(g), kSemente);
  for (auto [c, l] : {std::pair{1, 4}, {3, 4}, {4, 4}, {2, 6}}) QVERIFY(g.bloqueada(c, l));
  QVERIFY(!g.bloqueada(2, 4) && !g.bloqueada(1, 6));
  QVERIFY(!janela.cmdRemoveFaixa->isEnabled());
  gravaPng(janela, QStringLiteral("frmCadTabIRF-2007"));

  // A new date: three blank brackets, grown to today's five.
  escolheData(janela.dtDataMov, k2027);
  QCOMPARE(dados(g), (QStringList{"-||Isento|-", "|||", "|-||"}));
  clica(janela.cmdAdicionaFaixa);
  clica(janela.cmdAdicionaFaixa);
  QCOMPARE(janela.faixas(), 5);
  QVERIFY(!janela.cmdAdicionaFaixa->isEnabled());
  QVERIFY(!g.bloqueada(2, 6) && g.bloqueada(2, 8));
  digitaLinha(g, 4, {QString(), "2.259,20"});
  digitaLinha(g, 5, {"2.259,21", "2.826,65", "7,5", "169,44"});
  digitaLinha(g, 6, {"2.826,66", "3.751,05", "15", "381,44"});
  digitaLinha(g, 7, {"3.751,06", "4.664,68", "22,5", "662,77"});
  digitaLinha(g, 8, {"4.664,69", QString(), "27,5", "896,00"});
  gravaPng(janela, QStringLiteral("frmCadTabIRF-cinco"));
  f.amb.mensagens.limpa();
  clicaBotaoBarra(janela, QStringLiteral("salvar"));
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Salvo com sucesso !"});
  QCOMPARE(f.linhas(k2027),
           (QStringList{"0,00 2.259,20 0,000 0,00", "2.259,21 2.826,65 7,500 169,44",
                        "2.826,66 3.751,05 15,000 381,44", "3.751,06 4.664,68 22,500 662,77",
                        "4.664,69 9.999.999.999,00 27,500 896,00"}));
  // The latest date shown again, with its five rows.
  QCOMPARE(janela.dtDataMov->date(), k2027);
  QCOMPARE(janela.faixas(), 5);
  QCOMPARE(g.texto(2, 8), QStringLiteral("-"));

  // Removing a bracket: the new last one becomes the open one.
  clica(janela.cmdRemoveFaixa);
  QCOMPARE(janela.faixas(), 4);
  QCOMPARE(g.texto(2, 7), QStringLiteral("-"));
  QVERIFY(janela.alteracao().alterou());

  f.amb.mensagens.limpa();
  f.amb.mensagens.responde(RespostaMensagem::Nao);
  escolheData(janela.dtDataMov, k2007);
  f.amb.mensagens.limpa();
  clicaBotaoBarra(janela, QStringLiteral("excluir"));
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Deseja excluir 01/01/2007 - Tabela IRF ?"});
}

void TstFrmCadTabIRF::gradeLimpaACadaData() {
  Fixture f;
  TabelaIRF t;
  t.data = DiaSerial::deData(k2024);
  for (int i = 0; i < 5; ++i)
    t.faixas.append({Moeda::deCentavos(i * 100000 + 1), Moeda::deCentavos((i + 1) * 100000),
                     Moeda::deCentavos(500 * i), Moeda::deCentavos(1000 * i)});
  QVERIFY(gravaTabelaIRF(*f.amb.ctx, t));
  // A date with a single bracket stored.
  t.data = DiaSerial::deData(k2025);
  t.faixas = {FaixaIRF{}};
  QVERIFY(gravaTabelaIRF(*f.amb.ctx, t));

  frmCadTabIRF janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  PlanilhaZuq& g = *janela.sprIRF;
  QCOMPARE(janela.dtDataMov->date(), k2025);
  QCOMPARE(dados(g), (QStringList{"-|-|Isento|-", "|||", "|-||"}));
  escolheData(janela.dtDataMov, k2024);
  QCOMPARE(janela.faixas(), 5);
  QCOMPARE(dados(g).at(3), QStringLiteral("3.000,01|4.000,00|15,000|30,000"));
  // Back to the seeded date: three rows in the order saved, nothing left of
  // the five.
  escolheData(janela.dtDataMov, k2007);
  QCOMPARE(dados(g), kSemente);
  escolheData(janela.dtDataMov, QDate(2030, 1, 1));
  QCOMPARE(dados(g), (QStringList{"-||Isento|-", "|||", "|-||"}));
}

void TstFrmCadTabIRF::linhasEmBrancoNaoSaoGravadas() {
  Fixture f;
  frmCadTabIRF janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  PlanilhaZuq& g = *janela.sprIRF;
  escolheData(janela.dtDataMov, k2027);
  clica(janela.cmdAdicionaFaixa);
  digitaLinha(g, 4, {QString(), "1000"});
  digitaLinha(g, 5, {"1000,01", "2000", "10", "100"});
  digitaLinha(g, 6, {"2000,01", "3000", "20", "300"});
  clicaBotaoBarra(janela, QStringLiteral("salvar"));
  QCOMPARE(f.linhas(k2027),
           (QStringList{"0,00 1.000,00 0,000 0,00", "1.000,01 2.000,00 10,000 100,00",
                        "2.000,01 9.999.999.999,00 20,000 300,00"}));
  QCOMPARE(janela.faixas(), 3);
}

QTEST_MAIN(TstFrmCadTabIRF)
#include "tst_frmcadtabirf.moc"
