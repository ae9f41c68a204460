#pragma once
// The unsaved-changes state of one window, or of one side of a window (the
// month ledger keeps one for its expenses and one for its income, balance and
// payroll). Each window owns its own, so one window can never clear another's
// pending changes. The window kit ties it to the Save button and to the
// question asked before the changes would be lost.
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

namespace zuq {

class ServicoMensagens;

class EstadoAlteracao : public QObject {
  Q_OBJECT

 public:
  explicit EstadoAlteracao(QObject* pai = nullptr) : QObject(pai) {}

  bool alterou() const { return alterou_; }
  void define(bool alterou) {
    if (alterou_ == alterou) return;
    alterou_ = alterou;
    emit mudou(alterou_);
  }
  void marca() { define(true); }
  void limpa() { define(false); }

 signals:
  void mudou(bool alterou);

 private:
  bool alterou_ = false;
};

// One side of a window with its save: returns true when the save went
// through (it clears the state itself).
struct LadoAlterado {
  EstadoAlteracao* estado;
  std::function<bool()> gravar;
};

// "Deseja salvar as alterações ?" (Yes/No, critical icon) when any side has
// changes: Yes saves every changed side, No clears them. True when nothing is
// left pending, so the caller may go on (load another month, close); false
// when a save stopped (a validation message, a failed write) and the changes
// are still there.
bool VerificaAlteracao(ServicoMensagens& mensagens, const QList<LadoAlterado>& lados,
                       const QString& titulo = QString());

}  // namespace zuq
