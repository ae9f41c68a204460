#include "shell/ArvoreMenu.h"

#include "context/ContextoSistema.h"
#include "data/Recordset.h"

namespace zuq {

QString sqlArvoreMenu() {
  return QStringLiteral(
      "Select Nome_Menu,Desc_Menu,Nivel_Acesso,Nome_Menu_Pai,Objeto,TipoObjeto,AtivaSenha,"
      "MenuAtivo  from systbNivelMenu Where MenuAtivo = True Order by Nome_Menu_PAI,Nome_Menu ");
}

ArvoreMenu montaArvoreMenu(Recordset& rs) {
  ArvoreMenu arvore;
  for (; !rs.Fim(); rs.MoveNext()) {
    NoMenu no;
    const bool ativaSenha = rs.campo(QStringLiteral("AtivaSenha")).toBool();
    const bool ativo = rs.campo(QStringLiteral("MenuAtivo")).toBool();
    const QString pai = rs.texto(QStringLiteral("Nome_Menu_Pai")).trimmed();
    QString objeto = rs.texto(QStringLiteral("Objeto")).trimmed();
    no.imagem = ativaSenha ? QStringLiteral("senha") : QStringLiteral("edit");
    if (pai.isEmpty() && objeto.isEmpty()) no.imagem = QStringLiteral("exp");
    if (!ativo || (!pai.isEmpty() && objeto.isEmpty())) {
      no.imagem = QStringLiteral("end");
      no.cinza = true;
      objeto.clear();
    }
    if (!pai.isEmpty()) {
      auto it = std::find_if(arvore.nos.begin(), arvore.nos.end(),
                             [&](const NoMenu& n) { return n.chave == pai; });
      if (it == arvore.nos.end()) {
        arvore.erro = 35601;
        arvore.descricaoErro = QStringLiteral("Elemento não encontrado: ") + pai;
        return arvore;
      }
      // A placeholder that turns out to have children is a folder.
      if (it->imagem == QLatin1String("end")) {
        it->imagem = QStringLiteral("exp");
        it->cinza = false;
      }
    }
    const QString nome = rs.texto(QStringLiteral("Nome_Menu"));
    no.chave = pai.isEmpty() ? nome.trimmed() : nome;
    no.texto = rs.texto(QStringLiteral("Desc_Menu"));
    no.pai = pai;
    no.tag = (ativaSenha ? QStringLiteral("1") : QStringLiteral("0")) +
             rs.texto(QStringLiteral("TipoObjeto")).leftJustified(6, QLatin1Char(' '), true) +
             objeto;
    arvore.nos << no;
  }
  return arvore;
}

bool montaArvoreMenu(ContextoSistema& ctx, ArvoreMenu& arvore) {
  auto rs = ctx.consulta(sqlArvoreMenu());
  if (!rs) return false;
  arvore = montaArvoreMenu(*rs);
  return true;
}

}  // namespace zuq
