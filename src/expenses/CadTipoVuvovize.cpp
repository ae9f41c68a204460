/*
 * Reads, builds and saves the payment-type grid and single payment types. leTiposPagamento turns
 * each stored row into three text cells: code, description, and the active flag as "1" or "0".
 * gravaTiposPagamento hands the rows to GravarGrade with a callback that either maps a row to its
 * column values or sets a refusal. gravaTipoPagamento saves a single row through that same path,
 * after first checking whether the code is already stored. proximoCodigoTipoPagamento reads the
 * whole catalogue and applies proximoCodigoGrade to it.
 */
#include "expenses/CadTipoVuvovize.h"

#include "context/CadastroRegistro.h"
#include "data/BancoDados.h"

namespace zuq {

namespace {

// Refusal text for a description that is too long; linha is the row number that GravarGrade hands
// to the row callback.
QString descricaoLonga(int linha) {
  return QStringLiteral("A descrição da linha %1 tem mais de %2 caracteres.")
      .arg(linha)
      .arg(MaximoDescricaoGrade);
}

// Whether a code is stored; nothing when the table could not be read.
std::optional<bool> codigoGravado(BancoDados& banco, const QString& sql, qint64 codigo) {
  // The code is stored when the query returns at least one row; Fim() being true means no row came
  // back.
  auto rs = banco.consulta(sql, {codigo});
  if (!rs) return std::nullopt;
  return !rs->Fim();
}

}  // namespace

QList<LinhaGrade> leTiposPagamento(BancoDados& banco, bool exibeErro, bool* ok) {
  auto rs = banco.consulta(
      QStringLiteral("SELECT CodTipo, DescTipo, TipoAtivo from tbTipoPgtoDesp order by DescTipo"),
      {}, exibeErro);
  // ok only reports whether the read succeeded, so an empty table gives ok true and an empty list.
  if (ok) *ok = rs != nullptr;
  QList<LinhaGrade> r;
  if (!rs) return r;
  r.reserve(rs->quantidadeLinhas());
  for (int l = 0; l < rs->quantidadeLinhas(); ++l)
    r.append({{QString::number(rs->valor(l, 0).toLongLong()), rs->valor(l, 1).toString(),
               rs->valor(l, 2).toBool() ? QStringLiteral("1") : QStringLiteral("0")},
              false});
  return r;
}

LinhaGrade novaLinhaTipoPagamento(const QList<LinhaGrade>& linhas) {
  // The code comes from the rows on screen, so unsaved new rows count too, and the new row starts
  // ticked active.
  return {{QString::number(proximoCodigoGrade(linhas)), QString(), QStringLiteral("1")}, false};
}

ResultadoCadastro gravaTiposPagamento(BancoDados& banco, const QList<LinhaGrade>& linhas) {
  return GravarGrade(
      banco, QStringLiteral("tbTipoPgtoDesp"), QStringLiteral("CodTipo"), linhas,
      [](const LinhaGrade& l, int numero, QString* recusa) -> QList<std::pair<QString, QVariant>> {
        // The description is trimmed before the length check, so a 52-character text ending in two
        // spaces passes the 50-character limit.
        const QString desc = l.celulas.value(1).trimmed();
        if (desc.size() > MaximoDescricaoGrade) {
          *recusa = descricaoLonga(numero);
          return {};
        }
        return {{QStringLiteral("DescTipo"), desc},
                {QStringLiteral("CodTipo"), l.codigo().toLongLong()},
                {QStringLiteral("TipoAtivo"), l.celulas.value(2).trimmed() == u"1"}};
      });
}

qint64 proximoCodigoTipoPagamento(BancoDados& banco) {
  // On a failed read the list is empty, so proximoCodigoGrade is given no rows.
  return proximoCodigoGrade(leTiposPagamento(banco));
}

ResultadoCadastro gravaTipoPagamento(BancoDados& banco, const QString& codigo,
                                     const QString& descricao, bool ativo) {
  // A code that cannot be read is refused before the database is touched.
  const auto cod = leCodigoCadastro(codigo);
  if (!cod) return ResultadoCadastro::recusa(MensagemCodigoInvalido);
  // Existence is read before the save, because afterwards the row exists either way; this decides
  // Alterado or Incluido.
  const auto existe = codigoGravado(
      banco, QStringLiteral("SELECT CodTipo FROM tbTipoPgtoDesp WHERE CodTipo = ?"), *cod);
  if (!existe)
    return ResultadoCadastro::falha(banco.dados().ultimoErro(), banco.dados().ultimaMensagem());
  // A single unmarked row goes through the grid's save, so the description check applies here too.
  const ResultadoCadastro r = gravaTiposPagamento(
      banco,
      {{{QString::number(*cod), descricao, ativo ? QStringLiteral("1") : QStringLiteral("0")},
        false}});
  if (!r.ok()) return r;
  return *existe ? ResultadoCadastro::alterado(*cod) : ResultadoCadastro::incluido(*cod);
}

}  // namespace zuq
