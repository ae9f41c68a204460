#include "cli/Comandos.h"

namespace zuq::cli {

QList<DefinicaoComando> comandosDados() { return {}; }

}  // namespace zuq::cli
