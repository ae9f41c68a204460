#pragma once
#include <QString>

namespace zuq {

// Puts the engine's common error texts into Portuguese for the messages the
// person reads; unknown texts pass unchanged.
QString traduzMensagemSqlite(const QString& mensagem);

}  // namespace zuq
