/*
 * Builds the income tab's toolbar and three grids, draws the month's income lines, balance cells
 * and payroll from MovimentoMes, and writes each committed cell edit back into that month. Every
 * edit that reaches the month marks estado_ and emits alterou, so the window can recompute the
 * figures and show them through mostraValores; opening a cell editor only marks estado_. Grid
 * columns and rows are 1-based here, and row lin of SprMovRec shows mes_.receitas[lin - 1].
 */
#include "expenses/ui/AbaReceitasMes.h"

#include "context/EstadoAlteracao.h"
#include "expenses/CalculoMes.h"
#include "expenses/MovimentoMes.h"
#include "expenses/ui/QuadroFolhaPagamento.h"
#include "kit/BarraFerramentasZuq.h"
#include "kit/EstiloZuq.h"
#include "kit/PlanilhaZuq.h"
#include "util/DiaSerial.h"
#include "util/Formato.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace zuq {

namespace {

// Bound of every money cell, for both signs.
constexpr double MaiorValor = 99999999.99;

// An empty or unreadable date gives day 0.
int diaDe(const QString& texto) {
  const auto d = Formato::leData(texto);
  return d ? DiaSerial::deData(*d) : 0;
}

// The frame on both sides plus every row's height, so a grid of exactly that height shows all its
// rows without scrolling.
int alturaDasLinhas(const PlanilhaZuq& g) {
  int altura = 2 * g.frameWidth();
  for (int l = 0; l < g.rowCount(); ++l) altura += g.rowHeight(l);
  return altura;
}

}  // namespace

