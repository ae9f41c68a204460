#pragma once
#include <QList>
#include <QString>

namespace zuq {

class ContextoSistema;
class Recordset;

// The menu tree of the main window, built from the active rows of
// systbNivelMenu: one node per row, each child after its parent, whatever
// the order the rows come in.
struct NoMenu {
  QString chave;   // Nome_Menu (trimmed for top-level rows)
  QString texto;   // Desc_Menu
  QString pai;     // key of the parent node, "" for a top-level node
  QString imagem;  // "senha", "edit", "exp" (folder) or "end" (grey placeholder)
  bool cinza = false;
  // "1"/"0" (AtivaSenha), TipoObjeto padded to 6 characters, then Objeto:
  // "1form  frmMovDesp". Folders and placeholders carry no object.
  QString tag;

  static QString objetoDaTag(const QString& tag) { return tag.mid(7, 99); }
  static QString tipoDaTag(const QString& tag) { return tag.mid(1, 6); }
};

struct ArvoreMenu {
  QList<NoMenu> nos;
  // Rows left out with their whole branch: their parent is missing or
  // inactive, or they sit inside themselves. The rest of the tree is built.
  QStringList ignorados;
};

// The query the tree is built from (active rows, parents before children).
QString sqlArvoreMenu();
// Builds the nodes from the rows of that query.
ArvoreMenu montaArvoreMenu(Recordset& rs);
// Runs the query (errors are shown by the gateway) and builds the tree;
// false when the query failed.
bool montaArvoreMenu(ContextoSistema& ctx, ArvoreMenu& arvore);

}  // namespace zuq
