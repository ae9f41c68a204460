/*
 * Runs the monthly movement window. It has a header with year and month boxes and six figures, an
 * expense tab with a per-type summary strip and the line grid, an income tab and a yearly summary.
 * The loaded month lives in mes_. Grid edits write into mes_ line by line, and CalcularValoresMes
 * then derives v_ and redraws the figures, row colours and income values. Expenses (alteracao())
 * and income (receitas_) have separate change states and are saved, undone and reloaded
 * separately. Moving to another month first settles both through VerificaAlteracao.
 */
#include "expenses/ui/frmMovDesp.h"

#include "context/ContextoSistema.h"
#include "expenses/AdicionaVuvovizeMensal.h"
#include "expenses/AssinaturaMes.h"
#include "expenses/BackupMes.h"
#include "expenses/ChaveMes.h"
#include "expenses/OrdemLinhas.h"
#include "expenses/TermosBancoMes.h"
#include "expenses/ui/AbaReceitasMes.h"
#include "expenses/ui/ResumoAnualDesp.h"
#include "expenses/ui/frmAddDesp.h"
#include "kit/BarraFerramentasZuq.h"
#include "kit/EstiloZuq.h"
#include "kit/FuncoesForm.h"
#include "kit/JanelaPrincipal.h"
#include "kit/PlanilhaZuq.h"
#include "services/Relogio.h"
#include "services/ServicoMensagens.h"
#include "util/DiaSerial.h"
#include "util/Formato.h"
#include "util/TextoUtil.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <optional>

