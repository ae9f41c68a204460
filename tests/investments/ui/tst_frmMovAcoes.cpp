// The stock portfolio as a person uses it: the opening row of an empty
// table, trades typed with their figures and colours worked out as they are
// typed (the worked example: break-even 20,80, repurchase 24,20, profit
// 420,00 and 21,00 % with costs of 80,00), two new rows in one second with
// keys "…001" and "…002", the summary labels, the save, the reload in the
// window's order, a row marked for deletion and saved, the help; a marked
// row brought back by a reload without saving, and the filters.
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "investments/MovAcoes.h"
#include "investments/ui/frmMovAcoes.h"
#include "util/DiaSerial.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

using C = frmMovAcoes;

struct Fixture {
  AmbienteTeste amb;
  std::unique_ptr<PrincipalTeste> principal;
  Fixture() {
    QVERIFY(amb.inicia());
    principal = std::make_unique<PrincipalTeste>(*amb.ctx);
    // A fee table that charges 40,00 a side and nothing else: costs of 80,00.
    QVERIFY(amb.sql(QStringLiteral("INSERT INTO tbCadCustodiaAcoes (Data, EmolumPer, "
                                   "CustodiaMensal, ValorNegDe, ValorNegAte, CorretPer, "
                                   "CorretValor) VALUES (?, 0, 0, 0, 1000000, 0, 40)"),
                    {DiaSerial::deData(QDate(2026, 1, 1))})
                .ok());
  }
  // The stored trades by key: "key status ticker buy sell".
  QStringList acoes() {
    QStringList r;
    auto rs = amb.ctx->consulta(QStringLiteral(
        "SELECT Codigo, Status, Acao, ValorCompra, ValorVenda FROM tbMovAcoes ORDER BY Codigo"));
    for (; rs && !rs->Fim(); rs->MoveNext())
      r << QStringLiteral("%1 %2 %3 %4 %5")
               .arg(rs->campo(0).toString(), rs->campo(1).toString(), rs->campo(2).toString(),
                    QString::number(rs->campo(3).toDouble()),
                    QString::number(rs->campo(4).toDouble()));
    return r;
  }
};

// Opens the drop-down of a cell and picks an item, as a person does.
void escolheNaCelula(PlanilhaZuq& g, int col, int lin, const QString& texto) {
  clicaCelula(g, col, lin);
  QTest::keyClick(&g, Qt::Key_F2);
  processa();
  auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
  QVERIFY2(combo, "a lista não abriu");
  const int i = combo->findText(texto);
  QVERIFY2(i >= 0, qPrintable(texto));
  combo->setCurrentIndex(i);
  emit combo->activated(i);
  processa();
}

void selecionaLinha(PlanilhaZuq& g, int lin) {
  QHeaderView* h = g.verticalHeader();
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                    QPoint(h->width() / 2, h->sectionViewportPosition(lin - 1) + 4));
  processa();
}

bool salvarHabilitado(QWidget& janela) { return acaoDaBarra(janela, "salvar")->isEnabled(); }

QColor rgb(CorAcao c) {
  const CorInvestimento r = rgbCorAcao(c);
  return QColor(r.r, r.g, r.b);
}

// 13/12/2026 10:00:00, the tests' clock: the key's first candidates.
QString chave(int n) {
  return QString::number(DiaSerial::deData(QDate(2026, 12, 13))) + QStringLiteral("100000") +
         QString::number(n).rightJustified(3, QLatin1Char('0'));
}

}  // namespace

class TstFrmMovAcoes : public QObject {
  Q_OBJECT
 private slots:
  void carteiraComoUmaPessoaUsa();
  void marcadaVoltaAoRecarregarSemSalvar();
};

