// The reader of delimited contact files: any bytes decode and split without
// fault, and every line read, written back field by field with the writer
// of the export, reads back as the same fields (line breaks inside a value
// become spaces, as the writer promises). The first byte picks the
// delimiter, among them texts of several characters.
#include "ApoioFuzz.h"
#include "contacts/TextoDelimitado.h"

using namespace zuq;

namespace {

const QString Delimitadores[] = {
    QStringLiteral(";"),  QStringLiteral(","),   QStringLiteral("\t"), QStringLiteral("|"),
    QStringLiteral("::"), QStringLiteral(";;"),  QStringLiteral("ab"), QStringLiteral("-*-"),
    QStringLiteral(" "),  QStringLiteral("aba"), QStringLiteral("é"),  QStringLiteral("\"")};

QString semQuebras(QString v) {
  v.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  v.replace(QLatin1Char('\r'), QLatin1Char(' '));
  v.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  if (tamanho < 1 || tamanho > 8192) return 0;
  const QString& delimitador = Delimitadores[dados[0] % std::size(Delimitadores)];
  const QString texto = TextoDelimitado::decodifica(fuzz::bytes(dados + 1, tamanho - 1));
  const auto registros = TextoDelimitado::registros(texto, delimitador);
  const QStringList primeiro = TextoDelimitado::primeiroRegistro(texto, delimitador);
  if (registros.isEmpty() != primeiro.isEmpty() ||
      (!registros.isEmpty() && registros.first().campos != primeiro))
    fuzz::falha(QStringLiteral("a primeira linha lida sozinha difere"));
  // A double quote as the delimiter cannot be written back.
  if (delimitador == QLatin1String("\"")) return 0;
  for (const auto& r : registros) {
    QStringList escritos;
    QStringList esperados;
    for (const QString& c : r.campos) {
      escritos << TextoDelimitado::campo(c, delimitador);
      esperados << semQuebras(c);
    }
    const QString linha = escritos.join(delimitador);
    if (linha.trimmed().isEmpty()) continue;  // a blank line is no contact
    const auto relidos = TextoDelimitado::registros(linha, delimitador);
    if (relidos.size() != 1 || relidos.first().campos != esperados)
      fuzz::falha(QStringLiteral("linha %1 escrita como [%2] não relê os campos [%3]")
                      .arg(r.linha)
                      .arg(linha, esperados.join(QStringLiteral("]["))));
  }
  return 0;
}
