/*
 * The program's main window: a frameless, always-on-top menu with a title strip, a tree of menu
 * rows built from the database and a status bar. Clicking a row makes AbreFormStoredProc hide the
 * menu and check access, asking for a login when needed. It then opens a registered window through
 * AberturaJanelas or runs a registered function. The menu comes back when the function returns or
 * the window closes. The window rolls up to its title strip by animating its height, saves its
 * position per user, and shows notice icons on activation. Carrega_MDI must be called after
 * construction to load and show it.
 */
#include "app/sysfrmMenuZUQ.h"

#include "access/AcessoMenu.h"
#include "access/ui/sysfrmSenha.h"
#include "context/ContextoSistema.h"
#include "kit/AberturaJanelas.h"
#include "kit/ArrastaJanela.h"
#include "kit/BarraDeTarefas.h"
#include "kit/EstiloZuq.h"
#include "kit/FuncoesForm.h"
#include "kit/IconesZuq.h"
#include "kit/sysfrmApresent.h"
#include "kit/sysfrmMensagem.h"
#include "services/ServicoMensagens.h"
#include "shell/ArvoreMenu.h"
#include "shell/AvisosInicio.h"
#include "shell/BaixaAtualizacao.h"
#include "shell/ConfiguracaoAtualizacao.h"
#include "shell/PosicaoJanela.h"
#include "util/NomePrograma.h"
#include "util/UsuarioSistema.h"
#include "zuqversao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTreeWidget>
#include <QVariantAnimation>
#include <QWindow>

namespace zuq {

namespace {

const QString Legenda = QStringLiteral("Vuvovize ZUQ®");
// The notification-area icon's tooltip.
const QString DicaBandeja = tituloPrograma();

// The designed sizes, in pixels at 96 dpi.
constexpr int Largura = 320;
constexpr int AlturaTotal = 440;
constexpr int AlturaTitulo = 26;
constexpr int AlturaStatus = 24;
constexpr int LimiteEnrolada = 37;  // 550 twips: below it the window counts as rolled up

// The hourglass for as long as the tree is being built.
struct Ampulheta {
  // Created at the top of CarregaMenuAcesso; the destructor restores the cursor on every return
  // path.
  Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Ampulheta() { QApplication::restoreOverrideCursor(); }
};

// Clicks on these labels are handled in eventFilter, which the labels are given in montaControles.
QLabel* imagemClicavel(QWidget* pai, const QString& nome, const QString& chave, int lado,
                       const QString& dica) {
  auto* l = new QLabel(pai);
  l->setObjectName(nome);
  l->setPixmap(IconesZuq::imagem(chave, lado));
  l->setToolTip(dica);
  l->setCursor(Qt::PointingHandCursor);
  return l;
}

}  // namespace

sysfrmMenuZUQ::sysfrmMenuZUQ(ContextoSistema& ctx, RegistroJanelas registro, QWidget* pai)
    : QWidget(pai, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                       (QSystemTrayIcon::isSystemTrayAvailable() ? Qt::Tool : Qt::Window)),
      ctx_(ctx),
      janelas_(new AberturaJanelas(ctx, std::move(registro), this, this)),
      animacao_(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("sysfrmMenuZUQ"));
  setWindowTitle(Legenda);
  setWindowIcon(QIcon(QStringLiteral(":/kit/icone.png")));
  setAttribute(Qt::WA_StyledBackground);
  // At 144 dpi the scale is 1.5: the full height 440 becomes 660, the title 26 becomes 39 and the
  // width 320 becomes 480.
  const qreal escala = screen() ? screen()->logicalDotsPerInch() / 96.0 : 1.0;
  alturaTotal_ = qRound(AlturaTotal * escala);
  alturaTitulo_ = qRound(AlturaTitulo * escala);
  alturaStatus_ = qRound(AlturaStatus * escala);
  setFixedWidth(qRound(Largura * escala));
  setMinimumHeight(alturaTitulo_);
  // The height can only range from the title strip alone to the full window.
  setMaximumHeight(alturaTotal_);
  resize(width(), alturaTotal_);
  montaControles();
  // Whenever a window opened from the menu closes, the menu comes back.
  connect(janelas_, &AberturaJanelas::janelaFechada, this, [this] { restauraJanela(); });

