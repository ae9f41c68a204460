/*
 * Shows the annual expense summary for the year of a chosen month: a read-only grid with one row
 * per expense, a legend for this year and the year before, and a chart of the selected row.
 * PreencherResumoAnualDesp reads a new summary into resumo_, and mostra draws the grid, refits the
 * frozen description column and redraws the chart from it; a click on a header sorts resumo_ and
 * draws it again. fixa_, a second view over the same model, keeps column 1 in place while the
 * months scroll, and eventFilter keeps it fitted. The first scroll to the starting column waits
 * until the grid is visible.
 */
#include "expenses/ui/ResumoAnualDesp.h"

#include "context/ContextoSistema.h"
#include "expenses/ChaveMes.h"
#include "expenses/GraficoResumoAnual.h"
#include "kit/GraficoZuq.h"
#include "kit/PlanilhaZuq.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

namespace zuq {

namespace {

QColor cor(const CorRgb& c) { return QColor(c.r, c.g, c.b); }

// The titles of the grid: those of the chosen year's months (from the empty
// column to the chosen month) in the highlight colour, as the totals row.
class CabecalhoResumo : public QHeaderView {
 public:
  explicit CabecalhoResumo(QWidget* pai) : QHeaderView(Qt::Horizontal, pai) {}
  // Takes a 1-based grid column; when it is empty or returns false, the section is painted the
  // usual way.
  std::function<bool(int coluna)> destaque;

 protected:
  void paintSection(QPainter* pintor, const QRect& retangulo, int indice) const override {
    // indice is the zero-based section, so one is added to match the grid's column numbering.
    if (!destaque || !destaque(indice + 1)) {
      QHeaderView::paintSection(pintor, retangulo, indice);
      return;
    }
    // The section without its title, then the title in the highlight colour.
    const QString titulo = model()->headerData(indice, orientation()).toString();
    QStyleOptionHeader opcao;
    initStyleOption(&opcao);
    opcao.rect = retangulo;
    opcao.section = indice;
    style()->drawControl(QStyle::CE_HeaderSection, &opcao, pintor, this);
    // save and restore keep the pen and font changes from reaching the sections painted later.
    pintor->save();
    pintor->setPen(palette().color(QPalette::Highlight));
    QFont f = font();
    f.setBold(true);
    pintor->setFont(f);
    pintor->drawText(retangulo.adjusted(4, 0, -4, 0), Qt::AlignCenter, titulo);
    pintor->restore();
  }
};

QPixmap caixaLegenda(const QColor& c) {
  // A 12 by 12 swatch; drawRect(0, 0, 11, 11) keeps the grey outline inside the 12 pixels, because
  // a rectangle's outline spans one pixel more than its size.
  QPixmap p(12, 12);
  p.fill(c);
  QPainter pintor(&p);
  pintor.setPen(QColor(90, 90, 90));
  pintor.drawRect(0, 0, 11, 11);
  return p;
}

}  // namespace

ResumoAnualDesp::ResumoAnualDesp(ContextoSistema& ctx, QWidget* pai) : QWidget(pai), ctx_(ctx) {
  setObjectName(QStringLiteral("ResumoAnualDesp"));
  auto* caixaAnterior = new QLabel(this);
  // The two swatches use the same grey and black that mostra uses for text.
  caixaAnterior->setPixmap(caixaLegenda(cor(CorResumoCinza)));
  lblAnoAnterior = new QLabel(this);
  lblAnoAnterior->setObjectName(QStringLiteral("lblAnoAnterior"));
  auto* caixaAtual = new QLabel(this);
  caixaAtual->setPixmap(caixaLegenda(Qt::black));
  lblAnoAtual = new QLabel(this);
  lblAnoAtual->setObjectName(QStringLiteral("lblAnoAtual"));
  cmdAtualizar = new QPushButton(QStringLiteral("Atualizar"), this);
  cmdAtualizar->setObjectName(QStringLiteral("cmdAtualizar"));
  cmdAtualizar->setToolTip(QStringLiteral("Lê de novo as despesas gravadas"));
  // Reads again for the month already chosen; before a valid month has been given, the click does
  // nothing.
  connect(cmdAtualizar, &QPushButton::clicked, this, [this] { PreencherResumoAnualDesp(); });

  auto* legenda = new QHBoxLayout;
  legenda->setSpacing(6);
  legenda->addWidget(caixaAnterior);
  legenda->addWidget(lblAnoAnterior);
  legenda->addSpacing(14);
  legenda->addWidget(caixaAtual);
  legenda->addWidget(lblAnoAtual);
  legenda->addStretch(1);
  legenda->addWidget(cmdAtualizar);

  auto* g = sprResumoAnual = new PlanilhaZuq(this);
  g->setObjectName(QStringLiteral("sprResumoAnual"));
  auto* cabecalho = new CabecalhoResumo(g);
  // Column titles are highlighted by the summary's own rule, and none are highlighted while no
  // summary is loaded.
  cabecalho->destaque = [this](int coluna) {
    return resumo_ && resumo_->textoTitulo(coluna) == TextoResumoAnual::Destaque;
  };
  g->setHorizontalHeader(cabecalho);
  cabecalho->setSectionsClickable(true);
  cabecalho->setHighlightSections(false);
  // Header sections are zero-based, while ordena takes the 1-based grid column.
  connect(cabecalho, &QHeaderView::sectionClicked, this, [this](int i) { ordena(i + 1); });
  g->defineColunas(16);
  const QStringList titulos = TabelaResumoAnual::titulos();
  for (int c = 1; c <= 16; ++c) g->defineTexto(c, 0, titulos.at(c - 1));
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  g->verticalHeader()->hide();
  g->defineLarguraColuna(ColunaResumoAnual::Despesa, 170);
  g->defineLarguraColuna(ColunaResumoAnual::EsteAno, 86);
  g->defineLarguraColuna(ColunaResumoAnual::DozeMeses, 86);
  // The empty column is a narrow spacer, and mostra writes no value into it.
  g->defineLarguraColuna(ColunaResumoAnual::Vazia, 8);
  for (int c = ColunaResumoAnual::Janeiro; c <= ColunaResumoAnual::Total; ++c)
    g->defineLarguraColuna(c, 76);

  // The description column stays in place while the months scroll under
  // it: a view of the same cells over the grid's left edge.
  fixa_ = new QTableView(g);
  fixa_->setObjectName(QStringLiteral("sprResumoAnualDespesa"));
  // Sharing the model and the selection model lets fixa_ show the same cells and select the same
  // row as the grid, so a click in either moves the current row and with it the chart.
  fixa_->setModel(g->model());
  fixa_->setSelectionModel(g->selectionModel());
  fixa_->setFocusPolicy(Qt::NoFocus);
  fixa_->setFrameShape(QFrame::NoFrame);
  fixa_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  fixa_->verticalHeader()->hide();
  fixa_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  fixa_->horizontalHeader()->setHighlightSections(false);
  fixa_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fixa_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fixa_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  g->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // fixa_ is a child of the grid, and stacking the grid's viewport under it draws the frozen
  // column over the scrolling cells.
  g->viewport()->stackUnder(fixa_);
  connect(fixa_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int i) { ordena(i + 1); });
  // The two vertical scroll bars follow each other; setValue with the bar's current value emits
  // nothing, so the pair does not loop.
  connect(g->verticalScrollBar(), &QAbstractSlider::valueChanged, fixa_->verticalScrollBar(),
          &QAbstractSlider::setValue);
  connect(fixa_->verticalScrollBar(), &QAbstractSlider::valueChanged, g->verticalScrollBar(),
          &QAbstractSlider::setValue);
  // A column width change in the grid resizes fixa_'s column too.
  connect(cabecalho, &QHeaderView::sectionResized, this, [this] { ajustaColunaFixa(); });
  // Resizes and the first show reach eventFilter, which refits the frozen column and runs the
  // pending scroll.
  g->installEventFilter(this);
  g->viewport()->installEventFilter(this);

