/*
 * Builds the presentation card: a frameless, always-on-top tool window with a fixed background
 * picture, a vertical layout of the name, the update and version text and the folder, and a small
 * image at the bottom right. There are three ways to close it: the drag helper's clicado signal
 * closes it on a left click, mouseReleaseEvent closes it when a release lands on Image2, and
 * Escape closes it. Each show recentres the card and calls zuqZoomCloseToFrom with 0.
 */
#include "kit/sysfrmApresent.h"

#include "kit/ArrastaJanela.h"
#include "kit/BarraDeTarefas.h"
#include "kit/EstiloZuq.h"
#include "kit/FuncoesForm.h"
#include "util/NomePrograma.h"
#include "zuqversao.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace zuq {

sysfrmApresent::sysfrmApresent(const QDateTime& dtUltimaAtualizacao, const QString& pastaPrograma,
                               QWidget* pai)
    : QWidget(pai, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("sysfrmApresent"));
  // WA_DeleteOnClose makes every close path free the window, so any plain pointer kept after
  // close() dangles.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(294, 236);  // 4410 x 3540 twips
  setWindowTitle(tituloPrograma());

  auto* fundo = new QLabel(this);
  fundo->setPixmap(QPixmap(QStringLiteral(":/kit/apresentacao.png")));
  // The background is a plain child sized to the fixed rect and kept outside the layout. It is
  // created first, so the labels made after it stack above it.
  fundo->setGeometry(rect());

  lblNomeSistema = new QLabel(tituloPrograma(), this);
  lblNomeSistema->setObjectName(QStringLiteral("lblNomeSistema"));
  lblNomeSistema->setFont(fonteZuq(QStringLiteral("Comic Sans MS"), 12, true, true));
  lblNomeSistema->setAlignment(Qt::AlignCenter);

  const QFont pequena = fonteZuq(QStringLiteral("Comic Sans MS"), 8.25);
  lblVersao = new QLabel(this);
  lblVersao->setObjectName(QStringLiteral("lblVersao"));
  lblPath = new QLabel(this);
  lblPath->setObjectName(QStringLiteral("lblPath"));
  for (QLabel* l : {lblVersao, lblPath}) {
    l->setFont(pequena);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
  }
  // Two lines: the update stamp as "dd/MM/yyyy HH:mm", then the three version parts joined by
  // dots. For example, 2, 5 and 17 give "Versão: 2.5.17".
  lblVersao->setText(QStringLiteral("Ultima atualização: ") +
                     dtUltimaAtualizacao.toString(QStringLiteral("dd/MM/yyyy HH:mm")) +
                     QLatin1Char('\n') +
                     QStringLiteral("Versão: %1.%2.%3")
                         .arg(ZUQ_VERSAO_MAIOR)
                         .arg(ZUQ_VERSAO_MENOR)
                         .arg(ZUQ_VERSAO_REVISAO));
  lblPath->setText(pastaPrograma);
  // The tooltip repeats the folder, so it stays readable even if the label cannot show all of it.
  lblPath->setToolTip(pastaPrograma);

  Image2 = new QLabel(this);
  Image2->setObjectName(QStringLiteral("Image2"));
  Image2->setPixmap(QPixmap(QStringLiteral(":/kit/icone.png"))
                        .scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  Image2->setToolTip(QStringLiteral("Fechar"));
  Image2->setCursor(Qt::PointingHandCursor);

  auto* layout = new QVBoxLayout(this);
  // The 62 px top margin starts the labels that far down the card, and the stretch below them
  // pushes Image2 to the bottom edge.
  layout->setContentsMargins(14, 62, 14, 10);
  layout->setSpacing(6);
  layout->addWidget(lblNomeSistema);
  layout->addWidget(lblVersao);
  layout->addWidget(lblPath);
  layout->addStretch();
  layout->addWidget(Image2, 0, Qt::AlignRight);

  ocultaDaBarraDeTarefas(*this);
  auto* arraste = new ArrastaJanela(*this);
  // The drag helper reports clicks through clicado. Only a left click closes the window; other
  // buttons are ignored here.
  connect(arraste, &ArrastaJanela::clicado, this, [this](Qt::MouseButton botao) {
    if (botao == Qt::LeftButton) close();
  });
}

void sysfrmApresent::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  zuqFormCentraliza(*this);
  zuqZoomCloseToFrom(*this, 0);
}

// Releasing any button over the small image closes the window, wherever the
// press was.
void sysfrmApresent::mouseReleaseEvent(QMouseEvent* e) {
  // The position is in this widget's coordinates, which matches Image2's geometry because Image2
  // is a direct child. isVisible skips a release that arrives after the window is already hidden.
  if (isVisible() && Image2->geometry().contains(e->position().toPoint()))
    close();
  else
    QWidget::mouseReleaseEvent(e);
}

void sysfrmApresent::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape)
    close();
  else
    QWidget::keyPressEvent(e);
}

}  // namespace zuq
