/*
 * Runs the till window: a grid of every product with an editable quantity, a panel with the total,
 * the received amount and the change, and four captions that act as buttons. A quantity edit
 * updates linhas_ and recomputes everything through zuq::CalculaCaixa. Every key, paste and drop
 * into the received box goes through TeclaRecebido. Saving calls GravarVenda, keeps the receipt in
 * a hidden label for "Última Compra" and clears the till. Cadastro opens the product registry
 * modally and restores the sale typed so far. Entry i of linhas_ is grid row i + 1.
 */
#include "shopping/ui/frmMovCaixa.h"

#include "context/ContextoSistema.h"
#include "kit/EstiloZuq.h"
#include "kit/FuncoesForm.h"
#include "kit/JanelaPrincipal.h"
#include "kit/PlanilhaZuq.h"
#include "kit/sysfrmMensagem.h"
#include "services/ServicoAreaTransferencia.h"
#include "services/ServicoMensagens.h"
#include "shopping/TeclaRecebido.h"
#include "shopping/VendaCaixa.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace zuq {

namespace {

QLabel* valorGrande(QWidget* pai, const char* nome, const QColor& cor) {
  // Starts at "0,00", like the received box between the two labels.
  auto* l = new QLabel(QStringLiteral("0,00"), pai);
  l->setObjectName(QString::fromLatin1(nome));
  l->setFont(fonteZuq(QStringLiteral("Arial"), 22, true));
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setFrameShape(QFrame::StyledPanel);
  // Auto fill is needed for the palette's white Window colour to be painted behind the figure.
  l->setAutoFillBackground(true);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, Qt::white);
  p.setColor(QPalette::WindowText, cor);
  l->setPalette(p);
  return l;
}

QLabel* legenda(QWidget* pai, const QString& texto) {
  auto* l = new QLabel(texto, pai);
  l->setFont(fonteZuq(QStringLiteral("Arial"), 10, true));
  return l;
}

}  // namespace

