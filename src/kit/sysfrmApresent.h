#pragma once
// The presentation window: the program's name, folder, version and last
// update over a picture. A click or Escape closes it; dragging moves it.
#include <QDateTime>
#include <QWidget>

class QLabel;

namespace zuq {

class sysfrmApresent : public QWidget {
  Q_OBJECT

 public:
  sysfrmApresent(const QDateTime& dtUltimaAtualizacao, const QString& pastaPrograma,
                 QWidget* pai = nullptr);

  QLabel* lblNomeSistema;
  QLabel* lblVersao;
  QLabel* lblPath;
  QLabel* Image2;

 protected:
  void showEvent(QShowEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QPoint origemArraste_;
  bool arrastou_ = false;
  bool pressionado_ = false;
};

}  // namespace zuq
