/*
 * Installs a set of new executables into one folder in two phases. Each prepara() call streams a
 * source file into a QSaveFile aimed at pasta_/nome, and keeps it in preparados_ once it is
 * written, flushed and made executable. confirma() then backs up each existing target, runs the
 * optional callback and commits the pending files in order. falha() is the single error path: it
 * stores the message in erro_ and discards every pending file, including those from earlier
 * successful prepara() calls. The destructor discards whatever confirma() did not commit, so all
 * prepara() calls come before one confirma().
 */
#include "shell/InstalacaoExecutaveis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace zuq {

namespace {

constexpr QFileDevice::Permissions ModoExecutavel =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
    QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser | QFileDevice::ReadGroup |
    QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;  // 0755

// A second name for the same file; where the file system has no links, a
// copy.
bool ligaOuCopia(const QString& origem, const QString& destino) {
  std::error_code ec;
  // The error_code overload reports failure without throwing, for example when the file system has
  // no links or the target name exists.
  std::filesystem::create_hard_link(QFile::encodeName(origem).toStdString(),
                                    QFile::encodeName(destino).toStdString(), ec);
  // QFile::copy is tried only when the link failed, and false means neither worked.
  return !ec || QFile::copy(origem, destino);
}

}  // namespace

InstalacaoExecutaveis::InstalacaoExecutaveis(QString pasta) : pasta_(std::move(pasta)) {}

InstalacaoExecutaveis::~InstalacaoExecutaveis() { descarta(); }

bool InstalacaoExecutaveis::falha(const QString& texto) {
  erro_ = texto;
  descarta();
  return false;
}

void InstalacaoExecutaveis::descarta() {
  for (auto& p : preparados_) p.arquivo->cancelWriting();
  preparados_.clear();
}

bool InstalacaoExecutaveis::prepara(const QString& origem, const QString& nome) {
  const QString destino = QDir(pasta_).filePath(nome);
  QFile entrada(origem);
  if (!entrada.open(QIODevice::ReadOnly))
    return falha(QStringLiteral("Não foi possível ler ") + QDir::toNativeSeparators(origem) +
                 QStringLiteral(": ") + entrada.errorString());
  auto saida = std::make_unique<QSaveFile>(destino);
  if (!saida->open(QIODevice::WriteOnly))
    return falha(QStringLiteral("Não foi possível gravar em ") + QDir::toNativeSeparators(pasta_) +
                 QStringLiteral(": ") + saida->errorString());
  QByteArray bloco;
  while (!entrada.atEnd()) {
    // Reads in blocks of 1 << 20 = 1,048,576 bytes. A read error or a short write ends the loop,
    // and the check below turns either into a failure.
    bloco = entrada.read(1 << 20);
    if (bloco.isEmpty() && entrada.error() != QFileDevice::NoError) break;
    if (saida->write(bloco) != bloco.size()) break;
  }
  // Zip entries carry no permission bits: the new program is made
  // executable here, before it takes its name.
  if (entrada.error() != QFileDevice::NoError || saida->error() != QFileDevice::NoError ||
      !saida->flush() || !saida->setPermissions(ModoExecutavel)) {
    const QString motivo =
        saida->error() != QFileDevice::NoError ? saida->errorString() : entrada.errorString();
    // saida is not in preparados_ yet, so falha()'s descarta() would not reach it, and its partial
    // temporary file is cancelled here.
    saida->cancelWriting();
    return falha(QStringLiteral("Não foi possível gravar ") + QDir::toNativeSeparators(destino) +
                 QStringLiteral(": ") + motivo);
  }
  preparados_.push_back({nome, std::move(saida)});
  return true;
}

bool InstalacaoExecutaveis::confirma(const QString& carimbo,
                                     const std::function<bool()>& antesDeTrocar) {
  // The backup of each prepared file, or empty when there was no old file.
  QStringList copias;
  // Removes the backups from index aPartirDe on, skipping the empty entries of files that had no
  // old version.
  auto desfazCopias = [&](qsizetype aPartirDe) {
    for (qsizetype i = aPartirDe; i < copias.size(); ++i)
      if (!copias.at(i).isEmpty()) QFile::remove(copias.at(i));
  };
  for (const auto& p : preparados_) {
    const QString atual = QDir(pasta_).filePath(p.nome);
    if (!QFileInfo::exists(atual)) {
      copias << QString();
      continue;
    }
    const QString antiga = QDir(pasta_).filePath(p.nome + carimbo + QStringLiteral(".OLD"));
    // Without this removal the link would fail on the existing name, and so would QFile::copy,
    // which does not overwrite.
    QFile::remove(antiga);  // a backup of the same second is of the same file
    if (!ligaOuCopia(atual, antiga)) {
      desfazCopias(0);
      return falha(QStringLiteral("Não foi possível guardar a cópia ") +
                   QDir::toNativeSeparators(antiga) + QLatin1Char('.'));
    }
    copias << antiga;
  }
  if (antesDeTrocar && !antesDeTrocar()) {
    desfazCopias(0);
    return falha(QStringLiteral("A troca do programa foi interrompida."));
  }
  for (size_t i = 0; i < preparados_.size(); ++i) {
    auto& p = preparados_[i];
    if (!p.arquivo->commit()) {
      // The files already renamed stay new, with their backups; the rest
      // stay old.
      const QString motivo = p.arquivo->errorString();
      // With three files whose second commit fails, the first name now holds the new program and
      // its backup is kept in copiasAntigas_. The backups of the second and third are removed,
      // since those names still hold the old files.
      for (size_t j = 0; j < i; ++j)
        if (!copias.at(qsizetype(j)).isEmpty()) copiasAntigas_ << copias.at(qsizetype(j));
      desfazCopias(qsizetype(i));
      return falha(QStringLiteral("Não foi possível trocar ") +
                   QDir::toNativeSeparators(QDir(pasta_).filePath(p.nome)) + QStringLiteral(": ") +
                   motivo);
    }
  }
  // Cleared before returning, so the destructor's descarta() leaves the committed files alone.
  preparados_.clear();
  for (const QString& c : copias)
    if (!c.isEmpty()) copiasAntigas_ << c;
  return true;
}

}  // namespace zuq
