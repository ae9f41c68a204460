/*
 * A collapsible frame that shows the ResumoConsumo strip. It holds a caption row with the year
 * legend, a row of month labels, and a locked grid of 13 columns by 5 rows. mostra writes a strip
 * into the grid and recolours the labels. A left click on the frame folds or unfolds the body. An
 * event filter on the grid realigns the month labels with its columns after each resize and refits
 * the grid's height once its frame width is known.
 */
#include "vehicles/ui/QuadroResumoConsumo.h"

#include "kit/EstiloZuq.h"
#include "kit/PlanilhaZuq.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace zuq {

namespace {

// Pixel height shared by the month-label row and every grid row, so the labels sit level with the
// grid.
constexpr int AlturaLinha = 17;

void pintaTexto(QLabel* rotulo, const QColor& cor) {
  QPalette p = rotulo->palette();
  p.setColor(QPalette::WindowText, cor);
  rotulo->setPalette(p);
}

// autoFillBackground is needed for the Window colour to be painted inside the box.
QLabel* amostra(QWidget* pai, const char* nome, QRgb cor) {
  auto* a = new QLabel(pai);
  a->setObjectName(QString::fromLatin1(nome));
  a->setFixedSize(14, 12);
  a->setFrameShape(QFrame::Box);
  a->setAutoFillBackground(true);
  QPalette p = a->palette();
  p.setColor(QPalette::Window, QColor::fromRgb(cor));
  a->setPalette(p);
  return a;
}

}  // namespace

