#pragma once
// The presentation window: the program's name, folder, version and last
// update over a picture. A click, Escape, or releasing any mouse button over
// the small image closes it; dragging with the left button moves it.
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
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace zuq
