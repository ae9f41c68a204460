/*
 * Builds the period window on JanelaZuq: two date pickers that both start at the clock's today,
 * and an Ok button. cmdOk_Click is the only exit. It stores both dates as "dd/MM/yyyy" text, sets
 * the result to 1 and sets confirmado_, which closeEvent requires before it lets the window close.
 * Even under a "MM/yyyy" display, the stored text still carries each picker's day.
 */
#include "kit/sysfrmPeriodo.h"

#include "context/ContextoSistema.h"
#include "kit/FuncoesForm.h"
#include "services/Relogio.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace zuq {

sysfrmPeriodo::sysfrmPeriodo(ContextoSistema& ctx, JanelaPrincipal* principal)
    : JanelaZuq(ctx, principal, QStringLiteral("sysfrmPeriodo"), QStringLiteral("Período")) {
  // A fixed tool window without a close box.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

  dtDataIni = new QDateEdit(this);
  dtDataIni->setObjectName(QStringLiteral("dtDataIni"));
  dtDataFim = new QDateEdit(this);
  dtDataFim->setObjectName(QStringLiteral("dtDataFim"));
  for (QDateEdit* d : {dtDataIni, dtDataFim}) {
    d->setCalendarPopup(true);
    d->setMinimumWidth(110);
  }
  // Month and year by default; defineValores can replace this.
  defineFormato(QStringLiteral("MM/yyyy"));
  cmdOk = new QPushButton(QStringLiteral("Ok"), this);
  cmdOk->setObjectName(QStringLiteral("cmdOk"));
  cmdOk->setDefault(true);
  connect(cmdOk, &QPushButton::clicked, this, &sysfrmPeriodo::cmdOk_Click);

  auto* campos = new QFormLayout;
  campos->addRow(QStringLiteral("Data Inicial"), dtDataIni);
  campos->addRow(QStringLiteral("Data Final"), dtDataFim);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(12, 10, 12, 10);
  layout->setSpacing(12);
  layout->addLayout(campos);
  layout->addWidget(cmdOk, 0, Qt::AlignBottom);
  // The window is fixed at no less than 230×96 px, or at the layout hint if that is larger.
  setFixedSize(qMax(230, sizeHint().width()), qMax(96, sizeHint().height()));  // 3450 x 1440 twips

  // zuqLimparCampos runs before the dates are set, so both pickers end up at today whatever it
  // clears.
  zuqLimparCampos(*this);
  dtDataIni->setDate(ctx.relogio().hoje());
  dtDataFim->setDate(ctx.relogio().hoje());
}

void sysfrmPeriodo::defineValores(const QVariantMap& valores) {
  const QString formato = valores.value(QStringLiteral("Formato")).toString();
  // A missing or empty "Formato" keeps the current format.
  if (!formato.isEmpty()) defineFormato(formato);
}

QVariantMap sysfrmPeriodo::valoresDeRetorno() const {
  return {{QStringLiteral("DataIni"), sDataIni_}, {QStringLiteral("DataFim"), sDataFim_}};
}

void sysfrmPeriodo::defineFormato(const QString& formato) {
  dtDataIni->setDisplayFormat(formato);
  dtDataFim->setDisplayFormat(formato);
}

void sysfrmPeriodo::showEvent(QShowEvent* e) {
  JanelaZuq::showEvent(e);
  zuqFormCentraliza(*this);
}

void sysfrmPeriodo::cmdOk_Click() {
  sDataIni_ = dtDataIni->date().toString(QStringLiteral("dd/MM/yyyy"));
  sDataFim_ = dtDataFim->date().toString(QStringLiteral("dd/MM/yyyy"));
  // confirmado_ must be set before close(), or closeEvent would refuse the close.
  confirmado_ = true;
  defineResultado(1);
  close();
}

// "Ok" (or Enter) is the only way out: Escape and the window system's close
// do nothing.
void sysfrmPeriodo::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) return;
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    cmdOk_Click();
    return;
  }
  JanelaZuq::keyPressEvent(e);
}

void sysfrmPeriodo::closeEvent(QCloseEvent* e) {
  // Every close request before Ok, including one made from code, is ignored.
  if (!confirmado_) {
    e->ignore();
    return;
  }
  JanelaZuq::closeEvent(e);
}

}  // namespace zuq
