#pragma once
// The windows and functions that menu rows may name, registered by name.
#include "kit/RegistroJanelas.h"

namespace zuq {

// Registers every window and function of the program that exists.
void registraJanelasDoPrograma(RegistroJanelas& registro);

}  // namespace zuq
