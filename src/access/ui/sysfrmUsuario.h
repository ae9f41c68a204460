#pragma once
// "Cadastro de Usuários": who may log in, with which access level, and
// their personal data. A user is chosen in the combo of login names (only
// users of a lower rank than the one logged in when the window opened); a
// login name typed there starts a new user, whose password is that name.
// Saving, deleting and the finder go through CadastroUsuario.
#include "kit/JanelaZuq.h"

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace zuq {

struct DadosUsuario;

class sysfrmUsuario : public JanelaZuq {
  Q_OBJECT

 public:
  sysfrmUsuario(ContextoSistema& ctx, JanelaPrincipal* principal);

  void CarregaForm();
  void PreencheComboUsuario();
  void Novo(bool bLimpaChave);
  void Preencher();
  void Localizar();
  void Excluir();

  // The user the form shows: a code, the new-user key, or 0 for none.
  qint64 codigoCarregado() const { return codigoCarregado_; }

  QLabel* lbl_Usu;
  QComboBox* imgcboUsu;
  QLabel* lbl_nome;
  QLineEdit* txt_nome;
  QLabel* Label14;
  QComboBox* imgcboNivel;
  QLabel* Label21;
  QLineEdit* txt_fone1;
  QLineEdit* txt_fone2;
  QLineEdit* txt_fone3;
  QLineEdit* txt_fone4;
  QLabel* Label13;
  QLineEdit* txt_postal;
  QLabel* Label3;
  QLineEdit* txtFax;
  QLabel* Label19;
  QLineEdit* txt_email;
  QLabel* Label2;
  QLineEdit* txtSite;
  QLabel* lbl_estado;
  QComboBox* cmb_civil;
  QLabel* Label1;
  QDateEdit* dtpDataNasc;
  std::array<QRadioButton*, 2> opt_Sex;  // 0 "Feminino", 1 "Masculino"
  QLabel* Label6;
  QLineEdit* txt_rua;
  QLabel* Label7;
  QLineEdit* txt_numero;
  QLabel* Label8;
  QLineEdit* txt_comp;
  QLabel* Label9;
  QLineEdit* txt_bairro;
  QLabel* Label10;
  QLineEdit* txt_cidade;
  QLabel* Label11;
  QLineEdit* txt_estado;
  QLabel* Label12;
  QLineEdit* txt_cep;
  QCheckBox* chkUsuInativo;

 protected:
  bool Gravar() override;
  void botaoBarra(const QString& chave) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void montaControles();
  QLineEdit* caixaTexto(const QString& nome, int tamanho);
  QLineEdit* caixaTelefone(const QString& nome);
  void marcaAlteracao();
  DadosUsuario leFormulario() const;
  void mostraUsuario(const DadosUsuario& u);
  void limpaData();
  qint64 chaveSelecionada() const;
  int indiceDaChave(qint64 chave) const;
  void imgcboUsu_Click(int indice);
  void imgcboUsu_GotFocus();
  void imgcboUsu_LostFocus();
  void selecionaCarregado();
  void removePlaceholder();
  void inserePlaceholder(const QString& login);

  int nivelOperador_ = 999;
  qint64 codigoCarregado_ = 0;
  QString loginCarregado_;
  bool carregando_ = false;
};

}  // namespace zuq
