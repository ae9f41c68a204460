#pragma once
#include <QString>
#include <functional>

namespace zuq {

class ContextoSistema;

// Who may open a menu entry. A user may open an entry when the user's level
// number is less than or equal to the entry's Nivel_Acesso (1 is the highest
// level); nobody (code 0) may open no protected entry.

// The access query for the logged-in user; true for an empty name.
bool TemAcessoMenu(ContextoSistema& ctx, const QString& Nome_Menu);

// Asks for a login (through `SolicitaLogin`, which shows the login window)
// when the entry is protected and nobody suitable is logged in, then says
// whether the logged-in user may open it. Entries without AtivaSenha open
// for anyone. A logged-in user whose logon stamp was saved in this run is not
// asked again; one without access is asked whether to change user.
bool VerificaAcessoMenu(ContextoSistema& ctx, const QString& Nome_Menu,
                        const std::function<bool(const QString&)>& SolicitaLogin);

}  // namespace zuq
