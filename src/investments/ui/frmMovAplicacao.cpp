/*
 * Runs the investment window: a year, a month and an investment chosen in three combos select one
 * month's ledger. The ledger has dated entries with value, applied and redeemed amounts, and
 * computed rate and interest columns. PreencherPlanilha loads it through
 * PreencherPlanilhaAplicacao together with the twelve-month strip below it and the previous
 * balance. After that, carregado_ names the month on screen and saldoAnterior_ seeds every
 * recomputation by CalcularValoresPlanilha. Edits to the four typed columns are recomputed at
 * once, Gravar saves the loaded month and reloads it, and the undo button restores the last save
 * of that month. A second tab shows an annual summary grid and a chart of its selected row.
 */
#include "investments/ui/frmMovAplicacao.h"

#include "context/ContextoSistema.h"
#include "data/DiarioGravacao.h"
#include "investments/BackupInvestimentos.h"
#include "investments/CoresInvestimentos.h"
#include "investments/GraficoResumoAplic.h"
#include "investments/ResumoAplicAnual.h"
#include "kit/BarraFerramentasZuq.h"
#include "kit/EstiloZuq.h"
#include "kit/FuncoesForm.h"
#include "kit/GraficoZuq.h"
#include "kit/PlanilhaZuq.h"
#include "services/Relogio.h"
#include "services/ServicoMensagens.h"
#include "util/Formato.h"
#include "util/TextoUtil.h"

#include <QAbstractAxis>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuq {

namespace {

// Builds a QColor from the r, g, b fields.
QColor cor(const CorInvestimento& c) { return QColor(c.r, c.g, c.b); }

// Sets the label's text colour through its palette, leaving the font and background alone.
void pinta(QLabel* rotulo, const CorInvestimento& c) {
  QPalette p = rotulo->palette();
  p.setColor(QPalette::WindowText, cor(c));
  rotulo->setPalette(p);
}

// Bound, negated for the lower limit, of the three money columns, so negative amounts may be
// typed.
constexpr double MaiorValor = 99999999999.0;
const QString Titulo = QStringLiteral("Aplicações");

}  // namespace

