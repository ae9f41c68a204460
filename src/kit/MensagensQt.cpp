/*
 * Shows the program's message boxes and its text input box with Qt dialogs, each run modally until
 * answered. Both calls put up the ordinary arrow pointer while the dialog is open and restore the
 * pointer that was in force afterwards. Each dialog is parented on the given widget, or else on
 * the active window. When the caller passes no title, the program's title is used.
 */
#include "kit/MensagensQt.h"

#include "kit/CaixaMensagem.h"

#include <QApplication>
#include <QInputDialog>

namespace zuq {

namespace {

// While a message is open the person needs the normal pointer, not the
// hourglass of the work that asked.
class CursorNormal {
 public:
  // The arrow is pushed only when some override pointer is already set; with none set, nothing is
  // pushed or popped, so the application keeps its own pointer.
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
  CaixaMensagem caixa(texto, icone, botoes, titulo.isEmpty() ? titulo_ : titulo, padrao,
                      pai_ ? pai_ : QApplication::activeWindow());
  caixa.exec();
  return caixa.resposta();
}

bool MensagensQt::entrada(const QString& pergunta, const QString& titulo, QString& valor) {
  CursorNormal cursor;
  QInputDialog dialogo(pai_ ? pai_ : QApplication::activeWindow());
  dialogo.setWindowTitle(titulo.isEmpty() ? titulo_ : titulo);
  dialogo.setLabelText(pergunta);
  dialogo.setTextValue(valor);
  dialogo.setOkButtonText(QStringLiteral("OK"));
  dialogo.setCancelButtonText(QStringLiteral("Cancelar"));
  // Cancel or closing the box returns false and leaves valor as it came in.
  if (dialogo.exec() != QDialog::Accepted) return false;
  valor = dialogo.textValue();
  return true;
}

}  // namespace zuq