namespace zuq {

namespace {

// The year list runs from this year up to the current year plus five.
constexpr int PrimeiroAno = 2006;
// This is the limit for the value column, in either sign.
constexpr double MaiorValor = 99999999.99;

QColor cor(const CorRgb& c) { return QColor(c.r, c.g, c.b); }

// Turns a date cell's text into a serial day. A blank or unreadable cell gives 0.
int diaDe(const QString& texto) {
  const auto d = Formato::leData(texto);
  return d ? DiaSerial::deData(*d) : 0;
}

// Colours a label's text through its palette, leaving its font and background as they are.
void pinta(QLabel* rotulo, const CorRgb& c) {
  QPalette p = rotulo->palette();
  p.setColor(QPalette::WindowText, cor(c));
  rotulo->setPalette(p);
}

}  // namespace

// The title carries today's date from the context's clock.
frmMovDesp::frmMovDesp(ContextoSistema& ctx, JanelaPrincipal* principal)
    : JanelaZuq(ctx, principal, QStringLiteral("frmMovDesp"),
                QStringLiteral("Movimentação Vuvovize - (") +
                    ctx.relogio().hoje().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(')')),
      util_(*ctx.servicos().arquivos) {
  const QDate hoje = ctx.relogio().hoje();
  setFont(fonteZuq(QStringLiteral("Arial"), 9));

  // --- the header: the month and its six figures ---------------------------
  auto* cabecalho = new QFrame(this);
  cabecalho->setObjectName(QStringLiteral("frmCabecalho"));
  cabecalho->setFrameShape(QFrame::StyledPanel);

  cboAno = new QComboBox(cabecalho);
  cboAno->setObjectName(QStringLiteral("cboAno"));
  // For example, in 2025 the list runs from 2006 to 2030, which is 25 years.
  for (int a = PrimeiroAno; a <= hoje.year() + 5; ++a) cboAno->addItem(QString::number(a));
  cboMes = new QComboBox(cabecalho);
  cboMes->setObjectName(QStringLiteral("cboMes"));
  // Item 0 is the first month, which is why chaveEscolhida adds 1 to the index and mostraChave
  // subtracts it.
  for (int m = 1; m <= 12; ++m) cboMes->addItem(zuqMesporExtenso(m));
  cboMes->setMaxVisibleItems(12);
  for (QComboBox* c : {cboAno, cboMes}) {
    c->installEventFilter(this);
    // activated fires only on a user's choice, so the setCurrentIndex calls in mostraChave do not
    // start escolheMes again.
    connect(c, &QComboBox::activated, this, [this] { escolheMes(); });
  }
  auto* periodo = new QGridLayout;
  periodo->setHorizontalSpacing(6);
  periodo->setVerticalSpacing(4);
  auto* rotuloAno = new QLabel(QStringLiteral("&Ano"), cabecalho);
  rotuloAno->setBuddy(cboAno);
  auto* rotuloMes = new QLabel(QStringLiteral("&Mês"), cabecalho);
  rotuloMes->setBuddy(cboMes);
  periodo->addWidget(rotuloAno, 0, 0);
  periodo->addWidget(cboAno, 0, 1);
  periodo->addWidget(rotuloMes, 1, 0);
  periodo->addWidget(cboMes, 1, 1);
  periodo->setRowStretch(2, 1);

  // Each figure: its caption, then its value, in its colour.
  auto* figuras = new QGridLayout;
  figuras->setHorizontalSpacing(10);
  figuras->setVerticalSpacing(3);
  const QFont fonteLegenda = fonteZuq(QStringLiteral("Arial"), 9);
  const QFont fonteValor = fonteZuq(QStringLiteral("Arial"), 10, true);
  // Each figure puts its caption at column coluna × 3 and its value at the next column. The two
  // groups therefore use columns 0–1 and 3–4, with column 2 as a 14-pixel gap. The caption label
  // is returned so that a tooltip can be set on it.
  auto figura = [&](QLabel*& valor, const char* nome, const QString& legenda, const CorRgb& c,
                    int linha, int coluna) {
    auto* rotulo = new QLabel(legenda, cabecalho);
    rotulo->setFont(fonteLegenda);
    pinta(rotulo, c);
    valor = new QLabel(QStringLiteral("0,00"), cabecalho);
    valor->setObjectName(QString::fromLatin1(nome));
    valor->setFont(fonteValor);
    valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The value column is as wide as "-888.888,88", so ordinary amounts do not shift the layout as
    // they change.
    valor->setMinimumWidth(
        QFontMetrics(fonteValor).horizontalAdvance(QStringLiteral("-888.888,88")));
    valor->setTextInteractionFlags(Qt::TextSelectableByMouse);
    pinta(valor, c);
    figuras->addWidget(rotulo, linha, coluna * 3);
    figuras->addWidget(valor, linha, coluna * 3 + 1);
    return rotulo;
  };
  figura(lblVlrDevedor, "lblVlrDevedor", LegendaDespAPagar, CorDespAPagar, 0, 0);
  figura(lblVlrPago, "lblVlrPago", LegendaDespPaga, CorDespPaga, 1, 0);
  figura(lblVlrTotalMes, "lblVlrTotalMes", LegendaDespTotalMes, CorAzulMarinho, 2, 0);
  figura(lblTotRecDesp, "lblTotRecDesp", LegendaPrevistoInvest, CorPreta, 0, 1)
      ->setToolTip(DicaLegendaPrevistoInvest);
  figura(lblSaldoCC, "lblSaldoCC", LegendaSaldoCC, CorPreta, 1, 1);
  figura(lblTotSaldoDespPend, "lblTotSaldoDespPend", LegendaSaldoMenosPend, CorAzulMarinho, 2, 1);
  figuras->setColumnMinimumWidth(2, 14);

  auto* linhaVertical = new QFrame(cabecalho);
  linhaVertical->setFrameShape(QFrame::VLine);
  linhaVertical->setFrameShadow(QFrame::Sunken);
  auto* topo = new QHBoxLayout(cabecalho);
  topo->setContentsMargins(10, 6, 10, 6);
  topo->setSpacing(14);
  topo->addLayout(periodo);
  topo->addWidget(linhaVertical);
  topo->addLayout(figuras);
  topo->addStretch(1);

  // --- the "Vuvovize" tab --------------------------------------------------
  criaBarra({});
  BarraFerramentasZuq* b = barra();
  b->adiciona(QStringLiteral("add"), QStringLiteral("Nova Despesa"), QStringLiteral("novo"));
  b->adiciona(QStringLiteral("adicdespesas"), QStringLiteral("Adicionar Conjunto de Vuvovize"));
  b->adiciona(QStringLiteral("refaz"), QStringLiteral("Refazer Planilha"));
  b->addSeparator();
  b->adiciona(QStringLiteral("salvar"));
  b->adiciona(QStringLiteral("excluir"));
  b->adiciona(QStringLiteral("desfazer"), QStringLiteral("Desfazer última gravação"));
  b->addSeparator();
  b->adiciona(QStringLiteral("exporta"),
              QStringLiteral("Faz Backup do mês selecionado (arquivo XML)"));
  b->adiciona(QStringLiteral("importa"),
              QStringLiteral("Importa Backup para o mês selecionado. Todos os dados do mês "
                             "selecionados serão substituidos pelo importado ! (arquivo XML)"));
  b->addSeparator();
  b->adiciona(QStringLiteral("sair"));
  b->segueEstado(QStringLiteral("salvar"), alteracao());

  auto* s = sprResumoDesp = new PlanilhaZuq(this);
  s->setObjectName(QStringLiteral("sprResumoDesp"));
  s->setFont(fonteZuq(QStringLiteral("Arial"), 8.25));
  s->setToolTip(QStringLiteral("Total do mês por tipo de pagamento e por despesa (gravado)"));
  s->horizontalHeader()->hide();
  s->verticalHeader()->hide();
  s->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  s->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  s->setSelectionMode(QAbstractItemView::NoSelection);
  s->setFocusPolicy(Qt::NoFocus);
  s->defineLinhas(2);
  // The strip's height fits exactly its two rows (titles and totals), its frame and the horizontal
  // scroll bar, since there is no vertical bar.
  s->setFixedHeight(2 * s->verticalHeader()->defaultSectionSize() + 2 * s->frameWidth() +
                    s->horizontalScrollBar()->sizeHint().height());

  auto* g = SprMovDesp = new PlanilhaZuq(this);
  g->setObjectName(QStringLiteral("SprMovDesp"));
  // Twelve columns in the window's width: the grid's font is a little
  // smaller than the window's.
  g->setFont(fonteZuq(QStringLiteral("Arial"), 8.25));
  const QFontMetrics fm(g->font());
  // ColChaveComprovante is the last column, so this gives the grid all 12 columns.
  g->defineColunas(ColChaveComprovante);
  const QStringList titulos{"Despesa",    "Item",     "Previsão",  "Data Desp.",
                            "Data Venc",  "Valor",    "Data Pgto", "Tipo",
                            "Observação", "Alterado", "Pgto",      "ChaveComprovante"};
  for (int c = 1; c <= titulos.size(); ++c) g->defineTexto(c, 0, titulos.at(c - 1));
  const QDate minima(1990, 1, 1), maxima(2100, 12, 31);
  // The expense and type lists start empty and get the month's items in preencheDespesas.
  g->defineTipoLista(ColDespesa, -1, QString());
  g->defineTipoTexto(ColItem, -1);
  g->defineTipoCaixa(ColPrevisao, -1);
  for (int c : {int(ColDataDesp), int(ColDataVenc), int(ColDataPgto)})
    g->defineTipoData(c, -1, minima, maxima);
  g->defineTipoMoeda(ColValor, -1, 2, -MaiorValor, MaiorValor);
  g->defineTipoLista(ColTipo, -1, QString());
  g->defineTipoTexto(ColObservacao, -1, 150);
  g->defineTipoCaixa(ColAlterado, -1);
  g->defineTipoBotao(ColComprovante, -1, QStringLiteral("..."));
  g->defineTipoTexto(ColChaveComprovante, -1);
  // Widths from the font: dates and amounts whole, the usual expense and
  // type texts with the list's arrow; the note takes what is left.
  const int seta = 22;
  const int data = fm.horizontalAdvance(QStringLiteral("00/00/0000")) + 14;
  // The Item, Alterado and ChaveComprovante columns get width 0. Every other width is measured in
  // the grid's font.
  const int larguras[] = {fm.horizontalAdvance(QStringLiteral("Convênio Medico-002")) + seta,
                          0,
                          fm.horizontalAdvance(QStringLiteral("Previsão")) + 14,
                          data,
                          data,
                          fm.horizontalAdvance(QStringLiteral("00.000,00")) + 16,
                          data,
                          fm.horizontalAdvance(QStringLiteral("001-Cartão Amex")) + seta,
                          fm.horizontalAdvance(QStringLiteral("Observação")) + 40,
                          0,
                          fm.horizontalAdvance(QStringLiteral("Pgto")) + 18,
                          0};
  for (int c = 1; c <= ColChaveComprovante; ++c) g->defineLarguraColuna(c, larguras[c - 1]);
  // Section index is the column minus 1, as header sections count from 0.
  g->horizontalHeader()->setSectionResizeMode(ColObservacao - 1, QHeaderView::Stretch);
  g->horizontalHeader()->setToolTip(QStringLiteral("Clique no título para ordenar a coluna"));
  connect(g, &PlanilhaZuq::Change, this, &frmMovDesp::SprMovDesp_Change);
  connect(g, &PlanilhaZuq::Click, this, &frmMovDesp::SprMovDesp_Click);
  connect(g, &PlanilhaZuq::BotaoClicado, this, [this](int col, int lin) {
    // Only the receipt column's button opens a receipt.
    if (col == ColComprovante) AbreComprovante(lin);
  });
  connect(g, &PlanilhaZuq::EditMode, this, [this](int, int, int modo, bool) {
    if (modo == 1) alteracao().marca();
  });

  auto* abaDespesas = new QWidget(this);
  abaDespesas->setObjectName(QStringLiteral("abaVuvovize"));
  auto* ld = new QVBoxLayout(abaDespesas);
  ld->setContentsMargins(0, 0, 0, 0);
  ld->setSpacing(4);
  ld->addWidget(b);
  auto* corpo = new QVBoxLayout;
  corpo->setContentsMargins(6, 2, 6, 6);
  corpo->setSpacing(6);
  corpo->addWidget(sprResumoDesp);
  corpo->addWidget(SprMovDesp, 1);
  ld->addLayout(corpo, 1);

  // --- the "Receitas" tab --------------------------------------------------
  abaReceitas = new AbaReceitasMes(mes_, receitas_, this);
  connect(abaReceitas, &AbaReceitasMes::botao, this, &frmMovDesp::botaoReceitas);
  connect(abaReceitas, &AbaReceitasMes::alterou, this, [this] { CalcularValoresMes(); });

  sstabMovimentoDespRec = new QTabWidget(this);
  sstabMovimentoDespRec->setObjectName(QStringLiteral("sstabMovimentoDespRec"));
  sstabMovimentoDespRec->addTab(abaDespesas, QStringLiteral("Vuvovize"));
  sstabMovimentoDespRec->addTab(abaReceitas, QStringLiteral("Receitas"));
  auto* aba = new QWidget(this);
  aba->setObjectName(QStringLiteral("abaResumoAnual"));
  auto* la = new QVBoxLayout(aba);
  la->setContentsMargins(0, 0, 0, 0);
  resumoAnual = new ResumoAnualDesp(ctx, aba);
  la->addWidget(resumoAnual);
  sstabMovimentoDespRec->addTab(aba, QStringLiteral("Resumo Vuvovize Anual"));

  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(6, 6, 6, 6);
  l->setSpacing(6);
  l->addWidget(cabecalho);
  l->addWidget(sstabMovimentoDespRec, 1);

  // 11200 × 8700 twips.
  resize(qRound(11200 / 15.0), qRound(8700 / 15.0));
  setMinimumSize(560, 420);

  // Any change of either side's state re-decides whether undo is offered.
  connect(&alteracao(), &EstadoAlteracao::mudou, this, [this] { atualizaDesfazer(); });
  connect(&receitas_, &EstadoAlteracao::mudou, this, [this] { atualizaDesfazer(); });

  // Both sides are asked about, saved (expenses first) or dropped together.
  defineLados({{&alteracao(), [this] { return GravarDesp(); }},
               {&receitas_, [this] { return GravarRec(); }}});

  // Opens on the current month.
  mostraChave(ChaveMes::deAnoMes(hoje.year(), hoje.month()));
  // The boxes were just set, so this loads the current month through the same path as a user's
  // choice.
  abreMes(chaveEscolhida());
}

// The window is centred only on its first show. Later shows keep wherever it was moved.
void frmMovDesp::showEvent(QShowEvent* evento) {
  JanelaZuq::showEvent(evento);
  if (centralizada_) return;
  centralizada_ = true;
  zuqFormCentraliza(*this);
}

// --- month choice --------------------------------------------------------

QString frmMovDesp::chaveEscolhida() const {
  // The key is empty when either box has no selection, and escolheMes then does nothing.
  if (cboAno->currentIndex() < 0 || cboMes->currentIndex() < 0) return {};
  return ChaveMes::deAnoMes(cboAno->currentText().toInt(), cboMes->currentIndex() + 1);
}

void frmMovDesp::mostraChave(const QString& anoMes) {
  // A year missing from the list gives findText -1, which leaves the year box with no selection.
  cboAno->setCurrentIndex(cboAno->findText(QString::number(ChaveMes::ano(anoMes))));
  cboMes->setCurrentIndex(ChaveMes::mes(anoMes) - 1);
}

// Reaching the year or month box asks about pending changes first, as a
// person is about to leave the month. Focus coming back after a dialog (the
// question's own box) does not ask again.
bool frmMovDesp::eventFilter(QObject* objeto, QEvent* evento) {
  if ((objeto == cboAno || objeto == cboMes) && evento->type() == QEvent::FocusIn &&
      !perguntando_) {
    const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
    // Focus that returns on window activation or after a popup closes does not ask, so moving back
    // to the window or closing the box's own list is not taken as leaving the month.
    if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
      // perguntando_ stays set while the question is open, so focus moving between its dialog and
      // the boxes does not ask again.
      perguntando_ = true;
      VerificaAlteracao();
      perguntando_ = false;
    }
  }
  return JanelaZuq::eventFilter(objeto, evento);
}

