#pragma once
#include <QString>

namespace zuq {

// Puts the engine's common error texts (and the system's, see MotivoErro.h)
// into Portuguese for the messages the person reads; unknown texts pass
// unchanged.
QString traduzMensagemSqlite(const QString& mensagem);

}  // namespace zuq