frmMovAplicacao::frmMovAplicacao(ContextoSistema& ctx, JanelaPrincipal* principal)
    : JanelaZuq(ctx, principal, QStringLiteral("frmMovAplicacao"), Titulo),
      util_(*ctx.servicos().arquivos) {
  setFont(fonteZuq(QStringLiteral("Arial"), 9));

  // --- the selection --------------------------------------------------------
  auto* selecao = new QFrame(this);
  selecao->setObjectName(QStringLiteral("fraSelecao"));
  selecao->setFrameShape(QFrame::StyledPanel);
  cboAno = new QComboBox(selecao);
  cboAno->setObjectName(QStringLiteral("cboAno"));
  cboMes = new QComboBox(selecao);
  cboMes->setObjectName(QStringLiteral("cboMes"));
  cboMes->setMaxVisibleItems(12);
  cboAplicacao = new QComboBox(selecao);
  cboAplicacao->setObjectName(QStringLiteral("cboAplicacao"));
  cboAplicacao->setMinimumContentsLength(28);
  cboAplicacao->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  auto* ls = new QHBoxLayout(selecao);
  ls->setContentsMargins(10, 6, 10, 6);
  ls->setSpacing(6);
  auto rotulo = [&](const QString& texto, QComboBox* combo) {
    auto* r = new QLabel(texto, selecao);
    r->setBuddy(combo);
    ls->addWidget(r);
    ls->addWidget(combo);
    ls->addSpacing(10);
  };
  rotulo(QStringLiteral("&Ano"), cboAno);
  rotulo(QStringLiteral("&Mês"), cboMes);
  rotulo(QStringLiteral("A&plicação"), cboAplicacao);
  ls->addStretch(1);
  // The filter makes a focus change into any combo ask the save question first. activated fires
  // only on the person's choice, not on setCurrentIndex from code.
  for (QComboBox* c : {cboAno, cboMes, cboAplicacao}) {
    c->installEventFilter(this);
    connect(c, &QComboBox::activated, this, [this] { PreencherPlanilha(); });
  }

  // --- the toolbar ------------------------------------------------------------
  criaBarra({QStringLiteral("novo"), QStringLiteral("salvar"), QStringLiteral("excluir")});
  BarraFerramentasZuq* b = barra();
  b->adiciona(QStringLiteral("desfazer"), QStringLiteral("Desfazer última gravação"));
  b->adiciona(QStringLiteral("sair"));
  b->addSeparator();
  b->adiciona(QStringLiteral("exporta"), QStringLiteral("Exportar aplicações para arquivo xml"));
  b->adiciona(QStringLiteral("importa"), QStringLiteral("importar arquivo xml"));
  // Starts disabled; atualizaDesfazer runs at every change of state, so the button is off while
  // edits are pending.
  b->habilita(QStringLiteral("desfazer"), false);
  connect(&alteracao(), &EstadoAlteracao::mudou, this, [this] { atualizaDesfazer(); });

  // --- the ledger sheet -------------------------------------------------------
  auto* g = SprMoviment = new PlanilhaZuq(this);
  g->setObjectName(QStringLiteral("SprMoviment"));
  g->setFont(fonteZuq(QStringLiteral("Arial"), 8.25));
  g->defineColunas(6);
  const QStringList titulos{"Data", "Valor Aplicação", "Aplicado", "Resgatado",
                            "Taxa", "Valor Juros"};
  for (int c = 1; c <= 6; ++c) g->defineTexto(c, 0, titulos.at(c - 1));
  // Dates are accepted only from 1990 through 2100.
  g->defineTipoData(1, -1, QDate(1990, 1, 1), QDate(2100, 12, 31));
  for (int c = 2; c <= 4; ++c) g->defineTipoMoeda(c, -1, 2, -MaiorValor, MaiorValor);
  // Rate and interest are written by escreveFiguras alone, so they are locked and coloured as
  // computed values.
  for (int c = 5; c <= 6; ++c) {
    g->defineTipoTexto(c, -1);
    g->defineBloqueada(c, -1, true);
    g->defineCorTexto(c, -1, cor(CoresInvestimentos::textoCalculado));
    g->defineAlinhamento(c, -1, Qt::AlignRight | Qt::AlignVCenter);
  }
  const QFontMetrics fm(g->font());
  g->defineLarguraColuna(1, fm.horizontalAdvance(QStringLiteral("00/00/0000")) + 24);
  for (int c = 2; c <= 6; ++c)
    g->defineLarguraColuna(c, fm.horizontalAdvance(QStringLiteral("Valor Aplicação")) + 30);
  g->horizontalHeader()->setStretchLastSection(true);
  connect(g, &PlanilhaZuq::Change, this, &frmMovAplicacao::celulaMudou);
  connect(g, &PlanilhaZuq::EditMode, this, [this](int, int, int modo, bool) {
    if (modo == 1) alteracao().marca();
  });

  // --- the last-12-months strip -----------------------------------------------
  frmResumo = new QGroupBox(QStringLiteral("Resumo  >>>"), this);
  frmResumo->setObjectName(QStringLiteral("frmResumo"));
  frmResumo->installEventFilter(this);
  auto* lr = new QGridLayout(frmResumo);
  lr->setContentsMargins(3, 2, 3, 3);
  lr->setHorizontalSpacing(0);
  lr->setVerticalSpacing(2);
  // Read-only strip of 13 columns: column 1 holds the five row captions and columns 2 to 13 hold
  // January to December. It takes neither focus nor a selection.
  auto* s = sprConsUlt12Mes = new PlanilhaZuq(frmResumo);
  s->setObjectName(QStringLiteral("sprConsUlt12Mes"));
  s->setToolTip(QStringLiteral("Últimos 12 meses"));
  s->setFont(fonteZuq(QStringLiteral("Arial"), 8.25));
  s->setEditTriggers(QAbstractItemView::NoEditTriggers);
  s->setSelectionMode(QAbstractItemView::NoSelection);
  s->setFocusPolicy(Qt::NoFocus);
  s->defineColunas(13);
  s->defineLinhas(5);
  s->mostraCabecalhos(true, false);
  s->defineTexto(1, 0, QString());
  for (int m = 1; m <= 12; ++m) {
    s->defineTexto(m + 1, 0, zuqMesporExtenso(m));
    s->defineAlinhamento(m + 1, -1, Qt::AlignRight | Qt::AlignVCenter);
  }
  const QStringList rotulos{"Valor", "Aplicado", "Resgate", "Juros", "Taxa"};
  for (int l = 1; l <= 5; ++l) s->defineTexto(1, l, rotulos.at(l - 1));
  // The months share the frame's width, so the strip never needs scrolling.
  s->horizontalHeader()->setMinimumSectionSize(fm.horizontalAdvance(QStringLiteral("8.888,88")));
  for (int m = 2; m <= 13; ++m)
    s->horizontalHeader()->setSectionResizeMode(m - 1, QHeaderView::Stretch);
  s->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  s->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Header plus exactly five rows plus the frame, so all five rows show without a scroll bar.
  s->setFixedHeight(s->horizontalHeader()->sizeHint().height() +
                    5 * s->verticalHeader()->defaultSectionSize() + 2 * s->frameWidth() + 2);
  s->defineCorFundo(-1, -1, cor(CoresInvestimentos::fundoFaixa));

  // "Aplicação do Mês" over the row captions and "Jan".."Dez" over their
  // columns, painted by the year each month belongs to (placed by
  // alinhaMeses, which follows the columns).
  faixaMeses_ = new QWidget(frmResumo);
  lblPC[0] = new QLabel(QStringLiteral("Aplicação do Mês"), faixaMeses_);
  lblPC[0]->setFont(fonteZuq(QStringLiteral("Arial"), 7.5));
  lblPC[0]->setWordWrap(true);
  lblPC[0]->setObjectName(QStringLiteral("lblPC_0"));
  for (int m = 1; m <= 12; ++m) {
    lblPC[m] = new QLabel(zuqMesporExtenso(m).left(3), faixaMeses_);
    lblPC[m]->setObjectName(QStringLiteral("lblPC_%1").arg(m));
    lblPC[m]->setFont(fonteZuq(QStringLiteral("Arial"), 9, true));
    lblPC[m]->setAlignment(Qt::AlignCenter);
  }
  // Two lines of the small font, room for the wrapped "Aplicação do Mês".
  faixaMeses_->setFixedHeight(2 * QFontMetrics(lblPC[0]->font()).height() + 2);
  // The row captions' column fits "Aplicado"; the caption above it wraps.
  s->defineLarguraColuna(1, fm.horizontalAdvance(QStringLiteral("Aplicado")) + 12);
  // Any width change of a column, or of the header as a whole, re-places the month labels above
  // it.
  connect(s->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { alinhaMeses(); });
  connect(s->horizontalHeader(), &QHeaderView::geometriesChanged, this, [this] { alinhaMeses(); });
  faixaMeses_->installEventFilter(this);
  // A 14-pixel colour swatch next to a year label, returned as a layout for the footer.
  auto legenda = [&](QLabel*& rotuloAno, const CorInvestimento& c, const char* nome) {
    auto* amostra = new QLabel(frmResumo);
    amostra->setAutoFillBackground(true);
    QPalette p = amostra->palette();
    p.setColor(QPalette::Window, cor(c));
    amostra->setPalette(p);
    amostra->setFixedSize(14, 14);
    rotuloAno = new QLabel(frmResumo);
    rotuloAno->setObjectName(QString::fromLatin1(nome));
    auto* l = new QHBoxLayout;
    l->setSpacing(4);
    l->addWidget(amostra);
    l->addWidget(rotuloAno);
    return l;
  };
  auto* rodape = new QHBoxLayout;
  rodape->addLayout(legenda(lblAnoAtual, CoresInvestimentos::anoAtual, "lblAnoAtual"));
  rodape->addSpacing(16);
  rodape->addLayout(legenda(lblAnoAnterior, CoresInvestimentos::anoAnterior, "lblAnoAnterior"));
  rodape->addStretch(1);
  lr->addWidget(faixaMeses_, 0, 0);
  lr->addWidget(s, 1, 0);
  lr->addLayout(rodape, 2, 0);

  auto* abaAplicacao = new QWidget(this);
  auto* la = new QVBoxLayout(abaAplicacao);
  la->setContentsMargins(3, 4, 3, 3);
  la->addWidget(SprMoviment, 1);
  la->addWidget(frmResumo);

  // --- the annual summary tab -------------------------------------------------
  auto* abaResumo = new QWidget(this);
  chkExibirInativos = new QCheckBox(QStringLiteral("Exibir aplicações inativas no ano"), abaResumo);
  chkExibirInativos->setObjectName(QStringLiteral("chkExibirInativos"));
  cmdAtualizaResumoAplicAnual = new QPushButton(QStringLiteral("Atualizar"), abaResumo);
  cmdAtualizaResumoAplicAnual->setObjectName(QStringLiteral("cmdAtualizaResumoAplicAnual"));
  cmdAtualizaResumoAplicAnual->setToolTip(QStringLiteral("Atualizar"));
  // Toggling inactive investments or pressing the button rebuilds the annual grid and chart for
  // the year and month in the combos.
  connect(chkExibirInativos, &QCheckBox::toggled, this, [this] { PreencherResumoAplicAnual(); });
  connect(cmdAtualizaResumoAplicAnual, &QPushButton::clicked, this,
          [this] { PreencherResumoAplicAnual(); });
  auto* r = sprResumoAnual = new PlanilhaZuq(abaResumo);
  r->setObjectName(QStringLiteral("sprResumoAnual"));
  r->setFont(fonteZuq(QStringLiteral("Arial"), 8.25));
  r->setEditTriggers(QAbstractItemView::NoEditTriggers);
  r->mostraCabecalhos(false, false);
  // Sixteen columns: the investment caption, three 4-pixel spacers, and the twelve months from
  // column 5, as preencheResumo writes them.
  r->defineColunas(16);
  r->defineLarguraColuna(1, fm.horizontalAdvance(QStringLiteral("Poupança do Banco Central")) + 16);
  for (int c = 2; c <= 4; ++c) r->defineLarguraColuna(c, 4);
  for (int c = 5; c <= 16; ++c)
    r->defineLarguraColuna(c, fm.horizontalAdvance(QStringLiteral("8.888.888,88")) + 14);
  auto* lres = new QVBoxLayout(abaResumo);
  lres->setContentsMargins(6, 6, 6, 6);
  auto* topoResumo = new QHBoxLayout;
  topoResumo->addWidget(chkExibirInativos);
  topoResumo->addStretch(1);
  topoResumo->addWidget(cmdAtualizaResumoAplicAnual);
  lres->addLayout(topoResumo);
  graficoResumo = new GraficoZuq(abaResumo);
  graficoResumo->setObjectName(QStringLiteral("graficoResumo"));
  graficoResumo->defineServicos(&ctx.servicos());
  graficoResumo->setMinimumWidth(320);
  graficoResumo->setToolTip(
      QStringLiteral("Meses da linha selecionada (Total Geral quando nenhuma); botão direito para "
                     "imprimir ou exportar"));
  // The chart follows the current row of the annual grid.
  connect(r->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { mostraGrafico(); });
  // The person may give the chart or the grid more room.
  auto* corpoResumo = new QSplitter(Qt::Horizontal, abaResumo);
  corpoResumo->setObjectName(QStringLiteral("splResumo"));
  corpoResumo->setChildrenCollapsible(false);
  corpoResumo->addWidget(sprResumoAnual);
  corpoResumo->addWidget(graficoResumo);
  corpoResumo->setStretchFactor(0, 1);
  corpoResumo->setStretchFactor(1, 1);
  lres->addWidget(corpoResumo, 1);

  stbAplicacao = new QTabWidget(this);
  stbAplicacao->setObjectName(QStringLiteral("stbAplicacao"));
  stbAplicacao->addTab(abaAplicacao, QStringLiteral("Aplicação"));
  stbAplicacao->addTab(abaResumo, QStringLiteral("Resumo Aplicação Anual"));

  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(4);
  v->addWidget(b);
  auto* corpo = new QVBoxLayout;
  corpo->setContentsMargins(6, 0, 6, 6);
  corpo->addWidget(selecao);
  corpo->addWidget(stbAplicacao, 1);
  v->addLayout(corpo, 1);
  // 10700 / 15 gives a width of 713 pixels.
  resize(10700 / 15, 560);
}

