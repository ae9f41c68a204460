/*
 * Tests the window that spreads an expense into monthly installments, previews them in a grid and
 * writes them to tbMovDesp. The clock is fixed at 1 February 2007 14:35. The order the code needs
 * is: choose the expense and fill the fields, build the preview with cmdMontarSpread, choose a
 * payment type, then confirm adicdespesas. Writing clears the form and reports the count under
 * ChaveGeraMovDesp::LinhasGeradas. Messages go through the environment's recorder, which the tests
 * clear, preset answers on and read back.
 */
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "expenses/ui/frmGeraMovDesp.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

// Ends a modal window that a failed check left open, so a failure never
// waits for the time-out.
struct FechaSeAberta {
  QWidget& janela;
  // Hides a still-visible window and emits fechada, since a failed QVERIFY returns only from the
  // callback.
  ~FechaSeAberta() {
    auto* j = qobject_cast<JanelaZuq*>(&janela);
    if (j && j->isVisible()) {
      j->hide();
      emit j->fechada();
    }
  }
};

}  // namespace

// The installment generator as a person uses it: from the menu, and opened
// prefilled by another window.
class TstFrmGeraMovDesp : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void dezParcelasDe31DeJaneiro();
  void umaParcelaDepoisDosItensGuardados();
  void faltaPreencherOuCancelarNaoGravaNada();
  void abertaPreenchidaPorOutraJanela();

 private:
  // Returns one month's tbMovDesp rows as "code|item|due|value|paid|type|obs", ordered by code and
  // item; a failed query yields an empty list.
  QStringList linhas(const QString& anoMes);
  // Fills the form field by field, always with Telefone-003. escolhe fails the test when the text
  // is not in the combo.
  void preenche(frmGeraMovDesp& j, const QDate& primeira, const QString& valor, const QString& qtd,
                const QString& anoMes, const QString& obs);
  std::unique_ptr<AmbienteTeste> a_;
};

void TstFrmGeraMovDesp::init() {
  // Every date field opens at 1 February 2007.
  a_ = std::make_unique<AmbienteTeste>(QDateTime(QDate(2007, 2, 1), QTime(14, 35)));
  QVERIFY(a_->inicia());
}

void TstFrmGeraMovDesp::cleanup() { a_.reset(); }

QStringList TstFrmGeraMovDesp::linhas(const QString& anoMes) {
  auto rs = a_->ctx->consulta(
      QStringLiteral("SELECT CodDespesa, ItemDesp, DiaVenc, ValorDespesa, DataPgto, CodTipo, "
                     "ObsMovimento FROM tbMovDesp WHERE AnoMes = ? ORDER BY CodDespesa, ItemDesp"),
      {anoMes});
  QStringList r;
  for (int l = 0; rs && l < rs->quantidadeLinhas(); ++l) {
    QStringList c;
    for (int i = 0; i < rs->quantidadeColunas(); ++i) c << rs->valor(l, i).toString();
    r << c.join(QLatin1Char('|'));
  }
  return r;
}

void TstFrmGeraMovDesp::preenche(frmGeraMovDesp& j, const QDate& primeira, const QString& valor,
                                 const QString& qtd, const QString& anoMes, const QString& obs) {
  QVERIFY(escolhe(j.cboVuvovize, QStringLiteral("Telefone-003")));
  j.DtPrimParc->setDate(primeira);
  digita(j.txtValor1Parc, valor);
  digita(j.txtQtdPar, qtd);
  QVERIFY(escolhe(j.cboAnoMes, anoMes));
  digita(j.txtObs, obs);
}