  animacao_->setEasingCurve(QEasingCurve::OutCubic);
  connect(animacao_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& v) { resize(width(), v.toInt()); });
  connect(animacao_, &QVariantAnimation::finished, this, [this] {
    // The scroll bar, kept off during the animation, returns and the chevron is updated.
    lsvMenunew->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    animando_ = false;
    mostraSentidoDoRolo();
  });
  // Restarted by every system move, so the position is saved once, 400 ms after the last move.
  gravaPosicaoTimer_.setSingleShot(true);
  gravaPosicaoTimer_.setInterval(400);
  connect(&gravaPosicaoTimer_, &QTimer::timeout, this, &sysfrmMenuZUQ::gravaPosicao);
}

sysfrmMenuZUQ::~sysfrmMenuZUQ() {
  // Windows opened from the menu do not outlive it.
  saindo_ = true;
  janelas_->destroiTodas();
  // The message window is deleted only if it still exists.
  if (mensagem_) delete mensagem_.data();
}

void sysfrmMenuZUQ::montaControles() {
  Picture1 = new QWidget(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setAttribute(Qt::WA_StyledBackground);
  auto* titulo = new QHBoxLayout(Picture1);
  titulo->setContentsMargins(7, 0, 4, 0);
  titulo->setSpacing(4);
  auto* marca = new QLabel(Picture1);
  marca->setPixmap(QIcon(QStringLiteral(":/kit/icone.png")).pixmap(16, 16));
  lblTitulo = new QLabel(Legenda, Picture1);
  lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  lblTitulo->setFont(fonteZuq(QStringLiteral("Verdana"), 8.25, true));
  lblTitulo->setCursor(Qt::SizeAllCursor);
  imgMenuRol = imagemClicavel(Picture1, QStringLiteral("imgMenuRol"), QStringLiteral("rol"), 14,
                              QStringLiteral("Clique para exibir o menu"));
  lblMenu = new QLabel(QStringLiteral("Menu"), Picture1);
  lblMenu->setObjectName(QStringLiteral("lblMenu"));
  lblMenu->setFont(fonteZuq(QStringLiteral("Verdana"), 8.25));
  lblMenu->setCursor(Qt::PointingHandCursor);
  lblMenu->setToolTip(QStringLiteral("Clique para enrolar ou desenrolar o menu"));
  lblMenu->hide();  // shown when the mouse passes over imgMenuRol
  lblMinimizar = new QLabel(QStringLiteral("-"), Picture1);
  lblMinimizar->setObjectName(QStringLiteral("lblMinimizar"));
  lblMinimizar->setToolTip(QStringLiteral("Minimizar"));
  lblSair = new QLabel(QStringLiteral("X"), Picture1);
  lblSair->setObjectName(QStringLiteral("lblSair"));
  lblSair->setToolTip(QStringLiteral("Sair"));
  lblMinimizar->setFont(fonteZuq(QStringLiteral("Arial Black"), 9.75, true));
  lblSair->setFont(fonteZuq(QStringLiteral("Arial Black"), 7, true));
  for (QLabel* l : {lblMinimizar, lblSair}) {
    l->setCursor(Qt::PointingHandCursor);
    l->setAlignment(Qt::AlignCenter);
    // Square buttons 6 px smaller than the title strip: 20 x 20 for a 26 px strip.
    l->setFixedSize(alturaTitulo_ - 6, alturaTitulo_ - 6);
  }
  titulo->addWidget(marca);
  titulo->addWidget(lblTitulo, 1);
  titulo->addWidget(lblMenu);
  titulo->addWidget(imgMenuRol);
  titulo->addSpacing(4);
  titulo->addWidget(lblMinimizar);
  titulo->addWidget(lblSair);

  lsvMenunew = new QTreeWidget(this);
  lsvMenunew->setObjectName(QStringLiteral("lsvMenunew"));
  lsvMenunew->setHeaderHidden(true);
  lsvMenunew->setColumnCount(1);
  lsvMenunew->setIconSize(QSize(18, 18));
  lsvMenunew->setIndentation(18);
  // The tree's expand animation follows the same switch as the rolling.
  lsvMenunew->setAnimated(animacoesAtivas());
  QFont fonteArvore = lsvMenunew->font();
  fonteArvore.setPointSizeF(9);
  lsvMenunew->setFont(fonteArvore);
  lsvMenunew->setUniformRowHeights(true);
  lsvMenunew->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lsvMenunew->setMouseTracking(true);
  connect(lsvMenunew, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { lsvMenunew_Click(item); });
  // The filter turns Enter on a row into a click.
  lsvMenunew->installEventFilter(this);

  auto* barra = new QWidget(this);
  barra->setObjectName(QStringLiteral("barraStatus"));
  barra->setAttribute(Qt::WA_StyledBackground);
  auto* status = new QHBoxLayout(barra);
  status->setContentsMargins(0, 0, 6, 0);
  status->setSpacing(6);
  lblBarraDireita = new QLabel(QStringLiteral("ZUQ [ADMINISTRADOR]"), barra);
  lblBarraDireita->setObjectName(QStringLiteral("lblBarraDireita"));
  // It shows the login name as the person typed it in the user registry.
  lblBarraDireita->setTextFormat(Qt::PlainText);
  lblBarraDireita->setFont(fonteZuq(QStringLiteral("Verdana"), 8.25, true));
  imganiv = imagemClicavel(barra, QStringLiteral("imganiv"), QStringLiteral("aniversario"), 16,
                           QStringLiteral("Aniversário"));
  ImgDesp = imagemClicavel(barra, QStringLiteral("ImgDesp"), QStringLiteral("despesa"), 16,
                           QStringLiteral("Despensas vencidas"));
  imgUpdateVersion =
      imagemClicavel(barra, QStringLiteral("imgUpdateVersion"), QStringLiteral("atualiza"), 16,
                     QStringLiteral("Update Version..."));
  imgHelp = imagemClicavel(barra, QStringLiteral("imgHelp"), QStringLiteral("ajuda"), 16,
                           QStringLiteral("Sobre..."));
  // These three show only when there are notices or a download in progress.
  for (QLabel* l : {imganiv, ImgDesp, imgUpdateVersion}) l->hide();
  status->addWidget(lblBarraDireita, 1);
  status->addWidget(imganiv);
  status->addWidget(ImgDesp);
  status->addWidget(imgUpdateVersion);
  status->addWidget(imgHelp);

  // The title strip drags the window; where the window system moves it, the
  // position is saved once the moves settle.
  auto* arraste = new ArrastaJanela(*this);
  arraste->adicionaAlca(Picture1);
  arraste->adicionaAlca(lblTitulo);
  // Moves made by the window system arrive as a stream and are saved once they settle, through
  // moveEvent and the timer. A move made by the drag code is saved at once.
  connect(arraste, &ArrastaJanela::movida, this, [this](bool peloSistema) {
    if (peloSistema)
      arrasteSistema_ = true;  // moveEvent saves once the moves settle
    else
      gravaPosicao();
  });
  // Filtered for hover and clicks; mouse tracking is what delivers moves without a pressed button.
  for (QWidget* w :
       std::initializer_list<QWidget*>{Picture1, lblTitulo, lblMenu, imgMenuRol, lblMinimizar,
                                       lblSair, imgHelp, imganiv, ImgDesp}) {
    w->installEventFilter(this);
    w->setMouseTracking(true);
  }
  posicionaControles();
}

void sysfrmMenuZUQ::posicionaControles() {
  // Placed against the full height: rolling the window up only hides them.
  const int w = width();
  Picture1->setGeometry(1, 1, w - 2, alturaTitulo_ - 1);
  // The tree fills what is left between the strips: 440 - 26 - 24 = 390 px at 96 dpi.
  lsvMenunew->setGeometry(1, alturaTitulo_, w - 2, alturaTotal_ - alturaTitulo_ - alturaStatus_);
  // The status bar has no member and is found by its object name.
  if (auto* barra = findChild<QWidget*>(QStringLiteral("barraStatus")))
    barra->setGeometry(1, alturaTotal_ - alturaStatus_, w - 2, alturaStatus_ - 1);
}

void sysfrmMenuZUQ::resizeEvent(QResizeEvent* evento) {
  QWidget::resizeEvent(evento);
  posicionaControles();
}

// --- start-up ---------------------------------------------------------------

void sysfrmMenuZUQ::Carrega_MDI() {
  zuqZoomCloseToFrom(*this, 0);
  // bandeja_ stays null when no notification-area icon could be made.
  bandeja_ = zuqTaskBarIcon(DicaBandeja, *this, 0);
  // The notification-area icon stands for the window, so it stays out of the
  // task bar; without one the task-bar entry is the way back.
  if (bandeja_) ocultaDaBarraDeTarefas(*this);
  if (bandeja_)
    connect(bandeja_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason motivo) {
              if (motivo == QSystemTrayIcon::Trigger) restauraJanela();
            });
  // The tree is built before the window is shown.
  CarregaMenuAcesso();
  // Rolled up before being placed, so the saved position is checked against the rolled-up size.
  // The unrolling animation comes after show().
  resize(width(), alturaTitulo_);
  posicionaNaTela();
  // The status bar shows the logged-in user's name in capitals.
  lblBarraDireita->setText(zuqUserName().toUpper());
  zuqFormSempreVisivel(*this);
  setWindowState(Qt::WindowNoState);
  show();
  RolaMenuParaBaixo();
  // A silent update check when the last one is more than 30 days old.
  if (precisaVerificarAtualizacao(ctx_)) AtualizaVersao(false);
  imgHelp->setToolTip(QStringLiteral("Sobre Vuvovize ZUQ - Versão %1.%2.%3")
                          .arg(ZUQ_VERSAO_MAIOR)
                          .arg(ZUQ_VERSAO_MENOR)
                          .arg(ZUQ_VERSAO_REVISAO));
}

