#include "cli/Comandos.h"

namespace zuq::cli {

QList<DefinicaoComando> todosOsComandos() {
  return comandosDados() + comandosUtilitarios() + comandosContatos();
}

}  // namespace zuq::cli