void TstFrmMovAcoes::carteiraComoUmaPessoaUsa() {
  Fixture f;
  frmMovAcoes janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  PlanilhaZuq& g = *janela.sprMoviment;
  QCOMPARE(janela.windowTitle(), QStringLiteral("Ações"));
  QVERIFY(janela.chkAnalise->isChecked() && janela.chkComprada->isChecked() &&
          janela.chkLiquidada->isChecked());
  QCOMPARE(janela.DtIni->date(), QDate(2026, 9, 13));
  QCOMPARE(janela.dtFim->date(), QDate(2026, 12, 13));
  QVERIFY(g.colunaOculta(C::ColChave) && g.colunaOculta(C::ColExcluir));
  // An empty table opens with one new row, unchanged.
  QCOMPARE(g.MaxRows(), 1);
  QCOMPARE(g.texto(C::ColStatus, 1), QStringLiteral("Análise"));
  QCOMPARE(g.texto(C::ColDataCompra, 1), QStringLiteral("13/12/2026"));
  QCOMPARE(g.texto(C::ColQtdCompra, 1), QStringLiteral("100"));
  QCOMPARE(g.texto(C::ColDesconto, 1), QStringLiteral("50,00"));
  QCOMPARE(g.texto(C::ColChave, 1), chave(1));
  QVERIFY(!salvarHabilitado(janela));

  // The worked example: bought 100 at 20,00, quoted 25,00, no discount.
  escolheNaCelula(g, C::ColStatus, 1, QStringLiteral("Comprada"));
  QCOMPARE(g.corFundo(C::ColAcao, 1), QColor(255, 255, 230));
  digitaCelula(g, C::ColAcao, 1, QStringLiteral("PETR4"), Qt::Key_Tab);
  digitaCelula(g, C::ColValorCompra, 1, QStringLiteral("20"), Qt::Key_Tab);
  digitaCelula(g, C::ColValorVenda, 1, QStringLiteral("25"), Qt::Key_Tab);
  digitaCelula(g, C::ColDesconto, 1, QStringLiteral("0"), Qt::Key_Tab);
  QVERIFY(salvarHabilitado(janela));
  QCOMPARE(g.texto(C::ColTotalCompra, 1), QStringLiteral("2.000,00"));
  QCOMPARE(g.texto(C::ColTotalVenda, 1), QStringLiteral("2.500,00"));
  QCOMPARE(g.texto(C::ColCustos, 1), QStringLiteral("80,00"));
  QCOMPARE(g.texto(C::ColVendaMinima, 1), QStringLiteral("20,80"));
  QCOMPARE(g.texto(C::ColRecompra, 1), QStringLiteral("24,20"));
  QCOMPARE(g.texto(C::ColLucro, 1), QStringLiteral("420,00"));
  QCOMPARE(g.texto(C::ColLucroPerc, 1), QStringLiteral("21,00%"));
  QCOMPARE(g.corTexto(C::ColLucro, 1), rgb(CorAcao::Verde));
  QCOMPARE(g.corTexto(C::ColCustos, 1), QColor(255, 0, 0));
  // A highest quote of 27,00: 8,00 % above the quote, red.
  digitaCelula(g, C::ColMaiorCotacao, 1, QStringLiteral("27"), Qt::Key_Tab);
  QCOMPARE(g.texto(C::ColDiferenca, 1), QStringLiteral("8,00 %"));
  QCOMPARE(g.corTexto(C::ColDiferenca, 1), rgb(CorAcao::Vermelho));
  QCOMPARE(janela.lblLucroPeriodo_Comp->text(), QStringLiteral("420,00"));
  QCOMPARE(janela.lblValorComprado->text(), QStringLiteral("2.000,00"));
  QCOMPARE(janela.lblPercMensalPonderado->text(), QStringLiteral("21,00%"));
  QCOMPARE(janela.lblPercMensalPonderado->property("tag").toInt(),
           DiaSerial::deData(QDate(2026, 12, 13)));

  // A second trade in the same second: the next key. Sold at a loss.
  QVERIFY(clicaBotaoBarra(janela, QStringLiteral("novo")));
  QCOMPARE(g.MaxRows(), 2);
  QCOMPARE(g.texto(C::ColChave, 1), chave(2));
  QCOMPARE(g.texto(C::ColAcao, 2), QStringLiteral("PETR4"));
  escolheNaCelula(g, C::ColStatus, 1, QStringLiteral("Liquidada"));
  digitaCelula(g, C::ColAcao, 1, QStringLiteral("VALE3"), Qt::Key_Tab);
  digitaCelula(g, C::ColValorCompra, 1, QStringLiteral("10"), Qt::Key_Tab);
  digitaCelula(g, C::ColDataVenda, 1, QStringLiteral("10/12/2026"), Qt::Key_Tab);
  digitaCelula(g, C::ColValorVenda, 1, QStringLiteral("9"), Qt::Key_Tab);
  // 900 − 1.000 − (80 less the half discount) = −140,00, in red.
  QCOMPARE(g.texto(C::ColLucro, 1), QStringLiteral("-140,00"));
  QCOMPARE(g.corTexto(C::ColLucroPerc, 1), rgb(CorAcao::Vermelho));
  QCOMPARE(g.corFundo(C::ColAcao, 1), QColor(240, 255, 240));
  QCOMPARE(janela.lblLucroPeriodo_Liq->text(), QStringLiteral("-140,00"));
  QCOMPARE(janela.lblLucroPeriodo_Comp->text(), QStringLiteral("420,00"));
  gravaPng(janela, QStringLiteral("frmMovAcoes"));
  g.scrollTo(g.model()->index(0, C::ColDesconto - 1));
  gravaPng(janela, QStringLiteral("frmMovAcoes-direita"));

  QVERIFY(clicaBotaoBarra(janela, QStringLiteral("salvar")));
  QCOMPARE(f.acoes(), (QStringList{chave(1) + " 2 PETR4 20 25", chave(2) + " 3 VALE3 10 9"}));
  QVERIFY(!salvarHabilitado(janela));

  // Reloaded in the window's order: Liquidada, then Comprada.
  QVERIFY(clicaBotaoBarra(janela, QStringLiteral("refaz")));
  QCOMPARE(g.MaxRows(), 2);
  QCOMPARE(g.texto(C::ColAcao, 1), QStringLiteral("VALE3"));
  QCOMPARE(g.texto(C::ColAcao, 2), QStringLiteral("PETR4"));
  QCOMPARE(g.texto(C::ColLucroPerc, 2), QStringLiteral("21,00%"));
  QCOMPARE(janela.lblLucroPeriodo_Liq->text(), QStringLiteral("-140,00"));

  // The sold trade marked and saved: it leaves the table and the labels.
  selecionaLinha(g, 1);
  QVERIFY(clicaBotaoBarra(janela, QStringLiteral("excluir")));
  QVERIFY(g.linhaOculta(1));
  QCOMPARE(g.texto(C::ColExcluir, 1), QStringLiteral("Excluir"));
  QCOMPARE(janela.lblLucroPeriodo_Liq->text(), QStringLiteral("0,00"));
  QVERIFY(clicaBotaoBarra(janela, QStringLiteral("salvar")));
  QCOMPARE(f.acoes(), QStringList{chave(1) + " 2 PETR4 20 25"});
  QVERIFY(g.linhaOculta(1));

  // The help.
  f.amb.mensagens.limpa();
  QTest::mouseClick(janela.LblHelp, Qt::LeftButton);
  processa();
  QCOMPARE(f.amb.mensagens.textos(), QStringList{textoAjudaAcoes()});
  QCOMPARE(f.amb.mensagens.ultimo().icone, IconeMensagem::Informacao);

  // The trades exported, the table emptied, the file imported: reloaded.
  const QString arquivo = f.amb.pasta.filePath(QStringLiteral("acoes.XML"));
  f.amb.arquivos.responde(arquivo);
  QVERIFY(clicaBotaoBarra(janela, QStringLiteral("exporta")));
  QVERIFY(f.amb.sql(QStringLiteral("DELETE FROM tbMovAcoes")).ok());
  f.amb.arquivos.responde(arquivo);
  f.amb.mensagens.responde(RespostaMensagem::Sim);
  QVERIFY(clicaBotaoBarra(janela, QStringLiteral("importa")));
  QCOMPARE(f.acoes(), QStringList{chave(1) + " 2 PETR4 20 25"});
  QCOMPARE(g.MaxRows(), 1);
  QCOMPARE(g.texto(C::ColAcao, 1), QStringLiteral("PETR4"));
  QCOMPARE(g.texto(C::ColLucro, 1), QStringLiteral("420,00"));
}

