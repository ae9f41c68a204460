// Zips and unzips a 64 MB file of mixed data (text records, noise and empty
// pages, like a database file) with our zip code and with Info-ZIP's zip -6
// and unzip in the same run. Prints "name: value unit" and "name ratio: x"
// (ours divided by Info-ZIP; lower is better).
#include "util/Compactacao.h"
#include "util/ZipClass.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstring>
#include <functional>

namespace {

// 64ll << 20 is 67,108,864 bytes, a multiple of the 4096-byte page, so the loop in criaDados stops
// after exactly 16,384 pages.
constexpr qint64 Tamanho = 64ll << 20;
// Each reported time is the fastest of this many runs.
constexpr int Repeticoes = 3;

bool criaDados(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::WriteOnly)) return false;
  // A fixed seed makes every run of the bench write the same bytes, so archive sizes can be
  // compared between runs.
  QRandomGenerator r(2024);
  QByteArray pagina(4096, '\0');
  qint64 escritos = 0;
  int registro = 0;
  while (escritos < Tamanho) {
    // bounded(10) gives 0 to 9: values 0–5 make a text page (60%), 6–8 a random page (30%) and 9
    // an empty page (10%).
    const quint32 tipo = r.bounded(10);
    if (tipo < 6) {  // rows of text
      QByteArray linhas;
      // Records are added until the page is at least 4096 bytes long, then cut at 4096, so the
      // last record of a page usually ends mid-line.
      while (linhas.size() < 4096) {
        linhas += "Despesa " + QByteArray::number(registro++) + ";Supermercado;" +
                  QByteArray::number(r.bounded(100000)) + "," + QByteArray::number(r.bounded(100)) +
                  ";202403;pago;" + QByteArray::number(39083 + r.bounded(6000)) + "\n";
      }
      pagina = linhas.left(4096);
    } else if (tipo < 9) {  // compressed pictures and other noise
      // Each 32-bit draw fills 4 bytes, so one page takes 1024 draws.
      for (int i = 0; i < 4096; i += 4) {
        const quint32 v = r.generate();
        memcpy(pagina.data() + i, &v, 4);
      }
    } else {
      pagina.fill('\0');
    }
    // A short write fails the whole data file, and main then exits with code 1.
    if (f.write(pagina) != pagina.size()) return false;
    escritos += pagina.size();
  }
  return true;
}

// Best of a few runs, in milliseconds; -1 when any run failed.
double melhorTempo(const std::function<bool()>& trabalho) {
  // -1 means no run yet; the first successful run replaces it.
  double melhor = -1;
  for (int i = 0; i < Repeticoes; ++i) {
    QElapsedTimer t;
    t.start();
    // A single failed run discards the measurement, so main can tell failure apart from any real
    // time.
    if (!trabalho()) return -1;
    const double ms = t.nsecsElapsed() / 1e6;
    if (melhor < 0 || ms < melhor) melhor = ms;
  }
  return melhor;
}

bool roda(const QString& programa, const QStringList& argumentos) {
  QProcess p;
  p.start(programa, argumentos);
  // waitForFinished(-1) waits with no timeout; a program that cannot start makes it return false.
  return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  // Both Info-ZIP tools are required, because every ratio divides by their numbers.
  if (QStandardPaths::findExecutable(QStringLiteral("zip")).isEmpty() ||
      QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) {
    out << "bench_zip: Info-ZIP zip e unzip são necessários como referência\n";
    return 1;
  }
  // The temporary folder and every file in it are removed when tmp is destroyed at the end of
  // main.
  QTemporaryDir tmp;
  const QString dados = tmp.filePath(QStringLiteral("SistemaZUQ.mdb"));
  if (!criaDados(dados)) return 1;
  const QString nosso = tmp.filePath(QStringLiteral("nosso.zip"));
  const QString referencia = tmp.filePath(QStringLiteral("referencia.zip"));

  const double zipNosso = melhorTempo([&] { return zuq::CompactaArquivo(dados, nosso); });
  const double zipRef = melhorTempo([&] {
    // The reference archive is deleted before each run because zip updates an existing archive
    // instead of replacing it; -j stores only the file name and -X leaves out extra file
    // attributes.
    QFile::remove(referencia);
    return roda(QStringLiteral("zip"),
                {QStringLiteral("-6"), QStringLiteral("-q"), QStringLiteral("-X"),
                 QStringLiteral("-j"), referencia, dados});
  });
  const double unzipNosso = melhorTempo(
      [&] { return zuq::DescompactaArquivo(nosso, tmp.filePath(QStringLiteral("nosso"))); });
  const double unzipRef = melhorTempo([&] {
    // -o overwrites without asking, which the second and third runs need because they extract over
    // the first run's files.
    return roda(QStringLiteral("unzip"),
                {QStringLiteral("-q"), QStringLiteral("-o"), referencia, QStringLiteral("-d"),
                 tmp.filePath(QStringLiteral("ref"))});
  });
  if (zipNosso < 0 || zipRef < 0 || unzipNosso < 0 || unzipRef < 0) {
    out << "bench_zip: uma das execuções falhou\n";
    return 1;
  }
  // The sizes come from the archives left by the last run of each tool.
  const qint64 tamanhoNosso = QFile(nosso).size();
  const qint64 tamanhoRef = QFile(referencia).size();
  out << "zip 64 MB: " << zipNosso << " ms\n";
  out << "zip 64 MB Info-ZIP -6: " << zipRef << " ms\n";
  // Below 1 means ours is faster: 300 ms against 400 ms prints 0.75.
  out << "zip 64 MB ratio: " << zipNosso / zipRef << '\n';
  out << "unzip 64 MB: " << unzipNosso << " ms\n";
  out << "unzip 64 MB Info-ZIP: " << unzipRef << " ms\n";
  out << "unzip 64 MB ratio: " << unzipNosso / unzipRef << '\n';
  out << "zip size: " << tamanhoNosso << " bytes\n";
  out << "zip size Info-ZIP -6: " << tamanhoRef << " bytes\n";
  out << "zip size ratio: " << double(tamanhoNosso) / double(tamanhoRef) << '\n';
  return 0;
}
