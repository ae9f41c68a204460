/*
 * Runs the stock-trade window: three status boxes, a period and a ticker filter choose which
 * trades PreencherPlanilha loads, through PreencherPlanilhaAcoes, into sprMoviment, one trade per
 * row. Each row's typed values are read back by leLinha, and CalculaTaxas turns them, with the fee
 * tables in tabelas_, into the locked figure columns. CalculaResumoAcoes turns all rows into the
 * summary labels. An edit flows through celulaMudou, which recomputes that row and the summary and
 * marks the window changed. Deletion only marks and hides a row; Gravar hands every row, hidden
 * ones included, to GravarAcoes. The flag carregando_ keeps the filter widgets from reloading
 * while CarregaForm sets them.
 */
#include "investments/ui/frmMovAcoes.h"

#include "context/ContextoSistema.h"
#include "investments/BackupInvestimentos.h"
#include "investments/CoresInvestimentos.h"
#include "kit/BarraFerramentasZuq.h"
#include "kit/EstiloZuq.h"
#include "kit/FuncoesForm.h"
#include "kit/PlanilhaZuq.h"
#include "services/Relogio.h"
#include "services/ServicoMensagens.h"
#include "util/DiaSerial.h"
#include "util/Formato.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace zuq {

namespace {

// Builds a QColor from the r, g, b fields; the second overload first maps a CorAcao to those
// fields through rgbCorAcao.
QColor cor(const CorInvestimento& c) { return QColor(c.r, c.g, c.b); }
QColor cor(CorAcao c) { return cor(rgbCorAcao(c)); }

// Upper limit of the quantity and money columns; ColDesconto alone also takes it negated as its
// lower limit, so only the discount may go below zero.
constexpr double kMaior = 99999999999.0;
// Marker written into the hidden ColExcluir column. leLinha compares the trimmed cell with it, so
// a row written with a single space reads back as not deleted.
const QString kExcluir = QStringLiteral("Excluir");
const QString kMensagemSelecao = QStringLiteral("Para excluir deverá selecionar a linha desejada!");

// Group caption over the column caption: the sheet's two caption rows, kept
// in its header so that they stay in sight while the rows scroll. Column 15
// is a narrow column left unused, without captions.
struct Titulo {
  int coluna;
  const char* grupo;
  const char* nome;
};
constexpr Titulo kTitulos[] = {
    {1, "", "Status"},        {2, "", "Ação"},
    {4, "", "Data"},          {5, "Compra", "Qtd"},
    {6, "", "Valor"},         {7, "", "Total"},
    {9, "", "Data"},          {10, "Venda", "Qtd"},
    {11, "", "Valor"},        {12, "", "Total"},
    {13, "Maior", "Cotação"}, {14, "(%) Difer.", "Atu / Maior"},
    {16, "Venda", "Mínima"},  {17, "Re-Compra", "Máximo"},
    {18, "Lucro", "Valor"},   {19, "", "%"},
    {21, "Valor", "Stop"},    {22, "Valor", "Estipulado"},
    {24, "Taxas", "Emol."},   {25, "", "Corret."},
    {26, "", "Custos"},       {27, "Desc", "(%)"},
    {28, "", "Chave"},
};

// Makes a right-aligned summary label that starts at "0,00" and is wide enough for "-999.999,99"
// plus 12 pixels, so a large negative figure does not resize the group box.
QLabel* valor(QWidget* pai, const QString& nome) {
  auto* l = new QLabel(QStringLiteral("0,00"), pai);
  l->setObjectName(nome);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setFrameShape(QFrame::StyledPanel);
  l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("-999.999,99")) + 12);
  return l;
}

}  // namespace

