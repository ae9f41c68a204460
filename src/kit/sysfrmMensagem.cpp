/*
 * Implements the sliding message card, which is placed only by its top edge against its screen's
 * available area. topoEscondida is just below the bottom, topoErguida shows the whole card plus a
 * small gap, and topoAbaixada leaves only a strip showing. deslizaAte animates the pos property
 * between these tops, or jumps straight there when animations are off, and can run a follow-up at
 * the end. ativa runs once, closing runs once, and toggling is refused while closing.
 * ExibeMensagem keeps at most one card through its QPointer.
 */
#include "kit/sysfrmMensagem.h"

#include "kit/BarraDeTarefas.h"
#include "kit/EstiloZuq.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QScreen>

namespace zuq {

namespace {

constexpr QRgb kVerdeTransparente = 0xFF00FF00;
constexpr int kTwipsPorPixel = 15;

// Converts twips to pixels at 15 per pixel, rounded: 100 twips give 7 px and 3210 give 214.
int px(int twips) { return qRound(double(twips) / kTwipsPorPixel); }

}  // namespace

void FormFormatoImagem(QWidget& janela, const QImage& imagem, QRgb transparente) {
  // A null picture leaves the window unshaped, as a plain rectangle.
  if (imagem.isNull()) return;
  // RGB32 makes every pixel opaque, so the key colour is OR-ed with 0xFF000000 to match.
  const QImage rgb = imagem.convertToFormat(QImage::Format_RGB32);
  // The mask image marks the transparent pixels with 1, which a bitmap takes
  // as "cut"; every other pixel stays in the window's region.
  const QBitmap mascara =
      QBitmap::fromImage(rgb.createMaskFromColor(transparente | 0xFF000000, Qt::MaskInColor));
  janela.setMask(mascara);
}

sysfrmMensagem::sysfrmMensagem(QWidget* pai)
    : QWidget(pai, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      animacao_(new QPropertyAnimation(this, "pos", this)) {
  setObjectName(QStringLiteral("sysfrmMensagem"));
  setWindowTitle(QStringLiteral("Mensagem ZUQ"));
  setAttribute(Qt::WA_DeleteOnClose);
  // Showing without activation leaves keyboard focus in the window that had it.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(357, 243);  // 5355 x 3645 twips

  const QImage figura(QStringLiteral(":/kit/mensagem.png"));
  auto* fundo = new QLabel(this);
  fundo->setPixmap(QPixmap::fromImage(figura));
  fundo->setGeometry(rect());
  // The mask also stops the cut-out parts from receiving mouse events.
  FormFormatoImagem(*this, figura, kVerdeTransparente);

  lblTitulo = new QLabel(QStringLiteral("Título"), this);
  lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  lblTitulo->setFont(fonteZuq(QStringLiteral("Arial"), 9.75, true));
  lblTitulo->setAlignment(Qt::AlignCenter);
  lblTitulo->setGeometry(34, 0, width() - 68, 30);
  lblTitulo->setCursor(Qt::PointingHandCursor);
  lblTitulo->setToolTip(QStringLiteral("Clique para recolher ou mostrar"));

  lblFechar = new QLabel(QStringLiteral("X"), this);
  lblFechar->setObjectName(QStringLiteral("lblFechar"));
  lblFechar->setFont(fonteZuq(QStringLiteral("Arial Black"), 8.25, true));
  lblFechar->setAlignment(Qt::AlignCenter);
  lblFechar->setGeometry(width() - 30, 5, 20, 20);
  lblFechar->setCursor(Qt::PointingHandCursor);
  lblFechar->setToolTip(QStringLiteral("Fechar"));
  // Presses and releases on lblFechar are handled in eventFilter, so they never reach
  // mousePressEvent.
  lblFechar->installEventFilter(this);

  lblMensagem = new QPlainTextEdit(this);
  lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
  lblMensagem->setReadOnly(true);
  lblMensagem->setLineWrapMode(QPlainTextEdit::NoWrap);
  lblMensagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  lblMensagem->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  lblMensagem->setFont(fonteZuq(QStringLiteral("Comic Sans MS"), 9.75));
  lblMensagem->setFrameShape(QFrame::NoFrame);
  // The transparent viewport lets the background picture show through the text.
  lblMensagem->viewport()->setAutoFillBackground(false);
  lblMensagem->setGeometry(14, 40, width() - 28, height() - 54);

  // The card starts centred horizontally just below the available area, out of sight until ativa.
  move(esquerda(), topoEscondida());
  ocultaDaBarraDeTarefas(*this);
}

QRect sysfrmMensagem::areaTela() const {
  // Falls back to the primary screen, and to 1024×768 when there is no screen at all.
  QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
  return tela ? tela->availableGeometry() : QRect(0, 0, 1024, 768);
}

int sysfrmMensagem::esquerda() const {
  const QRect a = areaTela();
  return a.x() + (a.width() - width()) / 2;
}

int sysfrmMensagem::topoEscondida() const { return areaTela().bottom() + 1; }
// With the 243 px height, the raised top sits 250 px above the hidden top (243 + 7), and the
// lowered top sits 29 px above it (243 − 214).
int sysfrmMensagem::topoErguida() const { return topoEscondida() - (height() + px(100)); }
int sysfrmMensagem::topoAbaixada() const { return topoEscondida() - (height() - px(3210)); }

void sysfrmMensagem::deslizaAte(int topo, int passoTwips, std::function<void()> depois) {
  animacao_->stop();
  // Stopping and disconnecting first means only the latest slide's follow-up can run.
  disconnect(animacao_, &QPropertyAnimation::finished, nullptr, nullptr);
  const QPoint destino(esquerda(), topo);
  // The old window moved one step (passoTwips) about every 10 ms.
  const int passos = qMax(1, qAbs(topo - y()) / qMax(1, px(passoTwips)));
  if (!animacoesAtivas()) {
    move(destino);
    if (depois) depois();
    return;
  }
  animacao_->setDuration(qBound(60, passos * 8, 700));
  // The slide starts from the current top, so an interrupted slide continues from where the card
  // stands.
  animacao_->setStartValue(QPoint(esquerda(), y()));
  animacao_->setEndValue(destino);
  if (depois) connect(animacao_, &QPropertyAnimation::finished, this, std::move(depois));
  animacao_->start();
}

void sysfrmMensagem::ativa() {
  if (ativada_) return;
  ativada_ = true;
  if (bExibeTela) {
    move(esquerda(), topoEscondida());
    show();
    deslizaAte(topoErguida(), 80);
  }
  // The download runs right after the slide starts, before it has finished, and still runs when
  // the card is never shown.
  if (bExecutaDownload && acaoDownload_) acaoDownload_(*this);
}

void sysfrmMensagem::alternaAbaixada() {
  // Once closing has begun, a click cannot pull the card back up.
  if (fechando_) return;
  abaixada_ = !abaixada_;
  deslizaAte(abaixada_ ? topoAbaixada() : topoErguida(), abaixada_ ? 30 : 80);
}

void sysfrmMensagem::fechaDeslizando() {
  if (fechando_) return;
  fechando_ = true;
  if (!isVisible()) {
    close();
    return;
  }
  // close() in the follow-up deletes the window, so nothing may touch it after this slide ends.
  deslizaAte(topoEscondida(), 50, [this] { close(); });
}

void sysfrmMensagem::mousePressEvent(QMouseEvent* e) {
  // Presses on lblTitulo arrive here as well, because the label leaves them unhandled, and that is
  // how a title click toggles the card.
  if (e->button() == Qt::LeftButton) alternaAbaixada();
}

bool sysfrmMensagem::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == lblFechar && evento->type() == QEvent::MouseButtonRelease) {
    fechaDeslizando();
    return true;
  }
  // Presses on the mark are swallowed as well; otherwise they would pass to the card and toggle
  // it.
  if (objeto == lblFechar && evento->type() == QEvent::MouseButtonPress) return true;
  return QWidget::eventFilter(objeto, evento);
}

sysfrmMensagem* ExibeMensagem(QPointer<sysfrmMensagem>& atual, const QString& sTitulo,
                              const QString& mensagem, bool bExecutaDownload, bool bExibeTela,
                              const sysfrmMensagem::AcaoDownload& download) {
  if (atual) {
    // close() only schedules the deletion, so atual is cleared by hand here.
    atual->close();  // deletes itself
    atual = nullptr;
  }
  auto* janela = new sysfrmMensagem;
  atual = janela;
  janela->lblMensagem->setPlainText(mensagem);
  janela->lblTitulo->setText(sTitulo);
  janela->bExecutaDownload = bExecutaDownload;
  janela->bExibeTela = bExibeTela;
  if (download) janela->defineAcaoDownload(download);
  janela->ativa();
  // Out of sight (no bExibeTela) the window stays hidden for the download,
  // which closes it when done; the next message replaces it anyway.
  QCoreApplication::processEvents();
  // Returns atual rather than janela, so the result is null if the window has already been
  // destroyed.
  return atual;
}

}  // namespace zuq