// QObject deletes the children only after this body. Cutting the header's connections here keeps a
// resize emitted during that teardown from calling alinhaMeses.
frmMovAplicacao::~frmMovAplicacao() {
  if (sprConsUlt12Mes) disconnect(sprConsUlt12Mes->horizontalHeader(), nullptr, this, nullptr);
}

// Centres and loads only on the first show, so showing the window again keeps its month and edits.
void frmMovAplicacao::showEvent(QShowEvent* evento) {
  JanelaZuq::showEvent(evento);
  if (carregada_) return;
  carregada_ = true;
  zuqFormCentraliza(*this);
  CarregaForm();
}

// Resets to the state before any load: no month loaded, zero previous balance and an empty ledger.
// Signals of the check box are blocked so unchecking it does not rebuild the summary before the
// combos are filled.
void frmMovAplicacao::CarregaForm() {
  alteracao().limpa();
  carregado_ = {};
  saldoAnterior_ = Moeda();
  SprMoviment->defineLinhas(0);
  chkExibirInativos->blockSignals(true);
  chkExibirInativos->setChecked(false);
  chkExibirInativos->blockSignals(false);
  const QDate hoje = ctx().relogio().hoje();
  cboAno->clear();
  cboAno->addItems(anosAplicacao(hoje));
  // If the current year is missing from the list, findText gives -1 and escolhido reports year 0.
  cboAno->setCurrentIndex(cboAno->findText(QString::number(hoje.year())));
  cboMes->clear();
  for (int m = 1; m <= 12; ++m) cboMes->addItem(zuqMesporExtenso(m));
  cboMes->setCurrentIndex(hoje.month() - 1);
  // The investment combo is left with no choice, so nothing loads until one is picked.
  PreencheAplicacoes();
  // No investment yet: a blank strip, its months painted by year.
  PreencheSomatoriaAnual();
  PreencherResumoAplicAnual();
  atualizaDesfazer();
}

