/*
 * Gives the name of the user running the program from the USER, USERNAME or LOGNAME variables,
 * then the Unix password database, then a fixed name, so it is never empty.
 */
#include "util/UsuarioSistema.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace zuq {

QString zuqUserName() {
  QString nome = qEnvironmentVariable("USER");
  if (nome.isEmpty()) nome = qEnvironmentVariable("USERNAME");
  if (nome.isEmpty()) nome = qEnvironmentVariable("LOGNAME");
#ifdef Q_OS_UNIX
  if (nome.isEmpty()) {
    // Looks up the effective user id; with no entry the name stays empty and the fixed fallback
    // below applies.
    if (const passwd* pw = getpwuid(geteuid())) nome = QString::fromLocal8Bit(pw->pw_name);
  }
#endif
  if (nome.isEmpty()) nome = QStringLiteral("usuario");
  return nome;
}

}  // namespace zuq
