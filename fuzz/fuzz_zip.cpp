// The zip reader: any bytes are opened or refused, and extraction (with and
// without the folders of the names, over files already there) writes only
// inside the folder it was given. The archive lies beside a box that holds
// the target folder; after each run nothing may have appeared in the box or
// beside the archive, nor at any place an entry's name points to outside the
// target (relative with "..", absolute, with backslashes), and no symbolic
// link may stand inside the target.
#include "ApoioFuzz.h"
#include "util/ZipExtractionClass.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

using namespace zuq;

namespace {

std::unique_ptr<QTemporaryDir> base;

QString caminho(const QString& nome) { return base->path() + QLatin1Char('/') + nome; }

bool dentro(const QString& caminhoLimpo, const QString& pasta) {
  return caminhoLimpo == pasta || caminhoLimpo.startsWith(pasta + QLatin1Char('/'));
}

// Where a name could land outside the target, read in every way a writer
// might read it.
QStringList lugaresFora(const QString& nome, const QString& alvo) {
  QStringList lugares;
  QString barras = nome;
  barras.replace(QLatin1Char('\\'), QLatin1Char('/'));
  for (const QString& n : {nome, barras}) {
    const QString relativo = QDir::cleanPath(alvo + QLatin1Char('/') + n);
    if (!dentro(relativo, alvo)) lugares << relativo;
    if (QDir::isAbsolutePath(n)) {
      const QString absoluto = QDir::cleanPath(n);
      if (!dentro(absoluto, alvo)) lugares << absoluto;
    }
  }
  return lugares;
}

QStringList conteudo(const QString& pasta) {
  return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                               QDir::NoDotAndDotDot);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::iniciaAplicacao();
  // In memory when the system offers it: every run writes files.
  const QString memoria = QStringLiteral("/dev/shm");
  base = std::make_unique<QTemporaryDir>(
      (QFileInfo(memoria).isDir() && QFileInfo(memoria).isWritable()
           ? memoria
           : QStandardPaths::writableLocation(QStandardPaths::TempLocation)) +
      QStringLiteral("/fuzz-zip-XXXXXX"));
  if (!base->isValid()) fuzz::falha(QStringLiteral("sem pasta temporária"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  if (tamanho > 1 << 20) return 0;
  const QString arquivo = caminho(QStringLiteral("entrada.zip"));
  const QString caixa = caminho(QStringLiteral("caixa"));
  const QString alvo = caixa + QStringLiteral("/alvo");
  QDir(caixa).removeRecursively();
  if (!QDir().mkpath(alvo)) fuzz::falha(QStringLiteral("pasta não criada"));
  {
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(fuzz::bytes(dados, tamanho)) != qint64(tamanho))
      fuzz::falha(QStringLiteral("arquivo não gravado"));
  }
  // An old file in the target, which an entry of that name may replace.
  {
    QFile f(alvo + QStringLiteral("/existente.txt"));
    if (f.open(QIODevice::WriteOnly)) f.write("antigo");
  }

  ZipExtractionClass zip;
  if (!zip.OpenZip(arquivo)) return 0;
  QStringList fora;
  for (const auto& e : zip.entradas())
    for (const QString& l : lugaresFora(e.nome, alvo))
      if (!QFileInfo::exists(l) && !fora.contains(l)) fora << l;
  const bool comPastas = tamanho % 2 == 0;
  zip.Extract(alvo, comPastas, true);
  zip.CloseZip();

  if (conteudo(caixa) != QStringList{QStringLiteral("alvo")})
    fuzz::falha(QStringLiteral("gravado ao lado da pasta de destino: ") +
                conteudo(caixa).join(QLatin1String(", ")));
  if (conteudo(base->path()) != QStringList{QStringLiteral("caixa"), QStringLiteral("entrada.zip")})
    fuzz::falha(QStringLiteral("gravado ao lado do arquivo: ") +
                conteudo(base->path()).join(QLatin1String(", ")));
  for (const QString& l : std::as_const(fora))
    if (QFileInfo::exists(l)) fuzz::falha(QStringLiteral("gravado fora da pasta: ") + l);
  QDirIterator it(alvo, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo info(it.next());
    if (info.isSymLink()) fuzz::falha(QStringLiteral("ligação simbólica: ") + info.filePath());
  }
  return 0;
}
