/*
 * Builds a fixed toolbar whose buttons are addressed by a string key. adiciona creates each
 * action, files it in acoes_ under that key and turns its trigger into the clicado signal carrying
 * the key, so the owning window reacts by key. acao, habilita and segueEstado all find buttons
 * through that same map, so they do nothing for a key that was never added.
 */
#include "kit/BarraFerramentasZuq.h"

#include "context/EstadoAlteracao.h"
#include "kit/IconesZuq.h"

#include <QAction>

namespace zuq {

// The bar is pinned in place and shows 24-pixel icons without text. PreventContextMenu also stops
// a right-click from being passed on to the parent window.
BarraFerramentasZuq::BarraFerramentasZuq(const QString& nome, QWidget* pai) : QToolBar(pai) {
  setObjectName(nome);
  setMovable(false);
  setFloatable(false);
  setIconSize(QSize(24, 24));
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  setContextMenuPolicy(Qt::PreventContextMenu);
}

// An unknown key is its own tooltip: dicaPadrao("imprimir") gives "imprimir". Both "refaz" and
// "refazer" map to "Refazer".
QString BarraFerramentasZuq::dicaPadrao(const QString& chave) {
  static const QHash<QString, QString> dicas = {
      {QStringLiteral("novo"), QStringLiteral("Novo")},
      {QStringLiteral("salvar"), QStringLiteral("Salvar")},
      {QStringLiteral("excluir"), QStringLiteral("Excluir")},
      {QStringLiteral("localizar"), QStringLiteral("Localizar")},
      {QStringLiteral("refaz"), QStringLiteral("Refazer")},
      {QStringLiteral("refazer"), QStringLiteral("Refazer")},
      {QStringLiteral("sair"), QStringLiteral("Sair")},
      {QStringLiteral("exporta"), QStringLiteral("Exportar")},
      {QStringLiteral("importa"), QStringLiteral("Importar")},
      {QStringLiteral("adicdespesas"), QStringLiteral("Adicionar")},
  };
  return dicas.value(chave, chave);
}

QAction* BarraFerramentasZuq::adiciona(const QString& chave, const QString& dica,
                                       const QString& imagem) {
  auto* a = addAction(IconesZuq::iconeBarra(imagem.isEmpty() ? chave : imagem),
                      dica.isEmpty() ? dicaPadrao(chave) : dica);
  a->setData(chave);
  a->setObjectName(chave);
  // The key is captured by value, so each button reports its own key however many are added.
  connect(a, &QAction::triggered, this, [this, chave] { emit clicado(chave); });
  // Adding a key twice puts a second button on the bar, and the map then points only to the newer
  // one, so acao and habilita reach just that one.
  acoes_.insert(chave, a);
  return a;
}

void BarraFerramentasZuq::adicionaChaves(const QStringList& chaves) {
  for (const QString& c : chaves) adiciona(c);
}

void BarraFerramentasZuq::habilita(const QString& chave, bool habilitado) {
  if (QAction* a = acao(chave)) a->setEnabled(habilitado);
}

// The button takes the current state at once and then every later value of mudou. The connection
// lasts until the toolbar or the state object is destroyed.
void BarraFerramentasZuq::segueEstado(const QString& chave, EstadoAlteracao& estado) {
  habilita(chave, estado.alterou());
  connect(&estado, &EstadoAlteracao::mudou, this,
          [this, chave](bool alterou) { habilita(chave, alterou); });
}

}  // namespace zuq
