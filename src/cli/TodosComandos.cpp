#include "cli/Comandos.h"

namespace zuq::cli {

QList<DefinicaoComando> todosOsComandos() {
  return comandosDados() + comandosUtilitarios() + comandosMes() + comandosTabelasFolha();
}

}  // namespace zuq::cli