// Each investment's code is stored as the item's data. The combo ends with no item chosen.
void frmMovAplicacao::PreencheAplicacoes() {
  cboAplicacao->clear();
  for (const ItemAplicacao& a : zuq::PreencheAplicacoes(ctx()))
    adicionaItemComChave(*cboAplicacao, a.descricao, a.codigo, QIcon());
  cboAplicacao->setCurrentIndex(-1);
}

// Year comes from the combo text and is 0 with none chosen. Month is the index plus 1, 0 with
// none. The investment is its stored code parsed as an int, 0 with none.
MesAplicacao frmMovAplicacao::escolhido() const {
  MesAplicacao m;
  m.ano = cboAno->currentIndex() >= 0 ? cboAno->currentText().toInt() : 0;
  m.mes = cboMes->currentIndex() + 1;
  m.codAplicacao =
      cboAplicacao->currentIndex() >= 0 ? cboAplicacao->currentData().toString().toInt() : 0;
  return m;
}

bool frmMovAplicacao::eventFilter(QObject* objeto, QEvent* evento) {
  if ((objeto == cboAno || objeto == cboMes || objeto == cboAplicacao) &&
      evento->type() == QEvent::FocusIn && !perguntando_) {
    const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
    // Focus returning because the window was reactivated or a popup closed, for instance after the
    // question's own dialog, does not ask again.
    if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
      perguntando_ = true;
      VerificaAlteracao();
      perguntando_ = false;
    }
  }
  // A click on the summary frame opens or closes it.
  if (objeto == frmResumo && evento->type() == QEvent::MouseButtonRelease) alternaResumo();
  if (objeto == faixaMeses_ && evento->type() == QEvent::Resize) alinhaMeses();
  return JanelaZuq::eventFilter(objeto, evento);
}