// Builds the toolbar, the filters, the two figure boxes and the 29-column sheet, then nests them
// in layouts; no data is read here, since the first load waits for showEvent.
frmMovAcoes::frmMovAcoes(ContextoSistema& ctx, JanelaPrincipal* principal)
    : JanelaZuq(ctx, principal, QStringLiteral("frmMovAcoes"), QStringLiteral("Ações")),
      util_(*ctx.servicos().arquivos) {
  setFont(fonteZuq(QStringLiteral("Arial"), 9));

  // --- the toolbar ------------------------------------------------------------
  criaBarra({QStringLiteral("novo"), QStringLiteral("salvar"), QStringLiteral("excluir"),
             QStringLiteral("refaz")});
  BarraFerramentasZuq* b = barra();
  b->addSeparator();
  b->adiciona(QStringLiteral("exporta"),
              QStringLiteral("Exporta dados para arquivo de backup (XML)"));
  b->adiciona(QStringLiteral("importa"), QStringLiteral("Importa dados do backup (XML)"));
  // The save button is enabled and disabled by the window's change state, so it is only usable
  // after an edit.
  b->segueEstado(QStringLiteral("salvar"), alteracao());

  // --- the filters --------------------------------------------------------------
  auto* fraStatus = new QGroupBox(QStringLiteral("Exibir ações com os Status"), this);
  fraStatus->setObjectName(QStringLiteral("fraStatus"));
  chkAnalise = new QCheckBox(QStringLiteral("Em Análise"), fraStatus);
  chkAnalise->setObjectName(QStringLiteral("chkAnalise"));
  chkLiquidada = new QCheckBox(QStringLiteral("Liquidada"), fraStatus);
  chkLiquidada->setObjectName(QStringLiteral("chkLiquidada"));
  chkComprada = new QCheckBox(QStringLiteral("Comprada"), fraStatus);
  chkComprada->setObjectName(QStringLiteral("chkComprada"));
  LblHelp = new QLabel(QStringLiteral("?"), fraStatus);
  LblHelp->setObjectName(QStringLiteral("LblHelp"));
  LblHelp->setFont(fonteZuq(QStringLiteral("Arial"), 11, true));
  LblHelp->setCursor(Qt::PointingHandCursor);
  LblHelp->setToolTip(QStringLiteral("Cores das colunas"));
  LblHelp->installEventFilter(this);
  // Widens the group to its caption plus 30 pixels, since the check boxes alone would leave the
  // title clipped.
  fraStatus->setMinimumWidth(fraStatus->fontMetrics().horizontalAdvance(fraStatus->title()) + 30);
  auto* ls = new QGridLayout(fraStatus);
  ls->setContentsMargins(8, 4, 8, 6);
  ls->setVerticalSpacing(2);
  ls->addWidget(chkAnalise, 0, 0);
  ls->addWidget(chkComprada, 1, 0);
  ls->addWidget(chkLiquidada, 2, 0);
  ls->addWidget(LblHelp, 0, 1, 3, 1, Qt::AlignRight | Qt::AlignTop);
  // Uses clicked rather than toggled, so the setChecked calls in CarregaForm change the boxes
  // without starting a reload each.
  for (QCheckBox* c : {chkAnalise, chkComprada, chkLiquidada})
    connect(c, &QCheckBox::clicked, this, [this] { PreencherPlanilha(); });

  auto* fraPeriodo = new QGroupBox(QStringLiteral("Período"), this);
  fraPeriodo->setObjectName(QStringLiteral("fraPeriodo"));
  auto data = [&](const QString& nome) {
    auto* d = new QDateEdit(fraPeriodo);
    d->setObjectName(nome);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    // With keyboard tracking off, a typed date is only reported once editing ends, not at every
    // digit.
    d->setKeyboardTracking(false);
    // Both date edits and the ticker box skip the reload while carregando_ is set, so CarregaForm
    // can set all of them and then load once.
    connect(d, &QDateEdit::dateChanged, this, [this] {
      if (!carregando_) PreencherPlanilha();
    });
    return d;
  };
  DtIni = data(QStringLiteral("DtIni"));
  dtFim = data(QStringLiteral("dtFim"));
  txtPesqAcao = new QLineEdit(fraPeriodo);
  txtPesqAcao->setObjectName(QStringLiteral("txtPesqAcao"));
  // Reloads at every keystroke of the ticker, up to its 10 characters.
  limitaComprimento(*txtPesqAcao, 10);
  connect(txtPesqAcao, &QLineEdit::textChanged, this, [this] {
    if (!carregando_) PreencherPlanilha();
  });
  auto* lp = new QGridLayout(fraPeriodo);
  lp->setContentsMargins(8, 4, 8, 6);
  lp->setVerticalSpacing(2);
  auto rotulo = [&](const QString& texto, QWidget* campo, int lin) {
    auto* r = new QLabel(texto, fraPeriodo);
    r->setBuddy(campo);
    lp->addWidget(r, lin, 0);
    lp->addWidget(campo, lin, 1);
  };
  rotulo(QStringLiteral("Data Inicial"), DtIni, 0);
  rotulo(QStringLiteral("Data Final"), dtFim, 1);
  rotulo(QStringLiteral("Ação:"), txtPesqAcao, 2);

  // --- the figures --------------------------------------------------------------
  auto* fraComprada = new QGroupBox(QStringLiteral("Ações Comprada"), this);
  fraComprada->setObjectName(QStringLiteral("fraComprada"));
  auto* rotPerc = new QLabel(QStringLiteral("Percentual Mês"), fraComprada);
  rotPerc->setToolTip(dicaPercentualMesRotulo());
  lblPercMensalPonderado = valor(fraComprada, QStringLiteral("lblPercMensalPonderado"));
  lblPercMensalPonderado->setToolTip(dicaPercentualMesValor());
  lblPercMensalPonderado->setText(QStringLiteral("0,00%"));
  lblPercMensalPonderado->setProperty("tag", 0);
  lblValorComprado = valor(fraComprada, QStringLiteral("lblValorComprado"));
  auto* lc = new QGridLayout(fraComprada);
  lc->setContentsMargins(8, 4, 8, 6);
  lc->addWidget(rotPerc, 0, 0);
  lc->addWidget(lblPercMensalPonderado, 0, 1);
  lc->addWidget(new QLabel(QStringLiteral("Total aplicada"), fraComprada), 1, 0);
  lc->addWidget(lblValorComprado, 1, 1);
  lc->setRowStretch(2, 1);

  auto* fraLucro = new QGroupBox(QStringLiteral("Lucro no período"), this);
  fraLucro->setObjectName(QStringLiteral("fraLucro"));
  lblLucroPeriodo_Liq = valor(fraLucro, QStringLiteral("lblLucroPeriodo_Liq"));
  lblLucroPeriodo_Comp = valor(fraLucro, QStringLiteral("lblLucroPeriodo_Comp"));
  auto* ll = new QGridLayout(fraLucro);
  ll->setContentsMargins(8, 4, 8, 6);
  ll->addWidget(new QLabel(QStringLiteral("Lucro Liquidada"), fraLucro), 0, 0);
  ll->addWidget(lblLucroPeriodo_Liq, 0, 1);
  ll->addWidget(new QLabel(QStringLiteral("Lucro Comprada"), fraLucro), 1, 0);
  ll->addWidget(lblLucroPeriodo_Comp, 1, 1);
  ll->setRowStretch(2, 1);

  // --- the sheet ----------------------------------------------------------------
  auto* g = sprMoviment = new PlanilhaZuq(this);
  g->setObjectName(QStringLiteral("sprMoviment"));
  g->setFont(fonteZuq(QStringLiteral("Arial"), 8.25));
  g->defineColunas(NumColunas);
  // Blanks every caption first, so the spacer columns left out of kTitulos show no caption.
  for (int c = 1; c <= NumColunas; ++c) g->defineTexto(c, 0, QString());
  for (const Titulo& t : kTitulos)
    g->defineTexto(t.coluna, 0,
                   QString::fromUtf8(t.grupo) + QLatin1Char('\n') + QString::fromUtf8(t.nome));
  const QFontMetrics fm(g->font());
  const int dinheiro = fm.horizontalAdvance(QStringLiteral("99.999,99")) + 14;
  const int estreita = 6;
  // The status column is a drop-down whose choices are the status names joined by tabs;
  // indiceStatusAcao maps the chosen text back to a number in leLinha.
  g->defineTipoLista(ColStatus, -1, nomesStatusAcao().join(QLatin1Char('\t')));
  g->defineLarguraColuna(ColStatus, fm.horizontalAdvance(QStringLiteral("Liquidada")) + 34);
  g->defineTipoTexto(ColAcao, -1, 10);
  g->defineLarguraColuna(ColAcao, fm.horizontalAdvance(QStringLiteral("PETR4F")) + 16);
  // Columns 3, 8, 15, 20 and 23 are 6-pixel locked spacers between the groups; no enum value names
  // them.
  for (int c : {3, 8, 15, 20, 23}) {
    g->defineBloqueada(c, -1, true);
    g->defineLarguraColuna(c, estreita);
  }
  for (int c : {ColDataCompra, ColDataVenda}) {
    g->defineTipoData(c, -1);
    g->defineLarguraColuna(c, fm.horizontalAdvance(QStringLiteral("00/00/0000")) + 14);
  }
  for (int c : {ColQtdCompra, ColQtdVenda}) {
    g->defineTipoNumero(c, -1, 0, 0, kMaior);
    g->defineLarguraColuna(c, fm.horizontalAdvance(QStringLiteral("99.999")) + 14);
  }
  for (int c :
       {ColValorCompra, ColValorVenda, ColMaiorCotacao, ColStop, ColEstipulado, ColDesconto}) {
    g->defineTipoMoeda(c, -1, 2, c == ColDesconto ? -kMaior : 0, kMaior);
    g->defineLarguraColuna(c, dinheiro);
  }
  // These columns only ever hold results of CalculaTaxas, so they are locked against typing and
  // right-aligned like numbers.
  for (int c : {ColTotalCompra, ColTotalVenda, ColDiferenca, ColVendaMinima, ColRecompra, ColLucro,
                ColLucroPerc, ColEmolumentos, ColCorretagem, ColCustos}) {
    g->defineBloqueada(c, -1, true);
    g->defineAlinhamento(c, -1, Qt::AlignRight | Qt::AlignVCenter);
    g->defineLarguraColuna(c, dinheiro);
  }
  g->defineLarguraColuna(ColTotalCompra, dinheiro + 12);
  g->defineLarguraColuna(ColTotalVenda, dinheiro + 12);
  g->defineLarguraColuna(ColDiferenca, fm.horizontalAdvance(QStringLiteral("Atu / Maior")) + 12);
  // No column narrower than its captions.
  for (const Titulo& t : kTitulos) {
    // Caption width is the wider of the group and the column name plus 16 pixels; for example "Atu
    // / Maior" under "(%) Difer." sets ColDiferenca's minimum.
    const int largura = std::max(fm.horizontalAdvance(QString::fromUtf8(t.grupo)),
                                 fm.horizontalAdvance(QString::fromUtf8(t.nome))) +
                        16;
    // columnWidth counts from 0 while the sheet's columns count from 1, hence t.coluna - 1; the
    // loop only widens, never narrows a width set above.
    if (g->columnWidth(t.coluna - 1) < largura) g->defineLarguraColuna(t.coluna, largura);
  }
  // The key and the deletion marker stay in the row so leLinha can hand them back, but are not
  // shown.
  g->ocultaColuna(ColChave, true);
  g->ocultaColuna(ColExcluir, true);
  g->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  connect(g, &PlanilhaZuq::Change, this, &frmMovAcoes::celulaMudou);
  // Mode 1 marks the window changed as soon as a cell starts editing, before any Change arrives.
  connect(g, &PlanilhaZuq::EditMode, this, [this](int, int, int modo, bool) {
    if (modo == 1) alteracao().marca();
  });

  auto* topo = new QHBoxLayout;
  topo->setSpacing(6);
  topo->addWidget(fraStatus);
  topo->addWidget(fraPeriodo);
  topo->addWidget(fraComprada);
  topo->addWidget(fraLucro);
  topo->addStretch(1);

  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(4);
  v->addWidget(b);
  auto* corpo = new QVBoxLayout;
  corpo->setContentsMargins(6, 0, 6, 6);
  corpo->setSpacing(6);
  corpo->addLayout(topo);
  corpo->addWidget(sprMoviment, 1);
  v->addLayout(corpo, 1);
  // 1900 / 15 gives a minimum height of 126 pixels.
  setMinimumHeight(1900 / 15);
  resize(980, 560);
}