void TstFrmMovAcoes::marcadaVoltaAoRecarregarSemSalvar() {
  Fixture f;
  QVERIFY(f.amb
              .sql(QStringLiteral("INSERT INTO tbMovAcoes (AnoMes, Codigo, Status, Acao, "
                                  "DataCompra, QtdCompra, ValorCompra, DataVenda, QtdVenda, "
                                  "ValorVenda, ValorStop, ValorEstipulado, DescontoPerc, "
                                  "ValorMaiorCotacao) VALUES ('202612', 'K1', 1, 'ITSA4', ?, "
                                  "100, 10, 0, 100, 0, 0, 0, 50, 0)"),
                   {DiaSerial::deData(QDate(2026, 12, 1))})
              .ok());
  frmMovAcoes janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  PlanilhaZuq& g = *janela.sprMoviment;
  QCOMPARE(g.texto(C::ColAcao, 1), QStringLiteral("ITSA4"));

  f.amb.mensagens.limpa();
  clicaCelula(g, C::ColAcao, 1);
  clicaBotaoBarra(janela, QStringLiteral("excluir"));
  QCOMPARE(f.amb.mensagens.textos(),
           QStringList{"Para excluir deverá selecionar a linha desejada!"});

  selecionaLinha(g, 1);
  clicaBotaoBarra(janela, QStringLiteral("excluir"));
  QVERIFY(g.linhaOculta(1));
  f.amb.mensagens.limpa();
  f.amb.mensagens.responde(RespostaMensagem::Nao);
  clicaBotaoBarra(janela, QStringLiteral("refaz"));
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Deseja salvar as alterações ?"});
  QCOMPARE(g.MaxRows(), 1);
  QVERIFY(!g.linhaOculta(1));
  QCOMPARE(g.texto(C::ColExcluir, 1).trimmed(), QString());
  QCOMPARE(f.acoes().size(), 1);

  // Without any box ticked the rows bought in the period still show.
  clica(janela.chkAnalise);
  clica(janela.chkComprada);
  clica(janela.chkLiquidada);
  QCOMPARE(g.MaxRows(), 1);
  QCOMPARE(g.texto(C::ColAcao, 1), QStringLiteral("ITSA4"));
  // The ticker search runs at every letter: no match leaves one new row.
  digita(janela.txtPesqAcao, QStringLiteral("XY"));
  QCOMPARE(g.MaxRows(), 1);
  QVERIFY(g.texto(C::ColAcao, 1).isEmpty());
  QCOMPARE(g.texto(C::ColChave, 1), chave(1));
  QVERIFY(!janela.alteracao().alterou());
  digita(janela.txtPesqAcao, QStringLiteral("its"));
  QCOMPARE(g.texto(C::ColAcao, 1), QStringLiteral("ITSA4"));
}

QTEST_MAIN(TstFrmMovAcoes)
#include "tst_frmMovAcoes.moc"
