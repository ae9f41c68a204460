/*
 * Login dialog: a frameless, always-on-top card with user and password boxes, the save-login
 * choice and OK/Cancelar. OK hands the texts, NomeMenu and the checkbox to ConfirmaLogin, and the
 * result decides whether the window stays open, shows a message or closes. Cancelar closes it and
 * brings the main window back. SolicitaLogin runs the window modally and returns
 * ctx.bLoginConfirmado, which showEvent clears on each show; with NomeMenu "-1" the save choice is
 * hidden and SolicitaLogin puts the earlier user back afterwards.
 */
#include "access/ui/sysfrmSenha.h"

#include "access/AlteracaoSenha.h"
#include "access/Login.h"
#include "context/ContextoSistema.h"
#include "kit/ArrastaJanela.h"
#include "kit/EstiloZuq.h"
#include "kit/FuncoesForm.h"
#include "kit/JanelaPrincipal.h"
#include "services/ServicoMensagens.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuq {

namespace {

// NomeMenu value for the re-check mode.
const QString Recheca = QStringLiteral("-1");

const QString TextoSenhaInvalida = QStringLiteral(
    "Senha não é válida !!\r\n\r\nCaso seja primeiro acesso:\r\nUtilize o usuário 'ZUQ' e não "
    "digite senha.");

const QString TextoAjudaSalvarSenha = QStringLiteral(
    "Ao selecionar esta opção a senha só será solicitanda no próximo logon.\r\n"
    "\r\n"
    "\r\n"
    "Você poderá acessar todos os menus que seu perfil tiver acesso sem digitar\r\n"
    "a senha novamente. Caso entre em algum  menu que não tiver acesso\r\n"
    "será solicitado novo usuário e senha !\r\n"
    "\r\n"
    "\r\n"
    "\r\n"
    "*** DESABILITAR ***\r\n"
    "\r\n"
    "Poderá desabilitar permanentemente a solicitação de senha.\r\n"
    "A desativação será feita individualmente a cada item!\r\n"
    "\r\n"
    "Caso desative a solicitação de senha todos que entrarem\r\n"
    "no sistema terão acesso livre ao item desativado.\r\n"
    "\r\n"
    "Para desativar acesse :\r\n"
    "\r\n"
    "Menu > Administrador > Nível Menu");

// Height of the painted blue band; the layout's top margin starts the fields 8 pixels below it.
constexpr int AlturaFaixa = 58;

}  // namespace