void sysfrmMenuZUQ::posicionaNaTela() {
  QList<QRect> telas;
  for (QScreen* s : QGuiApplication::screens()) telas << s->geometry();
  // The saved Top and Left user values, the window size, the title height and every screen's
  // geometry go to posicaoSalva. An empty result means the window is centred.
  const auto onde =
      posicaoSalva(ctx_.valorDoUsuario(QStringLiteral("Top")),
                   ctx_.valorDoUsuario(QStringLiteral("Left")), size(), alturaTitulo_, telas);
  if (onde) {
    move(*onde);
    return;
  }
  // Centred as the unrolled window, so that unrolling keeps it on the screen.
  const int altura = height();
  resize(width(), alturaTotal_);
  zuqFormCentraliza(*this);
  resize(width(), altura);
}

void sysfrmMenuZUQ::gravaPosicao() {
  // Stored per user as the strings the next start reads back.
  ctx_.gravaValorDoUsuario(QStringLiteral("Top"), QString::number(pos().y()));
  ctx_.gravaValorDoUsuario(QStringLiteral("Left"), QString::number(pos().x()));
}

// --- menu tree --------------------------------------------------------------

void sysfrmMenuZUQ::CarregaMenuAcesso() {
  Ampulheta ampulheta;
  lsvMenunew->clear();
  ArvoreMenu arvore;
  // On failure the tree stays empty.
  if (!montaArvoreMenu(ctx_, arvore)) return;
  QHash<QString, QTreeWidgetItem*> porChave;
  const QColor cinza(0x80, 0x80, 0x80);
  for (const NoMenu& no : std::as_const(arvore.nos)) {
    // Parents are found only among rows already added, so a row whose parent comes later in
    // arvore.nos, or is absent, becomes a top-level row.
    QTreeWidgetItem* pai = no.pai.isEmpty() ? nullptr : porChave.value(no.pai);
    auto* item = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(lsvMenunew);
    NoMenu n = no;
    // A placeholder row the program gives a function of its own ("Restore")
    // is an entry like any other; the row in the database stays as it is.
    const QString funcao = janelas_->registro().funcaoDoMenu(n.chave);
    // A grey row whose menu key maps to a registered function becomes active. Its tag keeps its
    // first character followed by "funcao" and the function name, so a tag starting "1" becomes
    // "1funcaoRestauraDB" with the "senha" icon.
    if (n.cinza && !funcao.isEmpty() && janelas_->registro().funcao(funcao)) {
      const bool senha = n.tag.startsWith(QLatin1Char('1'));
      n.cinza = false;
      n.imagem = senha ? QStringLiteral("senha") : QStringLiteral("edit");
      n.tag = n.tag.left(1) + QStringLiteral("funcao") + funcao;
    }
    item->setText(0, n.texto);
    item->setIcon(0, IconesZuq::iconeMenu(n.imagem));
    if (n.cinza) item->setForeground(0, cinza);
    item->setData(0, PapelChave, n.chave);
    item->setData(0, PapelTag, n.tag);
    item->setData(0, PapelImagem, n.imagem);
    // With duplicate keys, the first row keeps the lookup.
    if (!porChave.contains(no.chave)) porChave.insert(no.chave, item);
  }
  // No current row until the person picks one: no focus frame around the
  // first entry at start.
  lsvMenunew->setCurrentItem(nullptr);
  // Clearing the selection model's current index as well leaves the tree with no current row.
  lsvMenunew->selectionModel()->clearCurrentIndex();
}

