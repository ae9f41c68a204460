#pragma once
// The single-record registry: one record at a time, chosen by its code
// (categories, expenses, investments, vehicles). The layout is a frame with
// the code box `txtCodProd` ("Cód Produto", digits only), the description
// `txtDesc` ("Descrição"), the registry's own fields and the check box
// `chkAtivo` ("Ativo"), under the toolbar `tbrCadastro`; the window is a
// fixed-size dialog centred on the screen.
//
// The procedures keep their names: CarregaForm (on the first showing),
// Novo, Preencher (also when the code box is left with another code),
// Gravar, Excluir, Localizar; the save question and the close check come
// from JanelaZuq. A registry window states only what differs, through the
// hooks below: the next code, filling its fields from a record, the save
// (through its logic, answering a ResultadoCadastro), the delete and the
// finder's request. Typing does not mark the window changed.
#include "context/ResultadoCadastro.h"
#include "context/VetorLocalizar.h"
#include "kit/JanelaZuq.h"

class QCheckBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;

namespace zuq {

class JanelaCadastroSimples : public JanelaZuq {
  Q_OBJECT

 public:
  // `chaves`: the toolbar's buttons ("novo", "salvar", "excluir",
  // "localizar", "sair" unless the registry has fewer).
  JanelaCadastroSimples(ContextoSistema& ctx, JanelaPrincipal* principal, const QString& nome,
                        const QString& titulo,
                        const QStringList& chaves = {
                            QStringLiteral("novo"), QStringLiteral("salvar"),
                            QStringLiteral("excluir"), QStringLiteral("localizar"),
                            QStringLiteral("sair")});

  // Clears the change state and starts a new record with the next code.
  void CarregaForm();
  // Asks to save pending changes, then empties every field and puts the
  // code back: the next code when `bLimpaChave`, otherwise the typed one.
  void Novo(bool bLimpaChave);
  // Fills the window from the record of that code; a code not in use keeps
  // the code and empties the other fields (a new record under that code).
  void Preencher(const QString& iCodChave);
  // Saves through the registry's logic: the refusal (critical icon), the
  // error box, or "Incluido/Alterado com sucesso !" and a new record.
  bool Gravar() override;
  // The delete of the code shown (nothing when the code box is empty).
  void Excluir();
  // The record finder; the chosen record is loaded.
  void Localizar();

  QGroupBox* fraCadastro;
  QLineEdit* txtCodProd;
  QLineEdit* txtDesc;
  QCheckBox* chkAtivo;

 protected:
  // --- what each registry gives ---
  // The next free code.
  virtual qint64 proximoCodigo() = 0;
  // Fills the description, "Ativo" and the registry's own fields from the
  // record of `codigo` (a code typed or found); false when there is none.
  virtual bool preencheRegistro(const QString& codigo) = 0;
  // Saves what the window shows through the registry's logic.
  virtual ResultadoCadastro gravaRegistro() = 0;
  // Deletes the record shown through the shared confirmation (the code box
  // is not empty); true when deleted. Registries without delete keep this.
  virtual bool excluiRegistro() { return false; }
  // The finder's request.
  virtual VetorLocalizar pedidoLocalizar() const = 0;
  // After every Novo (the expense registry refills its category list).
  virtual void aposNovo() {}

  // Adds one of the registry's own fields, with its label, below the
  // description (before "Ativo").
  void adicionaCampo(const QString& rotulo, QWidget* campo);

  void botaoBarra(const QString& chave) override;
  void showEvent(QShowEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void codigoDeixado();

  QFormLayout* campos_;
  QString codigoMostrado_;
  bool carregada_ = false;
};

}  // namespace zuq