sysfrmSenha::sysfrmSenha(ContextoSistema& ctx, JanelaPrincipal* principal, QWidget* pai)
    : QDialog(pai, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      ctx_(ctx),
      principal_(principal) {
  setObjectName(QStringLiteral("sysfrmSenha"));
  setWindowTitle(QStringLiteral("Login"));
  setFixedSize(300, 250);

  Label1 = new QLabel(QStringLiteral("Usuário"), this);
  // Replaced by UltimoUsuario each time the window is shown.
  TxtLoginUsuario = new QLineEdit(QStringLiteral("ZUQ"), this);
  TxtLoginUsuario->setObjectName(QStringLiteral("TxtLoginUsuario"));
  TxtLoginUsuario->setToolTip(QStringLiteral("Nome do Usuário que irá operar o sistema"));
  Label2 = new QLabel(QStringLiteral("Senha"), this);
  TxtLoginSenha = new QLineEdit(this);
  TxtLoginSenha->setObjectName(QStringLiteral("TxtLoginSenha"));
  TxtLoginSenha->setToolTip(QStringLiteral("Senha secreta do usuário"));
  TxtLoginSenha->setEchoMode(QLineEdit::Password);
  for (QLineEdit* t : {TxtLoginUsuario, TxtLoginSenha}) {
    t->setFont(fonteZuq(QStringLiteral("Arial"), 9));
    t->setAlignment(Qt::AlignCenter);
    // Enter in either box acts as OK.
    connect(t, &QLineEdit::returnPressed, this, &sysfrmSenha::lblOk_Click);
  }
  // A login name has at most 50 characters; a password as many as the
  // password change lets a person choose, or he could never type it here.
  TxtLoginUsuario->setMaxLength(50);
  TxtLoginSenha->setMaxLength(TamanhoMaximoSenha);
  Label1->setBuddy(TxtLoginUsuario);
  Label2->setBuddy(TxtLoginSenha);

  chkSolicSenha = new QCheckBox(QStringLiteral("Salvar senha no logon"), this);
  chkSolicSenha->setObjectName(QStringLiteral("chkSolicSenha"));
  // Checked by default; its state goes to ConfirmaLogin with each OK.
  chkSolicSenha->setChecked(true);
  lblHelpSolicSenha = new QPushButton(QStringLiteral("(?)"), this);
  lblHelpSolicSenha->setObjectName(QStringLiteral("lblHelpSolicSenha"));
  lblHelpSolicSenha->setToolTip(QStringLiteral("Sobre \"Salvar senha\"..."));
  lblHelpSolicSenha->setFlat(true);
  lblHelpSolicSenha->setCursor(Qt::PointingHandCursor);
  // Tab skips the help button.
  lblHelpSolicSenha->setFocusPolicy(Qt::NoFocus);
  connect(lblHelpSolicSenha, &QPushButton::clicked, this, &sysfrmSenha::lblHelpSolicSenha_Click);

  lblOk = new QPushButton(QStringLiteral("OK"), this);
  lblOk->setObjectName(QStringLiteral("lblOk"));
  lblCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  lblCancelar->setObjectName(QStringLiteral("lblCancelar"));
  for (QPushButton* b : {lblOk, lblCancelar}) {
    b->setFont(fonteZuq(QStringLiteral("Comic Sans MS"), 9.75));
    b->setAttribute(Qt::WA_Hover);
    b->setCursor(Qt::PointingHandCursor);
    // No auto-default, so Enter in a box does not also press a button; returnPressed already runs
    // OK.
    b->setAutoDefault(false);
  }
  connect(lblOk, &QPushButton::clicked, this, &sysfrmSenha::lblOk_Click);
  connect(lblCancelar, &QPushButton::clicked, this, &sysfrmSenha::reject);

  auto* campos = new QGridLayout;
  campos->setHorizontalSpacing(10);
  campos->setVerticalSpacing(4);
  campos->addWidget(Label1, 0, 0);
  campos->addWidget(TxtLoginUsuario, 1, 0);
  campos->addWidget(Label2, 2, 0);
  campos->addWidget(TxtLoginSenha, 3, 0);
  auto* opcao = new QHBoxLayout;
  opcao->setSpacing(2);
  opcao->addWidget(chkSolicSenha);
  opcao->addWidget(lblHelpSolicSenha);
  opcao->addStretch();
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(lblOk);
  botoes->addWidget(lblCancelar);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, AlturaFaixa + 8, 24, 14);
  layout->setSpacing(8);
  layout->addLayout(campos);
  layout->addLayout(opcao);
  layout->addStretch();
  layout->addLayout(botoes);
  setTabOrder(TxtLoginUsuario, TxtLoginSenha);
  setTabOrder(TxtLoginSenha, chkSolicSenha);
  setTabOrder(chkSolicSenha, lblOk);
  setTabOrder(lblOk, lblCancelar);
  new ArrastaJanela(*this);
}

void sysfrmSenha::paintEvent(QPaintEvent*) {
  // White card with a blue band carrying the program's mark.
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), Qt::white);
  QLinearGradient faixa(0, 0, width(), AlturaFaixa);
  faixa.setColorAt(0, QColor(31, 78, 145));
  faixa.setColorAt(1, QColor(63, 132, 214));
  p.fillRect(QRect(0, 0, width(), AlturaFaixa), faixa);
  const QPixmap marca = QIcon(QStringLiteral(":/kit/icone.png")).pixmap(36, 36);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 235));
  p.drawEllipse(QRectF(16, 9, 40, 40));
  p.drawPixmap(18, 11, marca);
  QFont f = font();
  f.setPointSizeF(11.5);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(66, 8, width() - 76, 26), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Vuvovize ZUQ®"));
  f.setPointSizeF(8.5);
  f.setBold(false);
  p.setFont(f);
  p.setPen(QColor(225, 236, 250));
  p.drawText(QRect(66, 30, width() - 76, 20), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Identifique-se para continuar"));
  p.setPen(QPen(QColor(47, 111, 196), 1));
  p.setBrush(Qt::NoBrush);
  // Half-pixel offsets put the 1-pixel border on whole pixels with antialiasing on.
  p.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
}

