#include "cli/Comandos.h"

namespace zuq::cli {

QList<DefinicaoComando> todosOsComandos() {
  QList<DefinicaoComando> c;
  c += comandosDados();
  c += comandosUtilitarios();
  c += comandosAtualizacao();
  c += comandosContatos();
  return c;
}

}  // namespace zuq::cli
