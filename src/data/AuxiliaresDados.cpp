/*
 * Small data helpers: the highest code in a table, read through the run's gateway; the number of a
 * Portuguese month name; and a case-insensitive substring search over a list.
 */
#include "data/AuxiliaresDados.h"

#include "data/BancoDados.h"
#include "data/DialetoJet.h"
#include "data/ErroDados.h"
#include "services/ServicoMensagens.h"
#include "util/NomePrograma.h"

#include <QRegularExpression>

namespace zuq {

int RetornaUltimoCod(BancoDados& ctx, const QString& sNomeCampoCodChave, const QString& sNomeTabela,
                     const QString& sCondicao, const QVariantList& valores) {
  // Table and column names are pasted into the SQL text, so each must pass
  // DialetoJet::nomeSimples; otherwise the error is shown and 0 returned.
  if (!DialetoJet::nomeSimples(sNomeCampoCodChave) || !DialetoJet::nomeSimples(sNomeTabela)) {
    ctx.mensagens().mensagem(
        textoErro(tituloPrograma(), QStringLiteral("gfRetornaUltimoCod"), ErroNomeInvalido,
                  QStringLiteral("Nome de tabela ou coluna inválido.")),
        IconeMensagem::Critico);
    return 0;
  }
  QString sql = QStringLiteral("Select max(") + sNomeCampoCodChave +
                QStringLiteral(") as CodMax from ") + sNomeTabela;
  if (!sCondicao.trimmed().isEmpty()) sql += QStringLiteral(" where ") + sCondicao.trimmed();
  auto r = ctx.executa(sql, valores, false);
  if (!r.ok()) {
    ctx.mensagens().mensagem(textoErro(tituloPrograma(), QStringLiteral("gfRetornaUltimoCod"),
                                       qint64(r.erro), ctx.dados().ultimaMensagem()),
                             IconeMensagem::Critico);
    return 0;
  }
  // No result set, or no row, yields 0, as does the NULL max of an empty table.
  if (!r.rs || r.rs->Fim()) return 0;
  const QVariant v = r.rs->campo(QStringLiteral("CodMax"));
  // The maximum is read as a double and truncated, so 41.0 gives 41.
  return v.isNull() ? 0 : int(v.toDouble());
}

int RetornaMes(const QString& sNomeMes) {
  static const char* meses[] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                                "Maio",     "Junho",     "Julho",    "Agosto",
                                "Setembro", "Outubro",   "Novembro", "Dezembro"};
  const QString alvo = sNomeMes.toUpper();
  // Both sides are compared upper-cased: "março" matches at index 2 and returns 3.
  for (int i = 0; i < 12; ++i)
    if (QString::fromUtf8(meses[i]).toUpper() == alvo) return i + 1;
  return 0;
}

int ProcuraEmObjeto(const QStringList& itens, const QString& texto) {
  const QString alvo = texto.toUpper();
  for (int i = 0; i < itens.size(); ++i)
    if (itens.at(i).toUpper().contains(alvo)) return i;
  return -1;
}

}  // namespace zuq
