/*
 * Shows the shell's messages and text prompts as modal Qt dialogs. Both methods parent the dialog
 * to pai_, or to the active window when pai_ is null, and use titulo_ when the title passed is
 * empty. mensagem() translates the icon, the button set and the default answer into QMessageBox
 * settings, and maps the pressed button back to a RespostaMensagem.
 */
#include "shell/ui/MensagensQt.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace zuq {

namespace {

// Turns the wanted default answer into the QMessageBox button that gets the focus.
QMessageBox::StandardButton botaoDe(RespostaMensagem r) {
  switch (r) {
    case RespostaMensagem::Ok: return QMessageBox::Ok;
    case RespostaMensagem::Cancelar: return QMessageBox::Cancel;
    case RespostaMensagem::Sim: return QMessageBox::Yes;
    case RespostaMensagem::Nao: return QMessageBox::No;
  }
  // Reached only for a value outside the four enumerators, which falls back to Ok.
  return QMessageBox::Ok;
}

}  // namespace

RespostaMensagem MensagensQt::mensagem(const QString& texto, IconeMensagem icone,
                                       BotoesMensagem botoes, const QString& titulo,
                                       RespostaMensagem padrao) {
  QMessageBox caixa(pai_ ? pai_ : QApplication::activeWindow());
  caixa.setWindowTitle(titulo.isEmpty() ? titulo_ : titulo);
  caixa.setText(texto);
  switch (icone) {
    case IconeMensagem::Critico: caixa.setIcon(QMessageBox::Critical); break;
    case IconeMensagem::Exclamacao: caixa.setIcon(QMessageBox::Warning); break;
    case IconeMensagem::Informacao: caixa.setIcon(QMessageBox::Information); break;
    case IconeMensagem::Pergunta: caixa.setIcon(QMessageBox::Question); break;
    case IconeMensagem::Nenhum: break;
  }
  switch (botoes) {
    case BotoesMensagem::Ok: caixa.setStandardButtons(QMessageBox::Ok); break;
    case BotoesMensagem::OkCancelar:
      caixa.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case BotoesMensagem::SimNao: caixa.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case BotoesMensagem::SimNaoCancelar:
      caixa.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  caixa.setDefaultButton(botaoDe(padrao));
  // Yes, No and Cancel map to their own answers, while Ok and any other result of exec() come back
  // as Ok.
  switch (caixa.exec()) {
    case QMessageBox::Yes: return RespostaMensagem::Sim;
    case QMessageBox::No: return RespostaMensagem::Nao;
    case QMessageBox::Cancel: return RespostaMensagem::Cancelar;
    default: return RespostaMensagem::Ok;
  }
}

// valor is both the text shown at first and the result. It is overwritten only when the dialog is
// accepted, and the return value tells whether that happened.
bool MensagensQt::entrada(const QString& pergunta, const QString& titulo, QString& valor) {
  bool ok = false;
  const QString r = QInputDialog::getText(pai_ ? pai_ : QApplication::activeWindow(),
                                          titulo.isEmpty() ? titulo_ : titulo, pergunta,
                                          QLineEdit::Normal, valor, &ok);
  if (ok) valor = r;
  return ok;
}

}  // namespace zuq