void frmMovDesp::escolheMes() {
  const QString chave = chaveEscolhida();
  if (chave.isEmpty()) return;
  // A month is never left with changes pending: a save that stopped keeps
  // the loaded month.
  perguntando_ = true;
  // perguntando_ is set during the question so that the focus filter does not ask a second time.
  const bool livre = VerificaAlteracao();
  perguntando_ = false;
  // When changes were kept or the load failed, the boxes go back to the month still in mes_.
  if (!livre || !abreMes(chave)) mostraChave(mes_.anoMes);
}

// The month is loaded into a temporary first, so a failed load leaves mes_ and the screen as they
// were. Both change marks are cleared after the grids are filled, so the loaded month starts
// unchanged.
bool frmMovDesp::abreMes(const QString& anoMes) {
  CursorEspera espera;
  auto novo = zuq::carregaMes(ctx(), anoMes, true);
  if (!novo) return false;
  mes_ = std::move(*novo);
  preencheDespesas();
  preencheResumoDesp();
  abaReceitas->preenche();
  CalcularValoresMes();
  alteracao().limpa();
  receitas_.limpa();
  resumoAnual->PreencherResumoAnualDesp(anoMes);
  atualizaDesfazer();
  return true;
}

// --- drawing the expense side --------------------------------------------