// Places "Aplicação do Mês" from the strip's left edge to the first month column, and each month's
// label exactly over its column. x0 shifts viewport positions into the strip's coordinates; for
// example, a viewport 4 pixels right of the strip and January starting at 60 put lblPC[1] at 64.
void frmMovAplicacao::alinhaMeses() {
  const PlanilhaZuq& s = *sprConsUlt12Mes;
  const QHeaderView& h = *s.horizontalHeader();
  const int x0 = s.viewport()->mapTo(frmResumo, QPoint(0, 0)).x() - faixaMeses_->x();
  const int alto = faixaMeses_->height();
  // Header section 1 is the first month column, since section 0 is the caption column; section m
  // is month m.
  lblPC[0]->setGeometry(0, 0, x0 + h.sectionViewportPosition(1), alto);
  for (int m = 1; m <= 12; ++m)
    lblPC[m]->setGeometry(x0 + h.sectionViewportPosition(m), 0, h.sectionSize(m), alto);
}

void frmMovAplicacao::alternaResumo() {
  const bool aberto = sprConsUlt12Mes->isVisible();
  // Open the frame is 1755 twips high; closed, 315 (its caption alone).
  for (QObject* o : frmResumo->children())
    if (auto* w = qobject_cast<QWidget*>(o)) w->setVisible(!aberto);
  // Closed, the frame is fixed at 315 / 15, 21 pixels. Opening, setFixedHeight(QWIDGETSIZE_MAX)
  // lifts both limits and the minimum is then dropped to 0 so the layout can size the frame again.
  frmResumo->setFixedHeight(aberto ? 315 / 15 : QWIDGETSIZE_MAX);
  if (!aberto) frmResumo->setMinimumHeight(0);
}

// When the person cancels the question, or the year, month or investment is missing, the current
// sheet stays as it is.
void frmMovAplicacao::PreencherPlanilha() {
  // Set around the question so the focus moves caused by its dialog do not trigger it again in
  // eventFilter.
  perguntando_ = true;
  const bool livre = VerificaAlteracao();
  perguntando_ = false;
  if (!livre) return;
  const MesAplicacao alvo = escolhido();
  if (!alvo.completo()) return;
  CursorEspera espera;
  const auto planilha = PreencherPlanilhaAplicacao(ctx(), alvo);
  // carregado_ changes only after a successful load, so a failed one leaves save and undo aimed at
  // the month still shown.
  if (!planilha) return;
  carregado_ = alvo;
  saldoAnterior_ = planilha->faixa.saldoAnterior;
  mostraFaixa(planilha->faixa);
  escreveLinhas(planilha->linhas);
  SprMoviment->defineCelulaAtiva(1, 1);
  PreencherResumoAplicAnual();
  alteracao().limpa();
  atualizaDesfazer();
}

// Uses the loaded month if there is one and otherwise the combos, so at start-up the strip shows
// blank months painted by year.
void frmMovAplicacao::PreencheSomatoriaAnual() {
  const MesAplicacao alvo = carregado_.completo() ? carregado_ : escolhido();
  mostraFaixa(zuq::PreencheSomatoriaAnual(ctx(), alvo));
}