QTreeWidgetItem* sysfrmMenuZUQ::noDoMenu(const QString& chave) const {
  // Walks the whole tree depth-first and returns the first row with that key, or null.
  for (QTreeWidgetItemIterator it(lsvMenunew); *it; ++it)
    if ((*it)->data(0, PapelChave).toString() == chave) return *it;
  return nullptr;
}

void sysfrmMenuZUQ::lsvMenunew_Click(QTreeWidgetItem* item) {
  if (!item || !lsvMenunew->isEnabled()) return;
  // Disabled while the row opens, so a second click meanwhile is ignored; it is enabled again when
  // AbreFormStoredProc returns.
  lsvMenunew->setEnabled(false);
  const QString tag = item->data(0, PapelTag).toString();
  // NoMenu splits the row's tag into the object name and its type; the row's key is the menu name
  // used for the access check.
  AbreFormStoredProc(NoMenu::objetoDaTag(tag), NoMenu::tipoDaTag(tag),
                     item->data(0, PapelChave).toString());
  lsvMenunew->setEnabled(true);
}

// --- dispatch ---------------------------------------------------------------

QWidget* sysfrmMenuZUQ::janelaAberta(const QString& nome) const {
  return janelas_->janelaAberta(nome);
}

void sysfrmMenuZUQ::AbreFormStoredProc(const QString& Objeto, const QString& TipoObjeto,
                                       const QString& Nome_Menu) {
  const QString objeto = Objeto.trimmed();
  if (objeto.isEmpty()) return;  // folders and placeholders
  // Pending events are handled before the menu hides.
  QCoreApplication::processEvents();
  escondeJanela();
  if (!VerificaAcessoMenu(ctx_, Nome_Menu,
                          [this](const QString& nome) { return SolicitaLogin(nome); })) {
    restauraJanela();
    return;
  }
  const QString tipo = TipoObjeto.trimmed();
  if (tipo.compare(QLatin1String("form"), Qt::CaseInsensitive) == 0) {
    if (!janelas_->registro().temJanela(objeto)) {
      // An object not registered as a window reports number 424.
      naoEncontrado(objeto, 424, QStringLiteral("Janela não disponível nesta versão."));
      return;
    }
    QString erro;
    // A window that opens leaves the menu hidden until janelaFechada brings it back; a failure
    // reports number 5 with the error text.
    if (!janelas_->abreJanela(objeto, &erro)) naoEncontrado(objeto, 5, erro);
    return;
  }
  if (tipo.compare(QLatin1String("funcao"), Qt::CaseInsensitive) == 0) {
    const RegistroJanelas::Funcao* funcao = janelas_->registro().funcao(objeto);
    if (!funcao) {
      naoEncontrado(objeto, 438, QStringLiteral("Função não disponível nesta versão."));
      return;
    }
    try {
      (*funcao)(ctx_, this);
    } catch (const std::exception& e) {
      // An exception thrown by the function reports number 5 with its text instead of reaching the
      // event loop.
      naoEncontrado(objeto, 5, QString::fromLocal8Bit(e.what()));
      return;
    }
    // After a function returns, the menu is shown again.
    restauraJanela();
    return;
  }
  // Any type other than "form" or "funcao" is reported with the table, object and type.
  ctx_.mensagens().mensagem(
      QStringLiteral("Tipo(form/funcao) ou Objeto inválido! (Tabela:systbNivelMenu Objeto:") +
          objeto + QStringLiteral(" Tipo:") + TipoObjeto + QLatin1Char(')'),
      IconeMensagem::Critico, BotoesMensagem::Ok, QStringLiteral("AbreFormStoredProc"));
  restauraJanela();
}

