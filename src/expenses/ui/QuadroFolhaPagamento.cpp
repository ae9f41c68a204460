/*
 * Builds the collapsible payroll frame, draws the month's payroll rows from mes_.folha into the
 * grid rows from PrimeiraLinha on, and writes each committed cell edit back into the matching
 * LinhaFolha. Columns 1 to 6 are typed and columns 7 to 14 are locked results, redrawn after every
 * edit. The frame emits alterou for a committed edit and editando when an editor opens, and leaves
 * state marking to its owner.
 */
#include "expenses/ui/QuadroFolhaPagamento.h"

#include "expenses/FolhaPagamento.h"
#include "expenses/MovimentoMes.h"
#include "kit/EstiloZuq.h"
#include "kit/PlanilhaZuq.h"
#include "util/DiaSerial.h"
#include "util/Formato.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zuq {

namespace {

// Payroll grid columns: six typed ones and eight computed ones.
constexpr int Colunas = 14;
constexpr double MaiorValor = 99999999.99;

int diaDe(const QString& texto) {
  const auto d = Formato::leData(texto);
  return d ? DiaSerial::deData(*d) : 0;
}

}  // namespace

QuadroFolhaPagamento::QuadroFolhaPagamento(MovimentoMes& mes, QWidget* pai)
    : QFrame(pai), mes_(mes) {
  setObjectName(QStringLiteral("frmResumo"));
  setFrameShape(QFrame::StyledPanel);

  lblFolhaPagamento = new QToolButton(this);
  lblFolhaPagamento->setObjectName(QStringLiteral("lblFolhaPagamento"));
  lblFolhaPagamento->setText(QStringLiteral("Folha de Pagamento  >>>"));
  lblFolhaPagamento->setToolButtonStyle(Qt::ToolButtonTextOnly);
  lblFolhaPagamento->setAutoRaise(true);
  lblFolhaPagamento->setCursor(Qt::PointingHandCursor);
  lblFolhaPagamento->setFont(fonteZuq(QStringLiteral("Arial"), 9, true));
  connect(lblFolhaPagamento, &QToolButton::clicked, this, [this] { alterna(); });

  auto* g = sprFolhaPgto = new PlanilhaZuq(this);
  g->setObjectName(QStringLiteral("sprFolhaPgto"));
  g->setFont(fonteZuq(QStringLiteral("Arial"), 8.25));
  g->defineColunas(Colunas);
  // Enough rows for the title, the header row and the LinhasFolha payroll rows that start at
  // PrimeiraLinha.
  g->defineLinhas(PrimeiraLinha + LinhasFolha - 1);
  g->horizontalHeader()->hide();
  g->verticalHeader()->hide();
  g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // setSpan is zero-based, so grid row 1 becomes one cell across all 14 columns, which holds the
  // title.
  g->setSpan(0, 0, 1, Colunas);
  g->defineTexto(1, 1, QStringLiteral("Cálculo Folha de Pagamento"));
  const QStringList titulos{"Descrição",         "Data",          "Vl. Bruto",  "H. Extra",
                            "Calcula INSS/PGBL", "Valor Liquido", "Valor IRF",  "Valor INSS",
                            "Valor PGBL",        "Valor FGTS",    "Limite NSS", "Alíq.  IR",
                            "Desc.  IR",         "PGBL   (%)"};
  for (int c = 1; c <= Colunas; ++c) g->defineTexto(c, 2, titulos.at(c - 1));
  g->defineBloqueada(-1, 1, true);
  g->defineBloqueada(-1, 2, true);
  g->defineNegrito(-1, 1, true);
  g->defineNegrito(-1, 2, true);
  // The title spans the whole grid, wider than the frame: it starts at the
  // left, where it is seen.
  g->defineAlinhamento(-1, 1, Qt::AlignLeft | Qt::AlignVCenter);
  g->defineAlinhamento(-1, 2, Qt::AlignCenter);
  g->defineCorFundo(-1, 1, QColor(220, 230, 242));
  g->defineCorFundo(-1, 2, QColor(238, 241, 245));
  for (int lin = PrimeiraLinha; lin < PrimeiraLinha + LinhasFolha; ++lin) {
    g->defineTipoTexto(1, lin, 60);
    g->defineTipoData(2, lin, QDate(1990, 1, 1), QDate(2100, 12, 31));
    // Gross, extra and net are money cells; column 5 is the INSS/PGBL box.
    for (int c : {3, 4, 6}) g->defineTipoMoeda(c, lin, 2, -MaiorValor, MaiorValor);
    g->defineTipoCaixa(5, lin);
    // Columns 7 to 14 only show results, so they are locked and shaded.
    for (int c = 7; c <= Colunas; ++c) {
      g->defineTipoMoeda(c, lin, 2, -MaiorValor, MaiorValor);
      g->defineBloqueada(c, lin, true);
      g->defineCorFundo(c, lin, QColor(246, 247, 249));
    }
  }
  // Each column as wide as its title or its widest value.
  QFont negrito = g->font();
  negrito.setBold(true);
  const QFontMetrics fmTitulo(negrito), fm(g->font());
  const int valor = fm.horizontalAdvance(QStringLiteral("00.000,00"));
  for (int c = 1; c <= Colunas; ++c)
    g->defineLarguraColuna(
        c, qMax(fmTitulo.horizontalAdvance(titulos.at(c - 1)),
                c == 1   ? fm.horizontalAdvance(QStringLiteral("Adiantamento salarial"))
                : c == 2 ? fm.horizontalAdvance(QStringLiteral("00/00/0000"))
                         : valor) +
               16);
  // The height counts the horizontal scroll bar, which the wide columns need, and every row, so
  // all rows stay in view without a vertical bar.
  int altura = 2 * g->frameWidth() + g->horizontalScrollBar()->sizeHint().height();
  for (int lin = 1; lin <= g->MaxRows(); ++lin) altura += g->rowHeight(lin - 1);
  g->setFixedHeight(altura);
  connect(g, &PlanilhaZuq::Change, this, &QuadroFolhaPagamento::sprFolhaPgto_Change);
  // An opened editor is reported at once, before the edit is committed.
  connect(g, &PlanilhaZuq::EditMode, this, [this](int, int, int modo, bool) {
    if (modo == 1) emit editando();
  });

  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(2, 0, 2, 2);
  l->setSpacing(0);
  l->addWidget(lblFolhaPagamento, 0, Qt::AlignLeft);
  l->addWidget(g);
  // The frame starts collapsed.
  expande(false);
}

