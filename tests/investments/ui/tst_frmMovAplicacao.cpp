// The investment ledger as a person uses it: the month chosen, entries typed
// with their yields computed as they are typed, the strip of the last twelve
// months, the save, the delete of a row and the annual summary tab.
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "investments/ui/frmMovAplicacao.h"
#include "kit/GraficoZuq.h"
#include "kit/PlanilhaZuq.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

qint64 dia(int d, int m, int a) { return QDate(1899, 12, 30).daysTo(QDate(a, m, d)); }

struct Fixture {
  AmbienteTeste amb;
  std::unique_ptr<PrincipalTeste> principal;
  Fixture() {
    QVERIFY(amb.inicia());
    principal = std::make_unique<PrincipalTeste>(*amb.ctx);
    amb.sql(QStringLiteral("UPDATE tbCadAplicacao SET SomaNoResumoAnual = 1, Ativo = 1"));
    // November 2026 closed with 1.000,00.
    lanca(QStringLiteral("202611"), dia(30, 11, 2026), QStringLiteral("1000"), QStringLiteral("0"),
          QStringLiteral("0"));
  }
  void lanca(const QString& anoMes, qint64 data, const QString& valor, const QString& aplicado,
             const QString& resgatado) {
    amb.ctx->executa(QStringLiteral("INSERT INTO tbAplicacao (AnoMes, CodAplicacao, Data, Valor, "
                                    "VlrAplicado, VlrResgatado) VALUES (?, 1, ?, ?, ?, ?)"),
                     {anoMes, data, valor, aplicado, resgatado});
  }
  // The month's rows as stored, in order of date: "DD/MM/YYYY valor aplicado resgatado".
  QStringList mes(const QString& anoMes) {
    QStringList r;
    auto rs = amb.ctx->consulta(
        QStringLiteral("SELECT Data, Valor, VlrAplicado, VlrResgatado FROM tbAplicacao WHERE "
                       "AnoMes = ? AND CodAplicacao = 1 ORDER BY Data"),
        {anoMes});
    for (; rs && !rs->Fim(); rs->MoveNext())
      r << QDate(1899, 12, 30).addDays(rs->campo(0).toLongLong()).toString("dd/MM/yyyy") + ' ' +
               QString::number(rs->campo(1).toDouble(), 'f', 2) + ' ' +
               QString::number(rs->campo(2).toDouble(), 'f', 2) + ' ' +
               QString::number(rs->campo(3).toDouble(), 'f', 2);
    return r;
  }
};

// Selects the whole row by its header, as a person does before "Excluir".
void selecionaLinha(PlanilhaZuq& g, int lin) {
  QHeaderView* h = g.verticalHeader();
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                    QPoint(h->width() / 2, h->sectionViewportPosition(lin - 1) + 4));
  processa();
}

}  // namespace

class TstFrmMovAplicacao : public QObject {
  Q_OBJECT
 private slots:
  void livroComoUmaPessoaUsa();
  void excluirSemSelecao();
  void trocaDeMesPergunta();
  void backupXmlPelaJanela();
};

