#pragma once
// "Alteração da Senha": the logged-in user types his current password and
// the new one twice; "Alterar" stores it (AlteraSenha). Closing asks
// "Confirma a Saída da Tela?".
#include "kit/JanelaZuq.h"

class QLabel;
class QLineEdit;

namespace zuq {

class sysFrmAltSenha : public JanelaZuq {
  Q_OBJECT

 public:
  sysFrmAltSenha(ContextoSistema& ctx, JanelaPrincipal* principal);

  QLabel* Label6;
  QLineEdit* txtSenhaAtual;
  QLabel* Label8;
  QLineEdit* txtSenhaNova;
  QLabel* Label9;
  QLineEdit* txtSenhaNovaConf;

 protected:
  bool Gravar() override;
  void botaoBarra(const QString& chave) override;
  void closeEvent(QCloseEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
};

}  // namespace zuq