AbaReceitasMes::AbaReceitasMes(MovimentoMes& mes, EstadoAlteracao& estado, QWidget* pai)
    : QWidget(pai), mes_(mes), estado_(estado) {
  setObjectName(QStringLiteral("abaReceitas"));

  tbModRec = new BarraFerramentasZuq(QStringLiteral("tbModRec"), this);
  tbModRec->adicionaChaves({QStringLiteral("novo"), QStringLiteral("salvar"),
                            QStringLiteral("excluir"), QStringLiteral("refaz")});
  tbModRec->adiciona(QStringLiteral("desfazer"), QStringLiteral("Desfazer última gravação"));
  tbModRec->addSeparator();
  tbModRec->adiciona(QStringLiteral("sair"));
  // Save is enabled and disabled as estado_ changes.
  tbModRec->segueEstado(QStringLiteral("salvar"), estado_);
  connect(tbModRec, &BarraFerramentasZuq::clicado, this, &AbaReceitasMes::botao);

  // The summary row: titles above, values below.
  auto* r = sprResumo = new PlanilhaZuq(this);
  r->setObjectName(QStringLiteral("sprResumo"));
  r->setFont(fonteZuq(QStringLiteral("Arial"), 8.25));
  r->defineColunas(4);
  r->defineLinhas(2);
  r->horizontalHeader()->hide();
  r->verticalHeader()->hide();
  r->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  r->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Column 3's title is set later by mostraValores; row 2 holds the values, and only its date and
  // balance cells are left editable.
  r->defineTexto(1, 1, TituloDataSaldo);
  r->defineTexto(2, 1, TituloSaldoCC);
  r->defineTexto(4, 1, TituloTotalFolha);
  r->defineBloqueada(-1, 1, true);
  r->defineNegrito(-1, 1, true);
  r->defineAlinhamento(-1, 1, Qt::AlignCenter);
  r->defineCorFundo(-1, 1, QColor(238, 241, 245));
  r->defineTipoData(1, 2, QDate(1990, 1, 1), QDate(2100, 12, 31));
  r->defineTipoMoeda(2, 2, 2, -MaiorValor, MaiorValor);
  r->defineTipoMoeda(3, 2, 2, -MaiorValor, MaiorValor);
  r->defineTipoMoeda(4, 2, 2, -MaiorValor, MaiorValor);
  r->defineBloqueada(3, 2, true);
  r->defineBloqueada(4, 2, true);
  r->defineCorFundo(3, 2, QColor(246, 247, 249));
  r->defineCorFundo(4, 2, QColor(246, 247, 249));
  QFont negrito = r->font();
  negrito.setBold(true);
  const QFontMetrics fm(negrito);
  // Each column is as wide, in bold, as its title or its widest expected value, plus 20 pixels;
  // column 3 is sized from a sample statement title.
  const int valor = fm.horizontalAdvance(QStringLiteral("-00.000.000,00"));
  const int largurasResumo[] = {
      qMax(fm.horizontalAdvance(TituloDataSaldo),
           fm.horizontalAdvance(QStringLiteral("00/00/0000"))),
      qMax(fm.horizontalAdvance(TituloSaldoCC), valor),
      fm.horizontalAdvance(QStringLiteral("Saldo C/C importado em 00/00/0000")),
      qMax(fm.horizontalAdvance(TituloTotalFolha), valor)};
  int largura = 2 * r->frameWidth();
  for (int c = 1; c <= 4; ++c) {
    r->defineLarguraColuna(c, largurasResumo[c - 1] + 20);
    largura += largurasResumo[c - 1] + 20;
  }
  r->setToolTip(QStringLiteral("Digite a data e o saldo da conta corrente do mês"));
  // The fixed width and height fit the four columns and two rows exactly, so no scroll bar is
  // needed.
  r->setFixedSize(largura, alturaDasLinhas(*r));
  connect(r, &PlanilhaZuq::Change, this, &AbaReceitasMes::sprResumo_Change);
  // Mode 1 is the opening of an editor, so the state is marked as soon as typing starts, before
  // any change is committed.
  connect(r, &PlanilhaZuq::EditMode, this, [this](int, int, int modo, bool) {
    if (modo == 1) estado_.marca();
  });

  frmResumo = new QuadroFolhaPagamento(mes_, this);
  // The payroll grid is the frame's own grid, kept here so terminaEdicao can reach it.
  sprFolhaPgto = frmResumo->sprFolhaPgto;
  // Payroll edits mark the income side's state too.
  connect(frmResumo, &QuadroFolhaPagamento::alterou, this, [this] {
    estado_.marca();
    emit alterou();
  });
  connect(frmResumo, &QuadroFolhaPagamento::editando, this, [this] { estado_.marca(); });

  auto* g = SprMovRec = new PlanilhaZuq(this);
  g->setObjectName(QStringLiteral("SprMovRec"));
  g->setFont(fonteZuq(QStringLiteral("Arial"), 8.25));
  g->defineColunas(6);
  const QStringList titulos{"Item", "Descrição", "Data Pgto", "Valor", "Observação", "Alterado"};
  for (int c = 1; c <= 6; ++c) g->defineTexto(c, 0, titulos.at(c - 1));
  g->defineTipoTexto(1, -1);
  g->defineBloqueada(1, -1, true);
  g->defineTipoLista(2, -1, QString());
  g->defineTipoData(3, -1, QDate(1990, 1, 1), QDate(2100, 12, 31));
  g->defineTipoMoeda(4, -1, 2, -MaiorValor, MaiorValor);
  g->defineTipoTexto(5, -1, 60);
  g->defineTipoCaixa(6, -1);
  const int larguras[] = {0, 220, 90, 100, 300, 0};
  for (int c = 1; c <= 6; ++c) g->defineLarguraColuna(c, larguras[c - 1]);
  // Section 4 is zero-based, so the Observação column takes the spare width.
  g->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
  connect(g, &PlanilhaZuq::Change, this, &AbaReceitasMes::SprMovRec_Change);
  connect(g, &PlanilhaZuq::EditMode, this, [this](int, int, int modo, bool) {
    if (modo == 1) estado_.marca();
  });

  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(4);
  l->addWidget(tbModRec);
  auto* corpo = new QVBoxLayout;
  corpo->setContentsMargins(6, 2, 6, 6);
  corpo->setSpacing(6);
  corpo->addWidget(sprResumo, 0, Qt::AlignLeft);
  corpo->addWidget(frmResumo);
  corpo->addWidget(SprMovRec, 1);
  l->addLayout(corpo, 1);
}

