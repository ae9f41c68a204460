#pragma once
// "Exporta Contatos": the contacts of one group with all their columns, the
// columns to write (checked) and the delimiter; "Exportar" writes the file
// that the import reads back. Protected contacts are listed and written only
// after the re-check login, asked once when the window opens; without it a
// label says they are left out. The work is ExportacaoContatos'.
#include "contacts/ExportacaoContatos.h"
#include "kit/JanelaZuq.h"
#include "util/ZUQUtil.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace zuq {

class ListaMarcavel;

class frmExportaContato : public JanelaZuq {
  Q_OBJECT

 public:
  frmExportaContato(ContextoSistema& ctx, JanelaPrincipal* principal);

  // The procedures of the window.
  void CarregaForm();
  void CarregaGrupoNota();
  void ExibirColunas();
  void CarregarcboTituloPorString();
  bool Gravar() override;

  // True when protected contacts are listed (the login was confirmed).
  bool incluiProtegidos() const { return incluir_; }
  const ListaExportacao& lista() const { return lista_; }

  QComboBox* cboGrupo;
  QLabel* lblProtegidos;
  QTreeWidget* lvwAgenda;
  QGroupBox* fraColunas;
  ListaMarcavel* lstColunas;
  QLineEdit* txtDelimitador;
  QPushButton* cmdImportarDados;

 protected:
  void changeEvent(QEvent* evento) override;

 private:
  ExportacaoContatos exp_;
  ZUQUtil util_;
  ListaExportacao lista_;
  bool incluir_ = false;
};

}  // namespace zuq
