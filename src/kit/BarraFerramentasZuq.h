#pragma once
// The toolbar of the registries and ledgers (`tbrCadastro`, `tbModRec`): each
// button is known by its key ("novo", "salvar", "excluir", "localizar",
// "refaz", "sair", "exporta", "importa", "adicdespesas"), carries the tooltip
// and the picture of that key, and a click is reported by key, never by
// position. A button can follow a window's change state (the Save button of
// the grid registries is enabled only while there are unsaved changes).
#include <QHash>
#include <QToolBar>

class QAction;

namespace zuq {

class EstadoAlteracao;

class BarraFerramentasZuq : public QToolBar {
  Q_OBJECT

 public:
  explicit BarraFerramentasZuq(const QString& nome, QWidget* pai = nullptr);

  // Adds the button of a key; an empty tooltip or picture takes the key's
  // own ("salvar": "Salvar"). The key is kept in the action's data.
  QAction* adiciona(const QString& chave, const QString& dica = QString(),
                    const QString& imagem = QString());
  // The keys in order, each with the key's own tooltip and picture.
  void adicionaChaves(const QStringList& chaves);
  QAction* acao(const QString& chave) const { return acoes_.value(chave); }
  void habilita(const QString& chave, bool habilitado);
  // The button is enabled exactly while the state has changes.
  void segueEstado(const QString& chave, EstadoAlteracao& estado);

  // The usual tooltip of a key ("Novo", "Salvar", ...).
  static QString dicaPadrao(const QString& chave);

 signals:
  void clicado(const QString& chave);

 private:
  QHash<QString, QAction*> acoes_;
};

}  // namespace zuq
