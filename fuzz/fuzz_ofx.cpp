// The OFX statement reader: any bytes are read or refused with a message,
// and an accepted file hands over records that all belong to its statements.
#include "ApoioFuzz.h"
#include "statements/LeitorOfx.h"

using namespace zuq;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::iniciaAplicacao();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  const auto r = LeitorOfx::le(fuzz::bytes(dados, tamanho));
  if (!r.ok) {
    if (r.erro.isEmpty()) fuzz::falha(QStringLiteral("recusado sem mensagem"));
    return 0;
  }
  const auto registros = r.registros();
  if (registros.size() != r.quantidadeRegistros() + 1)
    fuzz::falha(QStringLiteral("%1 registros para %2 contados")
                    .arg(registros.size())
                    .arg(r.quantidadeRegistros()));
  return 0;
}
