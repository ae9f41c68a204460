/*
 * Text and binary file helpers. zuqGravaLeArqTxtBin picks an action from a numeric option,
 * decodificaTexto reads bytes as UTF-8 and falls back to Windows-1252, zuqArqVerifExist checks
 * existence with a rule that depends on the name, and zuqAguardaMilisegundos waits while still
 * processing events. Text reads go through decodificaTexto, and binary writes go through
 * ArquivoNovo, so a failed write leaves the old file as it was.
 */
#include "util/ArquivoUtil.h"

#include "util/ArquivoNovo.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QThread>

namespace zuq {

namespace {

constexpr qint64 TamanhoBlocoBinario = 1024;

// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
constexpr char16_t Cp1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool criaSeFaltar(const QString& caminho) {
  // An existing file of zero bytes counts as missing here, so it is rewritten with a single line
  // break.
  if (zuqArqVerifExist(caminho)) return true;
  QFile f(caminho);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write("\r\n") == 2;
}

bool acrescentaLinhas(const QString& caminho, const QStringList& textos) {
  QFile f(caminho);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
  QByteArray bytes;
  // Appending starts at index 1, so the entry at index 0 is never written. Each line is UTF-8
  // followed by "\r\n".
  for (qsizetype i = 1; i < textos.size(); ++i) bytes += textos.at(i).toUtf8() + "\r\n";
  return f.write(bytes) == bytes.size();
}

bool leLinhas(const QString& caminho, QStringList& textos) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return false;
  QString texto = decodificaTexto(f.readAll());
  // The order matters: "\r\n" becomes "\n" first, so a Windows line break does not turn into two
  // line breaks.
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // The list is cleared only after the file opened, so a failed read leaves the caller's list
  // untouched. Lines that are blank or contain only spaces are dropped.
  textos.clear();
  for (const QString& linha : texto.split(QLatin1Char('\n'))) {
    if (!linha.trimmed().isEmpty()) textos << linha;
  }
  return true;
}

}  // namespace

QString decodificaTexto(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString texto = utf8.decode(bytes);
  // A single byte sequence that is invalid UTF-8 makes the whole buffer fall back to Windows-1252.
  // A leading byte-order mark is removed only on the UTF-8 path.
  if (!utf8.hasError()) {
    if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
    return texto;
  }
  return deWindows1252(bytes);
}

QString deWindows1252(const QByteArray& bytes) {
  QString texto = QString::fromLatin1(bytes);
  for (QChar& c : texto) {
    // Only characters from 0x80 to 0x9F are replaced, using the table entry at index c - 0x80.
    // Every other byte keeps its Latin-1 value.
    if (c.unicode() >= 0x80 && c.unicode() <= 0x9F) c = QChar(Cp1252[c.unicode() - 0x80]);
  }
  return texto;
}

bool zuqGravaLeArqTxtBin(const QString& PathNomeArquivo, int ArqTextoOpcao, QStringList& idxTexto) {
  // The text options are 0 to create, 1 to append and 3 to read. Any other number, including 2 and
  // 4, returns false.
  switch (ArqTextoOpcao) {
    case 0:
      return criaSeFaltar(PathNomeArquivo);
    case 1:
      return acrescentaLinhas(PathNomeArquivo, idxTexto);
    case 3:
      return leLinhas(PathNomeArquivo, idxTexto);
    default:
      return false;
  }
}

bool zuqGravaLeArqTxtBin(const QString& PathNomeArquivo, int ArqTextoOpcao,
                         QList<QByteArray>& idxTexto) {
  if (ArqTextoOpcao == 0) return criaSeFaltar(PathNomeArquivo);
  if (ArqTextoOpcao == 2) {
    ArquivoNovo f(PathNomeArquivo);
    if (!f.abre()) return false;
    // If a block is written short, the function returns and ArquivoNovo's destructor removes the
    // temporary file, so the destination is left as it was.
    for (const QByteArray& bloco : std::as_const(idxTexto)) {
      if (f.arquivo().write(bloco) != bloco.size()) return false;
    }
    return f.confirma();
  }
  if (ArqTextoOpcao == 4) {
    QFile f(PathNomeArquivo);
    if (!f.open(QIODevice::ReadOnly)) return false;
    idxTexto.clear();
    while (!f.atEnd()) {
      // The file is read in 1024-byte blocks. For example, a 2500-byte file gives blocks of 1024,
      // 1024 and 452 bytes.
      const QByteArray bloco = f.read(TamanhoBlocoBinario);
      if (bloco.isEmpty()) return false;
      idxTexto << bloco;
    }
    return true;
  }
  return false;
}

bool zuqArqVerifExist(const QString& NomeArquivo) {
  if (NomeArquivo.isEmpty()) return false;
  const QFileInfo info(NomeArquivo);
  // A name containing '.' must be a regular file with more than zero bytes. A name without a dot
  // must be a directory. An empty name is always false.
  if (info.fileName().contains(QLatin1Char('.'))) return info.isFile() && info.size() > 0;
  return info.isDir();
}

QString zuqDiretorioTemp() { return QDir::tempPath(); }

void zuqAguardaMilisegundos(int lMilisegundos) {
  // A negative wait is treated as zero, so the deadline has already expired and the loop never
  // runs.
  QDeadlineTimer prazo(qMax(0, lMilisegundos));
  // Without an application object there is no event loop, so the thread just sleeps.
  if (!QCoreApplication::instance()) {
    QThread::msleep(ulong(qMax(0, lMilisegundos)));
    return;
  }
  while (!prazo.hasExpired()) {
    // Each pass processes events for at most the remaining time, then sleeps up to 10 ms so the
    // loop does not spin.
    QCoreApplication::processEvents(QEventLoop::AllEvents,
                                    int(qMax<qint64>(1, prazo.remainingTime())));
    QThread::msleep(ulong(qMin<qint64>(10, qMax<qint64>(0, prazo.remainingTime()))));
  }
}

}  // namespace zuq