frmMovCaixa::frmMovCaixa(ContextoSistema& ctx, JanelaPrincipal* principal)
    : JanelaZuq(ctx, principal, QStringLiteral("frmMovCaixa"), LeConfiguracaoCaixa(ctx).titulo) {
  setFont(fonteZuq(QStringLiteral("Arial"), 10));
  // The till never asks before closing: there is no side to save.
  defineLados({});

  // --- the products ---------------------------------------------------------
  auto* g = sprCaixa = new PlanilhaZuq(this);
  g->setObjectName(QStringLiteral("sprCaixa"));
  g->setFont(fonteZuq(QStringLiteral("Arial"), 11));
  g->defineColunas(ColCodigo);
  g->mostraCabecalhos(false, false);
  g->defineTipoTexto(ColProduto, -1);
  g->defineTipoMoeda(ColValor, -1, 2, 0, 99999999.99);
  // Quantities are whole numbers from 0 to quantidadeMaximaCaixa, the same bound GravarVenda
  // checks.
  g->defineTipoNumero(ColQuantidade, -1, 0, 0, quantidadeMaximaCaixa);
  g->defineTipoMoeda(ColTotal, -1, 2, 0, 99999999999.99);
  g->defineTipoTexto(ColCodigo, -1);
  // Product, price and total are locked, leaving the quantity as the only editable column.
  for (int c : {int(ColProduto), int(ColValor), int(ColTotal)}) g->defineBloqueada(c, -1, true);
  g->defineAlinhamento(ColQuantidade, -1, Qt::AlignCenter);
  g->defineNegrito(ColQuantidade, -1, true);
  // The hidden code column is kept so each grid row can be tied back to its product.
  g->ocultaColuna(ColCodigo, true);
  const QFontMetrics fm(g->font());
  // Widths are measured from sample texts in the grid's own font, so the largest expected figures
  // fit.
  g->defineLarguraColuna(ColValor, fm.horizontalAdvance(QStringLiteral("00.000,00")) + 16);
  g->defineLarguraColuna(ColQuantidade, fm.horizontalAdvance(QStringLiteral("0000")) + 24);
  g->defineLarguraColuna(ColTotal, fm.horizontalAdvance(QStringLiteral("000.000,00")) + 16);
  g->esticaColuna(ColProduto);
  g->verticalHeader()->setDefaultSectionSize(qMax(24, fm.height() + 8));
  // Change reports every edited cell; sprCaixa_Change acts only on quantities.
  connect(g, &PlanilhaZuq::Change, this, &frmMovCaixa::sprCaixa_Change);

  // --- total, received and change -------------------------------------------
  auto* valores = new QFrame(this);
  valores->setObjectName(QStringLiteral("fraValores"));
  valores->setFrameShape(QFrame::StyledPanel);
  lblTotalPagar = valorGrande(valores, "lblTotalPagar", QColor(0, 0, 128));
  txtRecebido = new QLineEdit(QStringLiteral("0,00"), valores);
  txtRecebido->setObjectName(QStringLiteral("txtRecebido"));
  txtRecebido->setFont(fonteZuq(QStringLiteral("Arial"), 22, true));
  txtRecebido->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Matches the 10-character limit that TeclaRecebido enforces.
  txtRecebido->setMaxLength(10);
  txtRecebido->setContextMenuPolicy(Qt::DefaultContextMenu);
  // All keys, context menus, drops and middle clicks of the box are routed through eventFilter.
  txtRecebido->installEventFilter(this);
  // Any text change, including those made by defineRecebido, recomputes the change.
  connect(txtRecebido, &QLineEdit::textChanged, this, [this] { CalculaCaixa(); });
  lblTroco = valorGrande(valores, "lblTroco", QColor(0, 110, 0));
  const int largura =
      QFontMetrics(lblTotalPagar->font()).horizontalAdvance(QStringLiteral("000.000,00")) + 24;
  for (QWidget* w : std::initializer_list<QWidget*>{lblTotalPagar, txtRecebido, lblTroco})
    w->setMinimumWidth(largura);
  auto* lv = new QVBoxLayout(valores);
  lv->setContentsMargins(12, 10, 12, 10);
  lv->setSpacing(4);
  auto* rotuloRecebido = legenda(valores, QStringLiteral("&Valor Recebido"));
  // The & in the caption lets Alt+V move focus to the box.
  rotuloRecebido->setBuddy(txtRecebido);
  lv->addWidget(legenda(valores, QStringLiteral("Total a Pagar")));
  lv->addWidget(lblTotalPagar);
  lv->addSpacing(8);
  lv->addWidget(rotuloRecebido);
  lv->addWidget(txtRecebido);
  lv->addSpacing(8);
  lv->addWidget(legenda(valores, QStringLiteral("Troco")));
  lv->addWidget(lblTroco);
  lv->addStretch(1);

  // --- the four captions that work as buttons -------------------------------
  auto botao = [this](const char* nome, const QString& texto) {
    auto* l = new QLabel(texto, this);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFont(fonteZuq(QStringLiteral("Arial"), 12));
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumHeight(34);
    l->setCursor(Qt::PointingHandCursor);
    // Hover and clicks on the caption are handled in eventFilter.
    l->installEventFilter(this);
    return l;
  };
  lblNovoItem = botao("lblNovoItem", QStringLiteral("Cadastro"));
  lblUltCompra = botao("lblUltCompra", QStringLiteral("Última Compra"));
  lblCancelar = botao("lblCancelar", QStringLiteral("Limpar"));
  lblSalvar = botao("lblSalvar", QStringLiteral("Salvar"));
  // Wide enough for the bold caption, so the pointer never moves the row.
  for (QLabel* l : {lblNovoItem, lblUltCompra, lblCancelar, lblSalvar}) {
    QFont negrito = l->font();
    negrito.setBold(true);
    // The width is measured with the bold font that hover applies.
    l->setMinimumWidth(QFontMetrics(negrito).horizontalAdvance(l->text()) + 28);
  }
  // Salvar is enabled only while EstadoAlteracao reports unsaved changes.
  connect(&alteracao(), &EstadoAlteracao::mudou, lblSalvar, &QLabel::setEnabled);
  lblSalvar->setEnabled(false);
  lblExibeUltimaCompra = new QLabel(this);
  lblExibeUltimaCompra->setObjectName(QStringLiteral("lblExibeUltimaCompra"));
  // The label stays hidden; it only keeps the last receipt's text for UltimaCompra.
  lblExibeUltimaCompra->hide();

  const ConfiguracaoCaixa config = LeConfiguracaoCaixa(ctx);
  lblSite = new QLabel(config.site, this);
  lblSite->setObjectName(QStringLiteral("lblSite"));
  lblSite->setFont(fonteZuq(QStringLiteral("Arial"), 9, false, true));
  lblSite->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lblSite->setVisible(!config.site.trimmed().isEmpty());

  auto* botoes = new QHBoxLayout;
  botoes->setSpacing(8);
  for (QLabel* l : {lblNovoItem, lblUltCompra, lblCancelar}) botoes->addWidget(l);
  botoes->addStretch(1);
  botoes->addWidget(lblSalvar);

  auto* topo = new QHBoxLayout;
  topo->setSpacing(10);
  topo->addWidget(sprCaixa, 1);
  topo->addWidget(valores);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(10, 10, 10, 8);
  l->setSpacing(10);
  l->addLayout(topo, 1);
  l->addLayout(botoes);
  l->addWidget(lblSite, 0, Qt::AlignRight);

  resize(720, 460);
  setMinimumSize(560, 360);
  setMouseTracking(true);
  // The grid is filled in the constructor, before the window is first shown.
  CarregaForm();
}

