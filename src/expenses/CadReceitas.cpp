/*
 * Edits the income kinds of tbCadReceita as grid rows, keeping the kind with code
 * CodigoReceitaResgates out of reach. That kind is left out of the list, skipped by the next code,
 * and refused on save. The single-record save reuses the grid save with a one-row list, after
 * checking whether the code exists to tell an insert from a change.
 */
#include "expenses/CadReceitas.h"

#include "context/CadastroRegistro.h"
#include "data/BancoDados.h"
#include "expenses/CadTipoVuvovize.h"

#include <algorithm>

namespace zuq {

namespace {

QString recusaResgates() {
  return QStringLiteral("O tipo de receita 4 (Resgates) não pode ser alterado neste cadastro.");
}

}  // namespace

// The reserved code is bound as "?". TipoRec "C" shows as credit; any other value, empty included,
// shows as debit.
QList<LinhaGrade> leTiposReceita(BancoDados& banco, bool exibeErro, bool* ok) {
  auto rs = banco.consulta(QStringLiteral("SELECT CodRec, DescRec, TipoRec from tbCadReceita "
                                          "Where CodRec <> ? order by DescRec"),
                           {CodigoReceitaResgates}, exibeErro);
  if (ok) *ok = rs != nullptr;
  QList<LinhaGrade> r;
  if (!rs) return r;
  for (int l = 0; l < rs->quantidadeLinhas(); ++l)
    r.append({{QString::number(rs->valor(l, 0).toLongLong()), rs->valor(l, 1).toString(),
               rs->valor(l, 2).toString().trimmed() == u"C" ? TextoCredito : TextoDebito},
              false});
  return r;
}

// Takes the larger of the grid's next code and the stored maximum plus one, so unsaved rows and
// stored rows both count. A refused or empty Max query leaves the grid's value. A result equal to
// the reserved code moves one past it.
qint64 proximoCodigoReceita(BancoDados& banco, const QList<LinhaGrade>& linhas) {
  qint64 proximo = proximoCodigoGrade(linhas);
  auto rs = banco.consulta(QStringLiteral("SELECT Max(CodRec) as CodRec From tbCadReceita"));
  if (rs && !rs->Fim() && !rs->campo(0).isNull())
    proximo = std::max(proximo, rs->campo(0).toLongLong() + 1);
  if (proximo == CodigoReceitaResgates) ++proximo;
  return proximo;
}

LinhaGrade novaLinhaReceita(qint64 codigo) {
  return {{QString::number(codigo), QString(), TextoCredito}, false};
}

ResultadoCadastro gravaTiposReceita(BancoDados& banco, const QList<LinhaGrade>& linhas) {
  // For each row, the lambda returns the columns to write. Setting *recusa and returning nothing
  // refuses the row. A trimmed description longer than MaximoDescricaoGrade is refused with its
  // row number. TipoRec is "C" only for the credit text, otherwise "D".
  return GravarGrade(
      banco, QStringLiteral("tbCadReceita"), QStringLiteral("CodRec"), linhas,
      [](const LinhaGrade& l, int numero, QString* recusa) -> QList<std::pair<QString, QVariant>> {
        if (l.codigo().toLongLong() == CodigoReceitaResgates) {
          *recusa = recusaResgates();
          return {};
        }
        const QString desc = l.celulas.value(1).trimmed();
        if (desc.size() > MaximoDescricaoGrade) {
          *recusa = QStringLiteral("A descrição da linha %1 tem mais de %2 caracteres.")
                        .arg(numero)
                        .arg(MaximoDescricaoGrade);
          return {};
        }
        return {{QStringLiteral("CodRec"), l.codigo().toLongLong()},
                {QStringLiteral("DescRec"), desc},
                {QStringLiteral("TipoRec"),
                 l.celulas.value(2) == TextoCredito ? QStringLiteral("C") : QStringLiteral("D")}};
      });
}

qint64 proximoCodigoReceita(BancoDados& banco) {
  return proximoCodigoReceita(banco, leTiposReceita(banco));
}

ResultadoCadastro gravaTipoReceita(BancoDados& banco, const QString& codigo,
                                   const QString& descricao, bool credito) {
  // A code that does not parse, or the reserved code, is refused before any query.
  const auto cod = leCodigoCadastro(codigo);
  if (!cod) return ResultadoCadastro::recusa(MensagemCodigoInvalido);
  if (*cod == CodigoReceitaResgates) return ResultadoCadastro::recusa(recusaResgates());
  auto rs =
      banco.consulta(QStringLiteral("SELECT CodRec FROM tbCadReceita WHERE CodRec = ?"), {*cod});
  // The failure carries the data gateway's last error number and text.
  if (!rs)
    return ResultadoCadastro::falha(banco.dados().ultimoErro(), banco.dados().ultimaMensagem());
  // Existence is read before the save so the result can tell an insert from a change. The one-row
  // grid save still applies the reserved-code and description-length checks.
  const bool existe = !rs->Fim();
  const ResultadoCadastro r = gravaTiposReceita(
      banco, {{{QString::number(*cod), descricao, credito ? TextoCredito : TextoDebito}, false}});
  if (!r.ok()) return r;
  return existe ? ResultadoCadastro::alterado(*cod) : ResultadoCadastro::incluido(*cod);
}

}  // namespace zuq
