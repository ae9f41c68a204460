#pragma once
// A file written under a temporary name in its destination's folder and put
// in place only when complete: a failure leaves nothing behind and an older
// file of that name as it was. The temporary file is always created new
// (never opened through an existing name), and the final step renames it
// over the destination, so a symbolic link found at the destination is
// replaced, never written through.
#include <QFileDevice>
#include <QString>
#include <memory>

class QTemporaryFile;

namespace zuq {

class ArquivoNovo {
 public:
  // Read and write for the owner only: backups and copies of data.
  static constexpr QFileDevice::Permissions SoDono =
      QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  // What a new file gets from the program when nothing else is said: read
  // and write for all, less the user's file-creation mask.
  static QFileDevice::Permissions permissoesPadrao();

  explicit ArquivoNovo(QString destino, QFileDevice::Permissions permissoes = permissoesPadrao());
  ~ArquivoNovo();
  ArquivoNovo(const ArquivoNovo&) = delete;
  ArquivoNovo& operator=(const ArquivoNovo&) = delete;

  // Creates the temporary file. False with erro() when it cannot be made.
  bool abre();
  // The temporary file, to write into (open after abre()).
  QFileDevice& arquivo();
  // Writes what is buffered to the disk and puts the file in place of the
  // destination. False with erro(); nothing is then left behind.
  bool confirma();
  // Drops the temporary file.
  void descarta();

  // Why the last step failed, in Portuguese; empty when nothing failed.
  const QString& erro() const { return erro_; }
  const QString& destino() const { return destino_; }

 private:
  bool falha(const QString& texto);

  QString destino_;
  QFileDevice::Permissions permissoes_;
  std::unique_ptr<QTemporaryFile> temporario_;
  QString erro_;
};

}  // namespace zuq