void frmMovDesp::preencheDespesas() {
  PlanilhaZuq& g = *SprMovDesp;
  PlanilhaZuq::Lote lote(g);
  QStringList despesas, tipos;
  for (const ItemLista& i : mes_.listaDespesas) despesas << i.texto;
  for (const ItemLista& i : mes_.listaTipos) tipos << i.texto;
  // The rows are reused; the lists change only with the month's lists.
  if (g.formato(ColDespesa, -1).itens != despesas || g.formato(ColTipo, -1).itens != tipos) {
    // The rows are dropped before the lists change, so no cell keeps a value under an old list.
    g.defineLinhas(0);
    g.defineTipoLista(ColDespesa, -1, despesas);
    g.defineTipoLista(ColTipo, -1, tipos);
  }
  g.defineLinhas(int(mes_.despesas.size()));
  g.clearSelection();
  for (int lin = 1; lin <= mes_.despesas.size(); ++lin) mostraLinhaDespesa(lin);
  // With the shown colours forgotten, the next coloreDespesas treats every row as changed and
  // recolours them all.
  coresMostradas_.clear();
}

void frmMovDesp::mostraLinhaDespesa(int lin) {
  const LinhaDespesa& d = mes_.despesas.at(lin - 1);
  PlanilhaZuq& g = *SprMovDesp;
  // A line keeps its own text even when its expense or type left the list.
  g.defineTexto(ColDespesa, lin, d.despesa);
  g.defineTexto(ColItem, lin, QString::number(d.item));
  g.defineTexto(ColPrevisao, lin, d.prevista ? QStringLiteral("1") : QStringLiteral("0"));
  // Dates are kept as serial days and shown as dates; a day of 0 comes from a blank cell.
  g.defineData(ColDataDesp, lin, DiaSerial::paraData(d.dataDespesa));
  g.defineData(ColDataVenc, lin, DiaSerial::paraData(d.dataVenc));
  g.defineMoeda(ColValor, lin, d.valor);
  g.defineData(ColDataPgto, lin, DiaSerial::paraData(d.dataPgto));
  g.defineTexto(ColTipo, lin, d.tipo);
  g.defineTexto(ColObservacao, lin, d.observacao);
  g.defineTexto(ColChaveComprovante, lin, d.nomeComprovante);
  mostraBotaoComprovante(lin);
}

