/*
 * Writes a file under a hidden temporary name in the destination's folder, then moves it over the
 * destination only after it is complete. abre creates the QTemporaryFile, the caller writes
 * through arquivo(), and confirma flushes it, sets its permissions and hands it to
 * substituiArquivo. Any failure, an explicit descarta, or destruction without confirma removes the
 * temporary file. The default permissions come from the user's file-creation mask, which is read
 * once per process.
 */
#include "util/ArquivoNovo.h"

#include "util/MotivoErro.h"
#include "util/SubstituiArquivo.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace zuq {

namespace {

QString nativo(const QString& caminho) { return QDir::toNativeSeparators(caminho); }

}  // namespace

QFileDevice::Permissions ArquivoNovo::permissoesPadrao() {
  // This is computed on the first call only, so a later change to the mask is not seen. For
  // example, a mask of 022 removes WriteGroup and WriteOther, which leaves read and write for the
  // owner and read for the others.
  static const QFileDevice::Permissions padrao = [] {
    QFileDevice::Permissions p = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                 QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                 QFileDevice::ReadOther | QFileDevice::WriteOther;
#ifdef Q_OS_UNIX
    // The mask can only be read by setting it; the program has no other
    // threads that create files at this point.
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    if (mascara & S_IWGRP) p &= ~QFileDevice::WriteGroup;
    if (mascara & S_IRGRP) p &= ~QFileDevice::ReadGroup;
    if (mascara & S_IWOTH) p &= ~QFileDevice::WriteOther;
    if (mascara & S_IROTH) p &= ~QFileDevice::ReadOther;
#endif
    return p;
  }();
  return padrao;
}

ArquivoNovo::ArquivoNovo(QString destino, QFileDevice::Permissions permissoes)
    : destino_(std::move(destino)), permissoes_(permissoes) {}

ArquivoNovo::~ArquivoNovo() { descarta(); }

// This stores the message and returns false, so each failure path can return falha(...) in one
// step.
bool ArquivoNovo::falha(const QString& texto) {
  erro_ = texto;
  return false;
}

bool ArquivoNovo::abre() {
  // Calling abre again drops any earlier unconfirmed temporary file, so each call starts clean.
  descarta();
  erro_.clear();
  const QFileInfo info(destino_);
  if (info.isDir())
    return falha(QStringLiteral("Não foi possível gravar ") + nativo(destino_) +
                 QStringLiteral(": o nome é de uma pasta."));
  // QTemporaryFile creates a file that did not exist, for the owner only.
  temporario_ =
      std::make_unique<QTemporaryFile>(info.absolutePath() + QLatin1Char('/') + QLatin1Char('.') +
                                       info.fileName() + QStringLiteral(".XXXXXX"));
  if (!temporario_->open()) {
    // The reason is read before the object is reset, because errorString disappears with it.
    const QString motivo = motivoEmPortugues(temporario_->errorString());
    temporario_.reset();
    return falha(QStringLiteral("Não foi possível gravar ") + nativo(destino_) +
                 QStringLiteral(": ") + motivo);
  }
  return true;
}

// This dereferences temporario_, so it is valid only between a successful abre and the following
// confirma or descarta.
QFileDevice& ArquivoNovo::arquivo() { return *temporario_; }

bool ArquivoNovo::confirma() {
  if (!temporario_)
    return falha(QStringLiteral("O arquivo ") + nativo(destino_) +
                 QStringLiteral(" não foi aberto para gravação."));
  const bool ok = temporario_->flush() && temporario_->setPermissions(permissoes_);
  if (!ok) {
    // The reason is taken before descarta, which would drop the file it describes.
    const QString motivo = motivoDaGravacao(*temporario_);
    descarta();
    return falha(QStringLiteral("Não foi possível gravar ") + nativo(destino_) +
                 QStringLiteral(": ") + motivo);
  }
  const QString nomeTemporario = temporario_->fileName();
  // The file is closed before substitution so that every write has been handed to the system when
  // the destination name is moved onto it.
  temporario_->close();
  // On the disk before it takes the name (a crash never leaves a name
  // pointing at half a file), then one rename.
  QString motivo;
  if (!substituiArquivo(nomeTemporario, destino_, &motivo)) {
    descarta();
    return falha(QStringLiteral("Não foi possível gravar ") + motivo);
  }
  // Auto-removal is turned off so that destroying the object leaves the disk as substituiArquivo
  // left it.
  temporario_->setAutoRemove(false);
  temporario_.reset();
  return true;
}

void ArquivoNovo::descarta() {
  if (!temporario_) return;
  temporario_->close();
  temporario_->remove();
  temporario_.reset();
}

}  // namespace zuq