void frmMovAplicacao::mostraFaixa(const FaixaAplicacao& faixa) {
  PlanilhaZuq& s = *sprConsUlt12Mes;
  PlanilhaZuq::Lote lote(s);
  // Resets every cell's background, then marks the chosen month's column when the strip has one
  // (mes 1 or more).
  s.defineCorFundo(-1, -1, cor(CoresInvestimentos::fundoFaixa));
  if (faixa.mes >= 1)
    s.defineCorFundo(faixa.mes + 1, -1, cor(CoresInvestimentos::fundoMesEscolhido));
  for (int m = 1; m <= 12; ++m) {
    const MesFaixaAplicacao& f = faixa.meses[m - 1];
    // Months without entries show five blank cells; the rate gets three decimals, the others two.
    const QStringList textos =
        f.temLancamentos ? QStringList{f.valor.formata(2), f.aplicado.formata(2),
                                       f.resgate.formata(2), f.juros.formata(2), f.taxa.formata(3)}
                         : QStringList{{}, {}, {}, {}, {}};
    for (int l = 1; l <= 5; ++l) s.defineTexto(m + 1, l, textos.at(l - 1));
    pinta(lblPC[m],
          faixa.doAnoEscolhido(m) ? CoresInvestimentos::anoAtual : CoresInvestimentos::anoAnterior);
  }
  // The legends name the strip's year and the one before it, matching the two month colours.
  lblAnoAtual->setText(QString::number(faixa.ano));
  lblAnoAnterior->setText(QString::number(faixa.ano - 1));
}

// Reads only the four typed columns; rate and interest are computed again, never read back. A row
// with an unreadable date keeps the default date of LancamentoAplicacao.
QList<LancamentoAplicacao> frmMovAplicacao::leLinhas() const {
  QList<LancamentoAplicacao> linhas;
  const PlanilhaZuq& g = *SprMoviment;
  for (int l = 1; l <= g.MaxRows(); ++l) {
    LancamentoAplicacao a;
    if (const auto d = Formato::leData(g.texto(1, l))) a.data = *d;
    a.valor = g.moeda(2, l);
    a.aplicado = g.moeda(3, l);
    a.resgatado = g.moeda(4, l);
    linhas << a;
  }
  return linhas;
}

void frmMovAplicacao::escreveLinhas(const QList<LancamentoAplicacao>& linhas) {
  PlanilhaZuq& g = *SprMoviment;
  // escrevendo_ makes celulaMudou ignore the Change signals of these writes.
  escrevendo_ = true;
  {
    PlanilhaZuq::Lote lote(g);
    g.defineLinhas(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
      const LancamentoAplicacao& a = linhas.at(i);
      const int l = i + 1;
      // An entry without a valid date is written as a blank row.
      if (a.data.isValid()) {
        g.defineData(1, l, a.data);
        g.defineTexto(2, l, textoValorAplicacao(a.valor));
        g.defineTexto(3, l, textoValorAplicacao(a.aplicado));
        g.defineTexto(4, l, textoValorAplicacao(a.resgatado));
      } else {
        for (int c = 1; c <= 4; ++c) g.defineTexto(c, l, QString());
      }
    }
  }
  escrevendo_ = false;
  // Called after the first batch has closed, so the figures are written in their own batch.
  escreveFiguras(linhas);
}

void frmMovAplicacao::escreveFiguras(const QList<LancamentoAplicacao>& linhas) {
  PlanilhaZuq& g = *SprMoviment;
  escrevendo_ = true;
  PlanilhaZuq::Lote lote(g);
  // Bounded by both the list and the sheet, so a list longer than the rows writes only the
  // existing rows.
  for (int i = 0; i < linhas.size() && i < g.MaxRows(); ++i) {
    g.defineTexto(5, i + 1, textoTaxaAplicacao(linhas.at(i).taxa));
    g.defineTexto(6, i + 1, textoJurosAplicacao(linhas.at(i).juros));
  }
  escrevendo_ = false;
}

void frmMovAplicacao::celulaMudou(int col, int lin) {
  Q_UNUSED(lin);
  // Only an edit of date, value, applied or redeemed counts; writes by code and the locked columns
  // are skipped.
  if (escrevendo_ || col < 1 || col > 4) return;
  QList<LancamentoAplicacao> linhas = leLinhas();
  // Every row is recomputed from saldoAnterior_, not just the edited one. The change mark comes
  // from EditMode, not from here.
  CalcularValoresPlanilha(linhas, saldoAnterior_);
  escreveFiguras(linhas);
}

void frmMovAplicacao::Novo() {
  QList<LancamentoAplicacao> linhas = leLinhas();
  // NovoLancamentoAplicacao decides on the current entries whether a new one may be added; when it
  // refuses, nothing happens.
  if (!NovoLancamentoAplicacao(linhas)) return;
  escrevendo_ = true;
  // The new blank row goes on top, with escrevendo_ set so its insertion is not taken as an edit.
  SprMoviment->insereLinha(1);
  escrevendo_ = false;
  SprMoviment->defineCelulaAtiva(1, 1);
  SprMoviment->setFocus();
}

