/*
 * Shows the rows of a read statement in a grid, and lets the person edit the statement and rerun
 * it, sort the rows by up to three columns, or export them as CSV. MontaPlanilha clears the
 * window, runs zuq::MontaPlanilha and keeps the resulting PlanilhaResultado in planilha_.
 * montaColunas then builds the headers, widths, alignments and order lists from planilha_, and
 * preencheCelulas copies the cell texts into the grid in blocks while letting events run. Sorting
 * reorders planilha_ and refills the grid, and export writes planilha_ itself. Three flags tie
 * this together: preenchendo_ disables the buttons during a fill, geracao_ makes an older fill
 * stop when a newer run starts, and fechando_ (set by closeEvent) ends a fill early.
 */
#include "statements/ui/sysfrmSpreadDinamica.h"

#include "context/ContextoSistema.h"
#include "kit/FuncoesForm.h"
#include "kit/PlanilhaZuq.h"
#include "services/Relogio.h"
#include "services/ServicoMensagens.h"
#include "statements/MontaPlanilha.h"
#include "util/ZUQUtil.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace zuq {

namespace {

// Events run this often while the grid fills, so the window repaints and
// the person may close it, without paying for them after every row.
constexpr int IntervaloEventosMs = 50;
// A column never grows past this, however long its texts: the cell shows
// the start of the text and the person widens the column to read the rest.
constexpr int LarguraMaximaColuna = 480;
// The first entry of each order list: no key.
const QString SemChave = QStringLiteral("(nenhuma)");
// Rows added between two looks at the clock.
constexpr int LinhasPorBloco = 200;

}  // namespace

