/*
 * Returns the first non-empty value of USER, USERNAME and LOGNAME, or "usuario" when all three are
 * empty or unset.
 */
#include "shell/UsuarioSistema.h"

#include <QtGlobal>

namespace zuq {

QString zuqUserName() {
  QString nome = qEnvironmentVariable("USER");
  if (nome.isEmpty()) nome = qEnvironmentVariable("USERNAME");
  if (nome.isEmpty()) nome = qEnvironmentVariable("LOGNAME");
  if (nome.isEmpty()) nome = QStringLiteral("usuario");
  return nome;
}

}  // namespace zuq
