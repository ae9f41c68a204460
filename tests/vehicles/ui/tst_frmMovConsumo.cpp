// The fuel ledger as a person uses it: a fill-up typed into the entry line,
// recomputed from the previous month's odometer, saved, reloaded as stored,
// handed to the installment generator and its save undone; a removed line
// saved under the month the sheet was loaded for when the selection changes.
#include "AmbienteJanelas.h"
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "expenses/ui/frmGeraMovDesp.h"
#include "kit/BarraFerramentasZuq.h"
#include "vehicles/ConsumoMes.h"
#include "vehicles/ui/QuadroResumoConsumo.h"
#include "vehicles/ui/frmMovConsumo.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

struct Fixture : AmbienteJanelas {
  // A stored fill-up of vehicle 1.
  void abastecimento(int ano, int mes, const QString& data, const QString& valor, const QString& km,
                     const QString& litros, const QString& posto) {
    LinhaConsumo l;
    l.data = data;
    l.valor = valor;
    l.km = km;
    l.litros = litros;
    l.posto = posto;
    // The fill-up is always filed under day 1 of the given month. If the insert fails, QVERIFY
    // records the failure and returns from this helper only, so the calling test keeps running.
    QVERIFY(IncluirAbastecimento(*amb.ctx, {ano, mes, 1}, l));
  }
  // The month's stored fill-ups: "date|value|km|litres|odometer|station".
  QStringList gravados(const QString& anoMes) {
    // The rows come back ordered by date, one string each, with the six columns joined by '|'. The
    // list is empty when the query yields no result set or no rows.
    QStringList r;
    auto rs = amb.ctx->consulta(
        QStringLiteral("SELECT Data, Valor, KM, LtsGas, Hodometro, Posto FROM tbConsumo "
                       "WHERE AnoMes = ? AND CodVeiculo = 1 ORDER BY Data"),
        {anoMes});
    for (; rs && !rs->Fim(); rs->MoveNext()) {
      QStringList c;
      // Fields are read by position, so this loop follows the column order of the SELECT above.
      for (int i = 0; i < 6; ++i) c << rs->campo(i).toString();
      r << c.join(QLatin1Char('|'));
    }
    return r;
  }
};

// Reads sheet columns 1 to 8 of one row. Both columns and rows are 1-based, as the sheet's texto
// expects.
QStringList linha(const PlanilhaZuq& g, int lin) {
  QStringList r;
  for (int c = 1; c <= 8; ++c) r << g.texto(c, lin);
  return r;
}

// Clicking a cell does not select its line; clicking the row's vertical header does.
// sectionViewportPosition is 0-based, hence lin - 1, and the extra 4 pixels land inside the
// section rather than on its border.
void selecionaLinha(PlanilhaZuq& g, int lin) {
  QHeaderView* h = g.verticalHeader();
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                    QPoint(h->width() / 2, h->sectionViewportPosition(lin - 1) + 4));
  // Lets the click's events run before the caller checks the selection.
  processa();
}

}  // namespace

class TstFrmMovConsumo : public QObject {
  Q_OBJECT
 private slots:
  void abastecimentoDigitadoGravadoEDesfeito();
  void exclusaoGravaNoMesCarregado();
  void backupExportadoEImportado();
};

