#pragma once
// The period window: asks for a start and an end date. It closes only by
// "Ok", which keeps both dates as text ("dd/MM/yyyy") for the caller.
#include <QDialog>

class QDateEdit;
class QPushButton;

namespace zuq {

class Relogio;

class sysfrmPeriodo : public QDialog {
  Q_OBJECT

 public:
  explicit sysfrmPeriodo(const Relogio& relogio, QWidget* pai = nullptr);

  // The pickers show "MM/yyyy" unless the caller wants another format.
  void defineFormato(const QString& formato);
  QString dataInicial() const { return sDataIni_; }
  QString dataFinal() const { return sDataFim_; }

  QDateEdit* dtDataIni;
  QDateEdit* dtDataFim;
  QPushButton* cmdOk;

 public slots:
  void reject() override;  // Escape does not close it

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void cmdOk_Click();

  QString sDataIni_, sDataFim_;
  bool confirmado_ = false;
};

}  // namespace zuq