void frmMovDesp::mostraBotaoComprovante(int lin) {
  const BotaoComprovante botao = botaoComprovante(mes_.despesas.at(lin - 1));
  const bool normal = botao == BotaoComprovante::Normal;
  // Rows are made with the normal face; only a receipt changes it.
  if (normal && !SprMovDesp->formato(ColComprovante, lin).corBotao.isValid()) return;
  SprMovDesp->defineTipoBotao(ColComprovante, lin, QStringLiteral("..."),
                              normal ? QColor() : cor(rgbDoBotao(botao)));
}

void frmMovDesp::coloreDespesas() {
  PlanilhaZuq& g = *SprMovDesp;
  // Only rows that exist are coloured. For example, with 30 colours and 25 rows, n is 25 and the
  // remembered list is cut to 25.
  const int n = int(qMin(v_.cores.size(), qsizetype(g.MaxRows())));
  if (coresMostradas_.size() > n) coresMostradas_.resize(n);
  QList<int> mudaram;
  for (int i = 0; i < n; ++i)
    if (i >= coresMostradas_.size() || coresMostradas_.at(i) != v_.cores.at(i)) mudaram << i;
  // A typed cell recolours a line or two; a redrawn month every line, in one
  // batch.
  std::optional<PlanilhaZuq::Lote> lote;
  if (mudaram.size() > 8) lote.emplace(g);
  for (int i : mudaram) {
    const CorLinha& c = v_.cores.at(i);
    // The block covers the whole row. The background comes from fundo and the text colour from the
    // cinza flag.
    g.coloreBloco({-1, i + 1, -1, i + 1}, cor(rgbDoFundo(c.fundo)), cor(rgbDoTexto(c.cinza)));
  }
  coresMostradas_ = v_.cores.mid(0, n);
}

// Builds one column per summary item, with the title in row 1 and the amount in row 2. Dropping to
// 0 columns first clears the previous month's items.
void frmMovDesp::preencheResumoDesp() {
  PlanilhaZuq& s = *sprResumoDesp;
  const QList<ItemResumo>& itens = mes_.termos.resumo;
  s.defineColunas(0);
  s.defineColunas(int(itens.size()));
  QFont negrito = s.font();
  negrito.setBold(true);
  const QFontMetrics fm(negrito);
  const double larguraInicial = 9;  // characters
  for (int c = 1; c <= itens.size(); ++c) {
    const ItemResumo& i = itens.at(c - 1);
    s.defineTexto(c, 1, i.descricao);
    s.defineMoeda(c, 2, i.valor);
    // The column widens for a long title; in a proportional font the
    // title's own width decides, so it is never cut.
    const double caracteres = larguraColunaResumo(i.descricao, larguraInicial);
    // The width is the largest of the character estimate, the title and the amount, plus 14
    // pixels. For example, with an average character width of 6, a 9-character estimate gives 54,
    // a title 80 wide wins, and the column becomes 94.
    s.defineLarguraColuna(c, qMax(qRound(caracteres * fm.averageCharWidth()),
                                  qMax(fm.horizontalAdvance(i.descricao.trimmed()),
                                       fm.horizontalAdvance(i.valor.formata()))) +
                                 14);
  }
  s.defineBloqueada(-1, -1, true);
  s.defineNegrito(-1, 1, true);
  s.defineAlinhamento(-1, 1, Qt::AlignCenter);
  s.defineAlinhamento(-1, 2, Qt::AlignRight);
  for (int c = 1; c <= itens.size(); ++c)
    s.defineCorFundo(c, 1,
                     itens.at(c - 1).grupo == QLatin1String("Tipo") ? QColor(230, 242, 255)
                                                                    : QColor(238, 241, 245));
}

void frmMovDesp::mostraFiguras() {
  lblVlrDevedor->setText(v_.despAPagar.formata());
  lblVlrPago->setText(v_.despPaga.formata());
  lblVlrTotalMes->setText(v_.despTotalMes.formata());
  lblTotRecDesp->setText(v_.previstoInvest.formata());
  lblTotRecDesp->setToolTip(v_.dicaPrevistoInvest);
  lblSaldoCC->setText(v_.saldoCC.formata());
  lblSaldoCC->setToolTip(v_.dicaSaldoCC);
  lblTotSaldoDespPend->setText(v_.saldoMenosPend.formata());
  lblTotSaldoDespPend->setToolTip(v_.dicaSaldoMenosPend);
}

void frmMovDesp::CalcularValoresMes() {
  // v_ is derived from the month and today's date. The figures, row colours and income tab are all
  // drawn from it.
  v_ = zuq::CalcularValoresMes(mes_, ctx().relogio().hoje());
  mostraFiguras();
  coloreDespesas();
  abaReceitas->mostraValores(v_);
}

// --- grid events ---------------------------------------------------------