  graficoResumo = new GraficoZuq(this);
  graficoResumo->setObjectName(QStringLiteral("graficoResumo"));
  graficoResumo->defineServicos(&ctx_.servicos());
  graficoResumo->setMinimumWidth(260);
  graficoResumo->setToolTip(
      QStringLiteral("Meses da linha selecionada (Total quando nenhuma); botão direito para "
                     "imprimir ou exportar"));
  connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { mostraGrafico(); });

  // The person moves the border between grid and chart; the grid gets the
  // larger share, the chart keeps a width where its months stay legible.
  auto* corpo = new QSplitter(Qt::Horizontal, this);
  corpo->setObjectName(QStringLiteral("divisaoResumoGrafico"));
  corpo->setChildrenCollapsible(false);
  corpo->addWidget(g);
  corpo->addWidget(graficoResumo);
  corpo->setStretchFactor(0, 3);
  corpo->setStretchFactor(1, 2);
  corpo->setSizes({600, 400});

  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(4, 4, 4, 4);
  l->setSpacing(6);
  l->addLayout(legenda);
  l->addWidget(corpo, 1);
}

void ResumoAnualDesp::mostraGrafico() {
  if (!resumo_) return;
  // Grid row r shows resumo_->linhas[r - 1]; no current row: the totals row.
  const QModelIndex atual = sprResumoAnual->selectionModel()->currentIndex();
  graficoResumo->define(graficoResumoAnual(*resumo_, atual.isValid() ? atual.row() : -1));
}

void ResumoAnualDesp::PreencherResumoAnualDesp(const QString& anoMes) {
  // An invalid month key is ignored, and the month shown before stays on screen.
  if (!ChaveMes::valida(anoMes)) return;
  anoMes_ = anoMes;
  PreencherResumoAnualDesp();
}

void ResumoAnualDesp::PreencherResumoAnualDesp() {
  if (!ChaveMes::valida(anoMes_)) return;
  auto r = zuq::PreencherResumoAnualDesp(ctx_, anoMes_);
  // A failed read keeps the previous summary on screen.
  if (!r) return;
  resumo_ = std::move(r);
  lblAnoAtual->setText(QString::number(resumo_->ano));
  lblAnoAnterior->setText(QString::number(resumo_->ano - 1));
  mostra();
  // The scroll to the starting column is requested now and done once the grid is visible, which
  // may be at once.
  rolagemPendente_ = true;
  rolaParaColunaInicial();
}

