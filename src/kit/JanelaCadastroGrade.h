#pragma once
// The grid registry: the whole catalogue in one grid `sprMoviment`, edited in
// place and saved in one pass (payment types, income kinds, products).
// Column 1 holds the code (read-only), the next ones the registry's cells,
// and one more column, hidden, the deletion mark (0 keep, 1 delete when
// saved): rows marked are hidden, not removed, until the grid is loaded
// again. The toolbar `tbrCadastro` has "novo", "salvar", "excluir" and
// "refaz"; Save is enabled exactly while there are unsaved changes. The
// window keeps its width, grows in height, and is closed with its close box.
//
// The procedures keep their names: CarregaForm (on the first showing),
// PreencherPlanilha (also "refaz", which drops edits without asking), Novo,
// Excluir, Gravar and Alterado. Starting to edit a cell, or any change of a
// cell, marks the window changed. A registry window states its columns
// (headers, cell kinds, widths) on `sprMoviment` in its constructor and
// gives the hooks below.
#include "context/CadastroGrade.h"
#include "kit/JanelaZuq.h"

namespace zuq {

class PlanilhaZuq;

class JanelaCadastroGrade : public JanelaZuq {
  Q_OBJECT

 public:
  // `colunas`: the visible columns, the code's included; the deletion mark
  // is the column after them. `larguraTwips`: the window's fixed width.
  JanelaCadastroGrade(ContextoSistema& ctx, JanelaPrincipal* principal, const QString& nome,
                      const QString& titulo, int colunas, int larguraTwips);

  void CarregaForm();
  // Reloads the whole catalogue; the window is left unchanged.
  void PreencherPlanilha();
  // Appends a row with the next code (over every row, hidden ones too) and
  // makes its first cell the active one.
  void Novo();
  // Marks and hides the first row of the selected block, from the
  // registry's first deletable row on; otherwise "Para excluir deverá
  // selecionar a linha desejada!".
  void Excluir();
  // Saves every row in one transaction; on failure the grid and its
  // changes stay as they were.
  bool Gravar() override;
  // The change state and the Save button.
  void Alterado(bool Alterou);

  // Every row of the grid, hidden ones included, as the logic takes them.
  QList<LinhaGrade> linhas() const;
  int colunaExclusao() const { return colunas_ + 1; }

  PlanilhaZuq* sprMoviment;

 protected:
  // --- what each registry gives ---
  // The catalogue in the registry's order.
  virtual QList<LinhaGrade> leLinhas() = 0;
  // The row Novo appends, given every row of the grid.
  virtual LinhaGrade linhaNova(const QList<LinhaGrade>& linhas) = 0;
  // Saves the rows through the registry's logic.
  virtual ResultadoCadastro gravaLinhas(const QList<LinhaGrade>& linhas) = 0;
  // The first row that may be marked for deletion.
  virtual int primeiraLinhaExcluivel() const { return 1; }
  // Called for every row written into the grid (a row's height ...).
  virtual void formataLinha(int linha) { Q_UNUSED(linha); }

  void botaoBarra(const QString& chave) override;
  void showEvent(QShowEvent* evento) override;

 private:
  void escreveLinha(int linha, const LinhaGrade& dados);

  int colunas_;
  bool carregada_ = false;
};

}  // namespace zuq
