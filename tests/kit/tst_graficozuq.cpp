// The chart beside a grid: what it holds, its pictures and its menu.
#include "JanelaTeste.h"
#include "kit/GraficoZuq.h"
#include "services/ArquivosRoteirizados.h"
#include "services/ImpressoraPdf.h"
#include "services/MensagensRoteirizadas.h"
#include "services/Servicos.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QtTest>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

// Dereferences the parse result unchecked, so every text given here must be valid money text.
Moeda m(const char* t) { return *Moeda::deTexto(QString::fromUtf8(t)); }

// Twelve months from April of last year to March: last year's months in the
// first series, this year's in the second, as the annual summary gives them.
DadosGrafico anoEmBarras() {
  DadosGrafico d;
  d.titulo = QStringLiteral("Despesas - 12 meses até Mar/2026");
  d.categorias = QStringList{"Abr", "Mai", "Jun", "Jul", "Ago", "Set",
                             "Out", "Nov", "Dez", "Jan", "Fev", "Mar"};
  SerieGrafico anterior{QStringLiteral("2025"), QColor(160, 160, 160), {}};
  SerieGrafico atual{QStringLiteral("2026"), QColor(20, 20, 20), {}};
  for (int i = 0; i < 12; ++i) {
    // The values grow by 123.45 each month from 1000.00. Month 11 is 100000 + 11 × 12345 = 235795
    // cents, which is 2357.95.
    const Moeda v = Moeda::deCentavos(100000 + i * 12345);
    // April to December go to the earlier year and January to March to the current one. Each
    // series carries an empty Moeda in the other months, so each category has exactly one non-zero
    // bar.
    anterior.valores << (i < 9 ? v : Moeda());
    atual.valores << (i < 9 ? Moeda() : v);
  }
  d.series = {anterior, atual};
  return d;
}

// How many pixels of a picture are not (nearly) white.
int pintados(const QImage& imagem, QColor cor = QColor(), int tolerancia = 40) {
  // Given a colour, this counts pixels whose summed RGB distance is within the tolerance; (165,
  // 158, 160) against (160, 160, 160) scores 5 + 2 + 0 = 7. Without a colour, it counts pixels
  // whose HSL lightness is below 230.
  int n = 0;
  for (int y = 0; y < imagem.height(); ++y)
    for (int x = 0; x < imagem.width(); ++x) {
      const QColor c = imagem.pixelColor(x, y);
      if (cor.isValid()) {
        if (std::abs(c.red() - cor.red()) + std::abs(c.green() - cor.green()) +
                std::abs(c.blue() - cor.blue()) <=
            tolerancia)
          ++n;
      } else if (c.lightness() < 230) {
        ++n;
      }
    }
  return n;
}

}  // namespace

class TstGraficoZuq : public QObject {
  Q_OBJECT

 private slots:
  void barrasEmpilhadasPorAno();
  void linhasDeSaldos();
  void vazioNaoQuebra();
  void pngEImpressaoPeloMenu();
};

void TstGraficoZuq::barrasEmpilhadasPorAno() {
  GraficoZuq g;
  g.resize(640, 360);
  g.define(anoEmBarras());
  QVERIFY(abre(g));
  QChart* c = g.grafico();
  // Both yearly series end up as bar sets inside a single stacked series, not as two series.
  QCOMPARE(c->series().size(), 1);
  auto* barras = qobject_cast<QStackedBarSeries*>(c->series().first());
  QVERIFY(barras);
  QCOMPARE(barras->count(), 2);
  QCOMPARE(barras->barSets()[0]->label(), QStringLiteral("2025"));
  // Money is charted in currency units: 100000 cents plots as 1000.0, and an empty Moeda plots as
  // 0.
  QCOMPARE(barras->barSets()[0]->at(0), 1000.0);
  QCOMPARE(barras->barSets()[0]->at(9), 0.0);
  QCOMPARE(barras->barSets()[1]->at(11), 1000.0 + 11 * 123.45);
  auto* categorias = qobject_cast<QBarCategoryAxis*>(c->axes(Qt::Horizontal).first());
  QVERIFY(categorias);
  QCOMPARE(categorias->categories().first(), QStringLiteral("Abr"));
  QCOMPARE(categorias->categories().last(), QStringLiteral("Mar"));
  auto* valores = qobject_cast<QValueAxis*>(c->axes(Qt::Vertical).first());
  QVERIFY(valores);
  QCOMPARE(valores->min(), 0.0);
  // The axis top must reach the tallest stack, which here is March's single value.
  QVERIFY(valores->max() >= 1000.0 + 11 * 123.45);
  QVERIFY(c->legend()->isVisible());
  gravaPng(g, QStringLiteral("grafico-barras"));

  // The picture holds both years' colours.
  const QImage imagem = g.imagem(QSize(800, 450));
  QCOMPARE(imagem.size(), QSize(800, 450));
  // The tight tolerance of 12 checks that each year's own colour fills a large area.
  QVERIFY(pintados(imagem, QColor(160, 160, 160), 12) > 2000);
  QVERIFY(pintados(imagem, QColor(20, 20, 20), 12) > 1000);
}

