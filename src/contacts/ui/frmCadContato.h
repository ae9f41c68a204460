#pragma once
// The contact book "Contatos": the search list on the left (a padlock on the
// protected contacts), the contact's boxes on the right, its formatted note
// on the tab "NOTA", and the toolbar that saves, deletes, opens the delimited
// export and import and runs the whole-table XML backup. A protected contact
// is shown only after the re-check login. The work is CadastroContato's; the
// window reads its boxes into a Contato and writes back what it loads.
#include "contacts/CadastroContato.h"
#include "kit/JanelaZuq.h"
#include "kit/sysfrmMensagem.h"
#include "util/ZUQUtil.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextCharFormat;
class QTextEdit;
class QToolButton;
class QTreeWidget;

namespace zuq {

class frmCadContato : public JanelaZuq {
  Q_OBJECT

 public:
  frmCadContato(ContextoSistema& ctx, JanelaPrincipal* principal);

  // The procedures of the window.
  void CarregaForm();
  // The list's column headers, one per column of the table but the group.
  void ExibirColunas();
  void CarregaGrupoNota();
  void CarregarcboTituloPorString();
  // Loads the contact of an item of the list (the login first when it is
  // protected); anything but a load leaves the form as a new contact.
  void Preencher(const QString& grupo, const QString& nome);
  // Unsaved changes are asked about first unless `pergunta` is false; false
  // when they stay (the save was refused) and nothing was cleared.
  bool Novo(bool pergunta = true);
  bool Gravar() override;
  void Excluir();
  void XmlExportacaoImportacao(int direcao);

  CadastroContato& cadastro() { return cad_; }

  QTabWidget* tabCadastro;
  QLabel* lblPesquisar;
  QLineEdit* txtProcuraNome;
  QTreeWidget* lvwAgenda;
  QComboBox* cboGrupo;
  QLineEdit* txtNomeContato;
  QCheckBox* chkSolicitaSenha;
  QLabel* imgCadeado;
  QGroupBox* fraTelefone;
  QLineEdit* txtTelCelFax;
  QLineEdit* txtTelCasa;
  QLineEdit* txtTelCom;
  QLineEdit* txtTelFax;
  QLineEdit* txtTelOutros;
  QLineEdit* dtpDataNasc;
  QPlainTextEdit* txtEndereco;
  QLineEdit* txtEmail;
  QPlainTextEdit* txtObs;

  QComboBox* cboFont;
  QPushButton* cmdSizeFonte;
  QPushButton* bold;
  QPushButton* italic;
  QToolButton* Picture1;
  QToolButton* Picture2;
  QToolButton* Picture3;
  QToolButton* Picture4;
  QTextEdit* rchNota;

  // The birthday notice this window opened, while it is up.
  sysfrmMensagem* avisoAniversarios() const { return aviso_; }

 protected:
  void botaoBarra(const QString& chave) override;
  void showEvent(QShowEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  QWidget* criaAbaContato();
  QWidget* criaAbaNota();
  QToolButton* criaCor(const QString& nome, const QColor& cor, const QString& dica);
  bool solicitaLogin();
  void Alterado();
  void lvwAgenda_Mudou();
  void mostraContato(const Contato& c);
  void limpaControles();
  void recarregaGrupos(const QString& manter);
  void selecionaItem(const QString& grupo, const QString& nome);
  void defineGrupo(const QString& grupo);
  void abreJanelaArquivo(const QString& nome);
  void cmdSizeFonte_Click();
  void formatoMudou(const QTextCharFormat& formato);
  void aplicaFormato(const QTextCharFormat& formato);

  CadastroContato cad_;
  ZUQUtil util_;
  QPointer<sysfrmMensagem> aviso_;
  bool preenchendo_ = false;
  bool carregado_ = false;
};

}  // namespace zuq