void TstFrmMovAplicacao::livroComoUmaPessoaUsa() {
  Fixture f;
  frmMovAplicacao janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  QCOMPARE(janela.windowTitle(), QStringLiteral("Aplicações"));
  QCOMPARE(janela.cboAno->currentText(), QStringLiteral("2026"));
  QCOMPARE(janela.cboMes->currentText(), QStringLiteral("Dezembro"));
  QCOMPARE(janela.cboAplicacao->currentIndex(), -1);
  QCOMPARE(janela.SprMoviment->MaxRows(), 0);

  QVERIFY(escolhe(janela.cboAplicacao, QStringLiteral("Poupança")));
  // December is empty: one blank entry row; November in the strip.
  QCOMPARE(janela.SprMoviment->MaxRows(), 1);
  QCOMPARE(janela.sprConsUlt12Mes->texto(12, 1), QStringLiteral("1.000,00"));
  QVERIFY(janela.sprConsUlt12Mes->texto(13, 1).trimmed().isEmpty());
  QCOMPARE(janela.lblAnoAtual->text(), QStringLiteral("2026"));
  QCOMPARE(janela.lblAnoAnterior->text(), QStringLiteral("2025"));

  // 100,00 put in, balance 1.110,00: 10,00 of yield, 1,000 %.
  digitaCelula(*janela.SprMoviment, 1, 1, QStringLiteral("10/12/2026"));
  QVERIFY(janela.alteracao().alterou());
  digitaCelula(*janela.SprMoviment, 2, 1, QStringLiteral("1110"));
  digitaCelula(*janela.SprMoviment, 3, 1, QStringLiteral("100"));
  QCOMPARE(janela.SprMoviment->texto(6, 1), QStringLiteral("10,00"));
  QCOMPARE(janela.SprMoviment->texto(5, 1), QStringLiteral("1,000"));

  // A second, newer entry on a new row above: its previous balance is the row below.
  clicaBotaoBarra(janela, QStringLiteral("novo"));
  QCOMPARE(janela.SprMoviment->MaxRows(), 2);
  digitaCelula(*janela.SprMoviment, 1, 1, QStringLiteral("13/12/2026"));
  digitaCelula(*janela.SprMoviment, 2, 1, QStringLiteral("1121,10"));
  QCOMPARE(janela.SprMoviment->texto(6, 1), QStringLiteral("11,10"));
  QCOMPARE(janela.SprMoviment->texto(5, 1), QStringLiteral("1,000"));
  gravaPng(janela, QStringLiteral("frmMovAplicacao"));

  f.amb.mensagens.limpa();
  QVERIFY(clicaBotaoBarra(janela, QStringLiteral("salvar")));
  QVERIFY(f.amb.mensagens.registros().isEmpty());
  QCOMPARE(f.mes("202612"),
           (QStringList{"10/12/2026 1110.00 100.00 0.00", "13/12/2026 1121.10 0.00 0.00"}));
  QVERIFY(!janela.alteracao().alterou());
  // Reloaded: the blank row, then newest first; December now in the strip.
  QCOMPARE(janela.SprMoviment->MaxRows(), 3);
  QVERIFY(janela.SprMoviment->texto(1, 1).isEmpty());
  QCOMPARE(janela.SprMoviment->texto(1, 2), QStringLiteral("13/12/2026"));
  QCOMPARE(janela.sprConsUlt12Mes->texto(13, 1), QStringLiteral("1.121,10"));

  // The annual summary shows the balances.
  janela.stbAplicacao->setCurrentIndex(1);
  processa();
  QVERIFY(janela.sprResumoAnual->MaxRows() >= 2);
  QCOMPARE(janela.sprResumoAnual->texto(16, 2), QStringLiteral("1.121,10"));
  // The chart follows the grid: the grand total first, then the row clicked.
  const DadosGrafico& grafico = janela.graficoResumo->dados();
  QCOMPARE(grafico.titulo, QStringLiteral("Total Geral - 12 meses até Dez/2026"));
  QCOMPARE(grafico.series.size(), 1);
  QCOMPARE(grafico.series[0].valores.last(), *Moeda::deTexto(u"1.121,10"));
  QCOMPARE(grafico.series[0].valores.at(10), *Moeda::deTexto(u"1.000,00"));  // November
  clicaCelula(*janela.sprResumoAnual, 16, 4);
  QCOMPARE(grafico.titulo, QStringLiteral("Poupança - Aplicado - 12 meses até Dez/2026"));
  QCOMPARE(grafico.series[0].valores.last(), *Moeda::deTexto(u"100,00"));
  gravaPng(janela, QStringLiteral("frmMovAplicacao-resumo"));
  janela.stbAplicacao->setCurrentIndex(0);

  // The older row deleted, then saved: only the newest remains.
  QVERIFY(acaoDaBarra(janela, QStringLiteral("desfazer"))->isEnabled());
  selecionaLinha(*janela.SprMoviment, 3);
  clicaBotaoBarra(janela, QStringLiteral("excluir"));
  QCOMPARE(janela.SprMoviment->MaxRows(), 2);
  QVERIFY(janela.alteracao().alterou());
  QVERIFY(!acaoDaBarra(janela, QStringLiteral("desfazer"))->isEnabled());
  // Its previous balance is now November's.
  QCOMPARE(janela.SprMoviment->texto(6, 2), QStringLiteral("121,10"));
  QVERIFY(clicaBotaoBarra(janela, QStringLiteral("salvar")));
  QCOMPARE(f.mes("202612"), QStringList{"13/12/2026 1121.10 0.00 0.00"});

  // The last save taken back, after the question naming it (No first).
  f.amb.mensagens.limpa();
  f.amb.mensagens.responde(RespostaMensagem::Nao);
  QVERIFY(clicaBotaoBarra(janela, QStringLiteral("desfazer")));
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Desfazer a gravação de 13/12/2026 10:00?"});
  QCOMPARE(f.mes("202612"), QStringList{"13/12/2026 1121.10 0.00 0.00"});
  f.amb.mensagens.responde(RespostaMensagem::Sim);
  QVERIFY(clicaBotaoBarra(janela, QStringLiteral("desfazer")));
  QCOMPARE(f.mes("202612"),
           (QStringList{"10/12/2026 1110.00 100.00 0.00", "13/12/2026 1121.10 0.00 0.00"}));
  QCOMPARE(janela.SprMoviment->MaxRows(), 3);
  QCOMPARE(janela.SprMoviment->texto(1, 3), QStringLiteral("10/12/2026"));
  QVERIFY(!janela.alteracao().alterou());

  // The strip collapses and opens again with a click on its frame.
  const int alta = janela.frmResumo->height();
  QTest::mouseClick(janela.frmResumo, Qt::LeftButton, {}, QPoint(20, 5));
  processa();
  QVERIFY(janela.frmResumo->height() < alta);
  QTest::mouseClick(janela.frmResumo, Qt::LeftButton, {}, QPoint(20, 5));
  processa();
  QVERIFY(janela.sprConsUlt12Mes->isVisible());
}

