/*
 * Builds and runs a single-record registry window: a fixed-size dialog with a toolbar over a form
 * holding the code box, the description, the registry's own fields and the "Ativo" box. Toolbar
 * keys go through botaoBarra to Novo, Gravar, Excluir and Localizar. The pure virtual hooks
 * (proximoCodigo, preencheRegistro, gravaRegistro, pedidoLocalizar) and the optional ones
 * (excluiRegistro, aposNovo) do the registry's own work. codigoMostrado_ holds the code of the
 * record on screen, so Enter or leaving the code box loads a record only when the typed code
 * differs. Novo and Preencher clear the change state once a record is started or loaded.
 */
#include "kit/JanelaCadastroSimples.h"

#include "context/CadastroRegistro.h"
#include "context/ContextoSistema.h"
#include "kit/BarraFerramentasZuq.h"
#include "kit/FuncoesForm.h"
#include "kit/sysfrmLocalizar.h"
#include "services/ServicoMensagens.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace zuq {

JanelaCadastroSimples::JanelaCadastroSimples(ContextoSistema& ctx, JanelaPrincipal* principal,
                                             const QString& nome, const QString& titulo,
                                             const QStringList& chaves)
    : JanelaZuq(ctx, principal, nome, titulo) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  criaBarra(chaves);

  txtCodProd = new QLineEdit;
  txtCodProd->setObjectName(QStringLiteral("txtCodProd"));
  txtCodProd->setMaxLength(MaximoDigitosCodigo);
  // The validator accepts only digits, from none up to MaximoDigitosCodigo of them, matching the
  // length limit above.
  txtCodProd->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(MaximoDigitosCodigo)), txtCodProd));
  // The width is the advance of one digit times two more than the digit limit, plus 12: a digit 8
  // px wide with a limit of 6 gives 8 * 8 + 12 = 76 px.
  txtCodProd->setFixedWidth(txtCodProd->fontMetrics().horizontalAdvance(QStringLiteral("0")) *
                                (MaximoDigitosCodigo + 2) +
                            12);
  // The filter lets eventFilter load the typed code when the box loses focus.
  txtCodProd->installEventFilter(this);
  // Enter loads the typed code too, under the same rule as leaving the box.
  connect(txtCodProd, &QLineEdit::returnPressed, this, [this] { codigoDeixado(); });

  txtDesc = new QLineEdit;
  txtDesc->setObjectName(QStringLiteral("txtDesc"));
  txtDesc->setMaxLength(MaximoDescricaoRegistro);
  txtDesc->setMinimumWidth(txtDesc->fontMetrics().averageCharWidth() * 40);

  chkAtivo = new QCheckBox(QStringLiteral("Ativo"));
  chkAtivo->setObjectName(QStringLiteral("chkAtivo"));

  fraCadastro = new QGroupBox;
  fraCadastro->setObjectName(QStringLiteral("fraCadastro"));
  // campos_ is kept so adicionaCampo can insert the registry's fields later.
  campos_ = new QFormLayout(fraCadastro);
  campos_->setContentsMargins(12, 10, 12, 10);
  campos_->setHorizontalSpacing(10);
  campos_->setVerticalSpacing(8);
  campos_->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  campos_->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
  campos_->addRow(QStringLiteral("Cód Produto"), txtCodProd);
  campos_->addRow(QStringLiteral("Descrição"), txtDesc);
  // "Ativo" is added last, and adicionaCampo counts on it being the last row.
  campos_->addRow(QString(), chkAtivo);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(barra());
  auto* corpo = new QVBoxLayout;
  corpo->setContentsMargins(10, 6, 10, 10);
  corpo->addWidget(fraCadastro);
  layout->addLayout(corpo);
  // SetFixedSize makes the window take its layout's size and keeps the person from resizing it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void JanelaCadastroSimples::adicionaCampo(const QString& rotulo, QWidget* campo) {
  // Inserting at rowCount() - 1 keeps "Ativo" last: with code, description and "Ativo" in rows 0
  // to 2, the new field goes to row 2 and "Ativo" moves to row 3.
  campos_->insertRow(campos_->rowCount() - 1, rotulo, campo);
}

void JanelaCadastroSimples::showEvent(QShowEvent* evento) {
  JanelaZuq::showEvent(evento);
  // Only the first showing loads; a later showing keeps what is on screen.
  if (carregada_) return;
  carregada_ = true;
  zuqFormCentraliza(*this);
  CarregaForm();
}

