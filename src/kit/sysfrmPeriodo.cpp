#include "kit/sysfrmPeriodo.h"

#include "kit/FuncoesForm.h"
#include "services/Relogio.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace zuq {

sysfrmPeriodo::sysfrmPeriodo(const Relogio& relogio, QWidget* pai)
    : QDialog(pai, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("sysfrmPeriodo"));
  setWindowTitle(QStringLiteral("Período"));
  setModal(true);

  dtDataIni = new QDateEdit(this);
  dtDataIni->setObjectName(QStringLiteral("dtDataIni"));
  dtDataFim = new QDateEdit(this);
  dtDataFim->setObjectName(QStringLiteral("dtDataFim"));
  for (QDateEdit* d : {dtDataIni, dtDataFim}) {
    d->setCalendarPopup(true);
    d->setMinimumWidth(110);
  }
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
  setFixedSize(qMax(230, sizeHint().width()), qMax(96, sizeHint().height()));  // 3450 x 1440 twips

  zuqLimparCampos(*this);
  dtDataIni->setDate(relogio.hoje());
  dtDataFim->setDate(relogio.hoje());
}

void sysfrmPeriodo::defineFormato(const QString& formato) {
  dtDataIni->setDisplayFormat(formato);
  dtDataFim->setDisplayFormat(formato);
}

void sysfrmPeriodo::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  zuqFormCentraliza(*this);
}

void sysfrmPeriodo::cmdOk_Click() {
  sDataIni_ = dtDataIni->date().toString(QStringLiteral("dd/MM/yyyy"));
  sDataFim_ = dtDataFim->date().toString(QStringLiteral("dd/MM/yyyy"));
  confirmado_ = true;
  accept();
}

void sysfrmPeriodo::reject() {}

void sysfrmPeriodo::closeEvent(QCloseEvent* e) {
  if (!confirmado_)
    e->ignore();
  else
    QDialog::closeEvent(e);
}

}  // namespace zuq
