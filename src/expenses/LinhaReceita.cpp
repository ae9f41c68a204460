/*
 * Builds and reads the income-kind drop-down text. defineDescricao stores the trimmed text, the
 * code after its last dash and the bracketed letter in upper case.
 */
#include "expenses/LinhaReceita.h"

#include "expenses/LinhaDespesa.h"

namespace zuq {

void LinhaReceita::defineDescricao(const QString& texto) {
  descricao = texto.trimmed();
  codRec = codigoDoTipoReceita(descricao).value_or(0);
  tipoRec = letraDoTipoReceita(descricao);
}

QString textoTipoReceita(const QString& tipoRec, const QString& descricao, int codigo) {
  return QLatin1Char('[') + tipoRec.trimmed() + QStringLiteral("]   ") + descricao.trimmed() +
         QStringLiteral(" - ") + QStringLiteral("%1").arg(codigo, 3, 10, QLatin1Char('0'));
}

// "[C]   Créditos - 002" gives 2, because the shared reader trims the blank after the dash.
std::optional<int> codigoDoTipoReceita(const QString& texto) { return codigoDaDespesa(texto); }

QString letraDoTipoReceita(const QString& texto) {
  const QString t = texto.trimmed();
  if (!t.startsWith(QLatin1Char('['))) return {};
  const int fim = t.indexOf(QLatin1Char(']'));
  if (fim < 0) return {};
  return t.mid(1, fim - 1).trimmed().toUpper();
}

}  // namespace zuq
