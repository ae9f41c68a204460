/*
 * An event filter on the window and on each added handle turns a left-button press-and-move into a
 * window move. Once the pointer has gone 3 pixels (Manhattan distance), it asks the window system
 * to move the window; if that fails, it moves the window itself to its start position plus the
 * pointer's offset. A release with no drag is reported as clicado.
 */
#include "kit/ArrastaJanela.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace zuq {

ArrastaJanela::ArrastaJanela(QWidget& janela) : QObject(&janela), janela_(janela) {
  janela.installEventFilter(this);
}

void ArrastaJanela::adicionaAlca(QWidget* alca) {
  if (alca) alca->installEventFilter(this);
}

bool ArrastaJanela::eventFilter(QObject* objeto, QEvent* evento) {
  switch (evento->type()) {
    case QEvent::MouseButtonPress: {
      auto* m = static_cast<QMouseEvent*>(evento);
      pressionado_ = true;
      arrastando_ = false;
      peloSistema_ = false;
      origem_ = m->globalPosition().toPoint();
      inicioJanela_ = janela_.pos();
      // The press is consumed only on an added handle with the left button; on the window itself
      // it still reaches the window.
      return m->button() == Qt::LeftButton && objeto != &janela_;
    }
    case QEvent::MouseMove: {
      auto* m = static_cast<QMouseEvent*>(evento);
      // After the window system has taken over, peloSistema_ makes later moves pass through until
      // the next press resets it.
      if (!pressionado_ || !(m->buttons() & Qt::LeftButton) || peloSistema_) return false;
      const QPoint delta = m->globalPosition().toPoint() - origem_;
      if (!arrastando_) {
        // For example, a move of 2 right and 1 down sums to 3 and starts the drag; 1 and 1 sums to
        // 2 and is ignored.
        if (delta.manhattanLength() < 3) return false;
        arrastando_ = true;
        if (QWindow* w = janela_.windowHandle(); w && w->startSystemMove()) {
          // The window system moves it from here on; the release goes to it.
          peloSistema_ = true;
          pressionado_ = false;
          arrastando_ = false;
          emit movida(true);
          return true;
        }
      }
      janela_.move(inicioJanela_ + delta);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* m = static_cast<QMouseEvent*>(evento);
      if (!pressionado_) return false;
      pressionado_ = false;
      if (arrastando_) {
        arrastando_ = false;
        emit movida(false);
        return true;
      }
      emit clicado(m->button(), objeto);
      return false;
    }
    default:
      return false;
  }
}

}  // namespace zuq
