/*
 * Holds what every window of the program shares: the context, the main window, a title and object
 * name, and a change state tied to the virtual Gravar. VerificaAlteracao runs the shared save
 * question over that pair, both on demand and when the window closes. Toolbar clicks go to the
 * virtual botaoBarra. Helpers for the error box, the wait cursor and undoing the last save round
 * it off.
 */
#include "kit/JanelaZuq.h"

#include "context/ContextoSistema.h"
#include "kit/BarraFerramentasZuq.h"
#include "services/ServicoMensagens.h"

#include <QApplication>
#include <QCloseEvent>

namespace zuq {

JanelaZuq::JanelaZuq(ContextoSistema& ctx, JanelaPrincipal* principal, const QString& nome,
                     const QString& titulo, QWidget* pai)
    : QWidget(pai, Qt::Window), ctx_(ctx), principal_(principal) {
  setObjectName(nome);
  setWindowTitle(titulo);
  // lados_ pairs the change state with the virtual Gravar, so the shared check can run the
  // subclass's save.
  lados_ = {{&alteracao_, [this] { return Gravar(); }}};
}

bool JanelaZuq::VerificaAlteracao() {
  return zuq::VerificaAlteracao(ctx_.mensagens(), lados_, windowTitle());
}

void JanelaZuq::mostraErro(const QString& procedimento, qint64 numero, const QString& descricao) {
  // The procedure is named as object name, a dash, then the procedure, as in "nome-Gravar".
  ctx_.mensagens().critico(
      textoErro(windowTitle(), objectName() + QLatin1Char('-') + procedimento, numero, descricao),
      windowTitle());
}

BarraFerramentasZuq* JanelaZuq::criaBarra(const QStringList& chaves, const QString& nome) {
  barra_ = new BarraFerramentasZuq(nome, this);
  barra_->adicionaChaves(chaves);
  connect(barra_, &BarraFerramentasZuq::clicado, this, [this](const QString& c) { botaoBarra(c); });
  return barra_;
}

void JanelaZuq::botaoBarra(const QString& chave) {
  // Only "sair" is handled here; any other key that reaches this point does nothing.
  if (chave == QLatin1String("sair")) close();
}

void JanelaZuq::closeEvent(QCloseEvent* evento) {
  // The close is refused when the check answers false, and fechada is emitted only when the close
  // goes through.
  if (!VerificaAlteracao()) {
    evento->ignore();
    return;
  }
  evento->accept();
  emit fechada();
}

// The override cursor lasts exactly as long as the CursorEspera object.
JanelaZuq::CursorEspera::CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
JanelaZuq::CursorEspera::~CursorEspera() { QApplication::restoreOverrideCursor(); }

bool JanelaZuq::perguntaEDesfaz(LivroGravacao livro, const QString& anoMes, int chave) {
  const auto gravacao = ultimaGravacao(ctx(), livro, anoMes, chave);
  // When there is nothing to undo, a notice is shown and false is returned.
  if (!gravacao) {
    ctx().mensagens().aviso(DiarioGravacao::mensagemNadaADesfazer(livro, anoMes, chave),
                            windowTitle());
    return false;
  }
  if (!ctx().mensagens().pergunta(gravacao->pergunta(), windowTitle())) return false;
  ResultadoDesfazer r;
  {
    CursorEspera espera;
    r = desfazUltimaGravacao(ctx(), livro, anoMes, chave);
  }
  // A failure with no message text is returned quietly.
  if (!r.ok && !r.mensagem.isEmpty()) ctx().mensagens().critico(r.mensagem, windowTitle());
  return r.ok;
}

}  // namespace zuq
