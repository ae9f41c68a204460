/*
 * Restricts files and folders to their owner. protegeArquivo removes every group and other
 * permission bit from an existing path, criaPastaPrivada creates a folder path and restricts the
 * last folder, and criaArquivoPrivado creates an empty owner-only file only when the name is free,
 * using O_EXCL on Unix and QIODevice::NewOnly elsewhere.
 */
#include "util/ArquivoPrivado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zuq {

bool protegeArquivo(const QString& caminho) {
  const QFileInfo info(caminho);
  // A missing path counts as done. A symbolic link is left alone, so its target's permissions are
  // never changed through it.
  if (!info.exists() || info.isSymLink()) return true;
  // Only the permission bits of others are taken away; the owner's stay.
  const auto atuais = QFile::permissions(caminho);
  const auto outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                      QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  // For example, 0644 becomes 0600 and a 0755 folder becomes 0700. When no such bit is set, there
  // is no system call at all.
  if (!(atuais & outros)) return true;
  return QFile::setPermissions(caminho, atuais & ~outros);
}

bool criaPastaPrivada(const QString& pasta) {
  // mkpath also succeeds when the folder already exists. Only the last folder is restricted, not
  // any parents it created.
  if (!QDir().mkpath(pasta)) return false;
  return protegeArquivo(pasta);
}

bool criaArquivoPrivado(const QString& caminho) {
#ifdef Q_OS_UNIX
  const QByteArray nome = QFile::encodeName(caminho);
  const int fd =
      ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  // When creation failed, a file that already exists at the name still counts as success, and its
  // permissions are left as they were.
  return QFileInfo::exists(caminho);
#else
  QFile f(caminho);
  if (!f.exists() && f.open(QIODevice::WriteOnly | QIODevice::NewOnly, PermissoesSoDono)) f.close();
  return f.exists();
#endif
}

}  // namespace zuq