// Centres and loads only on the first show; carregada_ keeps later shows, such as after a
// minimise, from reloading and dropping edits.
void frmMovAcoes::showEvent(QShowEvent* evento) {
  JanelaZuq::showEvent(evento);
  if (carregada_) return;
  carregada_ = true;
  zuqFormCentraliza(*this);
  CarregaForm();
}

// Resets the filters to FiltroAcoes::padrao for today's date and loads once. The change state is
// cleared first so that the save question in PreencherPlanilha is not asked.
void frmMovAcoes::CarregaForm() {
  alteracao().limpa();
  const FiltroAcoes f = FiltroAcoes::padrao(ctx().relogio().hoje());
  carregando_ = true;
  chkAnalise->setChecked(f.analise);
  chkComprada->setChecked(f.comprada);
  chkLiquidada->setChecked(f.liquidada);
  DtIni->setDate(f.inicio);
  dtFim->setDate(f.fim);
  txtPesqAcao->clear();
  carregando_ = false;
  PreencherPlanilha();
}

// Snapshot of the filter widgets as PreencherPlanilhaAcoes takes them; the ticker text is passed
// untrimmed.
FiltroAcoes frmMovAcoes::filtro() const {
  FiltroAcoes f;
  f.inicio = DtIni->date();
  f.fim = dtFim->date();
  f.analise = chkAnalise->isChecked();
  f.comprada = chkComprada->isChecked();
  f.liquidada = chkLiquidada->isChecked();
  f.acao = txtPesqAcao->text();
  return f;
}

