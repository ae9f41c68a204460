#pragma once
// Opens the windows of the program by name, from the registry of factories:
// the menu's copy (one per name, deleted when it closes) and modal copies of
// their own, made afresh for one opening with values filled in (the fuel
// ledger opens the installment generator prefilled), whether or not the
// menu's copy is open. The main window owns one; tests make their own.
#include "kit/RegistroJanelas.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

class QWidget;

namespace zuq {

class ContextoSistema;
class JanelaPrincipal;

class AberturaJanelas : public QObject {
  Q_OBJECT

 public:
  AberturaJanelas(ContextoSistema& ctx, RegistroJanelas registro, JanelaPrincipal* principal,
                  QObject* pai = nullptr);
  ~AberturaJanelas() override;

  const RegistroJanelas& registro() const { return registro_; }

  // The menu's copy of the named window: the open one brought to the front,
  // or a new one shown non-modally (a name registered as standing for
  // another window opens that one's copy). Null when there is no such window or its
  // factory failed; `erro` then says why.
  QWidget* abreJanela(const QString& nome, QString* erro = nullptr);
  // The menu's copy, if one is open.
  QWidget* janelaAberta(const QString& nome) const;
  QList<QWidget*> janelasAbertas() const;
  // A copy of its own, filled with `valores` (windows built on JanelaZuq),
  // run modally over `pai`; returns the window's result, -1 when there is no
  // such window. What it hands back goes into `retorno`.
  int abreModal(const QString& nome, const QVariantMap& valores, QWidget* pai,
                QVariantMap* retorno = nullptr);
  // Closes every menu copy without asking (the program is ending).
  void destroiTodas();

 signals:
  // The menu's copy of a window has closed.
  void janelaFechada(const QString& nome);

 private:
  QWidget* cria(const QString& nome, QString* erro);
  // The key of the menu's copy: a name standing for another window shares
  // that window's copy.
  QString chave(const QString& nome) const;

  ContextoSistema& ctx_;
  RegistroJanelas registro_;
  JanelaPrincipal* principal_;
  QHash<QString, QPointer<QWidget>> abertas_;
};

}  // namespace zuq