void sysfrmSenha::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  zuqFormCentraliza(*this);
  zuqZoomCloseToFrom(*this, 0);
  // Each show starts from the last user, an empty password and focus on the password.
  TxtLoginUsuario->setText(UltimoUsuario(ctx_));
  TxtLoginSenha->clear();
  TxtLoginSenha->setFocus();
  // Cleared on each show, so a confirmation from an earlier run does not carry into this one.
  ctx_.bLoginConfirmado = false;
  const bool recheca = NomeMenu == Recheca;
  // The save choice is hidden in re-check mode.
  chkSolicSenha->setVisible(!recheca);
  lblHelpSolicSenha->setVisible(!recheca);
}

void sysfrmSenha::lblOk_Click() {
  const ConfirmacaoLogin r = ConfirmaLogin(ctx_, TxtLoginUsuario->text(), TxtLoginSenha->text(),
                                           NomeMenu, chkSolicSenha->isChecked());
  switch (r.resultado) {
    case ResultadoLogin::UsuarioVazio:
      // An empty user name keeps the window open with focus on the name.
      TxtLoginUsuario->setFocus();
      return;
    case ResultadoLogin::SenhaInvalida:
      // A wrong password is cleared and the window stays open for another try.
      TxtLoginSenha->clear();
      ctx_.mensagens().critico(TextoSenhaInvalida);
      TxtLoginSenha->setFocus();
      return;
    case ResultadoLogin::SemAcesso:
      ctx_.mensagens().critico(
          QStringLiteral("Usuário existente, porem não tem acesso a este menu!"));
      // No access still closes the window below, after the message.
      break;
    case ResultadoLogin::Confirmado:
      // Status-bar text from ConfirmaLogin goes to the main window when there is one.
      if (!r.barraStatus.isEmpty() && principal_) principal_->defineBarraStatus(r.barraStatus);
      break;
  }
  // An empty or blank NomeMenu is a change of user, after which the main window is brought back; a
  // re-check never does this.
  if (NomeMenu != Recheca && NomeMenu.trimmed().isEmpty() && principal_)
    principal_->restauraJanela();
  // Reached for both SemAcesso and Confirmado; whether the login counts is left in
  // ctx_.bLoginConfirmado.
  accept();
}

void sysfrmSenha::reject() {
  // Read before the base call and before the clearing below.
  const bool recheca = NomeMenu == Recheca;
  QDialog::reject();
  // The main window comes back (shown unless re-checking).
  if (principal_ && !recheca) principal_->restauraJanela();
  // Cleared once the window has closed.
  NomeMenu.clear();
}

void sysfrmSenha::lblHelpSolicSenha_Click() {
  ctx_.mensagens().mensagem(TextoAjudaSalvarSenha, IconeMensagem::Informacao);
}

bool SolicitaLogin(ContextoSistema& ctx, JanelaPrincipal* principal, const QString& NomeMenu) {
  struct Usuario {
    qint16 codigo, nivel;
    QString nome, login;
  };
  // The four user fields are copied before the window can change them.
  const bool recheca = NomeMenu == Recheca;
  const Usuario antes{ctx.iCodUsuario, ctx.iNivelUsuario, ctx.sNomeUsuario, ctx.sLoginUsuario};
  {
    // Scoped so the window is destroyed before the user is put back.
    sysfrmSenha janela(ctx, principal);
    janela.NomeMenu = NomeMenu;
    janela.exec();
  }
  // Re-check mode restores the earlier user whatever happened in the window, so only the
  // confirmation flag comes out of it.
  if (recheca) {
    ctx.iCodUsuario = antes.codigo;
    ctx.iNivelUsuario = antes.nivel;
    ctx.sNomeUsuario = antes.nome;
    ctx.sLoginUsuario = antes.login;
  }
  return ctx.bLoginConfirmado;
}

}  // namespace zuq