// Only the widgets, layout, size and signal wiring are set up here. The grid stays empty until
// MontaPlanilha is called.
sysfrmSpreadDinamica::sysfrmSpreadDinamica(ContextoSistema& ctx, JanelaPrincipal* principal)
    : JanelaZuq(ctx, principal, QStringLiteral("sysfrmSpreadDinamica"),
                QStringLiteral("Resultado...")) {
  // The query frame: its caption toggles the statement box and its button.
  FrmRefazQuery = new QFrame(this);
  FrmRefazQuery->setObjectName(QStringLiteral("FrmRefazQuery"));
  lblRefazQuery = new QToolButton(FrmRefazQuery);
  lblRefazQuery->setObjectName(QStringLiteral("lblRefazQuery"));
  lblRefazQuery->setText(QStringLiteral("Query >>>>"));
  lblRefazQuery->setAutoRaise(true);
  lblRefazQuery->setCheckable(true);
  lblRefazQuery->setToolTip(QStringLiteral("Mostra ou esconde o comando da planilha"));
  txtQuery = new QPlainTextEdit(FrmRefazQuery);
  txtQuery->setObjectName(QStringLiteral("txtQuery"));
  txtQuery->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  txtQuery->setTabChangesFocus(true);
  cmdAtualizarQuerySpr = new QPushButton(QStringLiteral("Refazer planilha"), FrmRefazQuery);
  cmdAtualizarQuerySpr->setObjectName(QStringLiteral("cmdAtualizarQuerySpr"));
  auto* corpo = new QWidget(FrmRefazQuery);
  // queryExpandida and FrmRefazQuery_Click look this widget up by this object name, so the name
  // and those lookups must change together.
  corpo->setObjectName(QStringLiteral("corpoRefazQuery"));
  auto* linhaQuery = new QHBoxLayout(corpo);
  linhaQuery->setContentsMargins(0, 0, 0, 0);
  linhaQuery->setSpacing(6);
  linhaQuery->addWidget(txtQuery, 1);
  linhaQuery->addWidget(cmdAtualizarQuerySpr, 0, Qt::AlignTop);
  auto* caixaQuery = new QVBoxLayout(FrmRefazQuery);
  caixaQuery->setContentsMargins(4, 1, 4, 4);
  caixaQuery->setSpacing(2);
  caixaQuery->addWidget(lblRefazQuery, 0, Qt::AlignLeft);
  caixaQuery->addWidget(corpo);
  // The statement box and its button start collapsed, with only the "Query >>>>" caption showing.
  corpo->hide();

  // The order frame, and the export beside it.
  frmOrdenar = new QGroupBox(QStringLiteral("Ordenar Planilha"), this);
  frmOrdenar->setObjectName(QStringLiteral("frmOrdenar"));
  auto* linhaOrdem = new QHBoxLayout(frmOrdenar);
  linhaOrdem->setContentsMargins(8, 6, 8, 6);
  linhaOrdem->setSpacing(6);
  // Three order boxes, named cboOrder_0 to cboOrder_2. Their left-to-right position is the sort
  // priority that cmdOrderspr_Click reads.
  for (int i = 0; i < 3; ++i) {
    cboOrder[i] = new QComboBox(frmOrdenar);
    cboOrder[i]->setObjectName(QStringLiteral("cboOrder_%1").arg(i));
    cboOrder[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboOrder[i]->setMinimumContentsLength(16);
    cboOrder[i]->setToolTip(QStringLiteral("%1ª coluna da ordem").arg(i + 1));
    linhaOrdem->addWidget(cboOrder[i]);
  }
  cmdOrderspr = new QPushButton(QStringLiteral("Ordenar por..."), frmOrdenar);
  cmdOrderspr->setObjectName(QStringLiteral("cmdOrderspr"));
  linhaOrdem->addWidget(cmdOrderspr);
  cmdExportarCsv = new QPushButton(QStringLiteral("Exportar CSV"), this);
  cmdExportarCsv->setObjectName(QStringLiteral("cmdExportarCsv"));
  cmdExportarCsv->setToolTip(
      QStringLiteral("Grava a planilha num arquivo que as planilhas eletrônicas abrem"));

  sprPlanilha = new PlanilhaZuq(this);
  sprPlanilha->setObjectName(QStringLiteral("sprPlanilha"));
  sprPlanilha->setSelectionMode(QAbstractItemView::ContiguousSelection);

  auto* faixaOrdem = new QHBoxLayout;
  faixaOrdem->setSpacing(6);
  faixaOrdem->addWidget(frmOrdenar);
  faixaOrdem->addStretch(1);
  faixaOrdem->addWidget(cmdExportarCsv, 0, Qt::AlignBottom);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(7, 5, 7, 7);
  layout->setSpacing(4);
  layout->addWidget(FrmRefazQuery);
  layout->addLayout(faixaOrdem);
  layout->addWidget(sprPlanilha, 1);

  // The statement box shows five whole lines (the frame is then about its
  // 1650 twips with the caption).
  txtQuery->setFixedHeight(
      5 * txtQuery->fontMetrics().lineSpacing() +
      2 * (txtQuery->frameWidth() + int(txtQuery->document()->documentMargin())) + 2);
  // The starting size is given in twips and converted by the grid's own pixelsDeTwips, so it
  // follows that conversion rather than fixed pixels.
  resize(sprPlanilha->pixelsDeTwips(11820), sprPlanilha->pixelsDeTwips(7020));
  setMinimumSize(480, 260);

  connect(lblRefazQuery, &QToolButton::clicked, this, &sysfrmSpreadDinamica::FrmRefazQuery_Click);
  connect(cmdAtualizarQuerySpr, &QPushButton::clicked, this,
          &sysfrmSpreadDinamica::cmdAtualizarQuerySpr_Click);
  connect(cmdOrderspr, &QPushButton::clicked, this, &sysfrmSpreadDinamica::cmdOrderspr_Click);
  connect(cmdExportarCsv, &QPushButton::clicked, this, &sysfrmSpreadDinamica::cmdExportarCsv_Click);
  // planilha_ has no rows yet, so only "Refazer planilha" starts enabled.
  habilitaBotoes();
}

void sysfrmSpreadDinamica::showEvent(QShowEvent* evento) {
  JanelaZuq::showEvent(evento);
  // The window is centred only on its first show. When it is shown again it keeps wherever the
  // person left it.
  if (!centrada_) zuqFormCentraliza(*this);
  centrada_ = true;
}

bool sysfrmSpreadDinamica::queryExpandida() const {
  return !FrmRefazQuery->findChild<QWidget*>(QStringLiteral("corpoRefazQuery"))->isHidden();
}

void sysfrmSpreadDinamica::FrmRefazQuery_Click() {
  auto* corpo = FrmRefazQuery->findChild<QWidget*>(QStringLiteral("corpoRefazQuery"));
  // The caption button's checked state is set from the body's visibility, so the two cannot drift
  // apart even if the button's own toggle and the body disagree.
  const bool expande = corpo->isHidden();
  corpo->setVisible(expande);
  lblRefazQuery->setChecked(expande);
  if (expande) txtQuery->setFocus();
}

void sysfrmSpreadDinamica::limpa() {
  planilha_ = PlanilhaResultado();
  sprPlanilha->defineLinhas(0);
  sprPlanilha->defineColunas(0);
  for (QComboBox* c : cboOrder) c->clear();
}

void sysfrmSpreadDinamica::MontaPlanilha(const QString& query, const QString& titulo) {
  // A blank statement returns before anything is cleared, so the previous sheet stays on screen.
  if (query.trimmed().isEmpty()) return;
  // QPointer detects the window being deleted while events run during the fill. Taking a new
  // generation makes any fill already in progress see a different number at its next event pass
  // and stop.
  QPointer<sysfrmSpreadDinamica> vivo(this);
  const int geracao = ++geracao_;
  // Resetting this lets a window that was closed during an earlier fill be filled again when it is
  // reused.
  fechando_ = false;
  ResultadoPlanilha r;
  {
    // The wait cursor is scoped to this block, so it is restored before any refusal message
    // appears.
    CursorEspera espera;
    limpa();
    if (isHidden()) show();
    if (!isActiveWindow()) {
      raise();
      activateWindow();
    }
    // The statement is put in the box before it runs, so the person can still see and edit it when
    // it is refused.
    txtQuery->setPlainText(query);
    r = zuq::MontaPlanilha(ctx(), query, titulo);
  }
  // limpa already emptied planilha_, so on a refusal habilitaBotoes disables sort and export while
  // the caption still gets the run's time. A refusal with an empty error text shows no message.
  if (!r.ok) {
    setWindowTitle(legendaPlanilha(titulo, ctx().relogio().agora()));
    habilitaBotoes();
    if (!r.erro.isEmpty()) ctx().mensagens().mensagem(r.erro, IconeMensagem::Nenhum);
    return;
  }
  planilha_ = std::move(r.planilha);
  setWindowTitle(planilha_.legenda);
  CursorEspera espera;
  montaColunas();
  // When the fill stopped because the window closed or a newer statement took over, the window is
  // not touched again. It may no longer exist.
  if (!preencheCelulas() || !vivo || geracao != geracao_) return;
  sprPlanilha->scrollToTop();
}

// Header row, widths and order lists. A result without rows leaves the grid
// empty, without headers, as the sheet has always done.
void sysfrmSpreadDinamica::montaColunas() {
  // With zero rows, zero columns are defined, so no headers or order entries appear.
  const int colunas = planilha_.quantidadeLinhas() > 0 ? planilha_.quantidadeColunas() : 0;
  sprPlanilha->defineLinhas(0);
  sprPlanilha->defineColunas(colunas);
  const QFontMetrics medidas = sprPlanilha->fontMetrics();
  // Widths in planilha_ are counted in characters and converted here using the width of the digit
  // '0'. For example, a '0' of 7 px and a width of 10 gives ceil(70) + 12 = 82 px, which is then
  // clamped between the minimum and 480.
  const double caractere = medidas.horizontalAdvance(QLatin1Char('0'));
  const int minima = int(std::ceil(PlanilhaResultado::LarguraInicial * caractere)) + 12;
  for (int c = 1; c <= colunas; ++c) {
    // Set on the empty column, so every cell made below starts this way.
    sprPlanilha->defineBloqueada(c, -1, true);
    switch (planilha_.tipoColuna(c)) {
      case PlanilhaResultado::TipoCelula::Numero:
        sprPlanilha->defineAlinhamento(c, -1, Qt::AlignRight);
        break;
      case PlanilhaResultado::TipoCelula::Data:
        sprPlanilha->defineAlinhamento(c, -1, Qt::AlignCenter);
        break;
      default:
        sprPlanilha->defineAlinhamento(c, -1, Qt::AlignLeft);
    }
    // Columns are numbered from 1 and row 0 holds the headers, hence the c - 1 into the zero-based
    // lists.
    sprPlanilha->defineTexto(c, 0, planilha_.cabecalhos.at(c - 1));
    const int largura = int(std::ceil(planilha_.larguras.at(c - 1) * caractere)) + 12;
    sprPlanilha->defineLarguraColuna(c, qBound(minima, largura, LarguraMaximaColuna));
  }
  // Each order box gets the "(nenhuma)" entry first, then one entry per column in column order.
  // colunaDaEntrada later turns the chosen text back into a column number.
  for (QComboBox* cbo : cboOrder) {
    cbo->clear();
    if (colunas == 0) continue;
    cbo->addItem(SemChave);
    for (int c = 0; c < colunas; ++c) cbo->addItem(planilha_.entradasOrdem.at(c));
    cbo->setCurrentIndex(0);
  }
}

// The rows go in blocks, as they come; the grid takes their texts as the
// sheet wrote them (no grouping added to numbers).
bool sysfrmSpreadDinamica::preencheCelulas() {
  QPointer<sysfrmSpreadDinamica> vivo(this);
  // This fill keeps the generation it started with and does not raise it. Only MontaPlanilha
  // starts a new generation.
  const int geracao = geracao_;
  // Setting this flag before habilitaBotoes disables all three buttons for the length of the fill.
  preenchendo_ = true;
  habilitaBotoes();
  // The rows are always rewritten from scratch, so a refill after sorting shows the new order
  // without leftovers.
  sprPlanilha->defineLinhas(0);
  // No rows are added when the grid has no columns.
  const int total = sprPlanilha->MaxCols() > 0 ? planilha_.quantidadeLinhas() : 0;
  QElapsedTimer relogio;
  relogio.start();
  for (int feitas = 0; feitas < total;) {
    const int base = feitas;
    // Blocks hold up to 200 rows. For example, 450 rows are added as 200, 200 and 50.
    const int n = qMin(LinhasPorBloco, total - feitas);
    sprPlanilha->adicionaLinhasTexto(
        n, [this, base](int c, int i) { return planilha_.linhas.at(base + i).at(c - 1).texto; });
    feitas += n;
    // Events run only once at least 50 ms have passed since the last pass. A small sheet is
    // therefore filled without any event pass.
    if (relogio.elapsed() >= IntervaloEventosMs) {
      QCoreApplication::processEvents();
      if (!vivo || geracao != geracao_) return false;  // closed, or another statement ran
      // On a close, the loop stops but still clears preenchendo_ below, and the function returns
      // false through !fechando_.
      if (fechando_) break;
      relogio.restart();
    }
  }
  preenchendo_ = false;
  habilitaBotoes();
  return !fechando_;
}

void sysfrmSpreadDinamica::habilitaBotoes() {
  const bool livre = !preenchendo_;
  // "Refazer planilha" only needs the window not to be filling. Sorting and export also need at
  // least one row.
  const bool temLinhas = planilha_.quantidadeLinhas() > 0;
  cmdAtualizarQuerySpr->setEnabled(livre);
  cmdOrderspr->setEnabled(livre && temLinhas);
  cmdExportarCsv->setEnabled(livre && temLinhas);
}

void sysfrmSpreadDinamica::cmdAtualizarQuerySpr_Click() {
  if (preenchendo_) return;
  MontaPlanilha(txtQuery->toPlainText(), windowTitle());
}

void sysfrmSpreadDinamica::cmdOrderspr_Click() {
  if (preenchendo_ || planilha_.quantidadeLinhas() == 0) return;
  QList<int> colunas;
  // The three boxes give the key columns in priority order, with 0 meaning that box has no key.
  for (QComboBox* cbo : cboOrder) colunas << PlanilhaResultado::colunaDaEntrada(cbo->currentText());
  // When every box maps to no column, the sheet is left as it is and is not refilled.
  if (std::all_of(colunas.cbegin(), colunas.cend(), [](int c) { return c == 0; })) return;
  CursorEspera espera;
  planilha_.ordena(colunas);
  // Only the order in planilha_ changed, so the grid is refilled from it. Sorting works on the
  // stored values, not on the grid texts.
  preencheCelulas();
}

// The caption without the bracketed dates of its runs.
QString sysfrmSpreadDinamica::tituloBase() const {
  QString t = windowTitle();
  // Everything from the first "  [" to the end is cut off. For example, "Receitas  [x]" becomes
  // "Receitas".
  const int i = int(t.indexOf(QStringLiteral("  [")));
  if (i >= 0) t.truncate(i);
  return t.trimmed();
}

void sysfrmSpreadDinamica::cmdExportarCsv_Click() {
  if (preenchendo_ || planilha_.quantidadeLinhas() == 0) return;
  QString nome = tituloBase();
  // Characters that file names cannot hold become '-'. For example, "A/B: total" becomes "A-B-
  // total".
  for (const QChar proibido : QStringLiteral("/\\:*?\"<>|"))
    nome.replace(proibido, QLatin1Char('-'));
  // A name that ends up empty, or one starting with '.' (a hidden file on Unix), is replaced by
  // "Planilha".
  if (nome.isEmpty() || nome.startsWith(QLatin1Char('.'))) nome = QStringLiteral("Planilha");
  ZUQUtil util(*ctx().servicos().arquivos);
  util.xDialogTitle = QStringLiteral("Exportar CSV");
  util.xFilter = QStringLiteral("Planilha CSV|*.csv");
  util.xDefaultExt = QStringLiteral("csv");
  util.xInitDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The Documents folder is used when the platform reports one that exists; otherwise the home
  // folder is used.
  if (util.xInitDir.isEmpty() || !QDir(util.xInitDir).exists()) util.xInitDir = QDir::homePath();
  util.xFileName = nome + QStringLiteral(".csv");
  // If the person cancels the dialog, the function returns without any message. On success,
  // xFileName holds the name they chose.
  if (!util.zuqCommonDialog(ZUQUtil::DialogoSalvar)) return;
  QString erro;
  if (!planilha_.exportaCsv(util.xFileName, &erro)) {
    ctx().mensagens().critico(erro);
    return;
  }
  ctx().mensagens().aviso(QStringLiteral("Planilha exportada com sucesso !\n") +
                          QDir::toNativeSeparators(util.xFileName));
}

void sysfrmSpreadDinamica::closeEvent(QCloseEvent* evento) {
  JanelaZuq::closeEvent(evento);
  // fechando_ is set only when the base class accepted the close. A fill in progress sees it at
  // its next event pass.
  if (evento->isAccepted()) fechando_ = true;
}

}  // namespace zuq