void JanelaCadastroSimples::CarregaForm() {
  CursorEspera espera;
  // Cleared first, so the check inside Novo finds no pending change to ask about.
  alteracao().limpa();
  Novo(true);
}

void JanelaCadastroSimples::Novo(bool bLimpaChave) {
  // When VerificaAlteracao answers false, the window is left as it was.
  if (!VerificaAlteracao()) return;
  const QString codigo =
      bLimpaChave ? QString::number(proximoCodigo()) : txtCodProd->text().trimmed();
  zuqLimparCampos(*this);
  txtCodProd->setText(codigo);
  // Tracking the code put back means leaving the box with that same code does not reload it.
  codigoMostrado_ = codigo;
  aposNovo();
  // Cleared after aposNovo, so whatever the hook fills does not count as an edit.
  alteracao().limpa();
}

void JanelaCadastroSimples::Preencher(const QString& iCodChave) {
  const QString chave = iCodChave.trimmed();
  if (chave.isEmpty()) return;
  if (!VerificaAlteracao()) {
    // Keeping the record on screen, the box is set back to that record's code.
    txtCodProd->setText(codigoMostrado_);
    return;
  }
  CursorEspera espera;
  // Set before the lookup, so that Novo(false) keeps this code when no record is found.
  txtCodProd->setText(chave);
  if (preencheRegistro(chave)) {
    // When leCodigoCadastro gives a number, the box is rewritten from it, and codigoMostrado_
    // follows the rewritten text.
    if (const auto cod = leCodigoCadastro(chave)) txtCodProd->setText(QString::number(*cod));
    codigoMostrado_ = txtCodProd->text();
  } else {
    Novo(false);
  }
  // Cleared on both branches, so filling the fields never counts as an edit.
  alteracao().limpa();
}

bool JanelaCadastroSimples::Gravar() {
  const ResultadoCadastro r = gravaRegistro();
  // A refusal gets a plain critical message, any other failure the numbered error box; in both
  // cases the window keeps what was typed.
  if (r.recusado()) {
    ctx().mensagens().critico(r.mensagem, windowTitle());
    return false;
  }
  if (!r.ok()) {
    mostraErro(QStringLiteral("Gravar"), qint64(r.erro), r.mensagem);
    return false;
  }
  ctx().mensagens().aviso(r.textoSucesso(), windowTitle());
  alteracao().limpa();
  // The change state is cleared first, so the new record starts without a second save question.
  Novo(true);
  return true;
}

void JanelaCadastroSimples::Excluir() {
  // The result of excluiRegistro is not used here.
  if (txtCodProd->text().trimmed().isEmpty()) return;
  excluiRegistro();
}

void JanelaCadastroSimples::Localizar() {
  VetorLocalizar pedido = pedidoLocalizar();
  // Preset to "0", so closing the finder without choosing leaves "0", which is skipped below.
  pedido.Retorno = QStringLiteral("0");
  {
    // The inner scope destroys the finder before the window is activated and the choice is loaded.
    sysfrmLocalizar localizar(ctx(), pedido, this);
    localizar.exec();
  }
  activateWindow();  // the finder gone, typing comes back here
  // Closing the finder without choosing leaves the window as it was.
  const QString escolhido = pedido.Retorno.trimmed();
  if (!escolhido.isEmpty() && escolhido != QLatin1String("0")) Preencher(escolhido);
}

void JanelaCadastroSimples::botaoBarra(const QString& chave) {
  if (chave == QLatin1String("novo"))
    Novo(true);
  else if (chave == QLatin1String("salvar"))
    Gravar();
  else if (chave == QLatin1String("excluir"))
    Excluir();
  else if (chave == QLatin1String("localizar"))
    Localizar();
  else
    JanelaZuq::botaoBarra(chave);
}

bool JanelaCadastroSimples::eventFilter(QObject* objeto, QEvent* evento) {
  // Only the code box's loss of focus is handled here.
  if (objeto == txtCodProd && evento->type() == QEvent::FocusOut) {
    const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
    // Another window taking the focus (a message, the finder) is not the
    // person leaving the box.
    if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) codigoDeixado();
  }
  // The event always goes on to the base filter and is never consumed here.
  return JanelaZuq::eventFilter(objeto, evento);
}

// Leaving the code box loads the typed code, when it differs from the record
// shown (loading the same code again would only throw away what was typed).
void JanelaCadastroSimples::codigoDeixado() {
  const QString codigo = txtCodProd->text().trimmed();
  if (codigo.isEmpty() || codigo == codigoMostrado_) return;
  Preencher(codigo);
}

}  // namespace zuq
