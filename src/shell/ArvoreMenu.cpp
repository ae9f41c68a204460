#include "shell/ArvoreMenu.h"

#include "context/ContextoSistema.h"
#include "data/Recordset.h"

#include <QHash>

namespace zuq {

QString sqlArvoreMenu() {
  return QStringLiteral(
      "Select Nome_Menu,Desc_Menu,Nivel_Acesso,Nome_Menu_Pai,Objeto,TipoObjeto,AtivaSenha,"
      "MenuAtivo  from systbNivelMenu Where MenuAtivo = True Order by Nome_Menu_PAI,Nome_Menu ");
}

ArvoreMenu montaArvoreMenu(Recordset& rs) {
  struct Linha {
    NoMenu no;
    bool ativo = false;
  };
  QList<Linha> pendentes;
  for (; !rs.Fim(); rs.MoveNext()) {
    Linha l;
    NoMenu& no = l.no;
    const bool ativaSenha = rs.campo(QStringLiteral("AtivaSenha")).toBool();
    l.ativo = rs.campo(QStringLiteral("MenuAtivo")).toBool();
    const QString pai = rs.texto(QStringLiteral("Nome_Menu_Pai")).trimmed();
    QString objeto = rs.texto(QStringLiteral("Objeto")).trimmed();
    no.imagem = ativaSenha ? QStringLiteral("senha") : QStringLiteral("edit");
    if (pai.isEmpty() && objeto.isEmpty()) no.imagem = QStringLiteral("exp");
    if (!l.ativo || (!pai.isEmpty() && objeto.isEmpty())) {
      no.imagem = QStringLiteral("end");
      no.cinza = true;
      objeto.clear();
    }
    const QString nome = rs.texto(QStringLiteral("Nome_Menu"));
    no.chave = pai.isEmpty() ? nome.trimmed() : nome;
    no.texto = rs.texto(QStringLiteral("Desc_Menu"));
    no.pai = pai;
    no.tag = (ativaSenha ? QStringLiteral("1") : QStringLiteral("0")) +
             rs.texto(QStringLiteral("TipoObjeto")).leftJustified(6, QLatin1Char(' '), true) +
             objeto;
    pendentes.append(l);
  }

  // A row joins the tree once its parent is there and active; rows whose
  // parent never comes (missing, inactive, or inside their own branch) stay
  // out with everything below them. Passes repeat while rows still join, so
  // the order of the rows does not matter.
  ArvoreMenu arvore;
  QHash<QString, qsizetype> porChave;  // the first node of each key
  QList<bool> ativos;
  for (bool juntou = true; juntou && !pendentes.isEmpty();) {
    juntou = false;
    QList<Linha> restantes;
    for (Linha& l : pendentes) {
      qsizetype iPai = -1;
      if (!l.no.pai.isEmpty()) {
        iPai = porChave.value(l.no.pai, -1);
        if (iPai < 0 || !ativos.at(iPai)) {
          restantes.append(l);
          continue;
        }
        // A placeholder that turns out to have children is a folder.
        NoMenu& pai = arvore.nos[iPai];
        if (pai.imagem == QLatin1String("end")) {
          pai.imagem = QStringLiteral("exp");
          pai.cinza = false;
        }
      }
      if (!porChave.contains(l.no.chave)) porChave.insert(l.no.chave, arvore.nos.size());
      arvore.nos.append(l.no);
      ativos.append(l.ativo);
      juntou = true;
    }
    pendentes = restantes;
  }
  for (const Linha& l : std::as_const(pendentes)) arvore.ignorados.append(l.no.chave);
  return arvore;
}

bool montaArvoreMenu(ContextoSistema& ctx, ArvoreMenu& arvore) {
  auto rs = ctx.consulta(sqlArvoreMenu());
  if (!rs) return false;
  arvore = montaArvoreMenu(*rs);
  return true;
}

}  // namespace zuq
