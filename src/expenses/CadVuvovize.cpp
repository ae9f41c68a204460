/*
 * Provides the single-record expense registry. cadastroVuvovize names the table and its code and
 * description columns, and the generic RetornaProxCod, PreencherRegistro and GravarRegistro work
 * from that descriptor. leVuvovize maps one record into a Despesa. gravaVuvovize runs its checks
 * in a fixed order, confirms the category exists and is active, and then writes the extra columns.
 * listaVuvovize reads every expense together with its category's description.
 */
#include "expenses/CadVuvovize.h"

#include "data/BancoDados.h"

#include <QRegularExpression>

namespace zuq {

const CadastroRegistro& cadastroVuvovize() {
  // A function-local static, built on the first call and returned by reference, so every caller
  // shares one descriptor.
  static const CadastroRegistro c{QStringLiteral("tbCadVuvovize"), QStringLiteral("CodDespesa"),
                                  QStringLiteral("DescDespesa"), QStringLiteral("Vuvovize")};
  return c;
}

qint64 RetornaProxCodVuvovize(BancoDados& banco) {
  return RetornaProxCod(banco, cadastroVuvovize());
}

std::optional<Despesa> leVuvovize(BancoDados& banco, const QString& codigo) {
  auto rs = PreencherRegistro(banco, cadastroVuvovize(), codigo);
  if (!rs) return std::nullopt;
  Despesa d;
  d.codigo = rs->campo(QStringLiteral("CodDespesa")).toLongLong();
  d.descricao = rs->campo(QStringLiteral("DescDespesa")).toString();
  const QVariant dia = rs->campo(QStringLiteral("DiaVenc"));
  // A null due day becomes empty text rather than "0", so a blank box reads back blank; a stored 5
  // reads back as "5".
  d.diaVenc = dia.isNull() ? QString() : QString::number(dia.toLongLong());
  d.codCategoria = rs->campo(QStringLiteral("CodCategoria")).toLongLong();
  d.ativa = rs->campo(QStringLiteral("DespesaAtiva")).toBool();
  return d;
}

ResultadoCadastro gravaVuvovize(BancoDados& banco, const QString& codigo, const QString& descricao,
                                const QString& diaVenc, std::optional<qint64> codCategoria,
                                bool ativa) {
  // The code and description checks come first; validaRegistro returns the first failing message,
  // or empty text.
  if (const QString m = validaRegistro(codigo, descricao); !m.isEmpty())
    return ResultadoCadastro::recusa(m);
  // Surrounding spaces are dropped, so " 7 " is accepted.
  const QString dia = diaVenc.trimmed();
  if (dia.isEmpty()) return ResultadoCadastro::recusa(MensagemInformeDiaVenc);
  // Built once with MaximoDigitosDiaVenc as the upper count: "7", "07" and "99" match, while "123"
  // and "1a" are refused. No day range is checked.
  static const QRegularExpression digitos(
      QStringLiteral("^[0-9]{1,%1}$").arg(MaximoDigitosDiaVenc));
  if (!digitos.match(dia).hasMatch())
    return ResultadoCadastro::recusa(
        QStringLiteral("O Dia do Vencimento deve ter 1 ou 2 algarismos."));
  if (!codCategoria) return ResultadoCadastro::recusa(MensagemInformeCategoria);
  // The category must both exist and be active; an inactive category is refused the same way as a
  // missing one.
  auto rs = banco.consulta(
      QStringLiteral("SELECT CodCategoria FROM tbCategoriaDesp WHERE CodCategoria = ? AND "
                     "CategoriaAtiva = true"),
      {*codCategoria});
  // A failed read is reported as a failure carrying the gateway's error, not as a refusal.
  if (!rs)
    return ResultadoCadastro::falha(banco.dados().ultimoErro(), banco.dados().ultimaMensagem());
  if (rs->Fim())
    return ResultadoCadastro::recusa(
        QStringLiteral("A categoria %1 não existe ou está inativa.").arg(*codCategoria));
  // The due day is stored as a number, so "07" is saved as 7 and read back as "7".
  return GravarRegistro(banco, cadastroVuvovize(), codigo, descricao,
                        {{QStringLiteral("DiaVenc"), dia.toInt()},
                         {QStringLiteral("CodCategoria"), *codCategoria},
                         {QStringLiteral("DespesaAtiva"), ativa}});
}

QList<Despesa> listaVuvovize(BancoDados& banco, bool exibeErro, bool* ok) {
  auto rs = banco.consulta(
      QStringLiteral("SELECT Desp.CodDespesa, Desp.DescDespesa, Desp.DiaVenc, Desp.CodCategoria, "
                     "Desp.DespesaAtiva, Cat.DescCategoria FROM tbCadVuvovize Desp LEFT JOIN "
                     "tbCategoriaDesp Cat ON Cat.CodCategoria = Desp.CodCategoria ORDER BY "
                     "Desp.CodDespesa"),
      {}, exibeErro);
  if (ok) *ok = rs != nullptr;
  QList<Despesa> r;
  if (!rs) return r;
  for (int l = 0; l < rs->quantidadeLinhas(); ++l) {
    Despesa d;
    d.codigo = rs->valor(l, 0).toLongLong();
    // The list trims the description and the category text; leVuvovize leaves the description as
    // stored.
    d.descricao = rs->valor(l, 1).toString().trimmed();
    d.diaVenc =
        rs->valor(l, 2).isNull() ? QString() : QString::number(rs->valor(l, 2).toLongLong());
    // Because of the LEFT JOIN, an expense whose category row is missing is still listed, with an
    // empty category text.
    d.codCategoria = rs->valor(l, 3).toLongLong();
    d.ativa = rs->valor(l, 4).toBool();
    d.categoria = rs->valor(l, 5).toString().trimmed();
    r.append(d);
  }
  return r;
}

}  // namespace zuq
