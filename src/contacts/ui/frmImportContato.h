#pragma once
// "Importa Contatos": a delimited text file, the file's columns that make up
// each field of a contact (a check-box list per field on tabs, remembered
// per file name), the preview that compares every line with the contact stored under
// its name in the chosen group, and the save of the lines left marked 1. The
// work is ImportacaoContatos'; the window shows its rows and passes on the
// person's marks.
#include "contacts/ImportacaoContatos.h"
#include "kit/JanelaZuq.h"
#include "util/ZUQUtil.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace zuq {

class ListaMarcavel;
class PlanilhaZuq;

class frmImportContato : public JanelaZuq {
  Q_OBJECT

 public:
  frmImportContato(ContextoSistema& ctx, JanelaPrincipal* principal);

  // The procedures of the window.
  void CarregaForm();
  void CarregaGrupoNota();
  void LocalizarArquivo();
  void VerificarColunas();
  void VisualizarDados();
  bool Gravar() override;

  // The list of a field.
  ListaMarcavel* lista(ListaColuna l) const { return listas_[size_t(l)]; }
  ImportacaoContatos& importacao() { return imp_; }

  QLineEdit* txtPathFile;
  QToolButton* Image1;
  QLineEdit* txtDelimitador;
  QPushButton* cmdDefColuna;
  QGroupBox* fraDefinirColunas;
  QTabWidget* tabColunas;
  ListaMarcavel* lstNome;
  ListaMarcavel* lstEndereco;
  ListaMarcavel* lstEmail;
  ListaMarcavel* lstTelCelFax;
  ListaMarcavel* lstNota;
  ListaMarcavel* lstTelRes;
  ListaMarcavel* lstTelCom;
  ListaMarcavel* lstTelFax;
  ListaMarcavel* lstTelOutros;
  ListaMarcavel* lstDtNasc;
  ListaMarcavel* lstObs;
  ListaMarcavel* lstProtegido;
  QGroupBox* fraImportar;
  QComboBox* cboGrupo;
  QPushButton* cmdVisualizarDados;
  PlanilhaZuq* SprContatos;
  QPushButton* cmdImportarDados;

 protected:
  void changeEvent(QEvent* evento) override;

 private:
  void preencheGrade();
  void limpaListas();
  void SprContatos_Change(int col, int lin);

  ImportacaoContatos imp_;
  ZUQUtil util_;
  std::array<ListaMarcavel*, QuantidadeListasColuna> listas_{};
};

}  // namespace zuq
