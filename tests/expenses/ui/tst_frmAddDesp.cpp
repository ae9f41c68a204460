/*
 * Exercises the window that proposes a month's recurring expenses from the previous month's lines.
 * The clock is fixed at 5 January 2008, and init seeds rows for December 2007 and January 2008.
 * Each test opens the window modally through PrincipalTeste::abreModal. The callback given to
 * aoAbrirModal makes the checks and clicks while the window is open; the return code and the
 * returned map are read after abreModal comes back. marcarDigitarEAdicionar then passes the ticked
 * lines to AdicionaVuvovizeMarcadas to see what the ledger would store.
 */
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "expenses/MovimentoMes.h"
#include "expenses/ui/frmAddDesp.h"
#include "util/DiaSerial.h"

#include <QLineEdit>
#include <QRadioButton>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

// Ends a modal window that a failed check left open, so a failure never
// waits for the time-out.
struct FechaSeAberta {
  // The window to close, held by reference, so it must outlive the guard.
  QWidget& janela;
  // QVERIFY and QCOMPARE return only from the callback they fail in. Hiding a still-visible window
  // and emitting fechada is how the guard ends it in that case.
  ~FechaSeAberta() {
    auto* j = qobject_cast<JanelaZuq*>(&janela);
    if (j && j->isVisible()) {
      j->hide();
      emit j->fechada();
    }
  }
};

}  // namespace

// The recurring expenses as the month ledger opens them: January 2008
// against December 2007.
class TstFrmAddDesp : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void marcarDigitarEAdicionar();
  void sairNaoAdicionaNada();

 private:
  void despesa(const QString& anoMes, int cod, int item, const char* valor);
  std::unique_ptr<AmbienteTeste> a_;
};

void TstFrmAddDesp::init() {
  a_ = std::make_unique<AmbienteTeste>(QDateTime(QDate(2008, 1, 5), QTime(9, 0)));
  QVERIFY(a_->inicia());
  // December: Telefone twice, Condominio, Celular and the inactive Pós-FGV;
  // January already has Condominio.
  despesa(QStringLiteral("200712"), 3, 1, "60,00");
  despesa(QStringLiteral("200712"), 3, 2, "40,00");
  despesa(QStringLiteral("200712"), 1, 1, "500,00");
  despesa(QStringLiteral("200712"), 7, 1, "45,00");
  // Code 12 is left out of the proposal; the seed comment calls it inactive.
  despesa(QStringLiteral("200712"), 12, 1, "300,00");
  // Because January already has Condominio, it appears under the already-registered section and
  // not the new one.
  despesa(QStringLiteral("200801"), 1, 1, "510,00");
}

void TstFrmAddDesp::cleanup() { a_.reset(); }

void TstFrmAddDesp::despesa(const QString& anoMes, int cod, int item, const char* valor) {
  QVERIFY(a_->sql(QStringLiteral("Insert INTO tbMovDesp (AnoMes, CodDespesa, ItemDesp, "
                                 "DespPrevista, DataDespesa, DiaVenc, ValorDespesa, DataPgto, "
                                 "CodTipo, ObsMovimento) VALUES (?,?,?,0,0,0,?,0,1,' ')"),
                  {anoMes, cod, item, QString::fromLatin1(valor)})
              .ok());
}