void sysfrmMenuZUQ::naoEncontrado(const QString& objeto, int numero, const QString& descricao) {
  // The number is followed directly by the description, for example "5Janela..." with no space
  // between them.
  ctx_.mensagens().critico(QStringLiteral(" [") + objeto +
                           QStringLiteral(" não encontrado! -AbreFormStoredProc]\r\n") +
                           QString::number(numero) + descricao);
  // Every failure path brings the menu back.
  restauraJanela();
}

bool sysfrmMenuZUQ::SolicitaLogin(const QString& NomeMenu) {
  return zuq::SolicitaLogin(ctx_, this, NomeMenu);
}

// --- showing and hiding -------------------------------------------------------

void sysfrmMenuZUQ::escondeJanela() { hide(); }

void sysfrmMenuZUQ::restauraJanela() {
  // Does nothing while the program is ending.
  if (saindo_) return;
  // Only the minimized and maximized bits are cleared; any other state bits are kept.
  setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
  show();
  raise();
  activateWindow();
}

void sysfrmMenuZUQ::defineBarraStatus(const QString& texto) { lblBarraDireita->setText(texto); }

bool sysfrmMenuZUQ::abreJanela(const QString& nome) {
  return janelas_->abreJanela(nome) != nullptr;
}

int sysfrmMenuZUQ::abreModal(const QString& nome, const QVariantMap& valores, QWidget* pai,
                             QVariantMap* retorno) {
  return janelas_->abreModal(nome, valores, pai, retorno);
}