void frmMovAplicacao::Excluir() {
  PlanilhaZuq& g = *SprMoviment;
  if (!g.haBlocoSelecionado() || g.MaxRows() == 0) {
    ctx().mensagens().critico(QStringLiteral("Para excluir deverá selecionar a linha desejada!"),
                              windowTitle());
    return;
  }
  // The first row of the selected block is the one removed.
  const int lin = g.blocoSelecionado().lin1;
  if (lin < 1 || lin > g.MaxRows()) {
    ctx().mensagens().critico(QStringLiteral("Para excluir deverá selecionar a linha desejada!"),
                              windowTitle());
    return;
  }
  // The row really leaves the list, which is reordered, recomputed from saldoAnterior_ and written
  // back whole; the database changes only on Gravar.
  QList<LancamentoAplicacao> linhas = leLinhas();
  linhas.removeAt(lin - 1);
  OrdenaLancamentosAplicacao(linhas);
  CalcularValoresPlanilha(linhas, saldoAnterior_);
  escreveLinhas(linhas);
  alteracao().marca();
}

bool frmMovAplicacao::Gravar() {
  SprMoviment->terminaEdicao();
  const QList<LancamentoAplicacao> linhas = leLinhas();
  ResultadoInvestimento r;
  {
    CursorEspera espera;
    // Nothing loaded yet: the checks speak of what the combos lack.
    r = GravarMesAplicacao(ctx(), carregado_.completo() ? carregado_ : escolhido(), linhas);
  }
  if (r.recusado()) {
    ctx().mensagens().critico(r.mensagem, windowTitle());
    return false;
  }
  if (!r.ok()) {
    mostraErro(QStringLiteral("Gravar"), qint64(r.erro), r.mensagem);
    return false;
  }
  alteracao().limpa();
  // The combos may show another month meanwhile: reload the one saved.
  recarrega();
  return true;
}

void frmMovAplicacao::XmlExportacaoImportacao(int modo) {
  // An export must hold what is on screen, and an import must not be
  // overwritten afterwards by the old sheet: pending changes are settled first.
  SprMoviment->terminaEdicao();
  if (!VerificaAlteracao()) return;
  // After a successful run the whole window is reset, including the investment list, since an
  // import may add investments.
  if (XmlExportacaoImportacaoInvestimento(ctx(), util_, backupXmlAplicacoes(), modo)) CarregaForm();
}

void frmMovAplicacao::mostraGrafico() {
  // With no summary, the chart is cleared.
  if (!resumo_) {
    graficoResumo->define(DadosGrafico{});
    return;
  }
  // Sheet row r shows resumo_->linhas[r - 2] (row 1 holds the captions);
  // no row, or the captions: the grand total.
  const int atual = sprResumoAnual->currentRow();
  // currentRow counts from 0: -1 (no row) and 0 (the captions) give -1, the grand total; row 2,
  // the third sheet row, gives linhas[1].
  graficoResumo->define(graficoResumoAplicAnual(*resumo_, atual >= 1 ? atual - 1 : -1));
  // Twelve months under a chart beside the grid: upright, in a smaller
  // type, they stay whole.
  if (QChart* g = graficoResumo->grafico())
    for (QAbstractAxis* eixo : g->axes(Qt::Horizontal)) {
      // Set again at every call, after define has given the chart its data.
      eixo->setLabelsFont(fonteZuq(QStringLiteral("Arial"), 7));
      eixo->setLabelsAngle(-90);
      eixo->setTruncateLabels(false);
    }
}

// Follows the combos, not the loaded month, together with the inactive check box; the grid is
// emptied before being refilled.
void frmMovAplicacao::PreencherResumoAplicAnual() {
  PlanilhaZuq& r = *sprResumoAnual;
  const MesAplicacao m = escolhido();
  resumo_ = zuq::PreencherResumoAplicAnual(ctx(), m.ano, m.mes, chkExibirInativos->isChecked());
  const auto& resumo = resumo_;
  {
    PlanilhaZuq::Lote lote(r);
    r.defineLinhas(0);
    if (resumo) preencheResumo(*resumo);
  }
  if (resumo && r.MaxRows() > 0) {
    // The cursor on the captions; November and December scroll to column 6.
    const int primeira = resumo->primeiraColunaVisivel();
    // Puts the cursor on the captions row at the column chosen by the summary, and scrolls it to
    // the top; scrollTo counts columns from 0.
    r.defineCelulaAtiva(primeira, 1);
    r.scrollTo(r.model()->index(0, primeira - 1), QAbstractItemView::PositionAtTop);
  }
  mostraGrafico();
}

