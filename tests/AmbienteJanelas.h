#pragma once
// A fresh database and a stand-in main window, the start of most window
// tests: the windows are opened through `principal` on `amb`'s run context.
#include "AmbienteTeste.h"
#include "JanelaTeste.h"

#include <memory>

namespace zuq::JanelaTeste {

struct AmbienteJanelas {
  AmbienteTeste amb;
  std::unique_ptr<PrincipalTeste> principal;
  AmbienteJanelas() {
    QVERIFY(amb.inicia());
    principal = std::make_unique<PrincipalTeste>(*amb.ctx);
  }
};

}  // namespace zuq::JanelaTeste
