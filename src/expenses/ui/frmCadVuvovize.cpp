/*
 * Builds the single-record expense form by adding a due-day box and a category list to the base
 * form's fields. The category list is refilled with the active categories after each new record.
 * preencheRegistro loads a stored expense into the fields, or returns false when there is none.
 * gravaRegistro sends the fields back, with the category as a number, or with no category when
 * nothing is chosen.
 */
#include "expenses/ui/frmCadVuvovize.h"

#include "context/ContextoSistema.h"
#include "expenses/CadCategoria.h"
#include "expenses/CadVuvovize.h"
#include "kit/FuncoesForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace zuq {

frmCadVuvovize::frmCadVuvovize(ContextoSistema& ctx, JanelaPrincipal* principal)
    : JanelaCadastroSimples(ctx, principal, QStringLiteral("frmCadVuvovize"),
                            QStringLiteral("Cadastro de Vuvovize"),
                            {QStringLiteral("novo"), QStringLiteral("salvar"),
                             QStringLiteral("localizar"), QStringLiteral("sair")}) {
  txtDiaVenc = new QLineEdit;
  txtDiaVenc->setObjectName(QStringLiteral("txtDiaVenc"));
  txtDiaVenc->setMaxLength(MaximoDigitosDiaVenc);
  // The pattern accepts zero up to MaximoDigitosDiaVenc digits, so the box may be left empty but
  // never takes letters or signs.
  txtDiaVenc->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(MaximoDigitosDiaVenc)), txtDiaVenc));
  // The box is wide enough for two digits plus 20 pixels of margin.
  txtDiaVenc->setFixedWidth(txtDiaVenc->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 20);
  adicionaCampo(QStringLiteral("Dia Venc"), txtDiaVenc);

  cboCodCategoria = new QComboBox;
  cboCodCategoria->setObjectName(QStringLiteral("cboCodCategoria"));
  cboCodCategoria->setMinimumContentsLength(24);
  // The list keeps room for 24 characters, however short or long the category names are.
  cboCodCategoria->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  adicionaCampo(QStringLiteral("Categoria"), cboCodCategoria);
}

void frmCadVuvovize::PreencherCategoria() {
  cboCodCategoria->clear();
  for (const Categoria& c : categoriasAtivas(ctx()))
    adicionaItemComChave(*cboCodCategoria, c.descricao, c.codigo, QIcon());
  // Index -1 leaves no category chosen, so a new record starts without one.
  cboCodCategoria->setCurrentIndex(-1);
}

void frmCadVuvovize::aposNovo() { PreencherCategoria(); }

qint64 frmCadVuvovize::proximoCodigo() { return RetornaProxCodVuvovize(ctx()); }

bool frmCadVuvovize::preencheRegistro(const QString& codigo) {
  const auto despesa = leVuvovize(ctx(), codigo);
  // When no expense has this code, the fields keep what they held and the caller is told false.
  if (!despesa) return false;
  txtDesc->setText(despesa->descricao);
  txtDiaVenc->setText(despesa->diaVenc);
  // An inactive category is not in the list: nothing is chosen then.
  cboCodCategoria->setCurrentIndex(-1);
  LocalizaValorCombo(*cboCodCategoria, despesa->codCategoria);
  chkAtivo->setChecked(despesa->ativa);
  return true;
}

ResultadoCadastro frmCadVuvovize::gravaRegistro() {
  std::optional<qint64> categoria;
  // The key is read back as trimmed text. A key that is not a whole number becomes 0 through
  // toLongLong.
  if (cboCodCategoria->currentIndex() >= 0)
    categoria = cboCodCategoria->currentData().toString().trimmed().toLongLong();
  // The code comes from the base form's txtCodProd field. The category stays an empty optional
  // when nothing is chosen.
  return gravaVuvovize(ctx(), txtCodProd->text(), txtDesc->text(), txtDiaVenc->text(), categoria,
                       chkAtivo->isChecked());
}

VetorLocalizar frmCadVuvovize::pedidoLocalizar() const {
  // The search request is built from the expense register's description given by
  // cadastroVuvovize().
  return vetorLocalizar(cadastroVuvovize());
}

}  // namespace zuq
