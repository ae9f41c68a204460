/*
 * Drives the yearly expense summary window against a test environment whose clock is fixed at 20
 * March 2008. Each test fills tbMovDesp directly with SQL and then reads the resulting grid cell
 * by cell. Qt Test calls init before each slot and cleanup after it, so each slot gets a fresh
 * AmbienteTeste and rows inserted in one test never reach the other. marco2008 checks the
 * twelve-month window, the totals, the merging of rows by description, the colours, sorting by a
 * header click and refreshing. dezembroComecaEmFevereiro checks an empty selection, a window lying
 * wholly in one year, and the opening scroll with its frozen description column.
 */
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "expenses/ui/ResumoAnualDesp.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

using namespace zuq;
using namespace zuq::JanelaTeste;

// The month ledger's tab "Resumo Vuvovize Anual", as a person reads it.
class TstResumoAnualDesp : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void marco2008();
  void dezembroComecaEmFevereiro();

 private:
  // Inserts one movement line for the given month, expense code and item. The value goes in as
  // Brazilian-formatted text such as "1.040,00"; the other columns are zero, except CodTipo 1 and
  // a single-space observation.
  void despesa(const QString& anoMes, int cod, int item, const char* valor);
  // Returns the texts of columns 1 through MaxCols of one row. Grid columns count from 1, and row
  // 0 holds the titles.
  QStringList linha(PlanilhaZuq& g, int lin);
  std::unique_ptr<AmbienteTeste> a_;
};

void TstResumoAnualDesp::init() {
  // The fixed March 2008 date is what makes marco2008's labels read 2008 and 2007.
  a_ = std::make_unique<AmbienteTeste>(QDateTime(QDate(2008, 3, 20), QTime(9, 0)));
  QVERIFY(a_->inicia());
}

void TstResumoAnualDesp::cleanup() { a_.reset(); }

void TstResumoAnualDesp::despesa(const QString& anoMes, int cod, int item, const char* valor) {
  QVERIFY(a_->sql(QStringLiteral("Insert INTO tbMovDesp (AnoMes, CodDespesa, ItemDesp, "
                                 "DespPrevista, DataDespesa, DiaVenc, ValorDespesa, DataPgto, "
                                 "CodTipo, ObsMovimento) VALUES (?,?,?,0,0,0,?,0,1,' ')"),
                  {anoMes, cod, item, QString::fromLatin1(valor)})
              .ok());
}

QStringList TstResumoAnualDesp::linha(PlanilhaZuq& g, int lin) {
  QStringList r;
  for (int c = 1; c <= g.MaxCols(); ++c) r << g.texto(c, lin);
  return r;
}