void frmMovDesp::SprMovDesp_Change(int col, int lin) {
  // The header row and rows past the month's lines are ignored.
  if (lin < 1 || lin > mes_.despesas.size()) return;
  const int i = lin - 1;
  const PlanilhaZuq& g = *SprMovDesp;
  const QString texto = g.texto(col, lin);
  switch (col) {
    case ColDespesa:
      mes_.despesas[i].defineDespesa(texto);
      // A new expense name renumbers the line's item through AlteraitemDespesa, and the Item cell
      // is refreshed to match.
      zuq::AlteraitemDespesa(mes_.despesas, i);
      SprMovDesp->defineTexto(ColItem, lin, QString::number(mes_.despesas.at(i).item));
      break;
    case ColPrevisao:
      mes_.despesas[i].prevista = texto == QLatin1String("1");
      break;
    case ColDataDesp:
      mes_.despesas[i].dataDespesa = diaDe(texto);
      break;
    case ColDataVenc:
      mes_.despesas[i].dataVenc = diaDe(texto);
      break;
    case ColValor:
      // The typed value is rounded to two decimals and written back, so the cell shows exactly
      // what is kept.
      mes_.despesas[i].valor = g.moeda(ColValor, lin).arredonda(2);
      SprMovDesp->defineMoeda(ColValor, lin, mes_.despesas.at(i).valor);
      break;
    case ColDataPgto:
      mes_.despesas[i].dataPgto = diaDe(texto);
      break;
    case ColTipo:
      mes_.despesas[i].defineTipo(texto);
      break;
    case ColObservacao:
      mes_.despesas[i].observacao = texto;
      break;
    default:
      // Other columns (Item, Alterado, the receipt columns) neither change the line nor mark the
      // window.
      return;
  }
  CalcularValoresMes();
  alteracao().marca();
}

void frmMovDesp::SprMovDesp_Click(int col, int lin) {
  // Only clicks on row 0 with a column of 1 or more sort the lines.
  if (lin != 0 || col < 1) return;
  // A header click sorts by that column, descending first, then ascending.
  SprMovDesp->terminaEdicao();
  ordenaDespesasPorColuna(mes_.despesas, col, ordemCrescente_);
  ordemCrescente_ = !ordemCrescente_;
  preencheDespesas();
  CalcularValoresMes();
}

// The dialog gets the month, the expense code, the item, the receipt key and bytes, and a title
// such as "2024\03 - Água" for anoMes "202403". Nothing happens without a main window.
void frmMovDesp::AbreComprovante(int lin) {
  if (lin < 1 || lin > mes_.despesas.size() || !principal()) return;
  SprMovDesp->terminaEdicao();
  const LinhaDespesa& d = mes_.despesas.at(lin - 1);
  const QVariantMap valores{
      {QStringLiteral("anoMes"), mes_.anoMes},
      {QStringLiteral("codDespesa"), d.codDespesa},
      {QStringLiteral("item"), d.item},
      {QStringLiteral("titulo"),
       QStringLiteral("%1\\%2 - %3")
           .arg(mes_.anoMes.left(4), mes_.anoMes.mid(4, 2), d.despesa.trimmed())},
      {QStringLiteral("chave"), d.nomeComprovante.trimmed()},
      {QStringLiteral("comprovante"), d.comprovante}};
  QVariantMap retorno;
  // A negative result or a reply without "nome" leaves the line as it was.
  if (principal()->abreModal(QStringLiteral("frmMovDespComprovante"), valores, this, &retorno) <
          0 ||
      !retorno.contains(QStringLiteral("nome")))
    return;
  LinhaDespesa& linha = mes_.despesas[lin - 1];
  const QString nome = retorno.value(QStringLiteral("nome")).toString().trimmed();
  // An empty name drops the receipt's bytes too.
  const QByteArray bytes =
      nome.isEmpty() ? QByteArray() : retorno.value(QStringLiteral("comprovante")).toByteArray();
  // A receipt looked at and left as it was changes nothing.
  if (nome == linha.nomeComprovante.trimmed() && bytes == linha.comprovante) return;
  linha.nomeComprovante = nome;
  linha.comprovante = bytes;
  SprMovDesp->defineTexto(ColChaveComprovante, lin, nome);
  mostraBotaoComprovante(lin);
  alteracao().marca();
}

void frmMovDesp::AdicionaVuvovizeMensal() {
  if (!principal()) return;
  SprMovDesp->terminaEdicao();
  QVariantMap retorno;
  // The lines are added only when the dialog returns 1, and the window is marked only when at
  // least one was added.
  if (principal()->abreModal(QStringLiteral("frmAddDesp"), {{frmAddDesp::ChaveAnoMes, mes_.anoMes}},
                             this, &retorno) != 1)
    return;
  const auto marcadas = retorno.value(frmAddDesp::ChaveMarcadas).value<QList<LinhaAddDesp>>();
  if (AdicionaVuvovizeMarcadas(mes_.despesas, marcadas) > 0) acrescentouDespesas();
}

void frmMovDesp::XmlExportacaoImportacao(int Importa_Exporta) {
  SprMovDesp->terminaEdicao();
  abaReceitas->terminaEdicao();
  // An export must hold what is on screen, and an import must not be
  // overwritten afterwards by the old grid: pending changes are settled first.
  if (!VerificaAlteracao()) return;
  // 1 exports and 2 imports. After success the month is read again, so an import shows at once.
  if (zuq::XmlExportacaoImportacao(ctx(), util_, Importa_Exporta, mes_.anoMes)) recarregaMes();
}