void TstFrmMovConsumo::abastecimentoDigitadoGravadoEDesfeito() {
  Fixture f;
  // November ends at 12.000,50: December starts from 12.000 (half to even).
  f.abastecimento(2026, 11, QStringLiteral("20/11/2026"), QStringLiteral("200,00"),
                  QStringLiteral("12000,5"), QStringLiteral("40"), QStringLiteral("Posto A"));
  frmMovConsumo janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  QCOMPARE(janela.windowTitle(), QStringLiteral("Consumo de Veiculos"));
  QCOMPARE(janela.cboAno->currentText(), QStringLiteral("2026"));
  QCOMPARE(janela.cboMes->currentText(), QStringLiteral("Dezembro"));
  QCOMPARE(janela.cboVeiculo->currentText(), QStringLiteral("Veiculo 1"));
  // The year list runs from 2006 to 2031.
  QCOMPARE(janela.cboAno->itemText(0), QStringLiteral("2006"));
  QCOMPARE(janela.cboAno->itemText(janela.cboAno->count() - 1), QStringLiteral("2031"));
  QCOMPARE(janela.lblUltimoMesConsumo->text(), QStringLiteral("KM último mês (20/11/2026):"));
  QCOMPARE(janela.lblKMUltMes->text(), QStringLiteral("12.000,50"));
  PlanilhaZuq& g = *janela.SprMoviment;
  // December has no fill-ups yet, so the sheet holds only the blank entry line.
  QCOMPARE(g.MaxRows(), 1);
  // Undo stays disabled until a save has happened.
  QVERIFY(!janela.barra()->acao(QStringLiteral("desfazer"))->isEnabled());

  // The fill-up typed into the entry line: the figures follow each cell.
  digitaCelula(g, 1, 1, QStringLiteral("05/12/2026"), Qt::Key_Tab);
  // Typing the first cell already marks the sheet as changed.
  QVERIFY(janela.alteracao().alterou());
  digitaCelula(g, 2, 1, QStringLiteral("150"), Qt::Key_Tab);
  digitaCelula(g, 3, 1, QStringLiteral("450"), Qt::Key_Tab);
  digitaCelula(g, 4, 1, QStringLiteral("abc"), Qt::Key_Tab);
  // Text that is not a number leaves the litres cell empty.
  QCOMPARE(g.texto(4, 1), QString());
  digitaCelula(g, 4, 1, QStringLiteral("30"), Qt::Key_Tab);
  digitaCelula(g, 8, 1, QStringLiteral("Posto D'Ávila"), Qt::Key_Tab);
  // Worked figures: 150,00 / 30 = 5,000 per litre, 450 / 30 = 15,000 km per litre, and the
  // odometer is 12000 + 450 = 12.450,00.
  QCOMPARE(linha(g, 1), (QStringList{"05/12/2026", "150,00", "450", "30", "5,000", "15,000",
                                     "12.450,00", "Posto D'Ávila"}));

  clicaBotaoBarra(janela, QStringLiteral("salvar"));
  QVERIFY(f.amb.mensagens.registros().isEmpty());
  QVERIFY(!janela.alteracao().alterou());
  // The stored row keeps the date in numeric form and the odometer as an unformatted 12450, not
  // the sheet's display text.
  QCOMPARE(f.gravados(QStringLiteral("202612")),
           QStringList{QStringLiteral("46361|150,00|450|30|12450|Posto D'Ávila")});
  // A new entry line on top; the strip counts the month.
  QCOMPARE(g.MaxRows(), 2);
  // The saved line moves to row 2 and row 1 is a fresh, empty entry line.
  QCOMPARE(g.texto(1, 1), QString());
  QCOMPARE(g.texto(1, 2), QStringLiteral("05/12/2026"));
  PlanilhaZuq& s = *janela.frmResumo->sprConsUlt12Mes;
  // In the summary strip, column 13 holds December's total and column 12 holds November's 200,00.
  // Column 2 has no data and stays blank.
  QCOMPARE(s.texto(13, 1), QStringLiteral("150,00"));
  QCOMPARE(s.texto(12, 1), QStringLiteral("200,00"));
  QCOMPARE(s.texto(2, 1).trimmed(), QString());
  // The colour of the current month's column is pinned against the colour of the month before it.
  QCOMPARE(s.corFundo(13, 3), QColor(185, 220, 255));
  QCOMPARE(s.corFundo(12, 3), QColor(255, 255, 234));
  QCOMPARE(janela.frmResumo->lblPC(12)->palette().color(QPalette::WindowText),
           QColor(128, 128, 255));
  QCOMPARE(janela.frmResumo->lblAnoAnterior->text(), QStringLiteral("2025"));
  QVERIFY(janela.barra()->acao(QStringLiteral("desfazer"))->isEnabled());

  // Another month and back: the line as stored.
  QVERIFY(escolhe(janela.cboMes, QStringLiteral("Novembro")));
  // November has no earlier month with fill-ups, so the label reports that none was found and the
  // km shows zeros.
  QCOMPARE(janela.lblUltimoMesConsumo->text(), QStringLiteral("Último KM não localizado"));
  QCOMPARE(janela.lblKMUltMes->text(), QStringLiteral("00.000,00"));
  QVERIFY(escolhe(janela.cboMes, QStringLiteral("Dezembro")));
  QVERIFY(f.amb.mensagens.registros().isEmpty());
  // Once reloaded, the odometer shows 12450,00 without the thousands separator it had when it was
  // computed on entry.
  QCOMPARE(linha(g, 2), (QStringList{"05/12/2026", "150,00", "450", "30", "5,000", "15,000",
                                     "12450,00", "Posto D'Ávila"}));
  gravaPng(janela, QStringLiteral("frmMovConsumo"));

  // "$$" hands the fill-up to the installment generator; the entry line's
  // does nothing.
  QVariantMap aberto;
  // The handler copies the generator's fields and then closes the modal, so the click below
  // returns and the test goes on.
  aoAbrirModal(&janela, [&](QWidget& modal) {
    auto* gera = qobject_cast<frmGeraMovDesp*>(&modal);
    if (gera)
      aberto = {{"data", gera->dtDataDespesa->date()},
                {"valor", gera->txtValor1Parc->text()},
                {"parcelas", gera->txtQtdPar->text()},
                {"obs", gera->txtObs->text()}};
    modal.close();
  });
  // Column 9 of row 2 is the saved line's "$$" cell.
  clicaCelula(g, 9, 2);
  QCOMPARE(aberto.value("data").toDate(), QDate(2026, 12, 5));
  QCOMPARE(aberto.value("valor").toString(), QStringLiteral("150,00"));
  QCOMPARE(aberto.value("parcelas").toString(), QStringLiteral("1"));
  QCOMPARE(aberto.value("obs").toString(), QStringLiteral("Posto D'Ávila"));
  // Confirms the modal really closed and nothing else was left open.
  QVERIFY(QApplication::activeModalWidget() == nullptr);

  // The strip folds to its caption and opens again.
  const int aberta = janela.frmResumo->height();
  // The click at (20, 8) lands on the strip's caption, which toggles it between folded and open.
  QTest::mouseClick(janela.frmResumo, Qt::LeftButton, {}, QPoint(20, 8));
  processa();
  QVERIFY(janela.frmResumo->recolhido());
  QVERIFY(janela.frmResumo->height() < aberta);
  gravaPng(janela, QStringLiteral("frmMovConsumo-recolhido"));
  QTest::mouseClick(janela.frmResumo, Qt::LeftButton, {}, QPoint(20, 8));
  processa();
  // Opening it again brings back exactly the height it had before folding.
  QCOMPARE(janela.frmResumo->height(), aberta);

  // Undo of the save, after its question with the save's moment.
  f.amb.mensagens.responde(RespostaMensagem::Sim);
  clicaBotaoBarra(janela, QStringLiteral("desfazer"));
  QCOMPARE(f.amb.mensagens.textos(),
           QStringList{QStringLiteral("Desfazer a gravação de 13/12/2026 10:00?")});
  QVERIFY(f.gravados(QStringLiteral("202612")).isEmpty());
  QCOMPARE(g.MaxRows(), 1);
  // Undoing the save also clears December's total in the strip.
  QCOMPARE(s.texto(13, 1).trimmed(), QString());
}

