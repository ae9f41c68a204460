/*
 * Reads a zip archive and extracts its entries to a folder. OpenZip finds the end record in the
 * file's tail, and leDiretorioCentral parses the central directory into entradas_. The file stays
 * open in arquivo_ until CloseZip or the next OpenZip. Extract needs a successful OpenZip:
 * verificaEntradas first checks all entries together (local headers, overlapping data, total size
 * against free space). Each entry then goes through extraiEntrada, which checks it alone and
 * streams it with copiaDados into a new file that replaces the destination only when complete.
 * Failures are reported through erro, which records the number and text, appends a message and
 * calls ZipError.
 */
#include "util/ZipExtractionClass.h"

#include "util/ArquivoNovo.h"
#include "util/MotivoErro.h"
#include "util/ZipFormato.h"

#include <zlib.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>
#include <cmath>
#include <memory>

namespace zuq {

using namespace zipformato;

namespace {

// Buffer size for reading compressed data and for inflated output.
constexpr qint64 TamanhoBloco = 1 << 20;
// Deflate cannot expand data by more than about 1032 to 1; a declared size
// beyond that is a lie (or a bomb) and is refused before anything is written.
constexpr qint64 RazaoMaxima = 1100;
// A central directory above 256 MB is refused before it is read into memory.
constexpr qint64 LimiteDiretorio = 256 << 20;

QString nativo(const QString& caminho) { return QDir::toNativeSeparators(caminho); }

// "97,7 KB", "1,5 GB": sizes as a person reads them.
QString tamanhoLegivel(qint64 bytes) {
  // Starts in KB and divides by 1024 until below 1024 or at TB: 102400 bytes gives "100,0 KB",
  // 1610612736 gives "1,5 GB", with a comma for the decimal point.
  const char* unidades[] = {"KB", "MB", "GB", "TB"};
  double v = double(bytes) / 1024;
  int u = 0;
  while (v >= 1024 && u < 3) v /= 1024, ++u;
  return QString::number(v, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')) + QLatin1Char(' ') +
         QLatin1String(unidades[u]);
}

// Something stands at that name: a file, a folder, or a link (even a broken one).
bool existe(const QString& caminho) {
  const QFileInfo info(caminho);
  // A broken link does not exist for QFileInfo, so isSymLink is checked as well.
  return info.exists() || info.isSymLink();
}

QString foraDaPasta(const QString& nome) {
  return QStringLiteral("A entrada ") + nome +
         QStringLiteral(" aponta para fora da pasta de destino e não foi extraída.");
}

// Ends the inflate stream on every return from copiaDados, once inflateInit2 has succeeded.
struct Inflador {
  z_stream z{};
  bool iniciado = false;
  ~Inflador() {
    if (iniciado) inflateEnd(&z);
  }
};

}  // namespace

// Returns false so callers can return erro(...) directly; when the Portuguese text is empty, the
// English description goes into the message list.
bool ZipExtractionClass::erro(int numero, const QString& descricao, const QString& portugues) {
  ultimoErro_ = numero;
  ultimaDescricao_ = descricao;
  mensagens_ << (portugues.isEmpty() ? descricao : portugues);
  if (ZipError) ZipError(numero, descricao);
  return false;
}

void ZipExtractionClass::status(const QString& texto) {
  if (Status) Status(texto);
}

QString ZipExtractionClass::ZLibVersion() { return QString::fromLatin1(zlibVersion()); }

void ZipExtractionClass::CloseZip() {
  // Nothing to do when neither opened nor holding the file; "Zip Closed" is reported only for an
  // archive that was fully opened.
  if (!aberto_ && !arquivo_.isOpen()) return;
  arquivo_.close();
  entradas_.clear();
  comentario_.clear();
  if (aberto_) {
    aberto_ = false;
    status(QStringLiteral("Zip Closed"));
  }
}

bool ZipExtractionClass::OpenZip(const QString& ZipPath) {
  // Each open starts from a closed state and clears the last error and the messages, so they
  // describe this archive only.
  CloseZip();
  ultimoErro_ = 0;
  ultimaDescricao_.clear();
  mensagens_.clear();
  caminho_ = ZipPath;
  status(QStringLiteral("Opening Zip"));
  if (!QFileInfo(ZipPath).isFile())
    return erro(ErroNaoExiste,
                QStringLiteral("The file ") + ZipPath + QStringLiteral(" doesn't exist"),
                QStringLiteral("O arquivo ") + ZipPath + QStringLiteral(" não existe."));
  arquivo_.setFileName(ZipPath);
  if (!arquivo_.open(QIODevice::ReadOnly))
    return erro(ErroLeitura, QStringLiteral("Não foi possível ler o arquivo ") + ZipPath +
                                 QStringLiteral(": ") + motivoEmPortugues(arquivo_.errorString()));
  // The end record sits in the last 22 bytes plus at most a 64 KB comment:
  // search that tail backwards for its signature.
  const qint64 tamanhoArquivo = arquivo_.size();
  // A 100-byte file is read whole, a 1 MB file only its last 22 + 65535 bytes; the scan starts at
  // the last place a full record fits and moves back one byte at a time.
  const qint64 tamanhoCauda = qMin<qint64>(tamanhoArquivo, TamanhoFim + 0xFFFF);
  arquivo_.seek(tamanhoArquivo - tamanhoCauda);
  const QByteArray cauda = arquivo_.read(tamanhoCauda);
  qsizetype p = cauda.size() - TamanhoFim;
  while (p >= 0 && le32(cauda.constData() + p) != AssinaturaFim) --p;
  // A short read of the tail is treated like a missing signature.
  if (p < 0 || cauda.size() != tamanhoCauda) {
    arquivo_.close();
    return erro(ErroNaoEZip,
                QStringLiteral("The file ") + ZipPath + QStringLiteral(" is not a Zip file"),
                QStringLiteral("O arquivo ") + ZipPath +
                    QStringLiteral(" não é um arquivo zip, ou está incompleto."));
  }
  const char* f = cauda.constData() + p;
  // Disk numbers are kept for Extract, which refuses archives where they differ.
  discoFim_ = le16(f + 4);
  discoCentral_ = le16(f + 6);
  const quint16 total = le16(f + 10);
  const quint32 tamanhoCentral = le32(f + 12);
  const quint32 inicioCentral = le32(f + 16);
  const quint16 tamanhoComentario = le16(f + 20);
  comentario_ = textoDeBytes(cauda.mid(p + TamanhoFim, tamanhoComentario), false);
  // The end record's position in the file, the upper bound for the central directory.
  const qint64 posicaoFim = tamanhoArquivo - tamanhoCauda + p;
  // These all-ones values mean the real ones are in zip64 records, which this code does not read.
  if (total == 0xFFFF || tamanhoCentral == 0xFFFFFFFF || inicioCentral == 0xFFFFFFFF) {
    arquivo_.close();
    return erro(ErroNaoSuportado, QStringLiteral("O arquivo ") + ZipPath +
                                      QStringLiteral(" usa o formato zip64, que não é suportado."));
  }
  // On failure the entries parsed so far are dropped and the file is closed, so a half-read
  // archive never counts as open.
  if (!leDiretorioCentral(posicaoFim, inicioCentral, tamanhoCentral, total)) {
    arquivo_.close();
    entradas_.clear();
    return false;
  }
  aberto_ = true;
  status(QStringLiteral("Zip Opened"));
  return true;
}

bool ZipExtractionClass::leDiretorioCentral(qint64 posicaoFim, quint32 inicio, quint32 tamanho,
                                            int total) {
  auto corrompido = [&](const QString& detalhe) {
    return erro(ErroCorrompido, QStringLiteral("O arquivo zip ") + caminho_ +
                                    QStringLiteral(" está danificado ou incompleto: ") + detalhe);
  };
  // The directory must end before the end record; the sum is taken in 64 bits so a large start
  // plus a large size cannot wrap.
  if (qint64(inicio) + tamanho > posicaoFim || tamanho > LimiteDiretorio)
    return corrompido(QStringLiteral("o diretório central está fora do arquivo."));
  inicioCentral_ = inicio;
  arquivo_.seek(inicio);
  const QByteArray central = arquivo_.read(tamanho);
  if (central.size() != qsizetype(tamanho))
    return corrompido(QStringLiteral("o diretório central não pôde ser lido."));
  qsizetype p = 0;
  for (int i = 0; i < total; ++i) {
    // Each record needs its fixed part inside the buffer and the central signature before any
    // field is read.
    if (p + TamanhoCentral > central.size() || le32(central.constData() + p) != AssinaturaCentral)
      return corrompido(
          QStringLiteral("a entrada %1 do diretório central está danificada.").arg(i + 1));
    const char* c = central.constData() + p;
    Entrada e;
    e.flags = le16(c + 8);
    e.metodo = le16(c + 10);
    e.modificacao = deDos(le16(c + 14), le16(c + 12));
    e.crc = le32(c + 16);
    e.tamanhoCompactado = le32(c + 20);
    e.tamanhoOriginal = le32(c + 24);
    const quint16 tamanhoNome = le16(c + 28);
    const quint16 tamanhoExtra = le16(c + 30);
    const quint16 tamanhoComentario = le16(c + 32);
    e.deslocamento = le32(c + 42);
    // The name, extra field and comment lengths together must also fit in what is left of the
    // directory.
    if (p + TamanhoCentral + tamanhoNome + tamanhoExtra + tamanhoComentario > central.size())
      return corrompido(
          QStringLiteral("a entrada %1 do diretório central está danificada.").arg(i + 1));
    const QByteArray nome = central.mid(p + TamanhoCentral, tamanhoNome);
    const QByteArray extra = central.mid(p + TamanhoCentral + tamanhoNome, tamanhoExtra);
    const bool utf8 = e.flags & FlagUtf8;
    // Without the UTF-8 flag, a Unicode name from the extra field is preferred; when that gives
    // nothing, the raw name bytes are decoded, as UTF-8 only if the flag is set.
    e.nome = utf8 ? QString() : nomeUnicodeDoExtra(extra, nome);
    if (e.nome.isEmpty()) e.nome = textoDeBytes(nome, utf8);
    // Backslashes become slashes so partesSeguras and the folder handling see one separator.
    e.nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    e.comentario = textoDeBytes(
        central.mid(p + TamanhoCentral + tamanhoNome + tamanhoExtra, tamanhoComentario), utf8);
    entradas_.append(e);
    // Moves to the next record: the fixed part plus the three variable lengths.
    p += TamanhoCentral + tamanhoNome + tamanhoExtra + tamanhoComentario;
  }
  return true;
}

bool ZipExtractionClass::Extract(const QString& FolderPath, bool PreservePath, bool Overwrite) {
  status(QStringLiteral("Extracting Files"));
  if (!aberto_)
    return erro(ErroNenhumZipAberto, QStringLiteral("There is no Zip File Open"),
                QStringLiteral("Nenhum arquivo zip está aberto."));
  // The archive as a whole is checked before anything is written.
  if (!verificaEntradas(FolderPath)) {
    status(QStringLiteral("Extraction Complete"));
    return false;
  }
  // The target folder is created only after the whole-archive checks, so a refused archive creates
  // nothing.
  if (!QFileInfo(FolderPath).isDir() && !QDir().mkpath(FolderPath))
    return erro(
        ErroNaoCriaPasta, QStringLiteral("Can't create the folder ") + FolderPath,
        QStringLiteral("Não foi possível criar a pasta ") + nativo(FolderPath) + QLatin1Char('.'));
  if (discoFim_ != discoCentral_) {
    status(QStringLiteral("Extraction Complete"));
    return erro(ErroNaoSuportado,
                QStringLiteral("O arquivo zip ") + caminho_ +
                    QStringLiteral(" ocupa vários discos, o que não é suportado."));
  }
  // The target's canonical path, with links resolved, against which each entry's folder is
  // checked.
  const QString raiz = QFileInfo(FolderPath).canonicalFilePath();
  bool falhou = false;
  const int total = int(entradas_.size());
  for (int i = 0; i < total; ++i) {
    const Entrada& e = entradas_.at(i);
    QStringList partes;
    // A name that partesSeguras rejects is reported and skipped; the loop goes on with the other
    // entries and the result becomes false.
    if (!partesSeguras(e.nome, partes)) {
      erro(ErroNomeInseguro, foraDaPasta(e.nome));
      falhou = true;
    } else if (!e.ePasta() && !partes.isEmpty()) {
      const QString relativo = PreservePath ? partes.join(QLatin1Char('/')) : partes.last();
      const QString destino = raiz + QLatin1Char('/') + relativo;
      const QString pasta = QFileInfo(destino).path();
      status(QStringLiteral("Extracting ...") + QDir::separator() + nativo(relativo));
      // The folder is made before the containment check because canonicalFilePath is empty for a
      // path that does not exist yet.
      if (!QDir().mkpath(pasta)) {
        erro(ErroNaoCriaPasta, QStringLiteral("Can't create the folder ") + nativo(pasta),
             QStringLiteral("Não foi possível criar a pasta ") + nativo(pasta) + QLatin1Char('.'));
        falhou = true;
      } else if (QFileInfo(pasta).canonicalFilePath() != raiz &&
                 !QFileInfo(pasta).canonicalFilePath().startsWith(raiz + QLatin1Char('/'))) {
        // A folder inside the target that is a link to somewhere else.
        erro(ErroNomeInseguro, foraDaPasta(e.nome));
        falhou = true;
      } else if (existe(destino) && !Overwrite) {
        // An existing file kept without Overwrite is reported but does not make the result false.
        const QString mostrado = nativo(FolderPath + QLatin1Char('/') + relativo);
        erro(ErroJaExiste,
             QStringLiteral("The file ") + mostrado + QStringLiteral(" already exists"),
             QStringLiteral("O arquivo ") + mostrado + QStringLiteral(" já existe e foi mantido."));
      } else if (!extraiEntrada(e, destino, nativo(FolderPath + QLatin1Char('/') + relativo))) {
        falhou = true;
      }
    }
    // Events are processed between entries only when processaEventos is set and an application
    // object exists.
    if (processaEventos && QCoreApplication::instance()) QCoreApplication::processEvents();
    bool cancelar = false;
    // Progress counts entries, not bytes: entry 3 of 8 gives lround(37.5) = 38. The callback can
    // set cancelar to stop, and files already written stay where they are.
    if (Progress) Progress(cancelar, int(std::lround((i + 1) * 100.0 / total)));
    if (cancelar) {
      status(QStringLiteral("Extraction Complete"));
      return erro(ErroLeitura, QStringLiteral("Extração cancelada."));
    }
  }
  status(QStringLiteral("Extraction Complete"));
  return !falhou;
}

bool ZipExtractionClass::extraiEntrada(const Entrada& e, const QString& destino,
                                       const QString& nomeMostrado) {
  // Checks that need only the directory record come first, before the archive or the disk is
  // touched.
  if (e.flags & FlagCriptografado)
    return erro(ErroNaoSuportado,
                QStringLiteral("A entrada ") + e.nome +
                    QStringLiteral(" está criptografada, o que não é suportado."));
  if (e.metodo != MetodoArmazenado && e.metodo != MetodoDeflate)
    return erro(
        ErroMetodo,
        QStringLiteral("The compression Method for ") + e.nome + QStringLiteral(" is unsupported"),
        QStringLiteral("O método de compressão de ") + e.nome +
            QStringLiteral(" não é suportado."));
  if (!tamanhosPossiveis(e))
    return erro(ErroTamanho, QStringLiteral("Os tamanhos declarados de ") + e.nome +
                                 QStringLiteral(" são impossíveis; a entrada não foi extraída."));
  qint64 inicioDados = 0;
  if (!inicioDosDados(e, &inicioDados)) return false;
  // Free space is checked per entry as well, since earlier entries use up what verificaEntradas
  // measured; only a non-negative answer is compared.
  const qint64 livre = espacoLivre(QFileInfo(destino).path());
  if (livre >= 0 && livre < qint64(e.tamanhoOriginal))
    return erro(ErroSemEspaco,
                QStringLiteral("Não há espaço em disco para extrair ") + nomeMostrado);

  // Written beside the destination and renamed over it when whole: whatever
  // stood at that name (a file, or a link to somewhere else) is replaced,
  // never written through.
  // Owner-only, like everything the program writes from its data; a program
  // taken out of an update gets its own permissions when installed.
  ArquivoNovo saida(destino, ArquivoNovo::SoDono);
  if (!saida.abre()) return erro(ErroGravacao, saida.erro());
  if (!copiaDados(e, inicioDados, saida.arquivo(), nomeMostrado)) return false;
  // Flushed first so that no buffered write made after setFileTime can change the time again.
  if (saida.arquivo().flush())
    saida.arquivo().setFileTime(e.modificacao, QFileDevice::FileModificationTime);
  if (!saida.confirma()) return erro(ErroGravacao, saida.erro());
  return true;
}

// Stored entries must have equal sizes; deflated ones may not expand beyond RazaoMaxima times
// their compressed size plus 1 KB, so 1000 compressed bytes allow at most 1101024.
bool ZipExtractionClass::tamanhosPossiveis(const Entrada& e) {
  return e.metodo == MetodoArmazenado
             ? e.tamanhoCompactado == e.tamanhoOriginal
             : qint64(e.tamanhoOriginal) <= qint64(e.tamanhoCompactado) * RazaoMaxima + 1024;
}

qint64 ZipExtractionClass::espacoLivre(const QString& pasta) const {
  // The EspacoLivre callback, when set, answers instead of QStorageInfo.
  return EspacoLivre ? EspacoLivre(pasta) : QStorageInfo(pasta).bytesAvailable();
}

bool ZipExtractionClass::inicioDosDados(const Entrada& e, qint64* inicio) {
  // The local header: its own name and extra field lengths give the data start.
  char local[TamanhoLocal];
  // The local header must lie wholly before the central directory, be read in full and carry the
  // local signature.
  if (qint64(e.deslocamento) + TamanhoLocal > inicioCentral_ || !arquivo_.seek(e.deslocamento) ||
      arquivo_.read(local, TamanhoLocal) != TamanhoLocal || le32(local) != AssinaturaLocal)
    return erro(ErroCorrompido,
                QStringLiteral("O cabeçalho local de ") + e.nome +
                    QStringLiteral(" está danificado; a entrada não foi extraída."));
  *inicio = qint64(e.deslocamento) + TamanhoLocal + le16(local + 26) + le16(local + 28);
  // Data starts after the local header plus the local name and extra lengths, which can differ
  // from those in the central directory; the data must also end before the central directory.
  if (*inicio + e.tamanhoCompactado > inicioCentral_)
    return erro(ErroCorrompido,
                QStringLiteral("Os dados de ") + e.nome +
                    QStringLiteral(" passam do fim do arquivo zip; a entrada não foi "
                                   "extraída."));
  return true;
}

bool ZipExtractionClass::verificaEntradas(const QString& pasta) {
  // Each entry owns its bytes: entries that share data (one compressed
  // stream listed many times) are how a small archive is made to fill a disk.
  struct Trecho {
    // Counted from the local header, so headers are part of the bytes an entry owns.
    qint64 inicio;
    // End of the compressed data, exclusive.
    qint64 fim;
    // Position in entradas_, used to name the entries in the message.
    int indice;
  };
  QList<Trecho> trechos;
  qint64 total = 0;
  for (int i = 0; i < entradas_.size(); ++i) {
    const Entrada& e = entradas_.at(i);
    qint64 inicioDados = 0;
    if (!inicioDosDados(e, &inicioDados)) return false;
    trechos.append({qint64(e.deslocamento), inicioDados + e.tamanhoCompactado, i});
    // An entry whose sizes are impossible is refused by itself later.
    if (!e.ePasta() && tamanhosPossiveis(e)) total += e.tamanhoOriginal;
  }
  // Sorted by start, two neighbours overlap when one starts before the previous one ends: [0,130)
  // and [100,200) clash, [0,100) and [100,200) do not.
  std::sort(trechos.begin(), trechos.end(),
            [](const Trecho& a, const Trecho& b) { return a.inicio < b.inicio; });
  for (int i = 1; i < trechos.size(); ++i) {
    if (trechos.at(i).inicio < trechos.at(i - 1).fim)
      return erro(ErroSobreposto,
                  QStringLiteral("As entradas ") + entradas_.at(trechos.at(i - 1).indice).nome +
                      QStringLiteral(" e ") + entradas_.at(trechos.at(i).indice).nome +
                      QStringLiteral(" do arquivo zip ") + caminho_ +
                      QStringLiteral(" usam os mesmos dados; o arquivo foi montado para ocupar "
                                     "muito mais espaço do que tem e nada foi extraído."));
  }
  // Every declared size must fit in the free space before anything is written.
  QString existente = QFileInfo(pasta).absoluteFilePath();
  // Climbs to the nearest existing ancestor, since the target folder may not exist yet; it stops
  // at the root, where path() returns the same string.
  while (!QFileInfo(existente).isDir() && existente != QFileInfo(existente).path())
    existente = QFileInfo(existente).path();
  const qint64 livre = espacoLivre(existente);
  // A negative free-space answer skips the check.
  if (livre >= 0 && total > livre)
    return erro(ErroSemEspaco,
                QStringLiteral("Não há espaço em disco para extrair ") + caminho_ +
                    QStringLiteral(": o conteúdo declarado ocupa %1 e há %2 livres em ")
                        .arg(tamanhoLegivel(total), tamanhoLegivel(livre)) +
                    nativo(existente) + QStringLiteral("; nada foi extraído."));
  return true;
}

bool ZipExtractionClass::copiaDados(const Entrada& e, qint64 inicioDados, QFileDevice& saida,
                                    const QString& destino) {
  // Messages are built once per entry; the English one goes to ZipError, the Portuguese one to the
  // message list.
  const QString checksum = QStringLiteral("Data checksum error in ") + destino;
  const QString danificado =
      QStringLiteral("Os dados de ") + e.nome +
      QStringLiteral(" estão danificados (CRC-32 não confere); nada foi gravado.");
  const QString tamanho =
      QStringLiteral("O tamanho de ") + e.nome +
      QStringLiteral(" não confere com o declarado; a entrada não foi extraída.");
  auto entrada = std::make_unique<char[]>(TamanhoBloco);
  auto saidaZlib = std::make_unique<char[]>(TamanhoBloco);
  Inflador inflador;
  if (e.metodo == MetodoDeflate) {
    if (inflateInit2(&inflador.z, -MAX_WBITS) != Z_OK)
      return erro(ErroSemZlib, QStringLiteral("Zlib is not installed"),
                  QStringLiteral("A descompressão zlib não pôde ser iniciada."));
    inflador.iniciado = true;
  }
  arquivo_.seek(inicioDados);
  qint64 restante = e.tamanhoCompactado;
  qint64 gravados = 0;
  quint32 crc = quint32(::crc32(0, nullptr, 0));
  // Stored data has no stream end to wait for, so the finishing loop below is skipped for it.
  bool fimFluxo = e.metodo == MetodoArmazenado;
  // Every output block passes through here. The running count is checked against the declared size
  // before writing, so output stops as soon as it goes over. The CRC covers exactly what was
  // written.
  auto grava = [&](const char* dados, qint64 n) {
    gravados += n;
    if (gravados > e.tamanhoOriginal) return erro(ErroTamanho, tamanho);
    crc = quint32(::crc32(crc, reinterpret_cast<const Bytef*>(dados), uInt(n)));
    if (saida.write(dados, n) != n)
      return erro(ErroGravacao, QStringLiteral("Não foi possível gravar ") + destino +
                                    QStringLiteral(": ") + motivoDaGravacao(saida));
    return true;
  };
  // Reads exactly the declared compressed size in blocks of up to 1 MB; a short read means the
  // archive is cut off.
  while (restante > 0) {
    const qint64 pedir = qMin(restante, TamanhoBloco);
    const qint64 lidos = arquivo_.read(entrada.get(), pedir);
    if (lidos != pedir)
      return erro(ErroCorrompido,
                  QStringLiteral("Os dados de ") + e.nome + QStringLiteral(" estão incompletos."));
    restante -= lidos;
    if (e.metodo == MetodoArmazenado) {
      if (!grava(entrada.get(), lidos)) return false;
      continue;
    }
    inflador.z.next_in = reinterpret_cast<Bytef*>(entrada.get());
    inflador.z.avail_in = uInt(lidos);
    // Inflates until this block's input is used up or the stream ends; bytes after the stream end
    // are ignored.
    while (inflador.z.avail_in > 0 && !fimFluxo) {
      inflador.z.next_out = reinterpret_cast<Bytef*>(saidaZlib.get());
      inflador.z.avail_out = uInt(TamanhoBloco);
      const int r = inflate(&inflador.z, Z_NO_FLUSH);
      if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR)
        return erro(ErroChecksum, checksum, danificado);
      if (!grava(saidaZlib.get(), TamanhoBloco - inflador.z.avail_out)) return false;
      fimFluxo = r == Z_STREAM_END;
      // Z_BUF_ERROR means zlib can make no progress with this input, so the next block is read.
      if (r == Z_BUF_ERROR) break;
    }
  }
  // What is still buffered inside zlib once all input went in.
  while (!fimFluxo) {
    inflador.z.next_out = reinterpret_cast<Bytef*>(saidaZlib.get());
    inflador.z.avail_out = uInt(TamanhoBloco);
    // Z_FINISH asks zlib to hand over everything it holds, at most one buffer per round.
    const int r = inflate(&inflador.z, Z_FINISH);
    if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR)
      return erro(ErroChecksum, checksum, danificado);
    const qint64 produzidos = TamanhoBloco - inflador.z.avail_out;
    if (!grava(saidaZlib.get(), produzidos)) return false;
    fimFluxo = r == Z_STREAM_END;
    if (!fimFluxo && produzidos == 0)
      return erro(ErroChecksum, checksum, danificado);  // truncated stream
  }
  // Both checks run after all the data is written: output smaller than declared or a different CRC
  // refuses the entry, and confirma is never reached.
  if (gravados != e.tamanhoOriginal) return erro(ErroTamanho, tamanho);
  if (crc != e.crc) return erro(ErroChecksum, checksum, danificado);
  return true;
}

}  // namespace zuq
