/*
 * Converts between drop-down texts and codes for expenses and payment types. The define methods
 * store the trimmed text and the code read back from it, 0 when it is unreadable.
 */
#include "expenses/LinhaDespesa.h"

namespace zuq {

namespace {

std::optional<int> numeroInteiro(const QString& texto) {
  const QString t = texto.trimmed();
  // Only 1 to 9 ASCII digits are accepted, so signs and non-Latin digits are refused and the value
  // always fits an int.
  if (t.isEmpty() || t.size() > 9) return std::nullopt;
  for (QChar c : t)
    if (!c.isDigit() || c.unicode() > 127) return std::nullopt;
  return t.toInt();
}

QString tresDigitos(int codigo) {
  return QStringLiteral("%1").arg(codigo, 3, 10, QLatin1Char('0'));
}

}  // namespace

void LinhaDespesa::defineDespesa(const QString& texto) {
  despesa = texto.trimmed();
  codDespesa = codigoDaDespesa(despesa).value_or(0);
}

void LinhaDespesa::defineTipo(const QString& texto) {
  tipo = texto.trimmed();
  codTipo = codigoDoTipo(tipo).value_or(0);
}

QString textoDespesa(const QString& descricao, int codigo) {
  return descricao.trimmed() + QLatin1Char('-') + tresDigitos(codigo);
}

QString textoTipoPgto(int codigo, const QString& descricao) {
  return tresDigitos(codigo) + QLatin1Char('-') + descricao.trimmed();
}

std::optional<int> codigoDaDespesa(const QString& texto) {
  // "Água-Luz-012" gives 12; "Luz" has no dash and gives nothing.
  const int traco = texto.lastIndexOf(QLatin1Char('-'));
  if (traco < 0) return std::nullopt;
  return numeroInteiro(texto.mid(traco + 1));
}

std::optional<int> codigoDoTipo(const QString& texto) {
  const int traco = texto.indexOf(QLatin1Char('-'));
  if (traco < 0) return std::nullopt;
  return numeroInteiro(texto.left(traco));
}

}  // namespace zuq