void frmMovDesp::atualizaDesfazer() {
  // Before any month is loaded there is nothing to offer.
  if (mes_.anoMes.isEmpty()) return;
  // Undo is offered for a side only when it has no pending changes and a last save exists for this
  // month.
  const bool despesas = !alteracao().alterou() &&
                        ultimaGravacao(ctx(), LivroGravacao::Despesas, mes_.anoMes).has_value();
  const bool receitas = !receitas_.alterou() &&
                        ultimaGravacao(ctx(), LivroGravacao::Receitas, mes_.anoMes).has_value();
  barra()->habilita(QStringLiteral("desfazer"), despesas);
  abaReceitas->tbModRec->habilita(QStringLiteral("desfazer"), receitas);
}

bool frmMovDesp::DesfazerGravacao(LivroGravacao livro) {
  const bool despesas = livro == LivroGravacao::Despesas;
  if (despesas)
    SprMovDesp->terminaEdicao();
  else
    abaReceitas->terminaEdicao();
  // With pending changes on this side, undo is refused without asking.
  if ((despesas ? alteracao() : receitas_).alterou()) return false;
  if (!perguntaEDesfaz(livro, mes_.anoMes)) {
    atualizaDesfazer();
    return false;
  }
  // Only the side that was undone is read again; the other keeps its edits.
  CursorEspera espera;
  // The copy keeps the other side's unsaved edits, and only the undone side is replaced on
  // success. The method returns true even when the reload fails.
  MovimentoMes novo = mes_;
  if (despesas ? carregaDespesasMes(ctx(), novo, true) : carregaReceitasMes(ctx(), novo, true)) {
    mes_ = std::move(novo);
    if (despesas) {
      preencheDespesas();
      resumoAnual->PreencherResumoAnualDesp(mes_.anoMes);
    } else {
      abaReceitas->preenche();
    }
    // The summary strip comes from mes_.termos, so it is redrawn after either side is reloaded.
    preencheResumoDesp();
    CalcularValoresMes();
    (despesas ? alteracao() : receitas_).limpa();
  }
  atualizaDesfazer();
  return true;
}

bool frmMovDesp::CarregaForm() {
  // Both sides are settled before the month is read again.
  if (!VerificaAlteracao()) return false;
  return recarregaMes();
}

void frmMovDesp::acrescentouDespesas() {
  SprMovDesp->terminaEdicao();
  LocalizaInicioDespPagas(mes_.despesas);
  preencheDespesas();
  CalcularValoresMes();
  alteracao().marca();
}

// --- the expense toolbar -------------------------------------------------

void frmMovDesp::botaoBarra(const QString& chave) {
  // "exporta" passes 1 and "importa" passes 2 to XmlExportacaoImportacao.
  if (chave == QLatin1String("add"))
    AddVuvovize();
  else if (chave == QLatin1String("refaz"))
    PreencherMovDesp();
  else if (chave == QLatin1String("salvar"))
    GravarDesp();
  else if (chave == QLatin1String("excluir"))
    Excluir();
  else if (chave == QLatin1String("adicdespesas"))
    AdicionaVuvovizeMensal();
  else if (chave == QLatin1String("exporta"))
    XmlExportacaoImportacao(1);
  else if (chave == QLatin1String("importa"))
    XmlExportacaoImportacao(2);
  else if (chave == QLatin1String("desfazer"))
    DesfazerGravacao(LivroGravacao::Despesas);
  else
    JanelaZuq::botaoBarra(chave);
}

void frmMovDesp::AddVuvovize() {
  SprMovDesp->terminaEdicao();
  const int nova = zuq::AddVuvovize(mes_.despesas);
  preencheDespesas();
  CalcularValoresMes();
  alteracao().marca();
  // The new line is where the order put it: its expense is chosen next.
  SprMovDesp->defineCelulaAtiva(ColDespesa, nova + 1);
  SprMovDesp->setFocus();
}

// Reloads the expenses of the month as stored; pending expense changes are
// asked about first (the income side is not touched).
void frmMovDesp::PreencherMovDesp() {
  SprMovDesp->terminaEdicao();
  // Only the expense side is asked about, and a save goes through GravarDesp.
  if (!zuq::VerificaAlteracao(ctx().mensagens(), {{&alteracao(), [this] { return GravarDesp(); }}},
                              windowTitle()))
    return;
  CursorEspera espera;
  // The copy keeps the income side's edits, and a failed read leaves mes_ untouched.
  MovimentoMes novo = mes_;
  if (!carregaDespesasMes(ctx(), novo, true)) return;
  mes_ = std::move(novo);
  preencheDespesas();
  preencheResumoDesp();
  CalcularValoresMes();
  alteracao().limpa();
}

bool frmMovDesp::GravarDesp() {
  SprMovDesp->terminaEdicao();
  // A month must be chosen in both boxes before saving.
  if (cboAno->currentIndex() < 0) {
    ctx().mensagens().critico(MensagemInformeAno, windowTitle());
    return false;
  }
  if (cboMes->currentIndex() < 0) {
    ctx().mensagens().critico(MensagemInformeMes, windowTitle());
    return false;
  }
  // Another window may have written the month since it was loaded: saving
  // the grid as a whole would drop that.
  bool lido = true;
  // When the check could not read the stored month (lido false), the save goes ahead without
  // asking.
  if (despesasAlteradasDesdeCarga(ctx(), mes_, &lido) && lido &&
      !ctx().mensagens().pergunta(PerguntaMesAlterado, windowTitle()))
    return false;
  ResultadoGravacao r;
  {
    CursorEspera espera;
    r = gravaDespesasMes(ctx(), mes_, false);
  }
  if (!r.ok) {
    // The lines stay as typed, still marked changed, for another try.
    if (r.validacao)
      ctx().mensagens().critico(r.mensagem, windowTitle());
    else
      mostraErro(QStringLiteral("Gravar"), r.numeroErro, r.mensagem);
    return false;
  }
  // The mark is cleared before redrawing, so undo can be offered again by atualizaDesfazer.
  alteracao().limpa();
  preencheDespesas();
  preencheResumoDesp();
  CalcularValoresMes();
  atualizaDesfazer();
  return true;
}