void frmMovCaixa::showEvent(QShowEvent* evento) {
  JanelaZuq::showEvent(evento);
  // The window is centred only on the first show, so later shows keep where it was moved.
  if (centralizada_) return;
  centralizada_ = true;
  zuqFormCentraliza(*this);
}

void frmMovCaixa::CarregaForm() {
  lblExibeUltimaCompra->clear();
  // The last-purchase message is closed together with clearing its text above.
  if (mensagem_) mensagem_->close();
  PreencherPlanilha();
}

void frmMovCaixa::PreencherPlanilha() {
  linhas_ = PreencherPlanilhaCaixa(ctx());
  PlanilhaZuq::Lote lote(*sprCaixa);
  // Setting 0 rows first drops every old cell before the new count is applied.
  sprCaixa->defineLinhas(0);
  sprCaixa->defineLinhas(int(linhas_.size()));
  for (int lin = 1; lin <= linhas_.size(); ++lin) {
    const LinhaCaixa& linha = linhas_.at(lin - 1);
    sprCaixa->defineTexto(ColProduto, lin, linha.produto);
    sprCaixa->defineMoeda(ColValor, lin, linha.valor);
    sprCaixa->defineTexto(ColCodigo, lin, QString::number(linha.codProd));
  }
  // Limpar then zeroes every quantity and total and resets the received box.
  Limpar();
}

void frmMovCaixa::Limpar() {
  // Any open cell edit is ended before the quantities are reset.
  sprCaixa->terminaEdicao();
  {
    PlanilhaZuq::Lote lote(*sprCaixa);
    for (int lin = 1; lin <= linhas_.size(); ++lin) {
      linhas_[lin - 1].quantidade = 0;
      sprCaixa->defineTexto(ColQuantidade, lin, QStringLiteral("0"));
      sprCaixa->defineMoeda(ColTotal, lin, Moeda());
    }
  }
  lblTotalPagar->setText(QStringLiteral("0,00"));
  {
    // Signals are blocked so setting "0,00" does not run CalculaCaixa.
    const QSignalBlocker bloqueio(txtRecebido);
    txtRecebido->setText(QStringLiteral("0,00"));
  }
  lblTroco->setText(QStringLiteral("0,00"));
  if (!linhas_.isEmpty()) sprCaixa->defineCelulaAtiva(ColQuantidade, 1);
  sprCaixa->setFocus();
  // Clearing the change state last disables Salvar.
  alteracao().limpa();
}

void frmMovCaixa::sprCaixa_Change(int col, int lin) {
  if (col != ColQuantidade || lin < 1 || lin > linhas_.size()) return;
  // Text that quantidadeCaixa cannot read counts as 0.
  linhas_[lin - 1].quantidade = quantidadeCaixa(sprCaixa->texto(col, lin)).value_or(0);
  CalculaCaixa();
}

void frmMovCaixa::CalculaCaixa() {
  const TotaisCaixa t = zuq::CalculaCaixa(linhas_, txtRecebido->text());
  {
    PlanilhaZuq::Lote lote(*sprCaixa);
    // Both the totals' list and the grid's row count bound the loop, so neither is passed.
    for (int lin = 1; lin <= t.textosLinhas.size() && lin <= sprCaixa->MaxRows(); ++lin)
      sprCaixa->defineTexto(ColTotal, lin, t.textosLinhas.at(lin - 1));
  }
  lblTotalPagar->setText(t.textoTotal);
  lblTroco->setText(t.textoTroco);
  // The till is marked changed only when temVenda is true. Otherwise the state stays as it was.
  if (t.temVenda()) alteracao().marca();
}

