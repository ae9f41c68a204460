/*
 * Opens program windows by name through the registry. cria resolves an alias to its target window
 * and runs that window's factory; a missing factory, a thrown exception or a null result becomes
 * an error text. abreJanela keeps one non-modal copy per key in abertas_, and the entry is dropped
 * when that window is destroyed. abreModal builds a separate copy on each call and runs its own
 * loop until the copy closes. destroiTodas deletes the copies still tracked.
 */
#include "kit/AberturaJanelas.h"

#include "kit/JanelaZuq.h"

#include <QDialog>
#include <QEventLoop>
#include <QWidget>
#include <exception>

namespace zuq {

AberturaJanelas::AberturaJanelas(ContextoSistema& ctx, RegistroJanelas registro,
                                 JanelaPrincipal* principal, QObject* pai)
    : QObject(pai), ctx_(ctx), registro_(std::move(registro)), principal_(principal) {}

AberturaJanelas::~AberturaJanelas() { destroiTodas(); }

QWidget* AberturaJanelas::cria(const QString& nomePedido, QString* erro) {
  const RegistroJanelas::Apelido* apelido = registro_.apelido(nomePedido);
  const QString nome = apelido ? apelido->janela : nomePedido;
  const RegistroJanelas::Fabrica* fabrica = registro_.fabrica(nome);
  if (!fabrica) {
    if (erro) *erro = QStringLiteral("Janela não disponível nesta versão.");
    return nullptr;
  }
  QWidget* janela = nullptr;
  try {
    janela = (*fabrica)(ctx_, principal_);
  } catch (const std::exception& e) {
    if (erro) *erro = QString::fromLocal8Bit(e.what());
    return nullptr;
  }
  if (!janela) {
    if (erro) *erro = QStringLiteral("Janela não disponível nesta versão.");
    return nullptr;
  }
  // The registered name is set only when the factory left the object name empty, so a name the
  // factory chose is kept.
  if (janela->objectName().isEmpty()) janela->setObjectName(nome);
  if (apelido && apelido->ajuste) apelido->ajuste(janela);
  return janela;
}

QString AberturaJanelas::chave(const QString& nome) const {
  const RegistroJanelas::Apelido* apelido = registro_.apelido(nome.trimmed());
  // The alias is looked up before trimming and lowercasing, so " Foo" and "foo" share one copy,
  // and an alias shares its target's key.
  return (apelido ? apelido->janela : nome).trimmed().toLower();
}

QWidget* AberturaJanelas::janelaAberta(const QString& nome) const {
  return abertas_.value(chave(nome)).data();
}

QList<QWidget*> AberturaJanelas::janelasAbertas() const {
  QList<QWidget*> r;
  for (const QPointer<QWidget>& w : abertas_)
    if (w) r << w.data();
  return r;
}

QWidget* AberturaJanelas::abreJanela(const QString& nome, QString* erro) {
  const QString chave = this->chave(nome);
  if (QWidget* aberta = janelaAberta(nome)) {
    // Only the minimized bit is cleared, so a maximized window comes back maximized.
    aberta->setWindowState(aberta->windowState() & ~Qt::WindowMinimized);
    aberta->show();
    aberta->raise();
    aberta->activateWindow();
    // The asked-for alias's adjustment is applied to the already open copy as well, not only to a
    // new one.
    if (const RegistroJanelas::Apelido* apelido = registro_.apelido(nome.trimmed());
        apelido && apelido->ajuste)
      apelido->ajuste(aberta);
    return aberta;
  }
  QWidget* janela = cria(nome.trimmed(), erro);
  if (!janela) return nullptr;
  janela->setAttribute(Qt::WA_DeleteOnClose);
  abertas_.insert(chave, janela);
  // The key is captured by value, so the right entry is removed; the signal carries the trimmed
  // name as it was asked for, not the key.
  connect(janela, &QObject::destroyed, this, [this, chave, nome] {
    abertas_.remove(chave);
    emit janelaFechada(nome.trimmed());
  });
  janela->show();
  return janela;
}

int AberturaJanelas::abreModal(const QString& nome, const QVariantMap& valores, QWidget* pai,
                               QVariantMap* retorno) {
  QWidget* janela = cria(nome.trimmed(), nullptr);
  if (!janela) return -1;
  // The modal copy is normally deleted at the end of this method rather than on closing.
  janela->setAttribute(Qt::WA_DeleteOnClose, false);
  if (pai) janela->setParent(pai->window(), janela->windowFlags() | Qt::Window);
  janela->setWindowModality(Qt::ApplicationModal);
  int resultado = 0;
  // vigia turns null if the window is deleted while the loop runs, so results are read only from a
  // window still alive.
  QPointer<QWidget> vigia(janela);
  if (auto* dialogo = qobject_cast<QDialog*>(janela)) {
    resultado = dialogo->exec();
  } else {
    auto* propria = qobject_cast<JanelaZuq*>(janela);
    if (propria) propria->defineValores(valores);
    QEventLoop espera;
    if (propria)
      connect(propria, &JanelaZuq::fechada, &espera, &QEventLoop::quit);
    else
      connect(janela, &QObject::destroyed, &espera, &QEventLoop::quit);
    // Widgets not built on JanelaZuq have no fechada signal; deleting them on close is what fires
    // destroyed and ends the loop.
    if (!propria) janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->show();
    espera.exec();
    if (propria && vigia) {
      resultado = propria->resultado();
      if (retorno) *retorno = propria->valoresDeRetorno();
    }
  }
  delete vigia.data();  // null when the window deleted itself on closing
  return resultado;
}

void AberturaJanelas::destroiTodas() {
  // Works on a copy and clears the hash first, because each delete fires the destroyed handler,
  // which removes entries from abertas_.
  const auto abertas = abertas_;
  abertas_.clear();
  for (const QPointer<QWidget>& w : abertas)
    if (w) delete w.data();
}

}  // namespace zuq
