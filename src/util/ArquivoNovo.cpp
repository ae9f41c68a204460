#include "util/ArquivoNovo.h"

#include "util/MotivoErro.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zuq {

namespace {

QString nativo(const QString& caminho) { return QDir::toNativeSeparators(caminho); }

}  // namespace

QFileDevice::Permissions ArquivoNovo::permissoesPadrao() {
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

bool ArquivoNovo::falha(const QString& texto) {
  erro_ = texto;
  return false;
}

bool ArquivoNovo::abre() {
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
    const QString motivo = motivoEmPortugues(temporario_->errorString());
    temporario_.reset();
    return falha(QStringLiteral("Não foi possível gravar ") + nativo(destino_) +
                 QStringLiteral(": ") + motivo);
  }
  return true;
}

QFileDevice& ArquivoNovo::arquivo() { return *temporario_; }

bool ArquivoNovo::confirma() {
  if (!temporario_)
    return falha(QStringLiteral("O arquivo ") + nativo(destino_) +
                 QStringLiteral(" não foi aberto para gravação."));
  bool ok = temporario_->flush();
#ifdef Q_OS_UNIX
  // On the disk before it takes the name: a crash never leaves a name
  // pointing at half a file.
  ok = ok && ::fsync(temporario_->handle()) == 0;
#endif
  ok = ok && temporario_->setPermissions(permissoes_);
  if (!ok) {
    const QString motivo = motivoEmPortugues(temporario_->errorString());
    descarta();
    return falha(QStringLiteral("Não foi possível gravar ") + nativo(destino_) +
                 QStringLiteral(": ") + motivo);
  }
  const QString nomeTemporario = temporario_->fileName();
  temporario_->close();
  QString motivo;
  if (!substitui(nomeTemporario, destino_, &motivo)) {
    descarta();
    return falha(motivo);
  }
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

bool ArquivoNovo::substitui(const QString& origem, const QString& destino, QString* erro) {
  // rename() replaces the name itself: a link there is not followed.
  if (std::rename(QFile::encodeName(origem).constData(), QFile::encodeName(destino).constData()) ==
      0)
    return true;
  if (erro)
    *erro = QStringLiteral("Não foi possível pôr o arquivo novo no lugar de ") + nativo(destino) +
            QStringLiteral(": ") + motivoDoSistema(errno);
  return false;
}

}  // namespace zuq