// When the person cancels the save question, the method returns and the rows on screen stay as
// they are.
void frmMovAcoes::PreencherPlanilha() {
  if (!VerificaAlteracao()) return;
  CursorEspera espera;
  const QDate hoje = ctx().relogio().hoje();
  const auto carteira = PreencherPlanilhaAcoes(ctx(), filtro(), hoje);
  // The fee tables once per load, not at every keystroke.
  tabelas_ = TabelasCustodia::carrega(ctx());
  PlanilhaZuq& g = *sprMoviment;
  {
    PlanilhaZuq::Lote lote(g);
    // Empties the sheet before anything else, so an absent result leaves no rows from the previous
    // filter.
    g.defineLinhas(0);
    if (carteira) {
      g.defineLinhas(int(carteira->linhas.size()));
      for (int i = 0; i < carteira->linhas.size(); ++i) escreveLinha(i + 1, carteira->linhas.at(i));
    }
  }
  // Without a result the summary labels keep their previous values; they are recomputed below only
  // if a blank row is added.
  if (carteira) mostraResumo(carteira->resumo);
  // An empty selection still gets one new row with a fresh key, and the summary is computed from
  // that row alone.
  if (g.MaxRows() == 0) {
    insereNova();
    recalculaResumo();
  }
  g.defineCelulaAtiva(ColStatus, 1);
  // Cleared last, so the row added by insereNova does not count as an unsaved change.
  alteracao().limpa();
}

