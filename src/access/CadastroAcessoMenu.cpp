/*
 * Loads, checks and saves the menu access rows of systbNivelMenu. CarregaAcessoMenu builds the
 * rows the editor changes, each keeping its stored key in chave. GravaAcessoMenu runs
 * ValidaAcessoMenu over the edited list before writing every row back inside one transaction, so
 * nothing is written unless all checks pass. Levels travel as names and are turned back into
 * numbers by NivelDoNome, which reads the same context level list as the loader. PaisPossiveis and
 * ValidaAcessoMenu both follow the parent links (MenuPai) between rows by name.
 */
#include "access/CadastroAcessoMenu.h"

#include "context/ContextoSistema.h"
#include "data/RegistroGravacao.h"
#include "data/TransacaoGuarda.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <algorithm>

namespace zuq {

namespace {

// Name -> index of its row.
QHash<QString, int> indicePorNome(const QList<LinhaAcessoMenu>& linhas) {
  // On a repeated name the first row keeps the index, so every later lookup by that name reaches
  // the first row.
  QHash<QString, int> r;
  for (int i = 0; i < linhas.size(); ++i)
    if (!r.contains(linhas.at(i).NomeMenu)) r.insert(linhas.at(i).NomeMenu, i);
  return r;
}

// The entry itself and every entry below it, by the rows' parents.
QSet<QString> ramo(const QList<LinhaAcessoMenu>& linhas, const QString& nome) {
  // Children are grouped by parent name, and top rows collect under "". The walk below uses an
  // explicit stack, and vistos stops it on a parent loop, so even a cyclic list ends. Example:
  // with A under B and B under A, ramo(A) gives {A, B}.
  QHash<QString, QStringList> filhos;
  for (const LinhaAcessoMenu& l : linhas) filhos[l.MenuPai].append(l.NomeMenu);
  QSet<QString> vistos{nome};
  QStringList pendentes{nome};
  while (!pendentes.isEmpty()) {
    const QString n = pendentes.takeLast();
    for (const QString& f : filhos.value(n))
      if (!vistos.contains(f)) {
        vistos.insert(f);
        pendentes.append(f);
      }
  }
  return vistos;
}

}  // namespace

QList<LinhaAcessoMenu> CarregaAcessoMenu(ContextoSistema& ctx, bool* ok) {
  QList<LinhaAcessoMenu> linhas;
  auto rs = ctx.consulta(QStringLiteral("Select * from systbNivelMenu Order by Nome_Menu"));
  if (ok) *ok = rs != nullptr;
  if (!rs) return linhas;
  for (; !rs->Fim(); rs->MoveNext()) {
    LinhaAcessoMenu l;
    l.chave = rs->texto(QStringLiteral("Nome_Menu"));
    // chave keeps Nome_Menu untrimmed because the save's Where must match the stored value; only
    // the shown name is trimmed.
    l.NomeMenu = l.chave.trimmed();
    l.Descricao = rs->texto(QStringLiteral("Desc_Menu")).trimmed();
    const int nivel = int(rs->numero(QStringLiteral("Nivel_Acesso")));
    // Only a level of 1..10 that has a name in aNomeNivel becomes a name. Anything else, such as a
    // stored 12 or 0, becomes its digits, and the save then looks those up among the level names
    // through NivelDoNome.
    l.Nivel = nivel >= 1 && nivel <= 10 && nivel < ctx.aNomeNivel.size() ? ctx.aNomeNivel.at(nivel)
                                                                         : QString::number(nivel);
    l.MenuPai = rs->texto(QStringLiteral("Nome_Menu_Pai")).trimmed();
    l.SolicitaSenha = rs->campo(QStringLiteral("AtivaSenha")).toBool();
    l.Ativo = rs->campo(QStringLiteral("MenuAtivo")).toBool();
    linhas.append(l);
  }
  QCollator colador{QLocale(QLocale::Portuguese, QLocale::Brazil)};
  colador.setCaseSensitivity(Qt::CaseInsensitive);
  // The query ordered the rows by Nome_Menu, and stable_sort keeps that order among equal
  // descriptions, so the name breaks ties.
  std::stable_sort(linhas.begin(), linhas.end(),
                   [&](const LinhaAcessoMenu& a, const LinhaAcessoMenu& b) {
                     return colador.compare(a.Descricao, b.Descricao) < 0;
                   });
  return linhas;
}

QStringList NomesNiveisAcesso(const ContextoSistema& ctx) { return ctx.aNomeNivel.mid(1, 10); }

std::optional<int> NivelDoNome(const ContextoSistema& ctx, const QString& nome) {
  // Index 0 of the returned list is level 1, so "Administrador" at 0 gives 1. A repeated name
  // gives its first position.
  const qsizetype i = NomesNiveisAcesso(ctx).indexOf(nome);
  if (i < 0) return std::nullopt;
  return int(i) + 1;
}

QStringList PaisPossiveis(const QList<LinhaAcessoMenu>& linhas, int indice) {
  // An index out of range excludes nothing, so every name is offered.
  const QSet<QString> fora = indice >= 0 && indice < linhas.size()
                                 ? ramo(linhas, linhas.at(indice).NomeMenu)
                                 : QSet<QString>{};
  QStringList nomes;
  for (const LinhaAcessoMenu& l : linhas)
    if (!fora.contains(l.NomeMenu) && !nomes.contains(l.NomeMenu)) nomes.append(l.NomeMenu);
  // The names come out sorted ignoring case, with duplicates dropped, and "" (the top) is put
  // first after sorting.
  nomes.sort(Qt::CaseInsensitive);
  nomes.prepend(QString());
  return nomes;
}

std::optional<QString> ValidaAcessoMenu(const ContextoSistema& ctx,
                                        const QList<LinhaAcessoMenu>& linhas, int* linha) {
  auto recusa = [&](int i, const QString& motivo) -> std::optional<QString> {
    if (linha) *linha = i;
    return motivo;
  };
  for (int i = 0; i < linhas.size(); ++i)
    if (!NivelDoNome(ctx, linhas.at(i).Nivel))
      return recusa(i, QStringLiteral("Nível de acesso inválido: ") + linhas.at(i).Nivel);
  // The parent check must come before the loop walk: QHash::value on a missing name returns 0,
  // which would send the walk to row 0.
  const QHash<QString, int> porNome = indicePorNome(linhas);
  for (int i = 0; i < linhas.size(); ++i)
    if (!linhas.at(i).MenuPai.isEmpty() && !porNome.contains(linhas.at(i).MenuPai))
      return recusa(i, QStringLiteral("Menu pai inexistente: ") + linhas.at(i).MenuPai);
  for (int i = 0; i < linhas.size(); ++i) {
    const LinhaAcessoMenu& l = linhas.at(i);
    // Up the parents: coming back to the entry means it sits inside itself
    // (an entry below such a loop is not in it; the loop's own rows tell).
    QSet<QString> caminho;
    // caminho stops the walk on a loop the entry is not part of. Example: with A under B, B under
    // C and C under B, the walk from A sees B, then C, then B again and stops; the refusal comes
    // at B's own row.
    for (QString pai = l.MenuPai; !pai.isEmpty() && !caminho.contains(pai);
         pai = linhas.at(porNome.value(pai)).MenuPai) {
      if (pai == l.NomeMenu)
        return recusa(i, QStringLiteral("A entrada \"") + l.Descricao +
                             QStringLiteral("\" não pode ficar dentro dela mesma."));
      caminho.insert(pai);
    }
  }
  const QString nivelMenu = QString::fromLatin1(NomeMenuNivelMenu);
  if (porNome.contains(nivelMenu)) {
    // This walk up from "Nível Menu" ends because the loop check above has already refused any
    // cycle. Every row on the way, the entry itself included, must be active.
    for (int i = porNome.value(nivelMenu);;) {
      const LinhaAcessoMenu& l = linhas.at(i);
      if (!l.Ativo)
        return recusa(i, QStringLiteral("A entrada \"Nível Menu\" não pode ficar inativa nem "
                                        "dentro de uma pasta inativa."));
      if (l.MenuPai.isEmpty()) break;
      i = porNome.value(l.MenuPai);
    }
  }
  return std::nullopt;
}

ResultadoAcessoMenu GravaAcessoMenu(ContextoSistema& ctx, const QList<LinhaAcessoMenu>& linhas) {
  ResultadoAcessoMenu r;
  if (const auto motivo = ValidaAcessoMenu(ctx, linhas, &r.linha)) {
    r.recusa = *motivo;
    return r;
  }
  // Reads the gateway's last error after the failing step. Returning here leaves before confirma,
  // so the transaction is not committed.
  auto falha = [&] {
    r.erro = qint64(ctx.dados().ultimoErro());
    r.descricao = ctx.dados().ultimaMensagem();
    return r;
  };
  TransacaoGuarda transacao(ctx);
  if (!transacao.ativa()) return falha();
  for (const LinhaAcessoMenu& l : linhas) {
    RegistroGravacao g;
    g.NomeTabela = QStringLiteral("systbNivelMenu");
    // A row built without a stored key falls back to its trimmed name.
    const QString chave = l.chave.isEmpty() ? l.NomeMenu : l.chave;
    g.adiciona(QStringLiteral("Nome_Menu"), chave);
    g.adiciona(QStringLiteral("Desc_Menu"), l.Descricao.trimmed());
    // ValidaAcessoMenu already found every row's level, so the optional holds a value here.
    g.adiciona(QStringLiteral("Nivel_Acesso"), *NivelDoNome(ctx, l.Nivel));
    g.adiciona(QStringLiteral("Nome_Menu_Pai"), l.MenuPai.trimmed());
    g.adiciona(QStringLiteral("AtivaSenha"), l.SolicitaSenha);
    g.adiciona(QStringLiteral("MenuAtivo"), l.Ativo);
    g.Condicao = QStringLiteral(" Where  Nome_Menu=?");
    g.ValoresCondicao = {chave};
    // One failed row stops the loop; the rows written before it stay in the uncommitted
    // transaction.
    if (ctx.gravaRegistro(g) != 0) return falha();
  }
  if (!transacao.confirma()) return falha();
  r.gravou = true;
  return r;
}

}  // namespace zuq
