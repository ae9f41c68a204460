/*
 * A fixed-size, application-modal wait window with an animated ring of dots, a progress bar and a
 * percent label. inicia resets the progress, sets the wait cursor and shows the window. rotulo and
 * percentual update it and process events so it repaints during long work; termina closes it. A 30
 * ms timer, started when the window is shown, turns the ring, refreshes the percent text and
 * closes the window once progress reaches 100. cursorPosto_ records whether this window pushed the
 * wait cursor, so closing, termina and the destructor restore it at most once.
 */
#include "kit/sysfrmAguarde.h"

#include "kit/FuncoesForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QtMath>

namespace zuq {

sysfrmAguarde::sysfrmAguarde(QWidget* pai)
    : QWidget(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("sysfrmAguarde"));
  setWindowTitle(QStringLiteral(" Aguarde..."));
  setFixedSize(291, 122);  // 4365 x 1830 twips
  setAutoFillBackground(true);
  // While long work runs nothing else takes input; other windows repaint.
  setWindowModality(Qt::ApplicationModal);

  aniAguarde = new QLabel(this);
  aniAguarde->setObjectName(QStringLiteral("aniAguarde"));
  aniAguarde->setFixedSize(36, 36);
  lblAguarde = new QLabel(QStringLiteral("Aguarde...  Preparando "), this);
  lblAguarde->setObjectName(QStringLiteral("lblAguarde"));
  lblAguarde->setWordWrap(true);
  QFont negrito = lblAguarde->font();
  negrito.setBold(true);
  lblAguarde->setFont(negrito);
  prbiniped = new QProgressBar(this);
  prbiniped->setObjectName(QStringLiteral("prbiniped"));
  prbiniped->setRange(0, 100);
  prbiniped->setValue(0);
  prbiniped->setTextVisible(false);
  prbiniped->setFixedHeight(14);
  lblPerc = new QLabel(QStringLiteral("100% Executado"), this);
  lblPerc->setObjectName(QStringLiteral("lblPerc"));
  lblPerc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
  // The Cancel button is created disabled and hidden.
  cmdCancelar->setEnabled(false);
  cmdCancelar->hide();

  auto* grade = new QGridLayout(this);
  grade->setContentsMargins(12, 10, 12, 10);
  grade->setHorizontalSpacing(10);
  // The animation spans rows 0 and 1 of the left column, and the texts sit in column 1, which
  // takes any extra width.
  grade->addWidget(aniAguarde, 0, 0, 2, 1, Qt::AlignTop);
  grade->addWidget(lblAguarde, 0, 1);
  grade->addWidget(prbiniped, 1, 1);
  grade->addWidget(lblPerc, 2, 1);
  grade->setColumnStretch(1, 1);

  // The pattern moves once every three ticks, so a full turn of twelve steps takes 36 ticks, about
  // 1.08 s.
  tmrAguarde.setInterval(30);
  connect(&tmrAguarde, &QTimer::timeout, this, &sysfrmAguarde::tmrAguarde_Timer);
  desenhaAnimacao();
}

// Also restores the cursor when the window is destroyed without being closed.
sysfrmAguarde::~sysfrmAguarde() { soltaCursor(); }

// Shown by a caller (who sets lblAguarde and the progress bar) or by
// inicia(): the timer runs from here and closes the window at 100.
void sysfrmAguarde::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  zuqFormCentraliza(*this);
  tmrAguarde.start();
}

void sysfrmAguarde::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Brings the window back to its normal state after any resize, and centres it again when
  // visible.
  setWindowState(Qt::WindowNoState);
  if (isVisible()) zuqFormCentraliza(*this);
}

void sysfrmAguarde::closeEvent(QCloseEvent* e) {
  tmrAguarde.stop();
  soltaCursor();
  QWidget::closeEvent(e);
}

void sysfrmAguarde::soltaCursor() {
  if (cursorPosto_) QApplication::restoreOverrideCursor();
  cursorPosto_ = false;
}

void sysfrmAguarde::inicia(const QString& legenda) {
  if (!legenda.isEmpty()) lblAguarde->setText(legenda);
  prbiniped->setValue(0);
  // -1 means no caller text is held, so the next tick writes the number itself.
  textoDoValor_ = -1;
  lblPerc->setText(QStringLiteral("0% Executado"));
  // Override cursors stack in QApplication, so the cursor is pushed only once even if inicia is
  // called again; soltaCursor pops it once.
  if (!cursorPosto_) QApplication::setOverrideCursor(Qt::WaitCursor);
  cursorPosto_ = true;
  show();
  raise();
  // Painted before the work goes on: the first frame is never an empty one.
  repaint();
  QCoreApplication::processEvents();
}

void sysfrmAguarde::rotulo(const QString& texto) {
  // Updates are ignored while the window is hidden.
  if (!isVisible()) return;
  lblAguarde->setText(texto);
  QCoreApplication::processEvents();
}

void sysfrmAguarde::percentual(int valor, const QString& texto) {
  if (!isVisible()) return;
  // Out-of-range values are clamped: 150 shows 100, -5 shows 0.
  prbiniped->setValue(qBound(0, valor, 100));
  if (!texto.isEmpty()) {
    lblPerc->setText(texto);
    // The caller's text is tied to this value, and the timer keeps it until the bar moves.
    textoDoValor_ = prbiniped->value();
  }
  QCoreApplication::processEvents();
}

void sysfrmAguarde::termina() {
  if (isVisible()) close();
  soltaCursor();
}

int sysfrmAguarde::progresso() const { return prbiniped->value(); }

void sysfrmAguarde::tmrAguarde_Timer() {
  // A caller's own text stays while the value it was given with stays.
  if (prbiniped->value() != textoDoValor_)
    lblPerc->setText(QString::number(prbiniped->value()) + QStringLiteral("% Executado"));
  quadro_ = (quadro_ + 1) % 36;
  desenhaAnimacao();
  // Reaching 100 closes the window on the next tick; closeEvent then stops the timer and restores
  // the cursor.
  if (prbiniped->value() >= 100) close();
}

// A ring of dots turning, drawn each tick.
void sysfrmAguarde::desenhaAnimacao() {
  const qreal dpr = devicePixelRatioF();
  // The pixmap is sized by the device pixel ratio so the dots stay sharp on high-density screens.
  QPixmap quadro(QSize(36, 36) * dpr);
  quadro.setDevicePixelRatio(dpr);
  quadro.fill(Qt::transparent);
  QPainter p(&quadro);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(18, 18);
  for (int i = 0; i < 12; ++i) {
    // For quadro_ 6 (step 2), dot 2 has idade 0 and alpha 0.15, while dot 1 has idade 11 and alpha
    // 1.0. The brightest dot trails the step, and the others fade around the ring.
    const int idade = (i - quadro_ / 3 + 12) % 12;
    QColor cor(47, 111, 196);
    cor.setAlphaF(0.15 + 0.85 * (idade / 11.0));
    p.setBrush(cor);
    p.setPen(Qt::NoPen);
    const qreal a = qDegreesToRadians(i * 30.0);
    p.drawEllipse(QPointF(12 * qCos(a), 12 * qSin(a)), 2.6, 2.6);
  }
  p.end();
  aniAguarde->setPixmap(quadro);
}

}  // namespace zuq
