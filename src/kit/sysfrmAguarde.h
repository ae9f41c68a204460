#pragma once
// The wait window: a progress bar, what is being done and the percentage.
// It is the program's progress service: long work (the schema build, imports)
// reports through it. It shows the hourglass while open and closes itself
// once the progress reaches 100; later reports have no visible effect until
// the next start.
#include "services/ServicoProgresso.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zuq {

class sysfrmAguarde : public QWidget, public ServicoProgresso {
  Q_OBJECT

 public:
  explicit sysfrmAguarde(QWidget* pai = nullptr);
  ~sysfrmAguarde() override;

  void inicia(const QString& legenda) override;
  void rotulo(const QString& texto) override;
  void percentual(int valor, const QString& texto = QString()) override;
  void termina() override;

  int progresso() const;

  QProgressBar* prbiniped;
  QLabel* lblAguarde;
  QLabel* lblPerc;
  QLabel* aniAguarde;
  QPushButton* cmdCancelar;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void tmrAguarde_Timer();
  void desenhaAnimacao();
  void soltaCursor();

  QTimer tmrAguarde;
  int quadro_ = 0;
  bool ativa_ = false;
  bool cursorPosto_ = false;
};

}  // namespace zuq