// Writes the row's typed values, key and deletion marker, then paints the row by status and writes
// the computed figures over it.
void frmMovAcoes::escreveLinha(int lin, const LinhaAcao& linha) {
  PlanilhaZuq& g = *sprMoviment;
  const OperacaoAcao& d = linha.dados;
  g.defineTexto(ColStatus, lin, nomeStatusAcao(d.status));
  g.defineTexto(ColAcao, lin, d.acao);
  g.defineData(ColDataCompra, lin, d.dataCompra);
  g.defineTexto(ColQtdCompra, lin, QString::number(d.qtdCompra));
  g.defineMoeda(ColValorCompra, lin, d.valorCompra);
  g.defineData(ColDataVenda, lin, d.dataVenda);
  g.defineTexto(ColQtdVenda, lin, QString::number(d.qtdVenda));
  g.defineMoeda(ColValorVenda, lin, d.valorVenda);
  g.defineMoeda(ColMaiorCotacao, lin, d.maiorCotacao);
  g.defineMoeda(ColStop, lin, d.stop);
  g.defineMoeda(ColEstipulado, lin, d.estipulado);
  g.defineMoeda(ColDesconto, lin, d.descontoPerc);
  g.defineTexto(ColChave, lin, d.codigo);
  g.defineTexto(ColExcluir, lin, d.excluir ? kExcluir : QStringLiteral(" "));
  coloreLinha(lin, d.status);
  escreveFiguras(lin, d.status, linha.figuras);
}