void TstFrmGeraMovDesp::dezParcelasDe31DeJaneiro() {
  PrincipalTeste principal(*a_->ctx);
  frmGeraMovDesp j(*a_->ctx, &principal);
  QVERIFY(abre(j));
  QCOMPARE(j.windowTitle(), QStringLiteral("Gera Movimento de Vuvovize"));
  // Opening values.
  QCOMPARE(j.DtPrimParc->date(), QDate(2007, 2, 1));
  QCOMPARE(j.dtDataDespesa->date(), QDate(2007, 2, 1));
  QCOMPARE(j.txtValor1Parc->text(), QStringLiteral("0,00"));
  QCOMPARE(j.cboAnoMes->currentText(), QStringLiteral("2007/Fevereiro"));
  QCOMPARE(j.cboAnoMes->itemText(0), QStringLiteral("2006/Janeiro"));
  // Months from January 2006 to December 2012: 7 × 12 = 84 entries.
  QCOMPARE(j.cboAnoMes->count(), (2012 - 2006 + 1) * 12);
  QCOMPARE(j.cboVuvovize->currentIndex(), -1);
  // Active expenses only, by description.
  QCOMPARE(j.cboVuvovize->itemText(0), QStringLiteral("Academia-014"));
  QCOMPARE(j.cboVuvovize->findText(QStringLiteral("Pós-FGV (Ceag)-012")), -1);
  QCOMPARE(j.cboTipoPgto->itemText(0), QStringLiteral("001-Cartão Amex"));

  preenche(j, QDate(2007, 1, 31), QStringLiteral("1234,5"), QStringLiteral("10"),
           QStringLiteral("2007/Março"), QStringLiteral("Geladeira"));
  // The typed 1234,5 is shown reformatted as 1.234,50.
  QCOMPARE(j.txtValor1Parc->text(), QStringLiteral("1.234,50"));
  clica(j.cmdMontarSpread);
  PlanilhaZuq& g = *j.SprAddDesp;
  QCOMPARE(g.MaxRows(), 10);
  QCOMPARE(g.texto(1, 0), QStringLiteral("Vuvovize"));
  const QStringList esperadas{"31/01/2007", "28/02/2007", "31/03/2007", "30/04/2007", "31/05/2007",
                              "30/06/2007", "31/07/2007", "31/08/2007", "30/09/2007", "31/10/2007"};
  for (int lin = 1; lin <= 10; ++lin) {
    QCOMPARE(g.texto(1, lin), QStringLiteral("Telefone-003"));
    QCOMPARE(g.texto(2, lin), esperadas.at(lin - 1));
    QCOMPARE(g.texto(3, lin), QStringLiteral("1.234,50"));
    // Column 5 follows the month chosen in cboAnoMes, not the installment date. Row 1 is 200703
    // though its date is in January, and row 10 is 200712.
    QCOMPARE(g.texto(5, lin), QStringLiteral("2007%1").arg(lin + 2, 2, 10, QLatin1Char('0')));
  }
  // With several installments the observation gets a Parc.n/total prefix. The single installment
  // in umaParcelaDepoisDosItensGuardados has none.
  QCOMPARE(g.texto(4, 4), QStringLiteral("Parc.4/10 - Geladeira [391141435]"));
  QVERIFY(j.alteracao().alterou());

  // The second installment moved and changed before writing.
  digitaCelula(g, 2, 2, QStringLiteral("15/04/2007"));
  digitaCelula(g, 3, 2, QStringLiteral("99,99"));
  QCOMPARE(g.texto(2, 2), QStringLiteral("15/04/2007"));
  QCOMPARE(g.texto(3, 2), QStringLiteral("99,99"));
  gravaPng(j, QStringLiteral("frmGeraMovDesp"));

  // Without a payment type nothing is written.
  a_->mensagens.limpa();
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("adicdespesas")));
  QCOMPARE(a_->mensagens.textos(), QStringList{MensagemInformeTipoPgto});
  QCOMPARE(a_->mensagens.ultimo().icone, IconeMensagem::Critico);
  // Nothing is written without a payment type. The preview stays, so the next attempt writes all
  // ten rows.
  QCOMPARE(linhas(QStringLiteral("200703")), QStringList());

  QVERIFY(escolhe(j.cboTipoPgto, QStringLiteral("002-Cartão Visa")));
  a_->mensagens.limpa();
  // Answering Ok to the OkCancelar question lets the write go ahead.
  a_->mensagens.responde(RespostaMensagem::Ok);
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("adicdespesas")));
  QCOMPARE(a_->mensagens.textos(), (QStringList{PerguntaGerarParcelas, MensagemParcelasGeradas}));
  QCOMPARE(a_->mensagens.registros().at(0).botoes, BotoesMensagem::OkCancelar);
  QCOMPARE(a_->mensagens.registros().at(1).icone, IconeMensagem::Exclamacao);
  const int dataDesp = 39114;  // 01/02/2007, the expense date left as opened
  // DiaVenc is a serial day count. 39113 is one less than 39114, so 31/01/2007. The edited row's
  // 39187 is 73 days after 39114, so 15/04/2007, and it keeps the edited value 99,99. CodTipo 2
  // comes from 002-Cartão Visa.
  QCOMPARE(linhas(QStringLiteral("200703")),
           QStringList{QStringLiteral("3|1|39113|1.234,50|0|2|Parc.1/10 - Geladeira [391141435]")});
  QCOMPARE(linhas(QStringLiteral("200704")),
           QStringList{QStringLiteral("3|1|39187|99,99|0|2|Parc.2/10 - Geladeira [391141435]")});
  // Ten installments starting at 200703 end at 200712, so 200801 gets none.
  QCOMPARE(linhas(QStringLiteral("200712")).size(), 1);
  QVERIFY(linhas(QStringLiteral("200801")).isEmpty());
  auto rs =
      a_->ctx->consulta(QStringLiteral("SELECT DISTINCT DataDespesa, DespPrevista FROM tbMovDesp"));
  QVERIFY(rs && rs->quantidadeLinhas() == 1);
  QCOMPARE(rs->valor(0, 0).toInt(), dataDesp);
  QCOMPARE(rs->valor(0, 1).toBool(), false);
  // The form starts over.
  QCOMPARE(g.MaxRows(), 0);
  QCOMPARE(j.cboVuvovize->currentIndex(), -1);
  QVERIFY(!j.alteracao().alterou());
  // The count is still in valoresDeRetorno after the form resets.
  QCOMPARE(j.valoresDeRetorno().value(ChaveGeraMovDesp::LinhasGeradas).toInt(), 10);
}