void sysfrmMenuZUQ::lblMinimizar_Click() {
  zuqZoomCloseToFrom(*this, 1);
  if (bandeja_)
    hide();  // it lives on as the notification-area icon
  else
    showMinimized();  // no notification area: the task-bar entry brings it back
}

void sysfrmMenuZUQ::changeEvent(QEvent* evento) {
  QWidget::changeEvent(evento);
  // State changes during the rolling animation are ignored.
  if (evento->type() == QEvent::WindowStateChange && !animando_) {
    if (windowState() & Qt::WindowMinimized) {
      // With a notification icon, minimizing becomes hiding, queued until the state change is
      // handled.
      if (bandeja_) QTimer::singleShot(0, this, [this] { hide(); });
    } else if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
      // The window is never left maximized or full screen.
      setWindowState(Qt::WindowNoState);
    }
  } else if (evento->type() == QEvent::ActivationChange && isActiveWindow()) {
    // Each activation refreshes the notice icons.
    Form_Activate();
  }
}

bool sysfrmMenuZUQ::fechaJanelasAbertas() {
  for (QWidget* w : janelas_->janelasAbertas())
    if (w->isVisible() && !w->close()) return false;  // it asked and was kept open
  return true;
}

void sysfrmMenuZUQ::lblSair_Click() {
  if (saindo_) return;
  // Set before the windows close, so their janelaFechada signals do not bring the menu back. It is
  // reset if one of them refuses.
  saindo_ = true;
  if (!fechaJanelasAbertas()) {
    saindo_ = false;
    return;
  }
  zuqZoomCloseToFrom(*this, 1);
  zuqTaskBarIcon(DicaBandeja, *this, 1);
  // The icon pointer is dropped so nothing uses it after zuqTaskBarIcon has been called with 1.
  bandeja_ = nullptr;
  if (mensagem_) mensagem_->close();
  hide();
  // encerrado is connected to QCoreApplication::quit at start-up.
  emit encerrado();
}

void sysfrmMenuZUQ::closeEvent(QCloseEvent* evento) {
  if (saindo_) {
    evento->accept();
    return;
  }
  // Closing the window by the system (Alt+F4) ends the program as "X" does.
  evento->ignore();
  lblSair_Click();
}

// --- rolling ------------------------------------------------------------------

bool sysfrmMenuZUQ::enrolada() const {
  const qreal escala = screen() ? screen()->logicalDotsPerInch() / 96.0 : 1.0;
  // The threshold scales too: 37 px at 96 dpi, qRound(55.5) = 56 px at 144 dpi.
  return height() < qRound(LimiteEnrolada * escala);
}

// "Menu" turns bold under the pointer.
void sysfrmMenuZUQ::negritoNoMenu(bool negrito) {
  QFont f = lblMenu->font();
  // Skips setting an unchanged font.
  if (f.bold() == negrito) return;
  f.setBold(negrito);
  lblMenu->setFont(f);
}

