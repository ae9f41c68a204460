#pragma once
// The menu access editor without its window (sysfrmAcessoMenu "Acesso
// Menu"): every row of systbNivelMenu with its text, the level it requires,
// its parent, whether it asks for a login and whether it is shown; the
// checks a save must pass and the save itself, all rows in one transaction.
// Rows are neither added nor deleted here.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zuq {

class ContextoSistema;

// The entry of the editor itself: it must stay reachable.
inline constexpr const char* NomeMenuNivelMenu = "mnuAdmNivelmenu";

struct LinhaAcessoMenu {
  QString NomeMenu;   // Nome_Menu, trimmed
  QString Descricao;  // Desc_Menu, trimmed
  QString Nivel;      // the level's name ("Administrador" ... "Todos")
  QString MenuPai;    // Nome_Menu_Pai, trimmed; "" at the top
  bool SolicitaSenha = false;
  bool Ativo = false;
  QString chave;  // Nome_Menu as stored: the row the save writes
};

// Every row in the editor's order: by description (as a Portuguese reader
// sorts, ignoring case), then by name. A stored level that is none of the
// ten shows as its number. `ok` is false when the query failed.
QList<LinhaAcessoMenu> CarregaAcessoMenu(ContextoSistema& ctx, bool* ok = nullptr);

// The ten level names, "Administrador" first.
QStringList NomesNiveisAcesso(const ContextoSistema& ctx);
// 1..10 for a level name (exact, as the list writes it); nullopt otherwise.
std::optional<int> NivelDoNome(const ContextoSistema& ctx, const QString& nome);

// The parents row `indice` may take: "" (the top), then every other entry
// that is not below it, as the rows stand now (so no entry can end up
// inside itself). In the rows' order.
QStringList PaisPossiveis(const QList<LinhaAcessoMenu>& linhas, int indice);

// The first reason the rows cannot be saved, or nullopt:
// "Nível de acesso inválido: TEXTO"; a parent that is no entry ("Menu pai
// inexistente: NOME"); an entry inside itself ("A entrada "DESC" não pode
// ficar dentro dela mesma."); "Nível Menu" inactive or under an inactive
// folder. `linha` gets the index of the row at fault.
std::optional<QString> ValidaAcessoMenu(const ContextoSistema& ctx,
                                        const QList<LinhaAcessoMenu>& linhas, int* linha = nullptr);

struct ResultadoAcessoMenu {
  bool gravou = false;
  QString recusa;     // the check that failed (nothing written)
  int linha = -1;     // the row at fault
  qint64 erro = 0;    // the gateway's error when a write failed (rolled back)
  QString descricao;  // its description
};

// Checks the rows, then writes every one of them back (keyed on the stored
// Nome_Menu: Desc_Menu, Nivel_Acesso, Nome_Menu_Pai, AtivaSenha, MenuAtivo)
// in one transaction.
ResultadoAcessoMenu GravaAcessoMenu(ContextoSistema& ctx, const QList<LinhaAcessoMenu>& linhas);

}  // namespace zuq
