#pragma once
// Moves a frameless window when the person drags one of its handles (the
// title strip, the background picture) with the left button. Once the pointer
// has moved a few pixels the window system is asked to move the window (so it
// snaps and follows the desktop's rules); where it cannot, the window is moved
// here. A press and release without moving is reported as a click instead.
#include <QObject>
#include <QPoint>

class QWidget;

namespace zuq {

class ArrastaJanela : public QObject {
  Q_OBJECT

 public:
  // Drags `janela` by itself and by every handle added.
  explicit ArrastaJanela(QWidget& janela);
  void adicionaAlca(QWidget* alca);
  // True while a drag that this filter moves by hand goes on.
  bool arrastando() const { return arrastando_; }

 signals:
  // Pressed and released on a handle without moving (any button).
  void clicado(Qt::MouseButton botao, QObject* alca);
  // The window was moved by a drag: by hand here (the drag has ended), or
  // handed to the window system (which goes on moving it).
  void movida(bool peloSistema);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  QWidget& janela_;
  QPoint origem_;  // where the press was, on the screen
  QPoint inicioJanela_;
  bool pressionado_ = false;
  bool arrastando_ = false;
  bool peloSistema_ = false;
};

}  // namespace zuq