bool QuadroFolhaPagamento::expandido() const { return !sprFolhaPgto->isHidden(); }

void QuadroFolhaPagamento::expande(bool sim) {
  sprFolhaPgto->setHidden(!sim);
  lblFolhaPagamento->setToolTip(sim ? QStringLiteral("Fechar a folha de pagamento")
                                    : QStringLiteral("Abrir a folha de pagamento"));
}

void QuadroFolhaPagamento::preenche() {
  // mes_.folha must hold at least LinhasFolha rows, since at() is used for each index.
  for (int i = 0; i < LinhasFolha; ++i) mostraLinha(i);
}

void QuadroFolhaPagamento::mostraLinha(int indice) {
  const LinhaFolha& f = mes_.folha.at(indice);
  const int lin = PrimeiraLinha + indice;
  PlanilhaZuq& g = *sprFolhaPgto;
  g.defineTexto(1, lin, f.descricao);
  g.defineData(2, lin, DiaSerial::paraData(f.data));
  g.defineMoeda(3, lin, f.bruto);
  g.defineMoeda(4, lin, f.horaExtra);
  // The box reads back as "1" when checked and "0" otherwise, which is what sprFolhaPgto_Change
  // compares against.
  g.defineTexto(5, lin, f.calculaInssPgbl ? QStringLiteral("1") : QStringLiteral("0"));
  g.defineMoeda(6, lin, f.liquido);
  // The results follow the order of columns 7 to 14, so the array index is the column minus 7.
  const Moeda calculados[] = {f.irf,        f.inss,       f.pgbl,      f.fgts,
                              f.limiteInss, f.aliquotaIr, f.deducaoIr, f.pgblPercentual};
  for (int c = 7; c <= Colunas; ++c) g.defineMoeda(c, lin, calculados[c - 7]);
}

void QuadroFolhaPagamento::sprFolhaPgto_Change(int col, int lin) {
  // The title and header rows, and any row after the last payroll row, are ignored.
  const int i = lin - PrimeiraLinha;
  if (i < 0 || i >= LinhasFolha) return;
  LinhaFolha& f = mes_.folha[i];
  const PlanilhaZuq& g = *sprFolhaPgto;
  switch (col) {
    case 1:
      f.descricao = g.texto(1, lin);
      break;
    case 2:
      f.data = diaDe(g.texto(2, lin));
      break;
    case 3:
      f.bruto = g.moeda(3, lin);
      break;
    case 4:
      f.horaExtra = g.moeda(4, lin);
      break;
    case 5:
      f.calculaInssPgbl = g.texto(5, lin) == QLatin1String("1");
      break;
    case 6:
      // Net pay is rounded to cents and not recomputed, so a typed net value stays; gross and
      // extra are stored without rounding.
      f.liquido = g.moeda(6, lin).arredonda(2);
      break;
    default:
      return;
  }
  // Date, gross, extra and the box recompute the row, net pay included.
  if (col >= 2 && col <= 5) CalculaFolhaPagto(f, mes_.tabelas, true);
  // The whole row is redrawn, so the results from CalculaFolhaPagto and the rounded net value
  // appear in their cells.
  mostraLinha(i);
  emit alterou();
}

}  // namespace zuq