void TstFrmMovConsumo::exclusaoGravaNoMesCarregado() {
  Fixture f;
  f.abastecimento(2026, 12, QStringLiteral("02/12/2026"), QStringLiteral("100,00"),
                  QStringLiteral("300"), QStringLiteral("0"), QStringLiteral("Posto B"));
  f.abastecimento(2026, 11, QStringLiteral("10/11/2026"), QStringLiteral("80,00"),
                  QStringLiteral("200"), QStringLiteral("20"), QStringLiteral("Posto C"));
  frmMovConsumo janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  PlanilhaZuq& g = *janela.SprMoviment;
  // 0 litres count as 1.
  QCOMPARE(linha(g, 2).mid(4, 2), (QStringList{"100,000", "300,000"}));

  // Without a selected line nothing goes.
  clicaCelula(g, 2, 2);
  clicaBotaoBarra(janela, QStringLiteral("excluir"));
  QCOMPARE(f.amb.mensagens.textos(),
           QStringList{QStringLiteral("Para excluir deverá selecionar a linha desejada!")});
  QCOMPARE(g.MaxRows(), 2);

  // The removed line makes the sheet changed: choosing November asks, and
  // Yes saves December (the month loaded), not November.
  f.amb.mensagens.limpa();
  selecionaLinha(g, 2);
  clicaBotaoBarra(janela, QStringLiteral("excluir"));
  QCOMPARE(g.MaxRows(), 1);
  QVERIFY(janela.alteracao().alterou());
  // The deletion is not saved yet, so there is still nothing to undo.
  QVERIFY(!janela.barra()->acao(QStringLiteral("desfazer"))->isEnabled());
  // Yes is queued before the month changes, because the change asks whether to save.
  f.amb.mensagens.responde(RespostaMensagem::Sim);
  QVERIFY(escolhe(janela.cboMes, QStringLiteral("Novembro")));
  QCOMPARE(f.amb.mensagens.textos(), QStringList{QStringLiteral("Deseja salvar as alterações ?")});
  // Saving wrote December, the month that was loaded, so its fill-up is gone, while November still
  // has its single one.
  QVERIFY(f.gravados(QStringLiteral("202612")).isEmpty());
  QCOMPARE(f.gravados(QStringLiteral("202611")).size(), 1);
  QCOMPARE(janela.selecao().mes, 11);
  // The sheet now shows November's stored line.
  QCOMPARE(g.texto(8, 2), QStringLiteral("Posto C"));

  // Novo with an unsaved line: No keeps the line, still unsaved.
  f.amb.mensagens.limpa();
  digitaCelula(g, 1, 1, QStringLiteral("15/11/2026"), Qt::Key_Tab);
  // No keeps the typed line and cancels the clear. The sheet then shows three rows, with the typed
  // line at row 2.
  f.amb.mensagens.responde(RespostaMensagem::Nao);
  clicaBotaoBarra(janela, QStringLiteral("novo"));
  QCOMPARE(f.amb.mensagens.textos(), QStringList{QStringLiteral("Deseja salvar as alterações ?")});
  QCOMPARE(g.MaxRows(), 3);
  QCOMPARE(g.texto(1, 2), QStringLiteral("15/11/2026"));
  QVERIFY(janela.alteracao().alterou());
}

