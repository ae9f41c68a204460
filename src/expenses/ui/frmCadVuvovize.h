#pragma once
// "Cadastro de Vuvovize": the expenses, one at a time, with the due day and
// the category (a list of the active categories, refilled after every new
// record). Expenses are not deleted, only deactivated.
#include "kit/JanelaCadastroSimples.h"

class QComboBox;

namespace zuq {

class frmCadVuvovize : public JanelaCadastroSimples {
  Q_OBJECT

 public:
  frmCadVuvovize(ContextoSistema& ctx, JanelaPrincipal* principal);

  // The active categories, highest code first, none chosen.
  void PreencherCategoria();

  QLineEdit* txtDiaVenc;
  QComboBox* cboCodCategoria;

 protected:
  qint64 proximoCodigo() override;
  bool preencheRegistro(const QString& codigo) override;
  ResultadoCadastro gravaRegistro() override;
  VetorLocalizar pedidoLocalizar() const override;
  void aposNovo() override;
};

}  // namespace zuq