bool frmMovCaixa::Gravar() {
  // Any open cell edit is ended before linhas_ is read.
  sprCaixa->terminaEdicao();
  VendaGravada venda;
  QString mensagem;
  bool ok = false;
  {
    // The wait cursor lasts only for the write.
    CursorEspera espera;
    ok = GravarVenda(ctx(), linhas_, txtRecebido->text(), &venda, &mensagem);
  }
  if (!ok) {
    // The sale stays on the till; a failed write was told by the gateway.
    if (!mensagem.isEmpty()) ctx().mensagens().critico(mensagem, windowTitle());
    return false;
  }
  // The receipt is kept before Limpar, which does not touch this label.
  lblExibeUltimaCompra->setText(venda.recibo);
  if (mensagem_) mensagem_->close();
  Limpar();
  return true;
}

void frmMovCaixa::UltimaCompra() {
  // The hidden label's text, the last saved receipt, is what is shown.
  ExibeMensagem(mensagem_, QStringLiteral("Última Compra"), lblExibeUltimaCompra->text(), false,
                true);
}

void frmMovCaixa::Cadastro() {
  // Without a main window there is nothing to open the registry in.
  if (!principal()) return;
  sprCaixa->terminaEdicao();
  // The sale being typed survives a visit to the product list: quantities
  // go back to the products still there, at their prices now.
  QHash<int, int> quantidades;
  // Keyed by product code, because the registry may add, remove or reorder rows.
  for (const LinhaCaixa& l : linhas_)
    if (l.quantidade > 0) quantidades.insert(l.codProd, l.quantidade);
  // The received text is kept because PreencherPlanilha calls Limpar, which resets it to "0,00".
  const QString recebido = txtRecebido->text();
  principal()->abreModal(QStringLiteral("frmCadProduto"), {}, this);
  PreencherPlanilha();
  // With no quantities, the freshly cleared till is left as it is.
  if (quantidades.isEmpty()) return;
  for (int lin = 1; lin <= linhas_.size(); ++lin) {
    LinhaCaixa& l = linhas_[lin - 1];
    // value() gives 0 for products added in the registry; quantities of deleted products are
    // dropped.
    l.quantidade = quantidades.value(l.codProd);
    sprCaixa->defineTexto(ColQuantidade, lin, QString::number(l.quantidade));
  }
  // Restored before the recalculation so the change is computed against it.
  defineRecebido(recebido);
  CalculaCaixa();
}

void frmMovCaixa::FonteNormalBotoes() {
  for (QLabel* l : {lblNovoItem, lblUltCompra, lblCancelar, lblSalvar}) {
    QFont f = l->font();
    f.setBold(false);
    l->setFont(f);
  }
}

void frmMovCaixa::clicaRotulo(QLabel* rotulo) {
  if (rotulo == lblNovoItem)
    Cadastro();
  else if (rotulo == lblUltCompra)
    UltimaCompra();
  else if (rotulo == lblCancelar)
    Limpar();
  else if (rotulo == lblSalvar)
    Gravar();
}

// --- the received box ---------------------------------------------------------

bool frmMovCaixa::todoRecebidoSelecionado() const {
  // hasSelectedText is needed because an empty box would otherwise count as fully selected, since
  // "" equals "".
  return txtRecebido->hasSelectedText() && txtRecebido->selectedText() == txtRecebido->text();
}

void frmMovCaixa::defineRecebido(const QString& texto) {
  // setText runs only on a real change, to avoid a needless recalculation. The caret goes to the
  // end, where TeclaRecebido assumes it is.
  if (texto != txtRecebido->text()) txtRecebido->setText(texto);
  txtRecebido->deselect();
  txtRecebido->setCursorPosition(int(texto.size()));
}

void frmMovCaixa::colaRecebido(const QString& texto) {
  defineRecebido(ColaRecebido(txtRecebido->text(), todoRecebidoSelecionado(), texto));
}

