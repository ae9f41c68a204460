#pragma once
// The login window: a user name and a password, "Salvar senha no logon" and
// OK/Cancelar. It opens for a protected menu entry (modally, through
// SolicitaLogin), from the menu entry "Trocar usuário ..." (NomeMenu empty),
// and in a re-check mode (NomeMenu "-1") that confirms a password without
// changing the logged-in user.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zuq {

class ContextoSistema;
class JanelaPrincipal;

class sysfrmSenha : public QDialog {
  Q_OBJECT

 public:
  sysfrmSenha(ContextoSistema& ctx, JanelaPrincipal* principal, QWidget* pai = nullptr);

  // The menu entry the login is for: "" for a change of user, "-1" re-checks.
  QString NomeMenu;

  QLabel* Label1;
  QLineEdit* TxtLoginUsuario;
  QLabel* Label2;
  QLineEdit* TxtLoginSenha;
  QPushButton* lblOk;
  QPushButton* lblCancelar;
  QCheckBox* chkSolicSenha;
  QPushButton* lblHelpSolicSenha;

 public slots:
  void reject() override;  // Cancelar, Escape

 protected:
  void showEvent(QShowEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  void lblOk_Click();
  void lblHelpSolicSenha_Click();

  ContextoSistema& ctx_;
  JanelaPrincipal* principal_;
};

// Shows the login window modally for a menu entry and says whether a login
// succeeded. With NomeMenu "-1" the logged-in user of the run is kept,
// whatever happens in the window.
bool SolicitaLogin(ContextoSistema& ctx, JanelaPrincipal* principal, const QString& NomeMenu);

}  // namespace zuq