// Every cell's background follows the status, while the total, minimum-sale and fee columns get
// fixed text colours that escreveFiguras does not touch.
void frmMovAcoes::coloreLinha(int lin, int status) {
  PlanilhaZuq& g = *sprMoviment;
  const QColor fundo = cor(corLinhaStatusAcao(status));
  for (int c = 1; c <= NumColunas; ++c) g.defineCorFundo(c, lin, fundo);
  g.defineCorTexto(ColTotalCompra, lin, cor(CoresInvestimentos::textoTotais));
  g.defineCorTexto(ColTotalVenda, lin, cor(CoresInvestimentos::textoTotais));
  g.defineCorTexto(ColVendaMinima, lin, cor(CoresInvestimentos::textoVendaMinima));
  for (int c : {ColEmolumentos, ColCorretagem, ColCustos})
    g.defineCorTexto(c, lin, cor(CoresInvestimentos::textoTaxas));
}

// Writes the ten computed columns as text with two decimals, or the figures' own text for the
// difference and profit percentage, and the warning colours for the top quote, difference, target
// and profit.
void frmMovAcoes::escreveFiguras(int lin, int status, const FigurasAcao& f) {
  Q_UNUSED(status);
  PlanilhaZuq& g = *sprMoviment;
  g.defineTexto(ColTotalCompra, lin, f.totalCompra.formata(2));
  g.defineTexto(ColTotalVenda, lin, f.totalVenda.formata(2));
  g.defineTexto(ColDiferenca, lin, f.textoDiferenca());
  g.defineTexto(ColVendaMinima, lin, f.vendaMinima.formata(2));
  g.defineTexto(ColRecompra, lin, f.recompraMaxima.formata(2));
  g.defineTexto(ColLucro, lin, f.lucro.formata(2));
  g.defineTexto(ColLucroPerc, lin, f.textoLucroPerc());
  g.defineTexto(ColEmolumentos, lin, f.emolumentos.formata(2));
  g.defineTexto(ColCorretagem, lin, f.corretagem.formata(2));
  g.defineTexto(ColCustos, lin, f.custos.formata(2));
  g.defineCorTexto(ColMaiorCotacao, lin, cor(f.corMaiorCotacao));
  g.defineCorTexto(ColDiferenca, lin, cor(f.corDiferenca));
  g.defineCorTexto(ColEstipulado, lin, cor(f.corEstipulado));
  g.defineCorTexto(ColLucro, lin, cor(f.corLucro));
  g.defineCorTexto(ColLucroPerc, lin, cor(f.corLucro));
}