void TstFrmMovAplicacao::excluirSemSelecao() {
  Fixture f;
  frmMovAplicacao janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  f.amb.mensagens.limpa();
  clicaBotaoBarra(janela, QStringLiteral("excluir"));
  QCOMPARE(f.amb.mensagens.textos(),
           QStringList{"Para excluir deverá selecionar a linha desejada!"});
  // Saving with no investment chosen is refused.
  f.amb.mensagens.limpa();
  clicaBotaoBarra(janela, QStringLiteral("salvar"));
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Informe a Aplicação"});
}

// A row removed, then another month chosen: the question comes; No keeps the
// stored month. Yes saves under the month the sheet was loaded for, never
// under the one the combo shows now.
void TstFrmMovAplicacao::trocaDeMesPergunta() {
  Fixture f;
  f.lanca(QStringLiteral("202612"), dia(5, 12, 2026), QStringLiteral("1010"), QStringLiteral("0"),
          QStringLiteral("0"));
  frmMovAplicacao janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  QVERIFY(escolhe(janela.cboAplicacao, QStringLiteral("Poupança")));
  QCOMPARE(janela.SprMoviment->texto(1, 2), QStringLiteral("05/12/2026"));
  selecionaLinha(*janela.SprMoviment, 2);
  clicaBotaoBarra(janela, QStringLiteral("excluir"));
  QCOMPARE(janela.SprMoviment->MaxRows(), 1);

  f.amb.mensagens.limpa();
  f.amb.mensagens.responde(RespostaMensagem::Nao);
  QVERIFY(escolhe(janela.cboMes, QStringLiteral("Novembro")));
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Deseja salvar as alterações ?"});
  QCOMPARE(f.mes("202612"), QStringList{"05/12/2026 1010.00 0.00 0.00"});
  QCOMPARE(janela.SprMoviment->texto(1, 2), QStringLiteral("30/11/2026"));

  // Back to December, a new balance typed, then November chosen with Yes.
  QVERIFY(escolhe(janela.cboMes, QStringLiteral("Dezembro")));
  digitaCelula(*janela.SprMoviment, 2, 2, QStringLiteral("1020"));
  f.amb.mensagens.limpa();
  f.amb.mensagens.responde(RespostaMensagem::Sim);
  QVERIFY(escolhe(janela.cboMes, QStringLiteral("Novembro")));
  QCOMPARE(f.amb.mensagens.textos(), QStringList{"Deseja salvar as alterações ?"});
  QCOMPARE(f.mes("202612"), QStringList{"05/12/2026 1020.00 0.00 0.00"});
  QCOMPARE(f.mes("202611"), QStringList{"30/11/2026 1000.00 0.00 0.00"});
  QCOMPARE(janela.cboMes->currentText(), QStringLiteral("Novembro"));
  QCOMPARE(janela.SprMoviment->texto(1, 2), QStringLiteral("30/11/2026"));
  // November chosen: December in the strip belongs to the year before.
  auto corDe = [](QLabel* l) { return l->palette().color(QPalette::WindowText); };
  QCOMPARE(corDe(janela.lblPC[11]), QColor(128, 128, 255));
  QCOMPARE(corDe(janela.lblPC[12]), QColor(128, 128, 128));
  QCOMPARE(janela.sprConsUlt12Mes->corFundo(12, 1), QColor(185, 220, 255));
  QCOMPARE(janela.sprConsUlt12Mes->corFundo(13, 1), QColor(255, 255, 234));
  // The summary follows: December 2025 in grey, the total's months shaded.
  QCOMPARE(janela.sprResumoAnual->texto(16, 1), QStringLiteral("12/2025"));
  QCOMPARE(janela.sprResumoAnual->corTexto(16, 1), QColor(128, 128, 128));
  QCOMPARE(janela.sprResumoAnual->corFundo(15, 2), QColor(223, 239, 255));
  QCOMPARE(janela.sprResumoAnual->texto(15, 2), QStringLiteral("1.000,00"));
}