// Every key typed into the box goes through the rule; Enter and Escape go
// on to the window when the rule lets them. Moving the caret, Tab and copying
// keep their usual work; pasting goes through the rule too.
bool frmMovCaixa::teclaRecebido(QKeyEvent* e) {
  if (e->matches(QKeySequence::Paste)) {
    // With no clipboard service the paste is empty, and ColaRecebido then returns the text
    // unchanged.
    colaRecebido(ctx().servicos().areaTransferencia ? ctx().servicos().areaTransferencia->texto()
                                                    : QString());
    return true;
  }
  // Copy and select-all reach the box untouched, since neither changes its text.
  if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::SelectAll)) return false;
  QChar tecla;
  switch (e->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      // Tab and Shift+Tab move focus as usual.
      return false;
    case Qt::Key_Backspace:
      tecla = QChar(teclaBackspace);
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      tecla = QChar(teclaEnter);
      break;
    case Qt::Key_Escape:
      tecla = QChar(teclaEscape);
      break;
    default:
      // Keys without text are consumed here, so they leave the box unchanged.
      if (e->text().isEmpty()) return true;
      // Only the first character of the key's text is used.
      tecla = e->text().at(0);
  }
  const ResultadoTecla r = TeclaRecebido(txtRecebido->text(), todoRecebidoSelecionado(), tecla);
  defineRecebido(r.texto);
  const bool enterOuEscape = tecla == QChar(teclaEnter) || tecla == QChar(teclaEscape);
  // Only Enter or Escape that the rule lets pass return false and reach the box and the window.
  // Every other key is consumed, its effect already applied by defineRecebido; a digit with passa
  // true is still consumed.
  return !(r.passa && enterOuEscape);
}

bool frmMovCaixa::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == txtRecebido) {
    switch (evento->type()) {
      case QEvent::KeyPress:
        return teclaRecebido(static_cast<QKeyEvent*>(evento));
      case QEvent::ContextMenu: {
        // The box's own menu, with its paste going through the rule.
        QMenu* menu = txtRecebido->createStandardContextMenu();
        for (QAction* a : menu->actions()) {
          if (a->objectName() == QLatin1String("edit-paste")) {
            // The action's own paste is disconnected and replaced by one that goes through
            // ColaRecebido.
            disconnect(a, &QAction::triggered, nullptr, nullptr);
            connect(a, &QAction::triggered, this, [this] {
              colaRecebido(ctx().servicos().areaTransferencia
                               ? ctx().servicos().areaTransferencia->texto()
                               : QString());
            });
          } else if (a->objectName() != QLatin1String("edit-copy") &&
                     a->objectName() != QLatin1String("select-all")) {
            // Cutting, deleting and undoing would leave the rule aside.
            a->setEnabled(false);
          }
        }
        // A new menu is created on each request, so it deletes itself once closed.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent*>(evento)->globalPos());
        return true;
      }
      case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(evento);
        if (d->mimeData()->hasText()) colaRecebido(d->mimeData()->text());
        // The drop is accepted and consumed even without text, so the box's own drop never inserts
        // anything.
        d->acceptProposedAction();
        return true;
      }
      case QEvent::MouseButtonRelease:
        // The selection paste of the middle button would go round the rule.
        return static_cast<QMouseEvent*>(evento)->button() == Qt::MiddleButton;
      default:
        break;
    }
    // The box's other events go to the base filter.
    return JanelaZuq::eventFilter(objeto, evento);
  }
  if (auto* rotulo = qobject_cast<QLabel*>(objeto);
      rotulo && (rotulo == lblNovoItem || rotulo == lblUltCompra || rotulo == lblCancelar ||
                 rotulo == lblSalvar)) {
    if (evento->type() == QEvent::Enter) {
      // All captions are reset first, so only the one under the pointer is bold.
      FonteNormalBotoes();
      QFont f = rotulo->font();
      f.setBold(true);
      rotulo->setFont(f);
    } else if (evento->type() == QEvent::Leave) {
      FonteNormalBotoes();
    } else if (evento->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton &&
               rotulo->rect().contains(static_cast<QMouseEvent*>(evento)->position().toPoint())) {
      // A click counts only when the left button is released inside the caption, so dragging off
      // it cancels the click.
      clicaRotulo(rotulo);
      return true;
    }
  }
  return JanelaZuq::eventFilter(objeto, evento);
}

}  // namespace zuq