// Row 1 holds the bold captions and the month names in columns 5 to 16. Each later row is one
// summary line, with colours by its type and with months belonging to the previous year in that
// year's text colour.
void frmMovAplicacao::preencheResumo(const ResumoAplicAnual& resumoAnual) {
  PlanilhaZuq& r = *sprResumoAnual;
  const ResumoAplicAnual* resumo = &resumoAnual;
  r.defineLinhas(1 + int(resumo->linhas.size()));
  const QColor anterior = cor(CoresInvestimentos::resumoAnoAnterior);
  r.defineTexto(1, 1, QStringLiteral("Aplicação"));
  r.defineNegrito(-1, 1, true);
  for (int mes = 1; mes <= 12; ++mes) {
    r.defineTexto(mes + 4, 1, resumo->rotuloMes(mes));
    r.defineAlinhamento(mes + 4, -1, Qt::AlignRight | Qt::AlignVCenter);
    if (resumo->doAnoAnterior(mes)) r.defineCorTexto(mes + 4, 1, anterior);
  }
  for (int i = 0; i < resumo->linhas.size(); ++i) {
    const LinhaResumoAplic& linha = resumo->linhas.at(i);
    const int l = i + 2;
    r.defineTexto(1, l, linha.rotulo);
    QColor rotulo, meses;
    switch (linha.tipo) {
      // The grand total gets bold text and month colours but no caption background, so rotulo
      // stays invalid and columns 1 to 4 keep theirs.
      case TipoLinhaResumoAplic::TotalGeral:
        meses = cor(CoresInvestimentos::resumoTotalMeses);
        r.defineNegrito(-1, l, true);
        break;
      case TipoLinhaResumoAplic::Aplicacao:
        rotulo = cor(CoresInvestimentos::resumoAplicacaoRotulo);
        meses = cor(CoresInvestimentos::resumoAplicacaoMeses);
        break;
      case TipoLinhaResumoAplic::Aplicado:
      case TipoLinhaResumoAplic::Resgate:
        rotulo = cor(CoresInvestimentos::resumoDetalheRotulo);
        meses = cor(CoresInvestimentos::resumoDetalheMeses);
        break;
    }
    if (rotulo.isValid())
      for (int c = 1; c <= 4; ++c) r.defineCorFundo(c, l, rotulo);
    for (int mes = 1; mes <= 12; ++mes) {
      r.defineTexto(mes + 4, l, linha.meses[mes - 1].formata(2));
      r.defineCorFundo(mes + 4, l, meses);
      if (resumo->doAnoAnterior(mes)) r.defineCorTexto(mes + 4, l, anterior);
    }
  }
}

// Undo needs a loaded month, no pending edits and a recorded last save for that year-month and
// investment.
void frmMovAplicacao::atualizaDesfazer() {
  const bool pode =
      carregado_.completo() && !alteracao().alterou() &&
      ultimaGravacao(ctx(), LivroGravacao::Aplicacao, carregado_.anoMes(), carregado_.codAplicacao)
          .has_value();
  barra()->habilita(QStringLiteral("desfazer"), pode);
}

bool frmMovAplicacao::DesfazerGravacao() {
  SprMoviment->terminaEdicao();
  // Nothing loaded, or edits pending, leaves undo without effect.
  if (!carregado_.completo() || alteracao().alterou()) return false;
  const QString anoMes = carregado_.anoMes();
  const int codigo = carregado_.codAplicacao;
  // When the person declines or the undo fails, only the button state is refreshed.
  if (!perguntaEDesfaz(LivroGravacao::Aplicacao, anoMes, codigo)) {
    atualizaDesfazer();
    return false;
  }
  recarrega();
  return true;
}

// Reloads the loaded month. Even when the load fails, the annual summary, change state and undo
// button are refreshed.
void frmMovAplicacao::recarrega() {
  CursorEspera espera;
  const auto planilha = PreencherPlanilhaAplicacao(ctx(), carregado_);
  if (planilha) {
    saldoAnterior_ = planilha->faixa.saldoAnterior;
    mostraFaixa(planilha->faixa);
    escreveLinhas(planilha->linhas);
  }
  PreencherResumoAplicAnual();
  alteracao().limpa();
  atualizaDesfazer();
}

// Maps each toolbar key to its action; "sair" and any other key go to JanelaZuq.
void frmMovAplicacao::botaoBarra(const QString& chave) {
  if (chave == QLatin1String("novo"))
    Novo();
  else if (chave == QLatin1String("salvar"))
    Gravar();
  else if (chave == QLatin1String("excluir"))
    Excluir();
  else if (chave == QLatin1String("desfazer"))
    DesfazerGravacao();
  else if (chave == QLatin1String("exporta"))
    XmlExportacaoImportacao(1);
  else if (chave == QLatin1String("importa"))
    XmlExportacaoImportacao(2);
  else
    JanelaZuq::botaoBarra(chave);
}

}  // namespace zuq
