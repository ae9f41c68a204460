/*
 * Turns a DadosGrafico into a Qt Charts chart, as stacked bars or as lines, and shows, exports and
 * prints it. montaGrafico builds every chart from the data alone. The widget keeps the last data
 * in dados_, so the PNG and the printed page are built again from that data through pintaGrafico
 * rather than taken from the view. pintaGrafico lays a fresh chart out in a scene of a chosen size
 * and renders it onto any painter. ajustaRotulos has to run again whenever the layout width
 * changes.
 */
#include "kit/GraficoZuq.h"

#include "kit/EstiloZuq.h"
#include "services/ServicoArquivos.h"
#include "services/ServicoImpressora.h"
#include "services/ServicoMensagens.h"
#include "services/Servicos.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QStackedBarSeries>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>

namespace zuq {

namespace {

// One Brazilian Portuguese locale, built on first use and shared by every chart, gives the axes
// their number separators.
const QLocale& localeBr() {
  static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  return br;
}

// Divides the dezMilesimos count by Moeda::Escala so the chart works in doubles; the tooltips
// still format the original Moeda.
double emReais(Moeda m) { return double(m.dezMilesimos()) / double(Moeda::Escala); }

// The value axis runs from zero (or the lowest negative value) to a round
// number above the largest total, with whole reais on its labels; the
// tallest bar never touches the top of the plot.
QValueAxis* eixoDeValores(double menor, double maior) {
  auto* eixo = new QValueAxis;
  // All-zero data would give an empty range; raising maior to menor + 1 gives 0 to 1.05 before
  // rounding.
  if (maior <= menor) maior = menor + 1;
  // A top pile of 1000 and a lowest pile of -200 ask for -210 to 1050, which applyNiceNumbers then
  // widens to round ticks.
  eixo->setRange(std::min(0.0, menor * 1.05), maior * 1.05);
  eixo->applyNiceNumbers();
  eixo->setLabelFormat(QStringLiteral("%.0f"));
  return eixo;
}

// Category labels that do not fit side by side in `largura` pixels stand
// upright instead of being cut to "...".
void ajustaRotulos(QChart* g, qreal largura) {
  if (!g) return;
  for (QAbstractAxis* eixo : g->axes(Qt::Horizontal)) {
    auto* categorias = qobject_cast<QBarCategoryAxis*>(eixo);
    // Both chart types attach a category axis; one with no categories is skipped, since its count
    // divides the width below.
    if (!categorias || categorias->count() == 0) continue;
    const QFontMetricsF medida(categorias->labelsFont());
    qreal maior = 0;
    for (const QString& c : categorias->categories())
      maior = std::max(maior, medida.horizontalAdvance(c));
    // The value axis and the margins take about 70 pixels of the width.
    const qreal porCategoria = (largura - 70) / categorias->count();
    // With 600 pixels and 5 categories each gets (600 - 70) / 5 = 106; a 100-pixel label plus an
    // 8-pixel gap needs 108, so every label turns upright and keeps its full text.
    const bool dePe = maior + 8 > porCategoria;
    categorias->setLabelsAngle(dePe ? -90 : 0);
    categorias->setTruncateLabels(!dePe);
  }
}

// Builds the chart; the caller owns it. `comAnimacao` only for the screen.
QChart* montaGrafico(const DadosGrafico& dados, bool comAnimacao, QWidget* dicas) {
  auto* g = new QChart;
  g->setLocalizeNumbers(true);
  g->setLocale(localeBr());
  g->setTitle(dados.titulo);
  g->setAnimationOptions(comAnimacao ? QChart::SeriesAnimations : QChart::NoAnimation);
  g->setBackgroundRoundness(0);
  g->setMargins(QMargins(4, 4, 4, 4));
  g->legend()->setAlignment(Qt::AlignBottom);
  // Empty data yields a chart with only its title: no axes, no series, no legend.
  if (dados.vazio()) {
    g->legend()->hide();
    return g;
  }
  auto* categorias = new QBarCategoryAxis;
  categorias->append(dados.categorias);
  g->addAxis(categorias, Qt::AlignBottom);

  double menor = 0, maior = 0;
  if (dados.tipo == DadosGrafico::Tipo::Barras) {
    auto* serie = new QStackedBarSeries;
    serie->setBarWidth(0.7);
    // Stacked bars pile positive values up and negative values down, so each category sums them
    // apart: 300 and -50 give positivos 300 and negativos -50, not 250.
    QList<double> positivos(dados.categorias.size(), 0.0), negativos(positivos);
    for (const auto& s : dados.series) {
      auto* conjunto = new QBarSet(s.nome);
      if (s.cor.isValid()) {
        conjunto->setColor(s.cor);
        conjunto->setBorderColor(s.cor.darker(130));
      }
      for (int i = 0; i < dados.categorias.size(); ++i) {
        // A series shorter than the categories is padded with zeros, so each set holds one value
        // per category.
        const double v = i < s.valores.size() ? emReais(s.valores[i]) : 0.0;
        *conjunto << v;
        (v >= 0 ? positivos[i] : negativos[i]) += v;
      }
      // The series and labels are copied because `dados` is only a reference; with `dicas` as
      // context the connection ends with the widget, and the off-screen paths pass null and get no
      // tooltips.
      if (dicas) {
        const SerieGrafico copia = s;
        const QStringList rotulos = dados.categorias;
        QObject::connect(
            conjunto, &QBarSet::hovered, dicas, [copia, rotulos](bool dentro, int indice) {
              // A padded category, past the series' own values, hides the tooltip instead of
              // showing a value.
              if (!dentro || indice < 0 || indice >= copia.valores.size()) {
                QToolTip::hideText();
                return;
              }
              QToolTip::showText(QCursor::pos(), rotulos.value(indice) + QStringLiteral(": ") +
                                                     copia.valores[indice].formata());
            });
      }
      serie->append(conjunto);
    }
    for (double v : positivos) maior = std::max(maior, v);
    for (double v : negativos) menor = std::min(menor, v);
    g->addSeries(serie);
    serie->attachAxis(categorias);
    auto* valores = eixoDeValores(menor, maior);
    g->addAxis(valores, Qt::AlignLeft);
    serie->attachAxis(valores);
    // One series alone needs no legend; stacked years do.
    g->legend()->setVisible(dados.series.size() > 1);
  } else {
    // The first point seeds menor and maior, so unlike the bars the range need not include zero.
    bool primeiro = true;
    QList<QLineSeries*> linhas;
    for (const auto& s : dados.series) {
      auto* linha = new QLineSeries;
      linha->setName(s.nome);
      linha->setPointsVisible(true);
      if (s.cor.isValid()) {
        QPen caneta(s.cor);
        caneta.setWidthF(2);
        linha->setPen(caneta);
      }
      for (int i = 0; i < dados.categorias.size() && i < s.valores.size(); ++i) {
        const double v = emReais(s.valores[i]);
        // A line chart of category i sits over the middle of its slot.
        linha->append(i, v);
        if (primeiro) {
          menor = maior = v;
          primeiro = false;
        }
        menor = std::min(menor, v);
        maior = std::max(maior, v);
      }
      if (dicas) {
        const SerieGrafico copia = s;
        const QStringList rotulos = dados.categorias;
        QObject::connect(linha, &QLineSeries::hovered, dicas,
                         [copia, rotulos](const QPointF& ponto, bool dentro) {
                           // Points sit at whole x values, so rounding picks the category: a hover
                           // at 2.4 shows category 2.
                           const int i = int(std::lround(ponto.x()));
                           if (!dentro || i < 0 || i >= copia.valores.size()) {
                             QToolTip::hideText();
                             return;
                           }
                           QToolTip::showText(QCursor::pos(), copia.nome + QStringLiteral(" - ") +
                                                                  rotulos.value(i) +
                                                                  QStringLiteral(": ") +
                                                                  copia.valores[i].formata());
                         });
      }
      g->addSeries(linha);
      linhas << linha;
    }
    // A line chart's axis need not start at zero: balances move near their level.
    auto* valores = new QValueAxis;
    // Padding is 8 % of the spread, at least 1: values 1000 to 1500 give 40 and a range of 960 to
    // 1540 before rounding; with no points it is -1 to 1.
    const double folga = std::max(1.0, (maior - menor) * 0.08);
    valores->setRange(menor - folga, maior + folga);
    valores->applyNiceNumbers();
    valores->setLabelFormat(QStringLiteral("%.0f"));
    g->addAxis(valores, Qt::AlignLeft);
    for (auto* l : linhas) {
      l->attachAxis(categorias);
      l->attachAxis(valores);
    }
    g->legend()->setVisible(dados.series.size() > 1);
  }
  return g;
}

// Draws `dados` into `pintor` over `alvo`, laid out at `tamanho` (so the text
// keeps its size whatever the device's resolution).
void pintaGrafico(const DadosGrafico& dados, QPainter& pintor, const QRectF& alvo, QSizeF tamanho) {
  // Once added, the chart belongs to the scene, which deletes it when this function returns.
  QGraphicsScene cena;
  QChart* g = montaGrafico(dados, false, nullptr);
  cena.addItem(g);
  // Labels are fitted to the layout width, so a 1000-wide layout makes the same choice on a PNG
  // and on a large page.
  ajustaRotulos(g, tamanho.width());
  g->setGeometry(QRectF(QPointF(0, 0), tamanho));
  cena.setSceneRect(QRectF(QPointF(0, 0), tamanho));
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.setRenderHint(QPainter::TextAntialiasing);
  // KeepAspectRatio scales the laid-out chart as a whole into `alvo`, so text grows with the
  // target instead of being laid out again.
  cena.render(&pintor, alvo, cena.sceneRect(), Qt::KeepAspectRatio);
}

}  // namespace

QImage desenhaGrafico(const DadosGrafico& dados, QSize tamanho) {
  QImage imagem(tamanho, QImage::Format_ARGB32_Premultiplied);
  imagem.fill(Qt::white);
  QPainter pintor(&imagem);
  pintaGrafico(dados, pintor, QRectF(QPointF(0, 0), tamanho), tamanho);
  // The painter has to end before the image is returned.
  pintor.end();
  return imagem;
}

GraficoZuq::GraficoZuq(QWidget* pai) : QWidget(pai), vista_(new QChartView(this)) {
  setObjectName(QStringLiteral("GraficoZuq"));
  vista_->setRenderHint(QPainter::Antialiasing);
  vista_->setMinimumSize(240, 160);
  auto* caixa = new QVBoxLayout(this);
  caixa->setContentsMargins(0, 0, 0, 0);
  caixa->addWidget(vista_);
  // Starting from empty data means the view holds a chart built here, which later calls to define
  // replace.
  define({});
}

QChart* GraficoZuq::grafico() const { return vista_->chart(); }

void GraficoZuq::define(const DadosGrafico& dados) {
  dados_ = dados;
  // The old chart is taken before setChart replaces it.
  QChart* antigo = vista_->chart();
  vista_->setChart(montaGrafico(dados_, animacoesAtivas(), this));
  ajustaRotulos(vista_->chart(), vista_->width());
  // The view owned the old chart only through the scene; it is ours to free.
  delete antigo;
}

void GraficoZuq::resizeEvent(QResizeEvent* evento) {
  QWidget::resizeEvent(evento);
  ajustaRotulos(vista_->chart(), vista_->width());
}

QImage GraficoZuq::imagem(QSize tamanho) const {
  // The image is rebuilt from dados_ without animation; an empty size means the view's current
  // size.
  return desenhaGrafico(dados_, tamanho.isEmpty() ? vista_->size() : tamanho);
}

bool GraficoZuq::salvaPng(const QString& caminho, QSize tamanho) const {
  return imagem(tamanho).save(caminho, "PNG");
}

bool GraficoZuq::imprime() const {
  if (!servicos_ || !servicos_->impressora) return false;
  // The callback holds its own copy of the data, so it does not depend on the widget's state when
  // it runs.
  const DadosGrafico copia = dados_;
  return servicos_->impressora->imprime(
      dados_.titulo.isEmpty() ? QStringLiteral("Gráfico") : dados_.titulo,
      [copia](QPainter& pintor, const QRect& pagina) {
        // Laid out 1000 points wide in the page's proportions, then scaled up.
        const double largura = 1000.0;
        // Height follows the page's proportions, capped at 0.75 of the width; max(1, ...) keeps an
        // empty page from dividing by zero. A page 800 by 1130 gives 1412, capped to 750, and a
        // target 800 by 600 at the page's top.
        const double altura =
            std::min(largura * pagina.height() / std::max(1, pagina.width()), largura * 0.75);
        const QRectF alvo(pagina.topLeft(),
                          QSizeF(pagina.width(), pagina.width() * altura / largura));
        pintaGrafico(copia, pintor, alvo, QSizeF(largura, altura));
      });
}

bool GraficoZuq::exportaImagem() const {
  if (!servicos_ || !servicos_->arquivos) return false;
  QString nome =
      servicos_->arquivos->salvar(QStringLiteral("Exportar imagem"), QStringLiteral("grafico.png"),
                                  QStringLiteral("Imagem PNG (*.png)"));
  // An empty name means the dialog was cancelled; false is returned with no message.
  if (nome.isEmpty()) return false;
  // Checked in any letter case: "saldo" becomes "saldo.png" while "saldo.PNG" is kept.
  if (!nome.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) nome += QLatin1String(".png");
  // The export is always 1000 by 600 pixels, whatever the widget's size.
  if (salvaPng(nome, QSize(1000, 600))) return true;
  if (servicos_->mensagens)
    servicos_->mensagens->critico(QStringLiteral("Não foi possível gravar ") + nome);
  return false;
}

void GraficoZuq::contextMenuEvent(QContextMenuEvent* evento) {
  // Without services no menu appears at all.
  if (!servicos_) return;
  QMenu menu(this);
  menu.addAction(QStringLiteral("Exportar imagem..."), this, [this] { exportaImagem(); });
  menu.addAction(QStringLiteral("Imprimir..."), this, [this] { imprime(); });
  menu.exec(evento->globalPos());
}

}  // namespace zuq