void frmMovDesp::Excluir() {
  SprMovDesp->terminaEdicao();
  const PlanilhaZuq::Bloco bloco = SprMovDesp->blocoSelecionado();
  if (bloco == PlanilhaZuq::Bloco{} || mes_.despesas.isEmpty()) {
    ctx().mensagens().critico(MensagemSelecioneLinha, windowTitle());
    return;
  }
  // Only the first row of the selection is removed. A selection that starts at the header counts
  // as row 1. For example, selecting rows 3 to 5 removes row 3.
  const int lin = bloco.lin1 < 1 ? 1 : bloco.lin1;
  // A selected row past the month's lines removes nothing.
  if (lin > mes_.despesas.size()) return;
  mes_.despesas.removeAt(lin - 1);
  LocalizaInicioDespPagas(mes_.despesas);
  preencheDespesas();
  CalcularValoresMes();
  alteracao().marca();
}

// --- the income toolbar --------------------------------------------------

void frmMovDesp::botaoReceitas(const QString& chave) {
  // The income tab's buttons arrive here by key, and "sair" closes the whole window.
  if (chave == QLatin1String("novo"))
    NovoRec();
  else if (chave == QLatin1String("salvar"))
    GravarRec();
  else if (chave == QLatin1String("excluir"))
    ExcluirRec();
  else if (chave == QLatin1String("refaz"))
    PreencherMovReceita();
  else if (chave == QLatin1String("desfazer"))
    DesfazerGravacao(LivroGravacao::Receitas);
  else if (chave == QLatin1String("sair"))
    close();
}

void frmMovDesp::NovoRec() {
  abaReceitas->terminaEdicao();
  LinhaReceita nova;
  // The new line takes the next item number from the income lines already present.
  nova.item = proximoItemReceita(mes_.receitas);
  mes_.receitas.append(nova);
  abaReceitas->preencheReceitas();
  CalcularValoresMes();
  receitas_.marca();
  // The cursor goes to column 2 of the appended last row, ready for typing.
  abaReceitas->SprMovRec->defineCelulaAtiva(2, int(mes_.receitas.size()));
  abaReceitas->SprMovRec->setFocus();
}

// Reloads the income side as stored; pending income changes are asked about
// first (the expenses are not touched).
void frmMovDesp::PreencherMovReceita() {
  abaReceitas->terminaEdicao();
  // Only the income side is asked about, and a save goes through GravarRec.
  if (!zuq::VerificaAlteracao(ctx().mensagens(), {{&receitas_, [this] { return GravarRec(); }}},
                              windowTitle()))
    return;
  CursorEspera espera;
  MovimentoMes novo = mes_;
  if (!carregaReceitasMes(ctx(), novo, true)) return;
  mes_ = std::move(novo);
  abaReceitas->preenche();
  preencheResumoDesp();
  CalcularValoresMes();
  receitas_.limpa();
}

bool frmMovDesp::GravarRec() {
  abaReceitas->terminaEdicao();
  // Uses the same year and month checks as GravarDesp, then saves the income side under a wait
  // cursor.
  if (cboAno->currentIndex() < 0) {
    ctx().mensagens().critico(MensagemInformeAno, windowTitle());
    return false;
  }
  if (cboMes->currentIndex() < 0) {
    ctx().mensagens().critico(MensagemInformeMes, windowTitle());
    return false;
  }
  ResultadoGravacao r;
  {
    CursorEspera espera;
    r = gravaReceitasMes(ctx(), mes_, false);
  }
  if (!r.ok) {
    if (r.validacao)
      ctx().mensagens().critico(r.mensagem, windowTitle());
    else
      mostraErro(QStringLiteral("Gravar"), r.numeroErro, r.mensagem);
    return false;
  }
  receitas_.limpa();
  abaReceitas->preencheReceitas();
  CalcularValoresMes();
  atualizaDesfazer();
  return true;
}

void frmMovDesp::ExcluirRec() {
  PlanilhaZuq& g = *abaReceitas->SprMovRec;
  g.terminaEdicao();
  const PlanilhaZuq::Bloco bloco = g.blocoSelecionado();
  if (bloco == PlanilhaZuq::Bloco{} || mes_.receitas.isEmpty()) {
    ctx().mensagens().critico(MensagemSelecioneLinha, windowTitle());
    return;
  }
  // As in Excluir, only the first selected row goes, and a selection at the header counts as row
  // 1.
  const int lin = bloco.lin1 < 1 ? 1 : bloco.lin1;
  if (lin > mes_.receitas.size()) return;
  mes_.receitas.removeAt(lin - 1);
  // The remaining lines are put back into their save order before the grid is redrawn.
  ordenaReceitasGravacao(mes_.receitas);
  abaReceitas->preencheReceitas();
  CalcularValoresMes();
  // The deletion is a change of the income side: Save takes it.
  receitas_.marca();
}

}  // namespace zuq
