/*
 * Fills the single-record hooks of JanelaCadastroSimples for expense categories: next code,
 * loading one code into the description and active box, saving, deleting and the search request,
 * each passed to the category module with the context.
 */
#include "expenses/ui/frmCadCategoria.h"

#include "context/ContextoSistema.h"
#include "expenses/CadCategoria.h"

#include <QCheckBox>
#include <QLineEdit>

namespace zuq {

frmCadCategoria::frmCadCategoria(ContextoSistema& ctx, JanelaPrincipal* principal)
    : JanelaCadastroSimples(ctx, principal, QStringLiteral("frmCadCategoria"),
                            QStringLiteral("Cadastro de Categorias")) {}

qint64 frmCadCategoria::proximoCodigo() { return RetornaProxCodCategoria(ctx()); }

bool frmCadCategoria::preencheRegistro(const QString& codigo) {
  const auto categoria = leCategoria(ctx(), codigo);
  // With no category under that code, it returns false and the description and checkbox keep what
  // they showed.
  if (!categoria) return false;
  txtDesc->setText(categoria->descricao);
  chkAtivo->setChecked(categoria->ativa);
  return true;
}

ResultadoCadastro frmCadCategoria::gravaRegistro() {
  return gravaCategoria(ctx(), txtCodProd->text(), txtDesc->text(), chkAtivo->isChecked());
}

bool frmCadCategoria::excluiRegistro() {
  return excluiCategoria(ctx(), txtCodProd->text(), txtDesc->text(), &alteracao());
}

VetorLocalizar frmCadCategoria::pedidoLocalizar() const {
  return vetorLocalizar(cadastroCategoria());
}

}  // namespace zuq