void TstFrmGeraMovDesp::umaParcelaDepoisDosItensGuardados() {
  // Telefone already has items 1 and 2 in February.
  for (int item : {1, 2})
    QVERIFY(
        a_->sql(QStringLiteral("Insert INTO tbMovDesp (AnoMes, CodDespesa, ItemDesp, "
                               "DespPrevista, DataDespesa, DiaVenc, ValorDespesa, DataPgto, "
                               "CodTipo, ObsMovimento) VALUES ('200702',3,?,0,0,0,'1,00',0,1,' ')"),
                {item})
            .ok());
  PrincipalTeste principal(*a_->ctx);
  frmGeraMovDesp j(*a_->ctx, &principal);
  QVERIFY(abre(j));
  preenche(j, QDate(2007, 2, 10), QStringLiteral("80"), QStringLiteral("1"),
           QStringLiteral("2007/Fevereiro"), QStringLiteral("Conta extra"));
  QVERIFY(escolhe(j.cboTipoPgto, QStringLiteral("001-Cartão Amex")));
  clica(j.cmdMontarSpread);
  // A single installment has no Parc.n/total prefix, only " - " and the observation.
  QCOMPARE(j.SprAddDesp->texto(4, 1), QStringLiteral(" - Conta extra [391141435]"));
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("adicdespesas")));
  // The new line takes item 3, the next after those stored. 39123 is 39114 + 9, the 10 February
  // due date, and 80 is stored as 80,00.
  QCOMPARE(linhas(QStringLiteral("200702")).last(),
           QStringLiteral("3|3|39123|80,00|0|1| - Conta extra [391141435]"));
}

