#include "util/SubstituiArquivo.h"

#include "util/MotivoErro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#endif

namespace zuq {

namespace {

QString nomeMostrado(const QString& caminho) { return QDir::toNativeSeparators(caminho); }

#ifndef Q_OS_WIN
QString textoErrno(int erro) { return motivoDoSistema(erro); }

// fsync on a descriptor of its own; the folder is opened read-only for it.
bool sincroniza(const QString& caminho, bool pasta, QString* erro) {
  const QByteArray nome = QFile::encodeName(caminho);
  const int fd = ::open(nome.constData(), (pasta ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
  if (fd < 0) {
    if (erro) *erro = nomeMostrado(caminho) + QStringLiteral(": ") + textoErrno(errno);
    return false;
  }
  const bool ok = ::fsync(fd) == 0;
  const int erroFsync = errno;
  ::close(fd);
  if (!ok && erro) *erro = nomeMostrado(caminho) + QStringLiteral(": ") + textoErrno(erroFsync);
  return ok;
}
#else
QString textoErroWindows(DWORD codigo) {
  wchar_t* texto = nullptr;
  FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, codigo, 0, reinterpret_cast<LPWSTR>(&texto), 0, nullptr);
  const QString r = texto ? QString::fromWCharArray(texto).trimmed() : QString::number(codigo);
  LocalFree(texto);
  return r;
}
#endif

}  // namespace

bool gravaNoDisco(const QString& caminho, QString* erro) {
#ifdef Q_OS_WIN
  const std::wstring nome = QDir::toNativeSeparators(caminho).toStdWString();
  HANDLE h = CreateFileW(nome.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    if (erro)
      *erro = nomeMostrado(caminho) + QStringLiteral(": ") + textoErroWindows(GetLastError());
    return false;
  }
  const bool ok = FlushFileBuffers(h) != 0;
  if (!ok && erro)
    *erro = nomeMostrado(caminho) + QStringLiteral(": ") + textoErroWindows(GetLastError());
  CloseHandle(h);
  return ok;
#else
  return sincroniza(caminho, false, erro);
#endif
}

bool substituiArquivo(const QString& origem, const QString& destino, QString* erro) {
  if (!gravaNoDisco(origem, erro)) return false;
#ifdef Q_OS_WIN
  // MoveFileEx replaces the target in one step; write-through waits for it.
  const std::wstring de = QDir::toNativeSeparators(origem).toStdWString();
  const std::wstring para = QDir::toNativeSeparators(destino).toStdWString();
  if (!MoveFileExW(de.c_str(), para.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    if (erro)
      *erro = nomeMostrado(destino) + QStringLiteral(": ") + textoErroWindows(GetLastError());
    return false;
  }
  return true;
#else
  // rename() replaces the target atomically.
  if (::rename(QFile::encodeName(origem).constData(), QFile::encodeName(destino).constData()) !=
      0) {
    if (erro) *erro = nomeMostrado(destino) + QStringLiteral(": ") + textoErrno(errno);
    return false;
  }
  // The folder's entry is written too, so that the new name survives a crash;
  // the file is already in place, so a failure here is not reported.
  sincroniza(QFileInfo(destino).absolutePath(), true, nullptr);
  return true;
#endif
}

}  // namespace zuq