void AbaReceitasMes::preenche() {
  QStringList tipos;
  for (const ItemLista& i : mes_.listaTiposReceita) tipos << i.texto;
  // Rows are cleared before column 2's kind list is replaced, and then preencheReceitas draws the
  // lines with the new list.
  SprMovRec->defineLinhas(0);
  SprMovRec->defineTipoLista(2, -1, tipos);
  preencheReceitas();
  sprResumo->defineData(1, 2, DiaSerial::paraData(mes_.saldo.data));
  sprResumo->defineMoeda(2, 2, mes_.saldo.valor);
  frmResumo->preenche();
}

void AbaReceitasMes::preencheReceitas() {
  SprMovRec->defineLinhas(0);
  SprMovRec->defineLinhas(int(mes_.receitas.size()));
  for (int lin = 1; lin <= mes_.receitas.size(); ++lin) mostraLinha(lin);
}

void AbaReceitasMes::mostraLinha(int lin) {
  const LinhaReceita& r = mes_.receitas.at(lin - 1);
  PlanilhaZuq& g = *SprMovRec;
  // The item number is padded to three digits: 7 shows as "007".
  g.defineTexto(1, lin, QStringLiteral("%1").arg(r.item, 3, 10, QLatin1Char('0')));
  g.defineTexto(2, lin, r.descricao);
  g.defineData(3, lin, DiaSerial::paraData(r.dataPgto));
  g.defineMoeda(4, lin, r.valor);
  g.defineTexto(5, lin, r.observacao);
}

void AbaReceitasMes::mostraValores(const ValoresMes& v) {
  sprResumo->defineTexto(3, 1, v.tituloExtrato);
  sprResumo->defineMoeda(3, 2, v.extratoSaldo);
  sprResumo->defineMoeda(4, 2, v.pgtoAtual);
}

void AbaReceitasMes::terminaEdicao() {
  for (PlanilhaZuq* g : {sprResumo, sprFolhaPgto, SprMovRec}) g->terminaEdicao();
}

void AbaReceitasMes::SprMovRec_Change(int col, int lin) {
  // Rows outside the month's lines are ignored.
  if (lin < 1 || lin > mes_.receitas.size()) return;
  LinhaReceita& r = mes_.receitas[lin - 1];
  const PlanilhaZuq& g = *SprMovRec;
  switch (col) {
    case 2:
      r.defineDescricao(g.texto(2, lin));
      break;
    case 3:
      r.dataPgto = diaDe(g.texto(3, lin));
      break;
    case 4:
      // The value is rounded to cents and written back, so the cell shows exactly what the month
      // holds: 10.456 becomes 10.46.
      r.valor = g.moeda(4, lin).arredonda(2);
      SprMovRec->defineMoeda(4, lin, r.valor);
      break;
    case 5:
      r.observacao = g.texto(5, lin);
      break;
    // Columns 1 and 6 change nothing, and they neither mark the state nor emit alterou.
    default:
      return;
  }
  estado_.marca();
  emit alterou();
}

void AbaReceitasMes::sprResumo_Change(int col, int lin) {
  // Only the date and balance cells of row 2 take edits; the computed cells in columns 3 and 4 are
  // locked.
  if (lin != 2) return;
  if (col == 1) {
    mes_.saldo.data = diaDe(sprResumo->texto(1, 2));
  } else if (col == 2) {
    mes_.saldo.valor = sprResumo->moeda(2, 2).arredonda(2);
    sprResumo->defineMoeda(2, 2, mes_.saldo.valor);
  } else {
    return;
  }
  estado_.marca();
  emit alterou();
}

}  // namespace zuq
