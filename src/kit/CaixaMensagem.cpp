/*
 * Builds a modal message dialog from a text, an icon kind and a button set, using helpers that map
 * the enums to a standard style icon, a list of answers and each answer's label. Every button
 * click and every rejection (Escape or the close button) goes through responde, which stores the
 * answer and ends the dialog. Callers therefore read resposta() after exec rather than the result
 * code, which is 1 in every case.
 */
#include "kit/CaixaMensagem.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace zuq {

namespace {

// This is only reached with an icon other than Nenhum, so the fallback value is never drawn.
QStyle::StandardPixmap pixmapDe(IconeMensagem icone) {
  switch (icone) {
    case IconeMensagem::Critico:
      return QStyle::SP_MessageBoxCritical;
    case IconeMensagem::Exclamacao:
      return QStyle::SP_MessageBoxWarning;
    case IconeMensagem::Informacao:
      return QStyle::SP_MessageBoxInformation;
    case IconeMensagem::Pergunta:
      return QStyle::SP_MessageBoxQuestion;
    case IconeMensagem::Nenhum:
      break;
  }
  return QStyle::SP_CustomBase;
}

// Each answer set holds at least one answer; the constructor relies on that when it picks a
// default button.
QList<RespostaMensagem> respostasDe(BotoesMensagem b) {
  switch (b) {
    case BotoesMensagem::Ok:
      return {RespostaMensagem::Ok};
    case BotoesMensagem::OkCancelar:
      return {RespostaMensagem::Ok, RespostaMensagem::Cancelar};
    case BotoesMensagem::SimNao:
      return {RespostaMensagem::Sim, RespostaMensagem::Nao};
    case BotoesMensagem::SimNaoCancelar:
      return {RespostaMensagem::Sim, RespostaMensagem::Nao, RespostaMensagem::Cancelar};
  }
  return {RespostaMensagem::Ok};
}

QString rotuloDe(RespostaMensagem r) {
  switch (r) {
    case RespostaMensagem::Ok:
      return QStringLiteral("OK");
    case RespostaMensagem::Cancelar:
      return QStringLiteral("Cancelar");
    case RespostaMensagem::Sim:
      // The ampersand gives Sim and Não the Alt+S and Alt+N shortcuts.
      return QStringLiteral("&Sim");
    case RespostaMensagem::Nao:
      return QStringLiteral("&Não");
  }
  return QStringLiteral("OK");
}

}  // namespace

CaixaMensagem::CaixaMensagem(const QString& texto, IconeMensagem icone, BotoesMensagem botoes,
                             const QString& titulo, RespostaMensagem padrao, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
  setObjectName(QStringLiteral("CaixaMensagem"));
  setWindowTitle(titulo);
  setModal(true);

  auto* grade = new QGridLayout(this);
  grade->setContentsMargins(18, 16, 18, 12);
  grade->setHorizontalSpacing(14);
  grade->setVerticalSpacing(14);
  if (icone != IconeMensagem::Nenhum) {
    auto* figura = new QLabel(this);
    figura->setObjectName(QStringLiteral("icone"));
    const int lado = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    figura->setPixmap(style()->standardIcon(pixmapDe(icone), nullptr, this).pixmap(lado, lado));
    grade->addWidget(figura, 0, 0, Qt::AlignTop);
  }
  texto_ = new QLabel(this);
  texto_->setObjectName(QStringLiteral("texto"));
  // Plain text keeps a message containing "<" from being read as markup.
  texto_->setTextFormat(Qt::PlainText);
  QString semRetorno = texto;
  // Windows line ends are folded to "\n", so the split below measures lines without a stray
  // carriage return.
  semRetorno.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  texto_->setText(semRetorno);
  texto_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Each line the caller broke stays whole; only a line wider than most of
  // the screen wraps.
  QScreen* tela = pai && pai->screen() ? pai->screen() : QGuiApplication::primaryScreen();
  // The wrap limit is 80% of the screen's usable width: 1536 pixels on a 1920-pixel screen, or 900
  // when there is no screen at all.
  const int limite = tela ? tela->availableGeometry().width() * 8 / 10 : 900;
  const QFontMetrics fm(texto_->font());
  int maisLarga = 0;
  for (const QString& linha : semRetorno.split(QLatin1Char('\n')))
    maisLarga = qMax(maisLarga, fm.horizontalAdvance(linha));
  if (maisLarga > limite) {
    texto_->setWordWrap(true);
    texto_->setFixedWidth(limite);
  }
  grade->addWidget(texto_, 0, 1, Qt::AlignVCenter | Qt::AlignLeft);

  auto* caixaBotoes = new QDialogButtonBox(this);
  for (RespostaMensagem r : respostasDe(botoes)) {
    // Não and Cancelar take the reject role and the others the accept role. The role only sets a
    // button's place in the box; the clicked handler below decides the answer.
    auto* b = caixaBotoes->addButton(rotuloDe(r),
                                     r == RespostaMensagem::Nao || r == RespostaMensagem::Cancelar
                                         ? QDialogButtonBox::RejectRole
                                         : QDialogButtonBox::AcceptRole);
    // The object name drops the ampersand, so "&Não" becomes "Não".
    b->setObjectName(rotuloDe(r).remove(QLatin1Char('&')));
    connect(b, &QPushButton::clicked, this, [this, r] { responde(r); });
    botoes_.append({r, b});
  }
  grade->addWidget(caixaBotoes, 1, 0, 1, 2);
  grade->setColumnStretch(1, 1);

  const QList<RespostaMensagem> respostas = respostasDe(botoes);
  // The escape answer is Cancelar when offered, else Não, else Ok: SimNao gives Não and Ok alone
  // gives Ok. resposta_ starts as that answer until a button or reject replaces it.
  escape_ = respostas.contains(RespostaMensagem::Cancelar) ? RespostaMensagem::Cancelar
            : respostas.contains(RespostaMensagem::Nao)    ? RespostaMensagem::Nao
                                                           : RespostaMensagem::Ok;
  resposta_ = escape_;
  QPushButton* padraoBotao = botao(padrao);
  // When padrao is not among the buttons, the first button becomes the default.
  if (!padraoBotao) padraoBotao = botoes_.first().second;
  padraoBotao->setDefault(true);
  padraoBotao->setFocus();

  // Wide enough for the caption, which the window frame would otherwise cut.
  const int larguraTitulo =
      QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(titulo) + 120;
  // The button row gets the caption width plus 120, capped at the wrap limit, less the 36 pixels
  // of side margins. A caption 200 pixels wide gives min(320, limit) - 36 = 284.
  caixaBotoes->setMinimumWidth(qMin(larguraTitulo, limite) - 36);
  // SetFixedSize makes the dialog take exactly the layout's size and refuse resizing.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Returns the first button with that answer, or nullptr when the set lacks it.
QPushButton* CaixaMensagem::botao(RespostaMensagem r) const {
  for (const auto& [resposta, b] : botoes_)
    if (resposta == r) return b;
  return nullptr;
}

void CaixaMensagem::responde(RespostaMensagem r) {
  resposta_ = r;
  // done(1) is used for every answer.
  done(1);
}

// QDialog routes both Escape and the close button through reject, so both give the escape answer.
void CaixaMensagem::reject() { responde(escape_); }

}  // namespace zuq
