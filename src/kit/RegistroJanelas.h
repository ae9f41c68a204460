#pragma once
// The windows and functions the menu rows can name, each under its name:
// a window by a factory, a function by a callable. Names compare ignoring
// case, as the menu rows have always been matched.
#include <QHash>
#include <QString>
#include <functional>

class QWidget;

namespace zuq {

class ContextoSistema;
class JanelaPrincipal;

class RegistroJanelas {
 public:
  // Makes a new window (shown non-modally by the caller, which owns it).
  using Fabrica = std::function<QWidget*(ContextoSistema&, JanelaPrincipal*)>;
  // Runs a menu function; `janela` is the main window, for dialogs' parents.
  using Funcao = std::function<void(ContextoSistema&, QWidget* janela)>;

  // A window class with the constructor (ContextoSistema&, JanelaPrincipal*).
  template <class Janela>
  void janela(const QString& nome) {
    janela(nome, [](ContextoSistema& ctx, JanelaPrincipal* principal) -> QWidget* {
      return new Janela(ctx, principal);
    });
  }
  void janela(const QString& nome, Fabrica fabrica) { janelas_.insert(nome.toLower(), fabrica); }
  void funcao(const QString& nome, Funcao funcao) { funcoes_.insert(nome.toLower(), funcao); }

  // A name that stands for another window: it opens (or brings back) the
  // menu's copy of `janela`, then `ajuste` runs on it (to show one of its
  // tabs), so two menu rows share one window.
  using Ajuste = std::function<void(QWidget*)>;
  struct Apelido {
    QString janela;
    Ajuste ajuste;
  };
  void apelido(const QString& nome, const QString& janela, Ajuste ajuste = {}) {
    apelidos_.insert(nome.toLower(), Apelido{janela, std::move(ajuste)});
  }
  const Apelido* apelido(const QString& nome) const {
    auto it = apelidos_.constFind(nome.toLower());
    return it == apelidos_.cend() ? nullptr : &it.value();
  }
  // Whether a menu row of kind "form" naming it opens something.
  bool temJanela(const QString& nome) const {
    const Apelido* a = apelido(nome);
    return fabrica(a ? a->janela : nome) != nullptr;
  }

  // A menu row the database keeps without an object (a placeholder) that
  // the program gives a function of its own: the row then runs `funcao`.
  void funcaoDoMenu(const QString& nomeMenu, const QString& funcao) {
    funcoesDoMenu_.insert(nomeMenu.trimmed().toLower(), funcao);
  }
  QString funcaoDoMenu(const QString& nomeMenu) const {
    return funcoesDoMenu_.value(nomeMenu.trimmed().toLower());
  }

  const Fabrica* fabrica(const QString& nome) const {
    auto it = janelas_.constFind(nome.toLower());
    return it == janelas_.cend() ? nullptr : &it.value();
  }
  const Funcao* funcao(const QString& nome) const {
    auto it = funcoes_.constFind(nome.toLower());
    return it == funcoes_.cend() ? nullptr : &it.value();
  }

 private:
  QHash<QString, Fabrica> janelas_;
  QHash<QString, Funcao> funcoes_;
  QHash<QString, Apelido> apelidos_;
  QHash<QString, QString> funcoesDoMenu_;
};

}  // namespace zuq