void TstGraficoZuq::linhasDeSaldos() {
  DadosGrafico d;
  d.tipo = DadosGrafico::Tipo::Linhas;
  d.titulo = QStringLiteral("Saldos 2026");
  d.categorias = QStringList{"Jan", "Fev", "Mar", "Abr"};
  d.series = {
      {QStringLiteral("Poupança"),
       QColor(0, 90, 200),
       {m("10.000,00"), m("10.050,00"), m("10.100,50"), m("9.900,00")}},
      {QStringLiteral("CDB"), {}, {m("5.000,00"), m("5.040,00"), m("5.080,00"), m("5.120,00")}}};
  GraficoZuq g;
  g.resize(640, 360);
  g.define(d);
  QVERIFY(abre(g));
  const auto series = g.grafico()->series();
  QCOMPARE(series.size(), 2);
  auto* poupanca = qobject_cast<QLineSeries*>(series[0]);
  QVERIFY(poupanca);
  QCOMPARE(poupanca->count(), 4);
  // x is the category index counted from 0 and y is the amount in units, so the third value sits
  // at (2, 10100.5).
  QCOMPARE(poupanca->at(2), QPointF(2, 10100.5));
  // Balances near their level: the axis need not start at zero, but holds them all.
  auto* valores = qobject_cast<QValueAxis*>(g.grafico()->axes(Qt::Vertical).first());
  QVERIFY(valores->min() <= 5000 && valores->max() >= 10100.5);
  gravaPng(g, QStringLiteral("grafico-linhas"));
  QVERIFY(pintados(g.imagem(QSize(600, 400)), QColor(0, 90, 200), 30) > 200);
}

void TstGraficoZuq::vazioNaoQuebra() {
  GraficoZuq g;
  g.resize(300, 200);
  QVERIFY(abre(g));
  // Empty data given to a chart already on screen leaves no series. The free drawing function also
  // returns a picture of the requested size for empty data.
  g.define({});
  QVERIFY(g.grafico()->series().isEmpty());
  QCOMPARE(desenhaGrafico({}, QSize(200, 100)).size(), QSize(200, 100));
  // A series with fewer values than categories draws the rest as nothing.
  DadosGrafico d = anoEmBarras();
  // The bar set still has 12 entries although only 3 values are given.
  d.series[1].valores.resize(3);
  g.define(d);
  QCOMPARE(qobject_cast<QStackedBarSeries*>(g.grafico()->series().first())->barSets()[1]->count(),
           12);
}

void TstGraficoZuq::pngEImpressaoPeloMenu() {
  QTemporaryDir pasta;
  MensagensRoteirizadas mensagens;
  ArquivosRoteirizados arquivos;
  // The PDF is written inside the temporary folder, which goes away with pasta.
  ImpressoraPdf impressora(pasta.filePath(QStringLiteral("grafico.pdf")));
  Servicos servicos;
  // The services are handed over by pointer; replies for the file and message dialogs are queued
  // beforehand through responde.
  servicos.mensagens = &mensagens;
  servicos.arquivos = &arquivos;
  servicos.impressora = &impressora;

  GraficoZuq g;
  g.defineServicos(&servicos);
  g.resize(500, 300);
  g.define(anoEmBarras());
  QVERIFY(abre(g));

  // The name is completed with .png; the file is a real 1000 x 600 picture.
  arquivos.responde(pasta.filePath(QStringLiteral("despesas")));
  QVERIFY(g.exportaImagem());
  QImage lido(pasta.filePath(QStringLiteral("despesas.png")));
  QCOMPARE(lido.size(), QSize(1000, 600));
  QVERIFY(pintados(lido) > 5000);
  // Cancelled: nothing written, nothing said.
  QVERIFY(!g.exportaImagem());
  // A folder that cannot be written is named in the message.
  arquivos.responde(QStringLiteral("/proc/nao-pode/x.png"));
  // The error box asks for an answer, so one is queued before the failing export.
  mensagens.responde(RespostaMensagem::Ok);
  QVERIFY(!g.exportaImagem());
  QVERIFY(mensagens.textos().last().startsWith(QStringLiteral("Não foi possível gravar ")));

  QVERIFY(g.imprime());
  // Printing produces one document, named after the chart's title. The pixel threshold applies to
  // the last page scaled to 600 pixels wide.
  QCOMPARE(impressora.documentos, QStringList{anoEmBarras().titulo});
  QVERIFY(pintados(impressora.ultimaPagina.scaledToWidth(600)) > 1000);
}

QTEST_MAIN(TstGraficoZuq)
#include "tst_graficozuq.moc"
