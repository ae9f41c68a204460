#pragma once
// "Acesso Menu": every menu entry in one grid, sorted by its text, with the
// level it requires, its parent, whether it asks for a login and whether it
// is shown. Entries are neither added nor removed here. Saving checks and
// writes every row in one transaction (CadastroAcessoMenu); closing rebuilds
// the main window's menu tree.
#include "access/CadastroAcessoMenu.h"
#include "kit/JanelaZuq.h"

#include <QHash>

class QLabel;

namespace zuq {

class PlanilhaZuq;

class sysfrmAcessoMenu : public JanelaZuq {
  Q_OBJECT

 public:
  sysfrmAcessoMenu(ContextoSistema& ctx, JanelaPrincipal* principal);

  // Grid columns.
  enum Coluna { ColNome = 1, ColDescricao, ColNivel, ColPai, ColSenha, ColAtivo };

  void CarregaForm();
  // Reloads the grid from the table (after the save question).
  void Preencher();
  // The rows as the grid holds them now.
  QList<LinhaAcessoMenu> linhasDaGrade() const;

  QLabel* lblTitulo;
  PlanilhaZuq* sprDiv;

 protected:
  bool Gravar() override;
  void botaoBarra(const QString& chave) override;
  void closeEvent(QCloseEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

 private:
  void Alterado(bool alterou);
  void atualizaListasDePais();

  QStringList niveis_;
  QHash<QString, QString> chaves_;  // trimmed Nome_Menu -> as stored
  bool preenchendo_ = false;
};

}  // namespace zuq