void ResumoAnualDesp::rolaParaColunaInicial() {
  // The flag is cleared before scrolling, so the scroll runs once per read even though every
  // resize calls this method.
  if (!rolagemPendente_ || !resumo_ || !sprResumoAnual->isVisible()) return;
  rolagemPendente_ = false;
  // November and December start at February's column.
  // Column 1 stays in view; the others start at the first column to show.
  const int inicial = resumo_->colunaInicial();
  QHeaderView* cab = sprResumoAnual->horizontalHeader();
  // Subtracting column 1's width puts the starting column right beside the frozen column: for
  // inicial 5 the bar moves to where zero-based section 4 begins, less the width of the
  // description column.
  sprResumoAnual->horizontalScrollBar()->setValue(
      inicial > 1 ? cab->sectionPosition(inicial - 1) - cab->sectionSize(0) : 0);
  sprResumoAnual->verticalScrollBar()->setValue(0);
}

void ResumoAnualDesp::mostra() {
  PlanilhaZuq* g = sprResumoAnual;
  // With no summary, the grid is left with no rows.
  g->defineLinhas(0);
  if (!resumo_) return;
  g->defineLinhas(int(resumo_->linhas.size()));
  const QColor destaque = palette().color(QPalette::Highlight);
  for (int i = 0; i < resumo_->linhas.size(); ++i) {
    const LinhaResumoAnual& linha = resumo_->linhas.at(i);
    const int lin = i + 1;
    g->defineTexto(ColunaResumoAnual::Despesa, lin, linha.despesa);
    for (int c = ColunaResumoAnual::EsteAno; c <= ColunaResumoAnual::Total; ++c) {
      if (c == ColunaResumoAnual::Vazia) continue;
      g->defineTexto(c, lin, linha.valor(c).formata(2));
      g->defineAlinhamento(c, lin, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int c = 1; c <= 16; ++c) {
      // Each row's fundo and texto arrays hold one entry per grid column, indexed from 0.
      const auto& fundo = linha.fundo[size_t(c - 1)];
      g->defineCorFundo(c, lin, fundo ? cor(*fundo) : QColor());
      switch (linha.texto[size_t(c - 1)]) {
        case TextoResumoAnual::Preto:
          g->defineCorTexto(c, lin, Qt::black);
          break;
        case TextoResumoAnual::Cinza:
          g->defineCorTexto(c, lin, cor(CorResumoCinza));
          break;
        case TextoResumoAnual::Destaque:
          g->defineCorTexto(c, lin, destaque);
          break;
      }
    }
    // Rows flagged as totals are drawn bold.
    if (linha.total) g->defineNegrito(-1, lin, true);
  }
  // The header is repainted so the highlighted titles follow the new summary.
  g->horizontalHeader()->viewport()->update();
  ajustaColunaFixa();
  mostraGrafico();
}

void ResumoAnualDesp::ajustaColunaFixa() {
  PlanilhaZuq* g = sprResumoAnual;
  // fixa_ shows only the first column; every other model column is hidden.
  for (int c = 1; c < g->MaxCols(); ++c) fixa_->setColumnHidden(c, true);
  fixa_->setColumnHidden(0, false);
  const int largura = g->columnWidth(0);
  fixa_->setColumnWidth(0, largura);
  fixa_->horizontalHeader()->setFixedHeight(g->horizontalHeader()->height());
  // Row heights are copied one by one so that fixa_'s rows line up with the grid's.
  for (int lin = 0; lin < g->rowCount(); ++lin) fixa_->setRowHeight(lin, g->rowHeight(lin));
  // fixa_ sits just inside the grid's frame, as wide as column 1 and as tall as the header plus
  // the viewport, so it never covers the horizontal scroll bar.
  fixa_->setGeometry(g->frameWidth(), g->frameWidth(), largura,
                     g->viewport()->height() + g->horizontalHeader()->height());
  fixa_->verticalScrollBar()->setValue(g->verticalScrollBar()->value());
}

bool ResumoAnualDesp::eventFilter(QObject* objeto, QEvent* evento) {
  if ((objeto == sprResumoAnual || objeto == sprResumoAnual->viewport()) &&
      evento->type() == QEvent::Resize) {
    ajustaColunaFixa();
    rolaParaColunaInicial();
  }
  // Shown for the first time: the scroll range is known once the grid has
  // laid itself out.
  if (objeto == sprResumoAnual && evento->type() == QEvent::Show && rolagemPendente_)
    QTimer::singleShot(0, this, [this] { rolaParaColunaInicial(); });
  // Events are passed on and never consumed.
  return QWidget::eventFilter(objeto, evento);
}

void ResumoAnualDesp::ordena(int coluna) {
  if (!resumo_) return;
  // ordenaResumoAnual reorders resumo_ itself, so the grid rows and the chart's row index stay in
  // step after mostra.
  ordenaResumoAnual(*resumo_, coluna);
  mostra();
}

}  // namespace zuq