// Both tables exported, the ledger emptied, the file imported: the window
// opens afresh on what came back.
void TstFrmMovAplicacao::backupXmlPelaJanela() {
  Fixture f;
  frmMovAplicacao janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  const QString arquivo = f.amb.pasta.filePath(QStringLiteral("aplicacoes.XML"));
  f.amb.arquivos.responde(arquivo);
  QVERIFY(clicaBotaoBarra(janela, QStringLiteral("exporta")));
  QVERIFY(QFile::exists(arquivo));

  f.amb.sql(QStringLiteral("DELETE FROM tbAplicacao"));
  QVERIFY(escolhe(janela.cboAplicacao, QStringLiteral("Poupança")));
  QVERIFY(janela.sprConsUlt12Mes->texto(12, 1).trimmed().isEmpty());
  f.amb.arquivos.responde(arquivo);
  f.amb.mensagens.responde(RespostaMensagem::Sim);
  QVERIFY(clicaBotaoBarra(janela, QStringLiteral("importa")));
  QCOMPARE(f.mes("202611"), QStringList{"30/11/2026 1000.00 0.00 0.00"});
  QCOMPARE(janela.cboAplicacao->currentIndex(), -1);
  QCOMPARE(janela.SprMoviment->MaxRows(), 0);
  QVERIFY(janela.sprConsUlt12Mes->texto(12, 1).trimmed().isEmpty());
  QCOMPARE(janela.sprResumoAnual->texto(15, 2), QStringLiteral("1.000,00"));
}

QTEST_MAIN(TstFrmMovAplicacao)
#include "tst_frmMovAplicacao.moc"