void TstFrmMovConsumo::backupExportadoEImportado() {
  Fixture f;
  f.abastecimento(2026, 12, QStringLiteral("02/12/2026"), QStringLiteral("100,00"),
                  QStringLiteral("300"), QStringLiteral("25"), QStringLiteral("Posto B"));
  frmMovConsumo janela(*f.amb.ctx, f.principal.get());
  QVERIFY(abre(janela));
  const QString arquivo = f.amb.pasta.filePath(QStringLiteral("consumo.XML"));
  // The queued answer stands in for the file picker, so the export writes straight to this path.
  f.amb.arquivos.responde(arquivo);
  clicaBotaoBarra(janela, QStringLiteral("exporta"));
  QVERIFY(QFile::exists(arquivo));

  // The fill-up removed elsewhere comes back with the import, and the sheet
  // shows it.
  f.amb.sql(QStringLiteral("Delete * from tbConsumo"));
  // Yes answers the import's confirmation, and the second queued answer supplies the same file.
  f.amb.mensagens.responde(RespostaMensagem::Sim);
  f.amb.arquivos.responde(arquivo);
  clicaBotaoBarra(janela, QStringLiteral("importa"));
  QCOMPARE(f.gravados(QStringLiteral("202612")).size(), 1);
  // After the import the sheet reloads, showing the entry line plus the restored fill-up.
  QCOMPARE(janela.SprMoviment->MaxRows(), 2);
  QCOMPARE(janela.SprMoviment->texto(8, 2), QStringLiteral("Posto B"));
}

QTEST_MAIN(TstFrmMovConsumo)
#include "tst_frmMovConsumo.moc"