void TstResumoAnualDesp::marco2008() {
  // Condominio and Telefone this year and last; Inglês only last year;
  // two expenses named "Luz" share a row; March 2007 is outside the window.
  QVERIFY(
      a_->sql(QStringLiteral("UPDATE tbCadVuvovize SET DescDespesa = 'Luz' WHERE CodDespesa = 4"))
          .ok());
  // Giving code 5 the same description as code 4 merges them into one Luz row, so their February
  // values give 60,00 + 1.040,00 = 1.100,00.
  QVERIFY(
      a_->sql(QStringLiteral("UPDATE tbCadVuvovize SET DescDespesa = 'Luz' WHERE CodDespesa = 5"))
          .ok());
  despesa(QStringLiteral("200803"), 1, 1, "520,00");
  despesa(QStringLiteral("200801"), 1, 1, "510,00");
  despesa(QStringLiteral("200712"), 1, 1, "500,00");
  despesa(QStringLiteral("200803"), 3, 1, "89,90");
  despesa(QStringLiteral("200803"), 3, 2, "10,10");
  despesa(QStringLiteral("200706"), 3, 1, "75,00");
  despesa(QStringLiteral("200709"), 11, 1, "200,00");
  despesa(QStringLiteral("200802"), 4, 1, "60,00");
  despesa(QStringLiteral("200802"), 5, 1, "1.040,00");
  // March 2007 lies outside the window from April 2007 to March 2008, so its 999,00 must reach no
  // total; Telefone's 12 Meses stays at 100,00 + 75,00 = 175,00.
  despesa(QStringLiteral("200703"), 3, 1, "999,00");

  ResumoAnualDesp w(*a_->ctx);
  w.resize(1000, 300);
  QVERIFY(abre(w));
  w.PreencherResumoAnualDesp(QStringLiteral("200803"));
  PlanilhaZuq& g = *w.sprResumoAnual;
  QCOMPARE(w.lblAnoAtual->text(), QStringLiteral("2008"));
  QCOMPARE(w.lblAnoAnterior->text(), QStringLiteral("2007"));
  // Column 1 is the description, 2 this year up to the chosen month, 3 the twelve-month window, 4
  // a blank separator, and 5 to 16 are January to December.
  QCOMPARE(linha(g, 0),
           (QStringList{"Despesa", "Este Ano", "12 Meses", "", "Jan", "Fev", "Mar", "Abr", "Mai",
                        "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"}));
  // Four description rows plus Total, with Total first and the rest in description order.
  QCOMPARE(g.MaxRows(), 5);
  // Traced: Jan 510,00; Feb 1.100,00; Mar 520,00 + 89,90 + 10,10 = 620,00, so Este Ano is
  // 2.230,00. Adding June 75,00, September 200,00 and December 500,00 gives 3.005,00.
  QCOMPARE(linha(g, 1),
           (QStringList{"Total", "2.230,00", "3.005,00", "", "510,00", "1.100,00", "620,00", "0,00",
                        "0,00", "75,00", "0,00", "0,00", "200,00", "0,00", "0,00", "500,00"}));
  QCOMPARE(linha(g, 2),
           (QStringList{"Condominio", "1.030,00", "1.530,00", "", "510,00", "0,00", "520,00",
                        "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "500,00"}));
  // Inglês has only last September, so its Este Ano is 0,00 while its 12 Meses is 200,00.
  QCOMPARE(g.texto(1, 3), QStringLiteral("Inglês"));
  QCOMPARE(g.texto(2, 3), QStringLiteral("0,00"));
  QCOMPARE(g.texto(3, 3), QStringLiteral("200,00"));
  QCOMPARE(g.texto(1, 4), QStringLiteral("Luz"));
  QCOMPARE(g.texto(6, 4), QStringLiteral("1.100,00"));
  QCOMPARE(g.texto(1, 5), QStringLiteral("Telefone"));
  QCOMPARE(g.texto(7, 5), QStringLiteral("100,00"));
  QCOMPARE(g.texto(3, 5), QStringLiteral("175,00"));

  // Colours: April to December of the expense rows are last year's, in
  // grey; March's column carries the description's colour; the months
  // stripe by row.
  QCOMPARE(g.corTexto(8, 2), QColor(128, 128, 128));
  QCOMPARE(g.corTexto(16, 5), QColor(128, 128, 128));
  QCOMPARE(g.corTexto(7, 2), QColor(Qt::black));
  QCOMPARE(g.corFundo(1, 2), QColor(235, 249, 255));
  QCOMPARE(g.corFundo(8, 2), QColor(255, 255, 255));
  QCOMPARE(g.corFundo(1, 3), QColor(223, 239, 255));
  QCOMPARE(g.corFundo(7, 3), QColor(223, 239, 255));
  // Row 3's month cells are grey (224,224,224) where row 2's are white, which is the striping;
  // each description cell has its own row colour.
  QCOMPARE(g.corFundo(5, 3), QColor(224, 224, 224));
  // The totals row: this year's months in the highlight colour.
  const QColor destaque = w.palette().color(QPalette::Highlight);
  QCOMPARE(g.corTexto(5, 1), destaque);
  QCOMPARE(g.corTexto(7, 1), destaque);
  QCOMPARE(g.corTexto(8, 1), QColor(Qt::black));
  // With March chosen the view starts unscrolled, unlike the December case below.
  QCOMPARE(g.horizontalScrollBar()->value(), 0);
  processa();
  gravaPng(w, QStringLiteral("ResumoAnualDesp"));

  // A click on March's title sorts every row by it, the totals row too.
  QHeaderView* cabecalho = g.horizontalHeader();
  // Header sections count from 0 while grid columns count from 1, hence coluna - 1; the click
  // lands in the middle of that section.
  auto clicaTitulo = [&](int coluna) {
    const int x =
        cabecalho->sectionViewportPosition(coluna - 1) + cabecalho->sectionSize(coluna - 1) / 2;
    QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {},
                      QPoint(x, cabecalho->height() / 2));
    processa();
  };
  clicaTitulo(7);
  QStringList ordem;
  for (int lin = 1; lin <= g.MaxRows(); ++lin) ordem << g.texto(1, lin);
  // Ascending by March: Inglês and Luz are both 0,00 and keep their description order, then come
  // Telefone 100,00, Condominio 520,00 and Total 620,00.
  QCOMPARE(ordem, (QStringList{"Inglês", "Luz", "Telefone", "Condominio", "Total"}));
  QCOMPARE(g.corFundo(1, 4), QColor(235, 249, 255));  // Condominio keeps its colours
  // Total is now row 5, and the highlight on its March cell moved with it.
  QCOMPARE(g.corTexto(7, 5), destaque);

  // A line saved elsewhere shows after "Atualizar", in description order.
  despesa(QStringLiteral("200803"), 7, 1, "45,00");
  clica(w.cmdAtualizar);
  // Atualizar rereads the table. Celular adds a sixth row and lands at row 2 in description order,
  // and Este Ano becomes 2.230,00 + 45,00 = 2.275,00.
  QCOMPARE(g.MaxRows(), 6);
  QCOMPARE(g.texto(1, 2), QStringLiteral("Celular"));
  QCOMPARE(g.texto(2, 1), QStringLiteral("2.275,00"));
}

void TstResumoAnualDesp::dezembroComecaEmFevereiro() {
  despesa(QStringLiteral("200701"), 3, 1, "10,00");
  despesa(QStringLiteral("200712"), 3, 1, "20,00");
  ResumoAnualDesp w(*a_->ctx);
  w.resize(700, 260);
  QVERIFY(abre(w));
  // Nothing chosen: nothing read.
  w.PreencherResumoAnualDesp(QString());
  QCOMPARE(w.sprResumoAnual->MaxRows(), 0);
  w.PreencherResumoAnualDesp(QStringLiteral("200712"));
  PlanilhaZuq& g = *w.sprResumoAnual;
  // With December chosen the window is January to December 2007. Both values count in Este Ano and
  // in 12 Meses, 10,00 + 20,00 = 30,00, and no month is greyed as last year's.
  QCOMPARE(g.texto(2, 2), QStringLiteral("30,00"));
  QCOMPARE(g.texto(3, 2), QStringLiteral("30,00"));
  for (int c = 5; c <= 16; ++c) QCOMPARE(g.corTexto(c, 2), QColor(Qt::black));
  // Scrolled so that February's column is the first one shown after the
  // description, which stays in place.
  QHeaderView* cab = g.horizontalHeader();
  // Section 5 is grid column 6, February. Subtracting the description section's width leaves
  // February right after the frozen column.
  QCOMPARE(g.horizontalScrollBar()->value(), cab->sectionPosition(5) - cab->sectionSize(0));
  QVERIFY(g.horizontalScrollBar()->value() > 0);
  // The frozen column is a child table view with this name. It shows column 0, hides column 1 and
  // is as wide as the description section.
  auto* fixa = g.findChild<QTableView*>(QStringLiteral("sprResumoAnualDespesa"));
  QVERIFY(fixa && fixa->isVisible());
  QCOMPARE(fixa->model()->index(1, 0).data().toString(), QStringLiteral("Telefone"));
  QCOMPARE(fixa->width(), cab->sectionSize(0));
  QVERIFY(!fixa->isColumnHidden(0) && fixa->isColumnHidden(1));
  processa();
  gravaPng(w, QStringLiteral("ResumoAnualDesp-dezembro"));
}

QTEST_MAIN(TstResumoAnualDesp)
#include "tst_ResumoAnualDesp.moc"