void TstFrmAddDesp::marcarDigitarEAdicionar() {
  PrincipalTeste principal(*a_->ctx);
  QWidget dono;
  // Set only after the last check, so the test fails if the callback stopped early or never ran.
  bool conferiu = false;
  aoAbrirModal(&dono, [&](QWidget& w) {
    FechaSeAberta fecha{w};
    auto* j = qobject_cast<frmAddDesp*>(&w);
    QVERIFY(j);
    QCOMPARE(j->windowTitle(), QStringLiteral("Adiciona Vuvovize"));
    PlanilhaZuq& g = *j->SprAddDesp;
    // Section, Celular and Telefone (ticked), section, Condominio.
    QCOMPARE(g.MaxRows(), 5);
    QCOMPARE(g.texto(2, 1), QStringLiteral("Vuvovize Não Cadastrada"));
    QCOMPARE(g.tipo(1, 1), PlanilhaZuq::TipoCelula::Texto);
    QCOMPARE(g.corFundo(4, 1), QColor(230, 232, 255));
    QCOMPARE(g.texto(2, 2), QStringLiteral("Celular-007"));
    // Column 1 holds the tick as "1" or "0". New expenses start ticked. The already-registered
    // Condominio starts unticked, with its description and last-month cells locked and its value
    // cell editable.
    QCOMPARE(g.texto(1, 2), QStringLiteral("1"));
    QCOMPARE(g.texto(3, 2), QStringLiteral("04/02/2008"));  // the 4th is past in January
    QCOMPARE(g.texto(4, 2), QStringLiteral("001-Casa/Apto"));
    QCOMPARE(g.texto(5, 2), QStringLiteral("45,00"));
    QCOMPARE(g.texto(6, 2), QStringLiteral("0,00"));
    // Telefone's two December items, 60,00 and 40,00, form one line whose last-month total is
    // 100,00.
    QCOMPARE(g.texto(2, 3), QStringLiteral("Telefone-003"));
    QCOMPARE(g.texto(3, 3), QStringLiteral("27/01/2008"));
    QCOMPARE(g.texto(2, 4), QStringLiteral("Vuvovize Já Cadastrada"));
    QCOMPARE(g.texto(2, 5), QStringLiteral("Condominio-001"));
    QCOMPARE(g.texto(1, 5), QStringLiteral("0"));
    QVERIFY(g.bloqueada(2, 5) && g.bloqueada(5, 5) && !g.bloqueada(6, 5));

    // 10% and "Refazer": last month's total raised.
    digita(j->txtPerc, QStringLiteral("10"));
    QVERIFY(clicaBotaoBarra(*j, QStringLiteral("novo")));
    // Refazer recomputes column 5 with the percentage: 100,00 × 1,10 = 110,00 and 500,00 × 1,10 =
    // 550,00.
    QCOMPARE(g.texto(5, 3), QStringLiteral("110,00"));
    QCOMPARE(g.texto(5, 5), QStringLiteral("550,00"));

    // Unticking all leaves the section rows as they are; ticking all too.
    clica(j->OptDesmarca);
    // Rows 2, 3 and 5 are expense rows; rows 1 and 4 are section titles and keep an empty tick
    // cell.
    for (int lin : {2, 3, 5}) QCOMPARE(g.texto(1, lin), QStringLiteral("0"));
    QCOMPARE(g.texto(1, 1), QString());
    clica(j->OptMarca);
    for (int lin : {2, 3, 5}) QCOMPARE(g.texto(1, lin), QStringLiteral("1"));
    QCOMPARE(g.texto(1, 4), QString());

    // Celular left out, Telefone with a value and another due date.
    clicaCelula(g, 1, 2);
    QCOMPARE(g.texto(1, 2), QStringLiteral("0"));
    digitaCelula(g, 6, 3, QStringLiteral("98,5"));
    digitaCelula(g, 3, 3, QStringLiteral("20/01/2008"));
    gravaPng(*j, QStringLiteral("frmAddDesp"));
    // The window returns Telefone and Condominio: Marca ticked Condominio too, and Celular was
    // unticked afterwards.
    QVERIFY(clicaBotaoBarra(*j, QStringLiteral("adicdespesas")));
    conferiu = true;
  });
  QVariantMap retorno;
  const int r =
      principal.abreModal(QStringLiteral("frmAddDesp"),
                          {{frmAddDesp::ChaveAnoMes, QStringLiteral("200801")}}, &dono, &retorno);
  QVERIFY(conferiu);
  // 1 means lines were chosen for adding; sairNaoAdicionaNada shows 0.
  QCOMPARE(r, 1);
  const auto marcadas = retorno.value(frmAddDesp::ChaveMarcadas).value<QList<LinhaAddDesp>>();
  QCOMPARE(marcadas.size(), 2);

  // What the ledger then does with them.
  auto mes = carregaMes(*a_->ctx, QStringLiteral("200801"));
  QVERIFY(mes);
  // Condominio already has item 1 in January, so its added line becomes item 2, marked prevista.
  // Telefone becomes item 1 with the typed due date and value, 98,50.
  QCOMPARE(AdicionaVuvovizeMarcadas(mes->despesas, marcadas), 2);
  QStringList vistas;
  for (const auto& l : mes->despesas)
    vistas << QStringLiteral("%1|%2|%3|%4|%5")
                  .arg(l.despesa)
                  .arg(l.item)
                  .arg(l.prevista ? 1 : 0)
                  .arg(DiaSerial::paraData(l.dataVenc).toString(QStringLiteral("dd/MM/yyyy")),
                       l.valor.formata(2));
  QCOMPARE(vistas, (QStringList{"Condominio-001|1|0||510,00", "Condominio-001|2|1|10/01/2008|0,00",
                                "Telefone-003|1|1|20/01/2008|98,50"}));
}

void TstFrmAddDesp::sairNaoAdicionaNada() {
  PrincipalTeste principal(*a_->ctx);
  QWidget dono;
  aoAbrirModal(&dono, [&](QWidget& w) {
    FechaSeAberta fecha{w};
    QVERIFY(clicaBotaoBarra(w, QStringLiteral("sair")));
  });
  QVariantMap retorno;
  const int r =
      principal.abreModal(QStringLiteral("frmAddDesp"),
                          {{frmAddDesp::ChaveAnoMes, QStringLiteral("200801")}}, &dono, &retorno);
  QCOMPARE(r, 0);
  // Leaving with sair returns 0 and an empty list even though the proposal had ticked rows.
  QVERIFY(retorno.value(frmAddDesp::ChaveMarcadas).value<QList<LinhaAddDesp>>().isEmpty());
}

QTEST_MAIN(TstFrmAddDesp)
#include "tst_frmAddDesp.moc"
