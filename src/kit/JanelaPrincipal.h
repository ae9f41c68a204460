#pragma once
#include <QString>
#include <QVariantMap>

class QWidget;

namespace zuq {

// What the windows opened from the menu may ask of the main window: to come
// back (normal state, shown), to show the logged-in user in its status label,
// to open another window of the program by its name, and to rebuild its menu
// tree. Tests hand windows a small stand-in.
class JanelaPrincipal {
 public:
  virtual ~JanelaPrincipal() = default;
  virtual void restauraJanela() = 0;
  virtual void defineBarraStatus(const QString& texto) = 0;

  // Opens (or brings to the front) the menu's copy of a window; false when
  // the program has no window of that name.
  virtual bool abreJanela(const QString& nome) {
    Q_UNUSED(nome);
    return false;
  }
  // Rebuilds the menu tree from systbNivelMenu (after the menu access
  // editor closes, so changed texts, levels, parents and flags show at once,
  // and after the database was replaced by a restore).
  virtual void CarregaMenuAcesso() {}

  // The menu's copy of the named window when it is open, else null (a menu
  // function that fills a window it opened with abreJanela).
  virtual QWidget* janelaAberta(const QString& nome) const {
    Q_UNUSED(nome);
    return nullptr;
  }
  // Closes every window opened from the menu, each asking about its unsaved
  // changes; false when one of them stayed open.
  virtual bool fechaJanelasAbertas() { return true; }
  // Makes a copy of its own of the named window, whether or not the menu's
  // copy is open, fills it with `valores`, runs it modally over `pai` and
  // returns its result (-1 when there is no such window); what the window
  // hands back goes into `retorno`.
  virtual int abreModal(const QString& nome, const QVariantMap& valores, QWidget* pai,
                        QVariantMap* retorno = nullptr) {
    Q_UNUSED(nome);
    Q_UNUSED(valores);
    Q_UNUSED(pai);
    Q_UNUSED(retorno);
    return -1;
  }
};

}  // namespace zuq
