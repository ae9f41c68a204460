/*
 * Change-of-password window for the logged-in user: three masked boxes and an Alterar button on
 * the toolbar. Gravar hands the three texts, with the user's code and name from the context, to
 * AlteraSenha and acts on its result: a warning first if there is one, then success with the
 * fields cleared, a database error, or a refusal that puts focus on the box it names. Closing
 * always asks for confirmation.
 */
#include "access/ui/sysFrmAltSenha.h"

#include "access/AlteracaoSenha.h"
#include "context/ContextoSistema.h"
#include "kit/BarraFerramentasZuq.h"
#include "kit/FuncoesForm.h"
#include "services/ServicoMensagens.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zuq {

namespace {

// 3195 x 2145 twips.
constexpr int Largura = 213;
// At 15 twips to a pixel: 3195 / 15 = 213 and 2145 / 15 = 143.
constexpr int Altura = 143;

}  // namespace

sysFrmAltSenha::sysFrmAltSenha(ContextoSistema& ctx, JanelaPrincipal* principal)
    : JanelaZuq(ctx, principal, QStringLiteral("sysFrmAltSenha"),
                QStringLiteral("Alteração da Senha")) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  BarraFerramentasZuq* barra = criaBarra({});
  barra->adiciona(QStringLiteral("salvar"), QStringLiteral("Alterar"), QStringLiteral("alterar"));
  barra->adiciona(QStringLiteral("sair"));

  auto caixa = [this](const QString& nome) {
    auto* t = new QLineEdit(this);
    t->setObjectName(nome);
    t->setEchoMode(QLineEdit::Password);
    // Same limit as the login window's password box, so a new password can always be typed there.
    t->setMaxLength(TamanhoMaximoSenha);
    t->setMinimumWidth(150);
    return t;
  };
  txtSenhaAtual = caixa(QStringLiteral("txtSenhaAtual"));
  txtSenhaNova = caixa(QStringLiteral("txtSenhaNova"));
  txtSenhaNovaConf = caixa(QStringLiteral("txtSenhaNovaConf"));
  Label6 = new QLabel(QStringLiteral("Senha Atual"), this);
  Label8 = new QLabel(QStringLiteral("Nova Senha"), this);
  Label9 = new QLabel(QStringLiteral("Confirma Senha"), this);
  Label6->setBuddy(txtSenhaAtual);
  Label8->setBuddy(txtSenhaNova);
  Label9->setBuddy(txtSenhaNovaConf);

  auto* campos = new QGridLayout;
  campos->setContentsMargins(10, 8, 10, 10);
  campos->setHorizontalSpacing(8);
  campos->setVerticalSpacing(6);
  campos->addWidget(Label6, 0, 0);
  campos->addWidget(txtSenhaAtual, 0, 1);
  campos->addWidget(Label8, 1, 0);
  campos->addWidget(txtSenhaNova, 1, 1);
  campos->addWidget(Label9, 2, 0);
  campos->addWidget(txtSenhaNovaConf, 2, 1);
  campos->setColumnStretch(1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(barra);
  layout->addLayout(campos);
  layout->addStretch();

  setTabOrder(txtSenhaAtual, txtSenhaNova);
  setTabOrder(txtSenhaNova, txtSenhaNovaConf);
  const QSize dica = sizeHint();
  // Fixed at no less than the twips size, larger when the layout's hint needs more room.
  setFixedSize(qMax(Largura, dica.width()), qMax(Altura, dica.height()));
}

void sysFrmAltSenha::showEvent(QShowEvent* evento) {
  JanelaZuq::showEvent(evento);
  zuqFormCentraliza(*this);
  txtSenhaAtual->setFocus();
}

void sysFrmAltSenha::botaoBarra(const QString& chave) {
  if (chave == QLatin1String("salvar"))
    Gravar();
  else
    JanelaZuq::botaoBarra(chave);
}

bool sysFrmAltSenha::Gravar() {
  ResultadoAlteracaoSenha r;
  {
    CursorEspera espera;
    r = AlteraSenha(ctx(), ctx().iCodUsuario, ctx().sNomeUsuario, txtSenhaAtual->text(),
                    txtSenhaNova->text(), txtSenhaNovaConf->text());
  }
  // The warning is shown whatever the outcome, before any other message.
  if (!r.aviso.isEmpty()) ctx().mensagens().critico(r.aviso, windowTitle());
  if (r.gravou) {
    zuqLimparCampos(*this);
    txtSenhaAtual->setFocus();
    ctx().mensagens().aviso(r.sucesso, windowTitle());
    return true;
  }
  // A non-zero code means the store failed; recusa then carries the description.
  if (r.erro != 0) {
    mostraErro(QStringLiteral("Gravar"), r.erro, r.recusa);
    return false;
  }
  ctx().mensagens().critico(r.recusa, windowTitle());
  using Campo = ResultadoAlteracaoSenha::Campo;
  // Any other field leaves focus where it is.
  if (r.foco == Campo::ConfirmaSenha)
    txtSenhaNovaConf->setFocus();
  else if (r.foco == Campo::SenhaAtual)
    txtSenhaAtual->setFocus();
  return false;
}

void sysFrmAltSenha::closeEvent(QCloseEvent* evento) {
  // Every close asks, also right after a save; a No keeps the window open.
  if (!ctx().mensagens().pergunta(textoConfirmaSaida(), windowTitle())) {
    evento->ignore();
    return;
  }
  JanelaZuq::closeEvent(evento);
}

}  // namespace zuq