// Inverse of escreveLinha for the typed columns. An unreadable date becomes an invalid QDate, and
// quantities are cut to whole numbers by the qint64 cast.
OperacaoAcao frmMovAcoes::leLinha(int lin) const {
  const PlanilhaZuq& g = *sprMoviment;
  OperacaoAcao op;
  op.codigo = g.texto(ColChave, lin).trimmed();
  op.status = indiceStatusAcao(g.texto(ColStatus, lin));
  op.acao = g.texto(ColAcao, lin).trimmed();
  op.dataCompra = Formato::leData(g.texto(ColDataCompra, lin)).value_or(QDate());
  op.qtdCompra = qint64(g.valor(ColQtdCompra, lin));
  op.valorCompra = g.moeda(ColValorCompra, lin);
  op.dataVenda = Formato::leData(g.texto(ColDataVenda, lin)).value_or(QDate());
  op.qtdVenda = qint64(g.valor(ColQtdVenda, lin));
  op.valorVenda = g.moeda(ColValorVenda, lin);
  op.maiorCotacao = g.moeda(ColMaiorCotacao, lin);
  op.stop = g.moeda(ColStop, lin);
  op.estipulado = g.moeda(ColEstipulado, lin);
  op.descontoPerc = g.moeda(ColDesconto, lin);
  op.excluir = g.texto(ColExcluir, lin).trimmed() == kExcluir;
  return op;
}

// All rows in sheet order, including hidden rows marked for deletion.
QList<OperacaoAcao> frmMovAcoes::leLinhas() const {
  QList<OperacaoAcao> linhas;
  for (int l = 1; l <= sprMoviment->MaxRows(); ++l) linhas << leLinha(l);
  return linhas;
}

void frmMovAcoes::mostraResumo(const ResumoAcoes& r) {
  lblLucroPeriodo_Liq->setText(r.lucroLiquidada.formata(2));
  lblLucroPeriodo_Comp->setText(r.lucroComprada.formata(2));
  lblValorComprado->setText(r.totalAplicada.formata(2));
  lblPercMensalPonderado->setText(r.textoPercentualMes());
  lblPercMensalPonderado->setProperty("tag", r.menorData);
}

// Recomputes the figures of every row against the loaded fee tables and today's date, so the
// summary always matches the sheet, not the last load.
void frmMovAcoes::recalculaResumo() {
  QList<LinhaAcao> linhas;
  for (const OperacaoAcao& op : leLinhas()) linhas.append({op, CalculaTaxas(op, tabelas_)});
  mostraResumo(CalculaResumoAcoes(linhas, ctx().relogio().hoje()));
}

void frmMovAcoes::celulaMudou(int col, int lin) {
  // Header row 0 and positions beyond the last row are ignored.
  if (lin < 1 || lin > sprMoviment->MaxRows()) return;
  const OperacaoAcao op = leLinha(lin);
  // The row is repainted only when the status itself changed, since the background depends on
  // nothing else.
  if (col == ColStatus) coloreLinha(lin, op.status);
  escreveFiguras(lin, op.status, CalculaTaxas(op, tabelas_));
  recalculaResumo();
  alteracao().marca();
}

bool frmMovAcoes::insereNova() {
  PlanilhaZuq& g = *sprMoviment;
  QStringList chaves;
  // Keys of every row on screen, including unsaved ones, go to NovaChaveAcao so the new key cannot
  // repeat one not yet saved.
  for (int l = 1; l <= g.MaxRows(); ++l) chaves << g.texto(ColChave, l).trimmed();
  QString motivo;
  const auto chave = NovaChaveAcao(ctx(), chaves, ctx().relogio().agora(), &motivo);
  // With no free key, the reason from NovaChaveAcao is shown and no row is added.
  if (!chave) {
    ctx().mensagens().critico(motivo, windowTitle());
    return false;
  }
  const OperacaoAcao op = NovaOperacaoAcao(ctx().relogio().hoje(), *chave);
  // The new row goes on top as row 1 and becomes the active cell, pushing the other rows down.
  g.insereLinha(1);
  escreveLinha(1, {op, CalculaTaxas(op, tabelas_)});
  g.defineCelulaAtiva(ColStatus, 1);
  return true;
}

