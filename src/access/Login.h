#pragma once
#include <QString>
#include <optional>

namespace zuq {

class ContextoSistema;

// The login: checks a login name and password against systbUsuario and, on
// success, makes that user the logged-in user of the run.

// The user a login name and password let in.
struct UsuarioLogin {
  qint16 codigo = 0;
  QString usuario;  // login name as stored
  QString nome;
  qint16 nivel = 999;
  bool refazerSenha = false;  // stored in an older form or at another cost
};

// Whether the login would accept this name and password, without logging in
// or writing anything. The name is a bound value, so any text is just a name;
// the password is checked by SenhaUsuario. An inactive user ("Usuario
// Inativo") is refused like a wrong password.
std::optional<UsuarioLogin> ConfereSenha(ContextoSistema& ctx, const QString& login,
                                         const QString& senha);

// True when ConfereSenha accepts the name and password; the user then
// becomes the logged-in user (code, name, level, login name). A password
// stored in an older form (scramble, PBKDF2) or at another cost than the
// setting's is stored again as an Argon2id hash at once.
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