QuadroResumoConsumo::QuadroResumoConsumo(QWidget* pai) : QFrame(pai) {
  setObjectName(QStringLiteral("frmResumo"));
  setFrameShape(QFrame::StyledPanel);
  setToolTip(ResumoConsumo::dicaTela());
  setCursor(Qt::PointingHandCursor);
  const QFont fonte = fonteZuq(QStringLiteral("Arial"), 8);

  lblTitulo = new QLabel(ResumoConsumo::legendaQuadro(), this);
  lblTitulo->setObjectName(QStringLiteral("lblResumo"));
  lblTitulo->setFont(fonteZuq(QStringLiteral("Arial"), 8, true));
  picAnoAtual = amostra(this, "picAnoAtual", ResumoConsumo::corAnoAtual);
  picAnoAnt = amostra(this, "picAnoAnt", ResumoConsumo::corAnoAnterior);
  lblAnoAtual = new QLabel(this);
  lblAnoAtual->setObjectName(QStringLiteral("lblAnoAtual"));
  lblAnoAnterior = new QLabel(this);
  lblAnoAnterior->setObjectName(QStringLiteral("lblAnoAnterior"));
  for (QLabel* l : {lblAnoAtual, lblAnoAnterior}) l->setFont(fonte);

  corpo_ = new QWidget(this);
  linhaRotulos_ = new QWidget(corpo_);
  linhaRotulos_->setFixedHeight(AlturaLinha);
  // Labels 1 to 12 go into linhaRotulos_, which has no layout; posicionaRotulos places them by
  // hand. Label 13, the strip's title, belongs to the frame and sits in the caption row.
  for (int i = 1; i <= 13; ++i) {
    auto* l = new QLabel(i <= 12 ? ResumoConsumo::rotuloMes(i) : ResumoConsumo::titulo(),
                         i <= 12 ? linhaRotulos_ : this);
    l->setObjectName(QStringLiteral("lblPC%1").arg(i));
    l->setFont(fonteZuq(QStringLiteral("Arial"), 8, true));
    l->setAlignment(Qt::AlignCenter);
    lblPC_[i - 1] = l;
  }

  // The caption row: the frame's title, the strip's title, the legend.
  auto* cabecalho = new QHBoxLayout;
  cabecalho->setSpacing(5);
  cabecalho->addWidget(lblTitulo);
  cabecalho->addStretch(1);
  cabecalho->addWidget(lblPC(13));
  cabecalho->addStretch(1);
  cabecalho->addWidget(picAnoAnt);
  cabecalho->addWidget(lblAnoAnterior);
  cabecalho->addSpacing(8);
  cabecalho->addWidget(picAnoAtual);
  cabecalho->addWidget(lblAnoAtual);

  auto* s = sprConsUlt12Mes = new PlanilhaZuq(corpo_);
  s->setObjectName(QStringLiteral("sprConsUlt12Mes"));
  s->setToolTip(ResumoConsumo::dicaTela());
  // Twelve months in the window's width.
  s->setFont(fonteZuq(QStringLiteral("Arial"), 7.5));
  s->defineColunas(13);
  s->defineLinhas(5);
  // Column 1 holds the row labels, so its header cell stays empty and month m takes column m + 1.
  s->defineTexto(1, 0, QString());
  for (int m = 1; m <= 12; ++m) s->defineTexto(m + 1, 0, ResumoConsumo::cabecalhoColuna(m));
  const QStringList rotulos = ResumoConsumo::rotulosLinhas();
  for (int r = 1; r <= 5; ++r) {
    s->defineTexto(1, r, rotulos.value(r - 1));
    s->defineAlturaLinha(r, AlturaLinha);
  }
  // The month labels above stand for the column titles.
  s->mostraCabecalhos(false, false);
  s->defineAlinhamento(1, -1, Qt::AlignLeft | Qt::AlignVCenter);
  s->defineNegrito(1, -1, true);
  for (int c = 2; c <= 13; ++c) s->defineAlinhamento(c, -1, Qt::AlignRight | Qt::AlignVCenter);
  // The grid is locked as a whole, with no selection or focus, so it only displays figures.
  s->defineBloqueada(-1, -1, true);
  s->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  s->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  s->setSelectionMode(QAbstractItemView::NoSelection);
  s->setFocusPolicy(Qt::NoFocus);
  // This first height is a guess; eventFilter replaces it once the style has settled the frame
  // width.
  s->setFixedHeight(5 * AlturaLinha + 2 * s->frameWidth());
  s->coloreBloco({}, QColor::fromRgb(ResumoConsumo::corFundo));
  // The filter lets the frame see the grid's resize, style, polish and show events.
  s->installEventFilter(this);

  auto* lc = new QVBoxLayout(corpo_);
  lc->setContentsMargins(0, 0, 0, 0);
  lc->setSpacing(0);
  lc->addWidget(linhaRotulos_);
  lc->addWidget(s);

  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(6, 3, 6, 5);
  l->setSpacing(2);
  l->addLayout(cabecalho);
  l->addWidget(corpo_);
  // The height follows the contents: open, at least 1755 twips.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setMinimumHeight(sprConsUlt12Mes->pixelsDeTwips(1755));
}

void QuadroResumoConsumo::alterna() {
  // The body is hidden and the minimum height lowered. updateGeometry is needed because the
  // vertical policy is Fixed, so the layout must re-ask for the size hint.
  recolhido_ = !recolhido_;
  corpo_->setVisible(!recolhido_);
  // Folded, the caption alone (315 twips); open, at least 1755 twips.
  setMinimumHeight(sprConsUlt12Mes->pixelsDeTwips(recolhido_ ? 315 : 1755));
  updateGeometry();
}

void QuadroResumoConsumo::mousePressEvent(QMouseEvent* evento) {
  // Only the left button folds; other buttons get QFrame's handling.
  if (evento->button() == Qt::LeftButton) {
    alterna();
    evento->accept();
    return;
  }
  QFrame::mousePressEvent(evento);
}