// The chevron points where a click rolls the window: down when rolled up,
// up when unrolled.
void sysfrmMenuZUQ::mostraSentidoDoRolo() {
  const bool paraBaixo = enrolada();
  imgMenuRol->setPixmap(
      IconesZuq::imagem(paraBaixo ? QStringLiteral("rol") : QStringLiteral("rolcima"), 14));
  imgMenuRol->setToolTip(paraBaixo ? QStringLiteral("Clique para exibir o menu")
                                   : QStringLiteral("Clique para recolher o menu"));
}

void sysfrmMenuZUQ::rola(int alturaFinal) {
  // With animations off, the height jumps straight to its final value.
  if (!animacoesAtivas()) {
    animacao_->stop();
    resize(width(), alturaFinal);
    animando_ = false;
    lsvMenunew->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mostraSentidoDoRolo();
    return;
  }
  animacao_->stop();
  animando_ = true;
  // The scroll bar is kept off while the height changes and turned back on when the animation
  // finishes.
  lsvMenunew->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  animacao_->setStartValue(height());
  animacao_->setEndValue(alturaFinal);
  // The duration is 1 ms per pixel travelled, clamped to 80–240 ms: rolling from 440 to 26 takes
  // 240 ms, and a 50 px move takes 80 ms.
  animacao_->setDuration(qBound(80, qAbs(alturaFinal - height()), 240));
  animacao_->start();
}

void sysfrmMenuZUQ::RolaMenuParaBaixo() { rola(alturaTotal_); }

void sysfrmMenuZUQ::RolaMenuParaCima() { rola(alturaTitulo_); }

void sysfrmMenuZUQ::lblMenu_Click() {
  // Clicks during the animation are ignored.
  if (animando_) return;
  if (enrolada())
    RolaMenuParaBaixo();
  else
    RolaMenuParaCima();
}

// --- program update -----------------------------------------------------------

void sysfrmMenuZUQ::AtualizaVersao(bool bExibeTela) {
  // The callback receives the message window and starts the download; with bExibeTela false it is
  // the silent check at start-up.
  ExibeMensagem(mensagem_, QStringLiteral("Atualizando versão - Download"), QString(), true,
                bExibeTela, [this](sysfrmMensagem& janela) {
                  imgUpdateVersion->show();
                  // The download runs on this window's event loop; it belongs to the main
                  // window, so closing the message window only cancels it.
                  auto* baixa = new BaixaAtualizacao(ctx_,
                                                     pastaPrograma_.isEmpty()
                                                         ? QCoreApplication::applicationDirPath()
                                                         : pastaPrograma_,
                                                     this);
                  // Line updates are dropped once the message window is gone.
                  QPointer<sysfrmMensagem> vigia(&janela);
                  baixa->aoAdicionarLinha = [vigia](const QString&, const QString& texto) {
                    if (vigia) vigia->lblMensagem->setPlainText(texto);
                  };
                  // When the download ends, the icon is hidden, any error is shown with the menu
                  // restored, and the downloader deletes itself.
                  baixa->aoTerminar = [this, baixa](const BaixaAtualizacao::Resultado& r) {
                    imgUpdateVersion->hide();
                    if (!r.mensagemErro.isEmpty()) {
                      ctx_.mensagens().critico(r.mensagemErro);
                      restauraJanela();
                    }
                    baixa->deleteLater();
                  };
                  // Connected with baixa as the receiver, so this runs only while the downloader
                  // exists.
                  connect(&janela, &QObject::destroyed, baixa, [baixa] {
                    if (baixa->emAndamento()) baixa->cancela();
                  });
                  baixa->inicia();
                });
}

void sysfrmMenuZUQ::AtualizaVersaoPeloMenu() {
  // Without a configured address, the person is told instead of a download starting.
  if (!ConfiguracaoAtualizacao::le(ctx_.configuracoes()).enderecoConfigurado()) {
    ctx_.mensagens().mensagem(QStringLiteral("Endereço de atualização não configurado."),
                              IconeMensagem::Exclamacao);
    return;
  }
  AtualizaVersao(true);
}

// --- notices ------------------------------------------------------------------

bool sysfrmMenuZUQ::VerificaAniversario(bool bExibe) {
  // Errors are shown when the person asked for the list, not at every
  // activation (a message there would reactivate the window again and again).
  const QString texto = textoAniversarios(ctx_, bExibe);
  // Blank text means there is nothing to show.
  if (texto.trimmed().isEmpty()) return false;
  if (bExibe) ExibeMensagem(mensagem_, TituloAniversarios, texto, false, true);
  return true;
}

