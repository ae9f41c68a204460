// The amount parser of the grids (Moeda::deTexto): any text is read or
// refused without overflow, and an amount read back from its own text
// (four decimals, and rounded to two) is the same amount.
#include "ApoioFuzz.h"
#include "util/Moeda.h"

using namespace zuq;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  if (tamanho > 256) return 0;
  const QString texto = QString::fromUtf8(fuzz::bytes(dados, tamanho));
  const auto valor = Moeda::deTexto(texto);
  if (!valor) return 0;
  const QString quatro = valor->formata(4);
  const auto relido = Moeda::deTexto(quatro);
  if (!relido || *relido != *valor)
    fuzz::falha(QStringLiteral("\"%1\" lido, escrito \"%2\", relido diferente").arg(texto, quatro));
  const QString dois = valor->formata(2);
  const auto arredondado = Moeda::deTexto(dois);
  if (!arredondado || *arredondado != valor->arredonda(2))
    fuzz::falha(
        QStringLiteral("\"%1\" com duas casas \"%2\" não relê o arredondado").arg(texto, dois));
  return 0;
}