void QuadroResumoConsumo::mostra(const ResumoConsumo& resumo) {
  PlanilhaZuq& s = *sprConsUlt12Mes;
  {
    // All cell writes and colouring happen inside the Lote scope, which ends before the labels are
    // repainted.
    PlanilhaZuq::Lote lote(s);
    for (int mes = 1; mes <= 12; ++mes) {
      const auto& textos = resumo.meses[mes - 1].textos;
      // A figure wider than its column shows whole in the cell's tip.
      for (int r = 1; r <= 5; ++r) {
        s.defineTexto(mes + 1, r, textos[r - 1]);
        s.defineDica(mes + 1, r, textos[r - 1].trimmed());
      }
    }
    // The whole grid is refilled with the background first, clearing the previous chosen-month
    // column. Then column mes + 1 is highlighted.
    s.coloreBloco({}, QColor::fromRgb(ResumoConsumo::corFundo));
    if (resumo.selecao.mes >= 1 && resumo.selecao.mes <= 12)
      s.coloreBloco({resumo.selecao.mes + 1, -1, resumo.selecao.mes + 1, -1},
                    QColor::fromRgb(ResumoConsumo::corMesEscolhido));
  }
  // With no month chosen, every label takes the previous-year colour. Chosen month 3 colours
  // labels 1 to 3 as the current year and 4 to 12 as the previous year.
  for (int i = 1; i <= 12; ++i)
    pintaTexto(lblPC(i), QColor::fromRgb(resumo.selecao.mes > 0 ? resumo.corRotuloMes(i)
                                                                : ResumoConsumo::corAnoAnterior));
  const bool temAno = resumo.selecao.ano > 0;
  // Year 0 blanks both legends instead of showing "0" and "-1".
  lblAnoAtual->setText(temAno ? resumo.legendaAnoAtual() : QString());
  lblAnoAnterior->setText(temAno ? resumo.legendaAnoAnterior() : QString());
}

bool QuadroResumoConsumo::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == sprConsUlt12Mes) {
    if (evento->type() == QEvent::Resize) posicionaRotulos();
    // The frame's width comes with the look, which may arrive later.
    if (evento->type() == QEvent::StyleChange || evento->type() == QEvent::Polish ||
        evento->type() == QEvent::Show)
      sprConsUlt12Mes->setFixedHeight(sprConsUlt12Mes->verticalHeader()->length() +
                                      2 * sprConsUlt12Mes->frameWidth());
  }
  // Events are passed on, never consumed, so the grid still handles its own resize and style
  // changes.
  return QFrame::eventFilter(objeto, evento);
}

// Column 1 fits the row labels; the twelve months share the rest, and each
// label stands over its column.
void QuadroResumoConsumo::posicionaRotulos() {
  PlanilhaZuq& s = *sprConsUlt12Mes;
  // The viewport has not followed the grid yet when its resize arrives.
  const int largura = s.width() - 2 * s.frameWidth();
  QFont negrito = s.font();
  negrito.setBold(true);
  // The "R$/Litro" width in bold plus 12 pixels sets column 1. For example, an inner width of 800
  // with a first column of 60 gives 61 pixels per month, and column 13 takes 740 − 671 = 69,
  // absorbing the remainder.
  const int primeira = QFontMetrics(negrito).horizontalAdvance(QStringLiteral("R$/Litro")) + 12;
  const int mes = qMax(1, (largura - primeira) / 12);
  s.defineLarguraColuna(1, primeira);
  for (int c = 2; c <= 12; ++c) s.defineLarguraColuna(c, mes);
  s.defineLarguraColuna(13, qMax(1, largura - primeira - 11 * mes));
  const int x0 = s.x() + s.frameWidth();
  // columnViewportPosition and columnWidth take QTableView's 0-based indices, so sheet column c is
  // view column c - 1, and label c - 1 stands over it.
  for (int c = 2; c <= 13; ++c)
    lblPC(c - 1)->setGeometry(x0 + s.columnViewportPosition(c - 1), 0, s.columnWidth(c - 1),
                              linhaRotulos_->height());
}

}  // namespace zuq