bool sysfrmMenuZUQ::VerificaVuvovizeVencida(bool bExibe) {
  const QString texto = textoVuvovizeVencida(ctx_, bExibe);
  if (texto.trimmed().isEmpty()) return false;
  if (bExibe) ExibeMensagem(mensagem_, TituloVuvovizeVencida, texto, false, true);
  return true;
}

void sysfrmMenuZUQ::Form_Activate() {
  // Skipped while ending the program or without a database connection.
  if (saindo_ || !ctx_.cnConexao) return;
  // Silent checks: errors stay hidden here and the icons only show or hide.
  imganiv->setVisible(VerificaAniversario(false));
  ImgDesp->setVisible(VerificaVuvovizeVencida(false));
}

void sysfrmMenuZUQ::imganiv_Click() {
  // Asked for explicitly, so errors show; nothing to show hides the icon.
  if (!VerificaAniversario(true)) imganiv->hide();
}

void sysfrmMenuZUQ::ImgDesp_Click() {
  // A silent check comes first: empty hides the icon with no message. Otherwise the list is shown,
  // and the icon is hidden if that second check comes back empty.
  if (!VerificaVuvovizeVencida(false) || !VerificaVuvovizeVencida(true)) ImgDesp->hide();
}

void sysfrmMenuZUQ::imgHelp_Click() {
  // A single child presentation window is reused across clicks.
  auto* apresentacao = findChild<sysfrmApresent*>();
  if (!apresentacao) {
    apresentacao = new sysfrmApresent(QDateTime(ctx_.dtUltimaAtualizacao, QTime(0, 0)),
                                      QCoreApplication::applicationDirPath(), this);
    // The added Qt::Window flag makes the child a separate top-level window that the menu still
    // owns.
    apresentacao->setWindowFlags(apresentacao->windowFlags() | Qt::Window);
  }
  apresentacao->show();
  apresentacao->raise();
}

// --- mouse --------------------------------------------------------------------

void sysfrmMenuZUQ::moveEvent(QMoveEvent* evento) {
  QWidget::moveEvent(evento);
  // Only system-driven drags save through the timer.
  if (arrasteSistema_) gravaPosicaoTimer_.start();
}

bool sysfrmMenuZUQ::eventFilter(QObject* objeto, QEvent* evento) {
  const QEvent::Type tipo = evento->type();
  const auto botaoEsquerdo = [&] {
    return static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton;
  };
  if (objeto == lblTitulo || objeto == Picture1) {
    // A move over "Menu" that the label passes on to the strip is still over
    // "Menu".
    if (tipo == QEvent::MouseMove &&
        (objeto == lblTitulo ||
         !lblMenu->geometry().contains(static_cast<QMouseEvent*>(evento)->position().toPoint())))
      negritoNoMenu(false);
    // Not consumed, so the drag filter also gets the event.
    return false;  // the drag filter's
  }
  if (objeto == imgMenuRol && (tipo == QEvent::MouseMove || tipo == QEvent::Enter))
    lblMenu->show();
  else if (objeto == lblMenu && (tipo == QEvent::MouseMove || tipo == QEvent::Enter))
    negritoNoMenu(true);
  else if (objeto == lblMenu && tipo == QEvent::Leave)
    negritoNoMenu(false);
  // Left-button releases on the strip's labels and the status icons act as clicks and are
  // consumed. Other releases pass on.
  if (tipo == QEvent::MouseButtonRelease && botaoEsquerdo()) {
    if (objeto == lblMenu || objeto == imgMenuRol)
      lblMenu_Click();
    else if (objeto == lblMinimizar)
      lblMinimizar_Click();
    else if (objeto == lblSair)
      lblSair_Click();
    else if (objeto == imgHelp)
      imgHelp_Click();
    else if (objeto == imganiv)
      imganiv_Click();
    else if (objeto == ImgDesp)
      ImgDesp_Click();
    else
      return false;
    return true;
  }
  if (objeto == lsvMenunew && tipo == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    // Enter acts like clicking the current row; with no current row, lsvMenunew_Click returns
    // without doing anything.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      lsvMenunew_Click(lsvMenunew->currentItem());
      return true;
    }
  }
  return QWidget::eventFilter(objeto, evento);
}

}  // namespace zuq
