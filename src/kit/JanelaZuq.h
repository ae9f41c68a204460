#pragma once
// The base of every window of the program. A registry or ledger states only
// its table, columns and differences; this class gives it:
// - the run context and the main window;
// - its own unsaved-changes state (one side, or several: the month ledger
//   has expenses, and income with balance and payroll), the question
//   "Deseja salvar as alterações ?" before changes would be lost, and the
//   close check that keeps the window open while changes stay unsaved;
// - the toolbar by keys (`criaBarra`), whose clicks arrive at `botaoBarra`;
// - the error box of every procedure (`mostraErro`);
// - the hourglass for long work (`CursorEspera`);
// - the values of a modal opening (`defineValores`, `valoresDeRetorno`);
// - "Desfazer última gravação" of a ledger month (`perguntaEDesfaz`).
#include "context/EstadoAlteracao.h"
#include "data/DiarioGravacao.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>

namespace zuq {

class BarraFerramentasZuq;
class ContextoSistema;
class JanelaPrincipal;

class JanelaZuq : public QWidget {
  Q_OBJECT

 public:
  // `nome` is the window's name (its objectName, used in error boxes and by
  // the menu); `titulo` its caption.
  JanelaZuq(ContextoSistema& ctx, JanelaPrincipal* principal, const QString& nome,
            const QString& titulo, QWidget* pai = nullptr);

  ContextoSistema& ctx() const { return ctx_; }
  JanelaPrincipal* principal() const { return principal_; }

  // The window's change state (its first side).
  EstadoAlteracao& alteracao() { return alteracao_; }
  // Asks the save question for every side with changes (see
  // zuq::VerificaAlteracao); true when nothing is left pending.
  bool VerificaAlteracao();

  // Values handed by a modal opening (`abreModal`), before it is shown.
  virtual void defineValores(const QVariantMap& valores) { Q_UNUSED(valores); }
  // What a modal window hands back to its opener, and its result code.
  virtual QVariantMap valoresDeRetorno() const { return {}; }
  int resultado() const { return resultado_; }
  void defineResultado(int r) { resultado_ = r; }

  // The error box: caption, " [", window name, "-", procedure, "]", a line
  // feed, the number and the description (critical icon).
  void mostraErro(const QString& procedimento, qint64 numero, const QString& descricao);

  BarraFerramentasZuq* barra() const { return barra_; }

  // Undo of a ledger's last month save: says so when there is nothing to
  // undo, asks the Yes/No question naming the save's date and time, undoes
  // it under the hourglass and shows why when it fails. True when the save
  // was taken back (the window then reloads what it shows).
  bool perguntaEDesfaz(LivroGravacao livro, const QString& anoMes, int chave = 0);

  // The hourglass while it lives.
  class CursorEspera {
   public:
    CursorEspera();
    ~CursorEspera();
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
  };

 signals:
  // The window closed (the close check let it).
  void fechada();

 protected:
  // The default save of the first side; windows with a save override it and
  // return true when the save went through.
  virtual bool Gravar() { return true; }
  // Replaces the sides: each with its state and its save.
  void defineLados(const QList<LadoAlterado>& lados) { lados_ = lados; }
  // The toolbar across the top (`tbrCadastro` unless named otherwise), with
  // the given keys; call once from the constructor, before the layout.
  BarraFerramentasZuq* criaBarra(const QStringList& chaves,
                                 const QString& nome = QStringLiteral("tbrCadastro"));
  // A click on a toolbar key. "sair" closes the window unless overridden.
  virtual void botaoBarra(const QString& chave);

  void closeEvent(QCloseEvent* evento) override;

 private:
  ContextoSistema& ctx_;
  JanelaPrincipal* principal_;
  EstadoAlteracao alteracao_;
  QList<LadoAlterado> lados_;
  BarraFerramentasZuq* barra_ = nullptr;
  int resultado_ = 0;
};

}  // namespace zuq
