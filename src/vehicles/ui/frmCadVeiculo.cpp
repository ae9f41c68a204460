/*
 * Puts the vehicle register on the simple-register window. The constructor adds five 60-character
 * text fields beside the inherited code, description and active box. The overrides connect the
 * window's hooks to the vehicle functions: next code, loading one record into the fields, saving
 * the fields back, deleting, and the search request.
 */
#include "vehicles/ui/frmCadVeiculo.h"

#include "context/ContextoSistema.h"
#include "vehicles/CadastroVeiculo.h"

#include <QCheckBox>
#include <QLineEdit>

namespace zuq {

namespace {

// Every extra field gets the same 60-character cap as txtDesc. Its parent is the window, so Qt
// deletes it with the window.
QLineEdit* campoTexto(QWidget* pai, const QString& nome) {
  auto* campo = new QLineEdit(pai);
  campo->setObjectName(nome);
  campo->setMaxLength(60);
  return campo;
}

}  // namespace

frmCadVeiculo::frmCadVeiculo(ContextoSistema& ctx, JanelaPrincipal* principal)
    : JanelaCadastroSimples(ctx, principal, QStringLiteral("frmCadVeiculo"),
                            QStringLiteral("Cadastro de Veículos")) {
  txtDesc->setMaxLength(60);
  txtPlaca = campoTexto(this, QStringLiteral("txtPlaca"));
  txtRenavam = campoTexto(this, QStringLiteral("txtRenavam"));
  txtAnoFabric = campoTexto(this, QStringLiteral("txtAnoFabric"));
  txtAnoModelo = campoTexto(this, QStringLiteral("txtAnoModelo"));
  txtChassi = campoTexto(this, QStringLiteral("txtChassi"));
  adicionaCampo(QStringLiteral("Placa"), txtPlaca);
  adicionaCampo(QStringLiteral("Renavam"), txtRenavam);
  adicionaCampo(QStringLiteral("Ano Fabricação"), txtAnoFabric);
  adicionaCampo(QStringLiteral("Ano Modelo"), txtAnoModelo);
  adicionaCampo(QStringLiteral("Chassi"), txtChassi);
}

qint64 frmCadVeiculo::proximoCodigo() { return RetornaProxCodVeiculo(ctx()); }

// Returns false when PreencherVeiculo yields nothing, and then no field is touched.
bool frmCadVeiculo::preencheRegistro(const QString& codigo) {
  const auto ficha = PreencherVeiculo(ctx(), codigo);
  if (!ficha) return false;
  txtDesc->setText(ficha->descricao);
  txtPlaca->setText(ficha->placa);
  txtRenavam->setText(ficha->renavam);
  txtAnoFabric->setText(ficha->anoFabricacao);
  txtAnoModelo->setText(ficha->anoModelo);
  txtChassi->setText(ficha->chassi);
  chkAtivo->setChecked(ficha->ativo);
  return true;
}

// Gives one of three results. On success, GravarVeiculo's flag chooses incluido or alterado. When
// it returns a message, that message is the refusal. With neither, it is a failure carrying the
// data layer's last error and message.
ResultadoCadastro frmCadVeiculo::gravaRegistro() {
  FichaVeiculo ficha;
  ficha.codigo = txtCodProd->text();
  ficha.descricao = txtDesc->text();
  ficha.placa = txtPlaca->text();
  ficha.renavam = txtRenavam->text();
  ficha.anoFabricacao = txtAnoFabric->text();
  ficha.anoModelo = txtAnoModelo->text();
  ficha.chassi = txtChassi->text();
  ficha.ativo = chkAtivo->isChecked();
  QString mensagem;
  bool incluido = false;
  if (GravarVeiculo(ctx(), ficha, &mensagem, &incluido)) {
    // The typed code is read as a number: " 42 " gives 42, and text that is not a number gives 0.
    const qint64 codigo = ficha.codigo.trimmed().toLongLong();
    return incluido ? ResultadoCadastro::incluido(codigo) : ResultadoCadastro::alterado(codigo);
  }
  if (!mensagem.isEmpty()) return ResultadoCadastro::recusa(mensagem);
  return ResultadoCadastro::falha(ctx().dados().ultimoErro(), ctx().dados().ultimaMensagem());
}

bool frmCadVeiculo::excluiRegistro() {
  // The code and description are passed as typed, with the window's change state, to
  // ExcluirVeiculo.
  return ExcluirVeiculo(ctx(), txtCodProd->text(), txtDesc->text(), &alteracao());
}

VetorLocalizar frmCadVeiculo::pedidoLocalizar() const { return vetorLocalizarVeiculo(); }

}  // namespace zuq
