#pragma once
// An archive being written. Files are added by path and are read and
// deflated (zlib's default level 6) only when the archive is written,
// straight into it, so memory stays at a few buffers whatever the file size.
// The archive appears under its name only when complete: a failed or
// cancelled write leaves an older archive of that name as it was.
#include "util/ZipFile.h"

#include <QList>
#include <QString>
#include <functional>

namespace zuq {

class ZipClass {
 public:
  // False when FilePath is not a readable file. A non-empty FileName replaces
  // the entry name (the file's own name without its folder); a non-empty
  // Comment becomes the entry comment.
  bool AddFile(const QString& FilePath, const QString& FileName = QString(),
               const QString& Comment = QString());
  // Writes the archive. An existing ZipPath is replaced only with Overwrite;
  // without it the result is false and nothing is written.
  bool WriteZip(const QString& ZipPath, bool Overwrite);

  void setComment(const QString& comentario) { comentario_ = comentario; }
  const QString& Comment() const { return comentario_; }
  int FileCount() const { return int(entradas_.size()); }
  const QList<ZipFile>& entradas() const { return entradas_; }

  // Called while writing with the percentage of bytes read so far; returning
  // false cancels the write.
  std::function<bool(int percentual)> aoProgresso;
  // Why the last WriteZip failed, in Portuguese; empty after a success.
  const QString& ultimoErro() const { return erro_; }

 private:
  class Escrita;
  bool falha(const QString& texto);
  QList<ZipFile> entradas_;
  QString comentario_;
  QString erro_;
};

}  // namespace zuq
