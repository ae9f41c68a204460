/*
 * Translates English failure reasons from the C library and from Qt into Portuguese.
 * motivoEmPortugues matches the two tables by prefix, and motivoDoSistema looks up an errno
 * number. motivoDaGravacao adds a free-space check for write failures that came without a reason,
 * measuring the file's disk with QStorageInfo.
 */
#include "util/MotivoErro.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>
#include <utility>

namespace zuq {

namespace {

// One errno value, with the English text the C library gives it and the Portuguese words that
// replace it.
struct Motivo {
  int numero;
  const char* ingles;
  const char* portugues;
};

// The texts of the C library for the errors a person can act upon.
constexpr Motivo motivos[] = {
    {ENOENT, "No such file or directory", "arquivo ou pasta inexistente"},
    {EACCES, "Permission denied", "sem permissão de acesso"},
    {EPERM, "Operation not permitted", "operação não permitida"},
    {ENOSPC, "No space left on device", "disco cheio"},
    {EDQUOT, "Disk quota exceeded", "cota de disco esgotada"},
    {EROFS, "Read-only file system", "o disco só permite leitura"},
    {EIO, "Input/output error", "erro de leitura ou gravação no disco"},
    {EISDIR, "Is a directory", "o nome é de uma pasta"},
    {ENOTDIR, "Not a directory", "parte do caminho não é uma pasta"},
    {EEXIST, "File exists", "o arquivo já existe"},
    {ENAMETOOLONG, "File name too long", "nome de arquivo longo demais"},
    {EBUSY, "Device or resource busy", "o arquivo está em uso"},
    {EMFILE, "Too many open files", "arquivos abertos demais"},
    {ENOMEM, "Cannot allocate memory", "memória insuficiente"},
    {EFBIG, "File too large", "arquivo grande demais"},
};

// Qt's own words around the system's.
constexpr std::pair<const char*, const char*> textosQt[] = {
    {"Unknown error", "erro desconhecido"},
    {"Filename refers to a directory", "o nome é de uma pasta"},
};

}  // namespace

QString motivoEmPortugues(const QString& motivo) {
  const QString t = motivo.trimmed();
  // The first prefix match wins, errno texts before Qt's, and whatever follows the English words
  // is kept: "No space left on device: x" becomes "disco cheio: x". Unmatched text comes back as
  // given, not trimmed.
  for (const Motivo& m : motivos)
    if (t.startsWith(QLatin1String(m.ingles), Qt::CaseInsensitive))
      return QString::fromUtf8(m.portugues) + t.mid(qsizetype(std::strlen(m.ingles)));
  for (const auto& [ingles, portugues] : textosQt)
    if (t.startsWith(QLatin1String(ingles), Qt::CaseInsensitive))
      return QString::fromUtf8(portugues) + t.mid(qsizetype(std::strlen(ingles)));
  return motivo;
}

QString motivoDoSistema(int numeroErro) {
  for (const Motivo& m : motivos)
    if (m.numero == numeroErro) return QString::fromUtf8(m.portugues);
  // Other numbers get the system's own text, decoded in the local 8-bit encoding.
  return QString::fromLocal8Bit(std::strerror(numeroErro));
}

QString motivoDaGravacao(const QString& motivo, qint64 bytesLivres) {
  const QString t = motivo.trimmed();
  const bool semMotivo =
      t.isEmpty() || t.startsWith(QLatin1String("Unknown error"), Qt::CaseInsensitive);
  // A negative bytesLivres means the free space is unknown and never blames the disk. With under 4
  // MiB free, a failure without a reason becomes "disco cheio"; otherwise an empty reason becomes
  // "erro desconhecido".
  if (semMotivo && bytesLivres >= 0 && bytesLivres < MinimoLivreGravacao)
    return motivoDoSistema(ENOSPC);
  return t.isEmpty() ? motivoEmPortugues(QStringLiteral("Unknown error")) : motivoEmPortugues(t);
}

QString motivoDaGravacao(const QFileDevice& arquivo) {
  const QStorageInfo disco(QFileInfo(arquivo.fileName()).absolutePath());
  // Passes -1 when the disk of the file's folder cannot be examined.
  return motivoDaGravacao(arquivo.errorString(), disco.isValid() ? disco.bytesAvailable() : -1);
}

}  // namespace zuq
