#pragma once
// The period window: asks for a start and an end date. It closes only by
// "Ok", which keeps both dates as text ("dd/MM/yyyy") for the caller. Opened
// modally through the window registry:
//   principal->abreModal("sysfrmPeriodo", {{"Formato", "dd/MM/yyyy"}}, this, &datas)
// hands back "DataIni" and "DataFim".
#include "kit/JanelaZuq.h"

class QDateEdit;
class QPushButton;

namespace zuq {

class sysfrmPeriodo : public JanelaZuq {
  Q_OBJECT

 public:
  sysfrmPeriodo(ContextoSistema& ctx, JanelaPrincipal* principal);

  // "Formato": the pickers' display format ("MM/yyyy" unless given).
  void defineValores(const QVariantMap& valores) override;
  // "DataIni", "DataFim" as chosen ("dd/MM/yyyy"); empty before "Ok".
  QVariantMap valoresDeRetorno() const override;

  void defineFormato(const QString& formato);
  QString dataInicial() const { return sDataIni_; }
  QString dataFinal() const { return sDataFim_; }

  QDateEdit* dtDataIni;
  QDateEdit* dtDataFim;
  QPushButton* cmdOk;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void cmdOk_Click();

  QString sDataIni_, sDataFim_;
  bool confirmado_ = false;
};

}  // namespace zuq