void frmMovAcoes::Novo() {
  // Ends any cell edit first, so its value is committed before insereLinha shifts the rows.
  sprMoviment->terminaEdicao();
  if (!insereNova()) return;
  recalculaResumo();
  sprMoviment->setFocus();
  alteracao().marca();
}

void frmMovAcoes::Excluir() {
  PlanilhaZuq& g = *sprMoviment;
  // A default Bloco means no selection. A lin1 of -1 stands for a block without a row start, taken
  // here as row 1.
  const PlanilhaZuq::Bloco bloco = g.blocoSelecionado();
  int lin = 0;
  if (bloco != PlanilhaZuq::Bloco{}) lin = bloco.lin1 == -1 ? 1 : bloco.lin1;
  if (lin < 1 || lin > g.MaxRows()) {
    ctx().mensagens().critico(kMensagemSelecao, windowTitle());
    return;
  }
  g.terminaEdicao();
  // The row is not removed: it gets the marker and is hidden, and GravarAcoes receives it with
  // excluir set.
  g.defineTexto(ColExcluir, lin, kExcluir);
  g.ocultaLinha(lin, true);
  g.clearSelection();
  recalculaResumo();
  alteracao().marca();
}

bool frmMovAcoes::Gravar() {
  // Ends any cell edit so the value being typed is part of what is saved.
  sprMoviment->terminaEdicao();
  ResultadoInvestimento r;
  {
    // The wait cursor lasts only for the save, so the messages below appear with the normal
    // cursor.
    CursorEspera espera;
    r = GravarAcoes(ctx(), leLinhas(), ctx().relogio().hoje());
  }
  // A refused save shows only the message; any other failure also reports its error code through
  // mostraErro.
  if (r.recusado()) {
    ctx().mensagens().critico(r.mensagem, windowTitle());
    return false;
  }
  if (!r.ok()) {
    mostraErro(QStringLiteral("Gravar"), qint64(r.erro), r.mensagem);
    return false;
  }
  // The sheet stays as it is; rows marked for deletion stay hidden.
  alteracao().limpa();
  return true;
}

void frmMovAcoes::XmlExportacaoImportacao(int modo) {
  // An export must hold what is on screen, and an import must not be
  // overwritten afterwards by the old rows: pending changes are settled first.
  sprMoviment->terminaEdicao();
  if (!VerificaAlteracao()) return;
  // Mode 1 exports and 2 imports (see botaoBarra); the sheet is reloaded only after a successful
  // run.
  if (XmlExportacaoImportacaoInvestimento(ctx(), util_, backupXmlAcoes(), modo))
    PreencherPlanilha();
}

void frmMovAcoes::Ajuda() {
  ctx().mensagens().mensagem(textoAjudaAcoes(), IconeMensagem::Informacao, BotoesMensagem::Ok,
                             windowTitle());
}

// A release on the "?" label opens the help. The event is still passed to JanelaZuq, so it is not
// swallowed.
bool frmMovAcoes::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == LblHelp && evento->type() == QEvent::MouseButtonRelease) Ajuda();
  return JanelaZuq::eventFilter(objeto, evento);
}

// Maps each toolbar key to its action; keys not listed here go to JanelaZuq.
void frmMovAcoes::botaoBarra(const QString& chave) {
  if (chave == QLatin1String("novo"))
    Novo();
  else if (chave == QLatin1String("salvar"))
    Gravar();
  else if (chave == QLatin1String("excluir"))
    Excluir();
  else if (chave == QLatin1String("refaz"))
    PreencherPlanilha();
  else if (chave == QLatin1String("exporta"))
    XmlExportacaoImportacao(1);
  else if (chave == QLatin1String("importa"))
    XmlExportacaoImportacao(2);
  else
    JanelaZuq::botaoBarra(chave);
}

}  // namespace zuq
