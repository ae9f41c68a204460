#include "kit/MensagensQt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace zuq {

namespace {

QMessageBox::StandardButton botaoDe(RespostaMensagem r) {
  switch (r) {
    case RespostaMensagem::Ok:
      return QMessageBox::Ok;
    case RespostaMensagem::Cancelar:
      return QMessageBox::Cancel;
    case RespostaMensagem::Sim:
      return QMessageBox::Yes;
    case RespostaMensagem::Nao:
      return QMessageBox::No;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon iconeDe(IconeMensagem icone) {
  switch (icone) {
    case IconeMensagem::Critico:
      return QMessageBox::Critical;
    case IconeMensagem::Exclamacao:
      return QMessageBox::Warning;
    case IconeMensagem::Informacao:
      return QMessageBox::Information;
    case IconeMensagem::Pergunta:
      return QMessageBox::Question;
    case IconeMensagem::Nenhum:
      break;
  }
  return QMessageBox::NoIcon;
}

// The buttons speak Portuguese even where Qt's translation is missing.
void rotulaBotoes(QMessageBox& caixa) {
  const std::pair<QMessageBox::StandardButton, const char*> rotulos[] = {
      {QMessageBox::Ok, "OK"},
      {QMessageBox::Cancel, "Cancelar"},
      {QMessageBox::Yes, "&Sim"},
      {QMessageBox::No, "&Não"}};
  for (const auto& [botao, texto] : rotulos)
    if (QAbstractButton* b = caixa.button(botao)) b->setText(QString::fromUtf8(texto));
}

// While a message is open the person needs the normal pointer, not the
// hourglass of the work that asked.
class CursorNormal {
 public:
  CursorNormal() : tinha_(QApplication::overrideCursor() != nullptr) {
    if (tinha_) QApplication::setOverrideCursor(Qt::ArrowCursor);
  }
  ~CursorNormal() {
    if (tinha_) QApplication::restoreOverrideCursor();
  }

 private:
  bool tinha_;
};

}  // namespace

RespostaMensagem MensagensQt::mensagem(const QString& texto, IconeMensagem icone,
                                       BotoesMensagem botoes, const QString& titulo,
                                       RespostaMensagem padrao) {
  CursorNormal cursor;
  QMessageBox caixa(pai_ ? pai_ : QApplication::activeWindow());
  caixa.setWindowTitle(titulo.isEmpty() ? titulo_ : titulo);
  caixa.setTextFormat(Qt::PlainText);
  caixa.setText(texto);
  caixa.setIcon(iconeDe(icone));
  switch (botoes) {
    case BotoesMensagem::Ok:
      caixa.setStandardButtons(QMessageBox::Ok);
      caixa.setEscapeButton(QMessageBox::Ok);
      break;
    case BotoesMensagem::OkCancelar:
      caixa.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      caixa.setEscapeButton(QMessageBox::Cancel);
      break;
    case BotoesMensagem::SimNao:
      caixa.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      caixa.setEscapeButton(QMessageBox::No);
      break;
    case BotoesMensagem::SimNaoCancelar:
      caixa.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      caixa.setEscapeButton(QMessageBox::Cancel);
      break;
  }
  rotulaBotoes(caixa);
  if (caixa.button(botaoDe(padrao))) caixa.setDefaultButton(botaoDe(padrao));
  switch (caixa.exec()) {
    case QMessageBox::Yes:
      return RespostaMensagem::Sim;
    case QMessageBox::No:
      return RespostaMensagem::Nao;
    case QMessageBox::Cancel:
      return RespostaMensagem::Cancelar;
    default:
      return RespostaMensagem::Ok;
  }
}

bool MensagensQt::entrada(const QString& pergunta, const QString& titulo, QString& valor) {
  CursorNormal cursor;
  QInputDialog dialogo(pai_ ? pai_ : QApplication::activeWindow());
  dialogo.setWindowTitle(titulo.isEmpty() ? titulo_ : titulo);
  dialogo.setLabelText(pergunta);
  dialogo.setTextValue(valor);
  dialogo.setOkButtonText(QStringLiteral("OK"));
  dialogo.setCancelButtonText(QStringLiteral("Cancelar"));
  if (dialogo.exec() != QDialog::Accepted) return false;
  valor = dialogo.textValue();
  return true;
}

}  // namespace zuq
