#pragma once
// The wait window: a progress bar, what is being done (lblAguarde) and the
// percentage (lblPerc). It is the program's progress service: long work (the
// schema build, imports, backups) reports through it; a caller may also show
// it and set lblAguarde and the bar itself. While it is open it shows the
// hourglass and is application-modal, so the other windows repaint but take
// no input. Every 30 ms it writes the percentage and, at 100, closes itself;
// later reports have no visible effect until the next start.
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
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void tmrAguarde_Timer();
  void desenhaAnimacao();
  void soltaCursor();

  QTimer tmrAguarde;
  int quadro_ = 0;
  int textoDoValor_ = -1;  // the value the caller's percentage text was given with
  bool cursorPosto_ = false;
};

}  // namespace zuq
