#include "kit/sysfrmApresent.h"

#include "kit/FuncoesForm.h"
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
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(294, 236);  // 4410 x 3540 twips
  setWindowTitle(QStringLiteral("Divavod Eruroder"));

  auto* fundo = new QLabel(this);
  fundo->setPixmap(QPixmap(QStringLiteral(":/kit/apresentacao.png")));
  fundo->setGeometry(rect());

  const QColor azulEscuro(0, 0, 128);
  lblNomeSistema = new QLabel(QStringLiteral("Divavod Eruroder"), this);
  lblNomeSistema->setObjectName(QStringLiteral("lblNomeSistema"));
  QFont nome(QStringLiteral("Comic Sans MS"), 12);
  nome.setBold(true);
  nome.setItalic(true);
  lblNomeSistema->setFont(nome);
  lblNomeSistema->setAlignment(Qt::AlignCenter);
  lblNomeSistema->setStyleSheet(QStringLiteral("color: #163f78;"));

  QFont pequena(QStringLiteral("Comic Sans MS"));
  pequena.setPointSizeF(8.25);
  lblVersao = new QLabel(this);
  lblVersao->setObjectName(QStringLiteral("lblVersao"));
  lblPath = new QLabel(this);
  lblPath->setObjectName(QStringLiteral("lblPath"));
  for (QLabel* l : {lblVersao, lblPath}) {
    l->setFont(pequena);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: #000080;"));
  }
  lblVersao->setText(QStringLiteral("Ultima atualização: ") +
                     dtUltimaAtualizacao.toString(QStringLiteral("dd/MM/yyyy HH:mm")) +
                     QLatin1Char('\n') +
                     QStringLiteral("Versão: %1.%2.%3")
                         .arg(ZUQ_VERSAO_MAIOR)
                         .arg(ZUQ_VERSAO_MENOR)
                         .arg(ZUQ_VERSAO_REVISAO));
  lblPath->setText(pastaPrograma);
  lblPath->setToolTip(pastaPrograma);

  Image2 = new QLabel(this);
  Image2->setObjectName(QStringLiteral("Image2"));
  Image2->setPixmap(QPixmap(QStringLiteral(":/kit/icone.png"))
                        .scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  Image2->setToolTip(QStringLiteral("Fechar"));
  Image2->setCursor(Qt::PointingHandCursor);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 62, 14, 10);
  layout->setSpacing(6);
  layout->addWidget(lblNomeSistema);
  layout->addWidget(lblVersao);
  layout->addWidget(lblPath);
  layout->addStretch();
  layout->addWidget(Image2, 0, Qt::AlignRight);
}

void sysfrmApresent::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  zuqFormCentraliza(*this);
  zuqZoomCloseToFrom(*this, 0);
}

void sysfrmApresent::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  pressionado_ = true;
  arrastou_ = false;
  origemArraste_ = e->globalPosition().toPoint() - frameGeometry().topLeft();
}

void sysfrmApresent::mouseMoveEvent(QMouseEvent* e) {
  if (!pressionado_ || !(e->buttons() & Qt::LeftButton)) return;
  const QPoint destino = e->globalPosition().toPoint() - origemArraste_;
  if ((destino - pos()).manhattanLength() > 2) arrastou_ = true;
  if (arrastou_) move(destino);
}

void sysfrmApresent::mouseReleaseEvent(QMouseEvent*) {
  const bool fecha = pressionado_ && !arrastou_;
  pressionado_ = false;
  if (fecha) close();
}

void sysfrmApresent::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape)
    close();
  else
    QWidget::keyPressEvent(e);
}

}  // namespace zuq
