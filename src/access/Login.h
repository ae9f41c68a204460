#pragma once
#include <QString>

namespace zuq {

class ContextoSistema;

// The login: checks a login name and password against systbUsuario and, on
// success, makes that user the logged-in user of the run.

// True when a user with this login name has this password; the user then
// becomes the logged-in user (code, name, level, login name). The name is a
// bound value, so any text is just a name; the password is checked by
// SenhaUsuario. A password still stored in the old scramble is stored again
// as a hash at once.
bool ValidaLogin(ContextoSistema& ctx, const QString& login, const QString& senha);

enum class ResultadoLogin {
  UsuarioVazio,   // nothing typed in the user box: no query
  SenhaInvalida,  // unknown user or wrong password: the previous user stays
  SemAcesso,      // logged in, but the new user may not open the menu entry
  Confirmado,     // logged in (and allowed to open the entry, when there is one)
};

struct ConfirmacaoLogin {
  ResultadoLogin resultado = ResultadoLogin::SenhaInvalida;
  // The new text of the main window's status label; empty when it stays.
  QString barraStatus;
};

// What "OK" of the login window does. NomeMenu is the entry the login is for
// ("" for a change of user, "-1" for a re-check that keeps the logged-in
// user, see SolicitaLogin). On success bLoginConfirmado becomes true; unless
// re-checking, a login with `salvarSenha` saves the logon stamp (so further
// protected entries open without asking until the program restarts) and the
// "Ultimo Usuario" setting, and one without it clears the stamp.
ConfirmacaoLogin ConfirmaLogin(ContextoSistema& ctx, const QString& login, const QString& senha,
                               const QString& NomeMenu, bool salvarSenha);

// The login name shown when the login window opens: "Ultimo Usuario" in
// capitals, or "ZUQ" when there is none.
QString UltimoUsuario(const ContextoSistema& ctx);

}  // namespace zuq
