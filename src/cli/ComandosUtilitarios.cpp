#include "cli/Comandos.h"

namespace zuq::cli {

QList<DefinicaoComando> comandosUtilitarios() { return {}; }

}  // namespace zuq::cli