void TstFrmGeraMovDesp::faltaPreencherOuCancelarNaoGravaNada() {
  PrincipalTeste principal(*a_->ctx);
  // The menu row opens it by its name.
  QVERIFY(principal.abreJanela(QStringLiteral("frmGeraMovDesp")));
  QVERIFY(principal.janelas.janelaAberta(QStringLiteral("frmGeraMovDesp")));
  frmGeraMovDesp j(*a_->ctx, &principal);
  QVERIFY(abre(j));
  // No expense chosen and no count.
  clica(j.cmdMontarSpread);
  QCOMPARE(a_->mensagens.ultimo().texto, MensagemPreenchaParcelas);
  QCOMPARE(j.SprAddDesp->MaxRows(), 0);
  // "Gravar" with an empty preview.
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("adicdespesas")));
  QCOMPARE(a_->mensagens.ultimo().texto, MensagemSemParcelas);

  preenche(j, QDate(2007, 3, 5), QStringLiteral("10"), QStringLiteral("2"),
           QStringLiteral("2007/Março"), QString());
  QVERIFY(escolhe(j.cboTipoPgto, QStringLiteral("001-Cartão Amex")));
  clica(j.cmdMontarSpread);
  QCOMPARE(j.SprAddDesp->MaxRows(), 2);
  // Cancelar on the confirmation writes nothing and keeps the two-row preview for another try.
  a_->mensagens.responde(RespostaMensagem::Cancelar);
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("adicdespesas")));
  QVERIFY(linhas(QStringLiteral("200703")).isEmpty());
  QCOMPARE(j.SprAddDesp->MaxRows(), 2);

  // "novo" with a preview pending asks first; No starts over.
  a_->mensagens.responde(RespostaMensagem::Nao);
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("novo")));
  QCOMPARE(a_->mensagens.ultimo().texto, QStringLiteral("Deseja salvar as alterações ?"));
  QCOMPARE(j.SprAddDesp->MaxRows(), 0);
  QVERIFY(linhas(QStringLiteral("200703")).isEmpty());
}

void TstFrmGeraMovDesp::abertaPreenchidaPorOutraJanela() {
  PrincipalTeste principal(*a_->ctx);
  QWidget dono;
  bool conferiu = false;
  aoAbrirModal(&dono, [&](QWidget& w) {
    FechaSeAberta fecha{w};
    auto* j = qobject_cast<frmGeraMovDesp*>(&w);
    QVERIFY(j);
    // Values passed in the map appear in the form, with 45,5 shown as 45,50. The first installment
    // date still opens at the clock's date.
    QCOMPARE(j->dtDataDespesa->date(), QDate(2007, 1, 28));
    QCOMPARE(j->txtValor1Parc->text(), QStringLiteral("45,50"));
    QCOMPARE(j->txtQtdPar->text(), QStringLiteral("1"));
    QCOMPARE(j->txtObs->text(), QStringLiteral("Posto Ipiranga"));
    QCOMPARE(j->DtPrimParc->date(), QDate(2007, 2, 1));
    QVERIFY(escolhe(j->cboVuvovize, QStringLiteral("Gasolina-008")));
    QVERIFY(escolhe(j->cboTipoPgto, QStringLiteral("003-Dinh/Transf")));
    clica(j->cmdMontarSpread);
    QVERIFY(clicaBotaoBarra(*j, QStringLiteral("adicdespesas")));
    conferiu = true;
    // sair after writing closes the modal; conferiu is set before it, once the write has been
    // requested.
    QVERIFY(clicaBotaoBarra(*j, QStringLiteral("sair")));
  });
  QVariantMap retorno;
  principal.abreModal(QStringLiteral("frmGeraMovDesp"),
                      {{ChaveGeraMovDesp::DataDespesa, QDate(2007, 1, 28)},
                       {ChaveGeraMovDesp::Valor, QStringLiteral("45,5")},
                       {ChaveGeraMovDesp::QuantidadeParcelas, 1},
                       {ChaveGeraMovDesp::Observacao, QStringLiteral("Posto Ipiranga")}},
                      &dono, &retorno);
  QVERIFY(conferiu);
  // LinhasGeradas comes back through the returned map after the modal closes.
  QCOMPARE(retorno.value(ChaveGeraMovDesp::LinhasGeradas).toInt(), 1);
  // The row goes into 200702 because cboAnoMes kept its opening month. Its due day 39114 is the
  // first installment date, 01/02/2007, and CodTipo 3 comes from 003-Dinh/Transf.
  QCOMPARE(linhas(QStringLiteral("200702")),
           QStringList{QStringLiteral("8|1|39114|45,50|0|3| - Posto Ipiranga [391141435]")});
}

QTEST_MAIN(TstFrmGeraMovDesp)
#include "tst_frmGeraMovDesp.moc"
