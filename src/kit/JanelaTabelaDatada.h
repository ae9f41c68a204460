#pragma once
// The dated rate table: a set of rows valid from a date, chosen with the date
// picker `dtDataMov` (the payroll tables INSS, IRF and "Diversas", the
// custody table). The grid has fixed title rows above its data rows; the
// toolbar `tbrCadastro` has "salvar", "excluir", "localizar" and "sair". The
// window keeps the size its contents need.
//
// The grid always belongs to the picker's date. Giving the picker the focus
// offers to save pending edits (VerificaAlteracao); choosing another date
// offers it too and saves under the date being left, then loads the new one
// (or keeps the old one when the save did not go through). The finder lists
// each date once as DD/MM/YYYY and moves the picker to the date chosen.
// Saving and deleting show the latest date of the table afterwards.
//
// The procedures keep their names: CarregaForm (on the first showing),
// Novo, Preencher, Gravar, Excluir, Localizar. A table window builds its
// grid (defineGrade, defineTitulo) and its own fields (linhaData, corpo) in
// its constructor and gives the hooks below.
#include "context/ResultadoCadastro.h"
#include "context/VetorLocalizar.h"
#include "kit/JanelaZuq.h"

class QDateEdit;
class QHBoxLayout;
class QVBoxLayout;

namespace zuq {

class PlanilhaZuq;

class JanelaTabelaDatada : public JanelaZuq {
  Q_OBJECT

 public:
  JanelaTabelaDatada(ContextoSistema& ctx, JanelaPrincipal* principal, const QString& nome,
                     const QString& titulo);

  // Shows the latest date of the table (today's when it has none).
  void CarregaForm();
  // Asks to save pending edits, then empties the table's fields and rows.
  void Novo();
  // Shows the rows of a date (a day number), moving the picker to it.
  void Preencher(int iCodChave);
  // Saves the rows shown under their date: "Salvo com sucesso !" and the
  // latest date shown again.
  bool Gravar() override;
  // Deletes the date shown after the shared confirmation ("Deseja excluir
  // DD/MM/YYYY - <title> ?"); then the latest date.
  void Excluir();
  void Localizar();

  // The day number whose rows the grid shows (the picker's date).
  int diaMostrado() const { return diaMostrado_; }

  QDateEdit* dtDataMov;

 protected:
  // --- what each table gives ---
  // The table's latest date, or today's when it has none.
  virtual int RetornaUltimaDataCadastrada() = 0;
  // Empties the data rows and the table's own fields.
  virtual void limpaTabela() = 0;
  // Shows the rows of a date (nothing when it has none).
  virtual void preencheTabela(int dia) = 0;
  // Checks and saves what the grid shows under that date, through the
  // table's logic (Gravado, the refusal, or the failure).
  virtual ResultadoCadastro gravaTabela(int dia) = 0;
  // Deletes the date's rows: how many, or -1 when the database refused.
  virtual int excluiTabela(int dia) = 0;
  // The table's title in the delete question ("Tabela INSS").
  virtual QString tituloTabela() const = 0;
  // The finder's request (its description column holds the dates).
  virtual VetorLocalizar pedidoLocalizar() const = 0;

  // The row of the date picker, for the table's own fields.
  QHBoxLayout* linhaData() const { return linhaData_; }
  // Below it: the grid and anything that goes with it.
  QVBoxLayout* corpo() const { return corpo_; }
  // The table's grid: its edits mark the window changed; it is given the
  // size its rows and columns need (call again after adding rows).
  void defineGrade(PlanilhaZuq* grade);
  void encaixaGrade();
  // A fixed title cell of the grid: greyed, centred, over `colunas` columns.
  static void defineTitulo(PlanilhaZuq& grade, int col, int lin, const QString& texto,
                           int colunas = 1, bool principal = false);
  // The Save button follows the change state (the custody table).
  void salvarSegueEstado();

  void botaoBarra(const QString& chave) override;
  void showEvent(QShowEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void mostraDia(int dia);
  void carregaDia(int dia);

  PlanilhaZuq* grade_ = nullptr;
  QHBoxLayout* linhaData_;
  QVBoxLayout* corpo_;
  int diaMostrado_ = 0;
  bool trocandoData_ = false;
  bool carregada_ = false;
};

}  // namespace zuq
