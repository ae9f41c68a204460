/*
 * Gives the generic one-record register the investment's data calls and adds one checkbox, the
 * annual-summary flag, below the common description and "Ativo" fields.
 */
#include "investments/ui/frmCadAplicacao.h"

#include "context/ContextoSistema.h"
#include "investments/CadAplicacao.h"

#include <QCheckBox>
#include <QLineEdit>

namespace zuq {

frmCadAplicacao::frmCadAplicacao(ContextoSistema& ctx, JanelaPrincipal* principal)
    : JanelaCadastroSimples(ctx, principal, QStringLiteral("frmCadAplicacao"),
                            QStringLiteral("Cadastro de Aplicações")) {
  chkSomaNoResumoAnual = new QCheckBox(QStringLiteral("Soma aplicação no resumo anual"));
  chkSomaNoResumoAnual->setObjectName(QStringLiteral("chkSomaNoResumoAnual"));
  // Added with an empty caption because the checkbox carries its own text.
  adicionaCampo(QString(), chkSomaNoResumoAnual);
}

qint64 frmCadAplicacao::proximoCodigo() { return RetornaProxCodAplicacao(ctx()); }

bool frmCadAplicacao::preencheRegistro(const QString& codigo) {
  const auto aplicacao = PreencherCadastroAplicacao(ctx(), codigo);
  // On false the form is left as it was.
  if (!aplicacao) return false;
  txtDesc->setText(aplicacao->descricao);
  chkSomaNoResumoAnual->setChecked(aplicacao->somaNoResumoAnual);
  chkAtivo->setChecked(aplicacao->ativo);
  return true;
}

ResultadoCadastro frmCadAplicacao::gravaRegistro() {
  QString mensagem;
  const ResultadoInvestimento r =
      GravarCadastroAplicacao(ctx(), txtCodProd->text(), txtDesc->text(),
                              chkSomaNoResumoAnual->isChecked(), chkAtivo->isChecked(), &mensagem);
  // A refusal is tested first, since `ok()` is also false for it.
  if (r.recusado()) return ResultadoCadastro::recusa(r.mensagem);
  if (!r.ok()) return ResultadoCadastro::falha(r.erro, r.mensagem);
  // The code is taken from the box and trimmed, as it was sent to the gateway.
  const qint64 codigo = txtCodProd->text().trimmed().toLongLong();
  // Whether the record was added or changed is judged from the gateway's message, which begins
  // with "Incluido" on an addition.
  return mensagem.startsWith(QStringLiteral("Incluido")) ? ResultadoCadastro::incluido(codigo)
                                                         : ResultadoCadastro::alterado(codigo);
}

bool frmCadAplicacao::excluiRegistro() {
  return ExcluirCadastroAplicacao(ctx(), txtCodProd->text(), txtDesc->text(), &alteracao());
}

VetorLocalizar frmCadAplicacao::pedidoLocalizar() const { return vetorLocalizarAplicacao(); }

}  // namespace zuq
