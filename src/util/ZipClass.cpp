/*
 * Writes a zip archive in one pass over the added entries. WriteZip opens a new file through
 * ArquivoNovo. For each entry, Escrita writes a local header before the CRC and sizes are known,
 * streams the deflated data, then seeks back and rewrites that header. The central directory
 * headers and the end record follow, and only then is the file confirmed under its name. Every
 * step returns false on failure, and falha keeps the first message in erro_.
 */
#include "util/ZipClass.h"

#include "util/ArquivoNovo.h"
#include "util/MotivoErro.h"
#include "util/ZipFormato.h"

#include <zlib.h>
#include <QFile>
#include <QFileInfo>
#include <limits>
#include <memory>

namespace zuq {

using namespace zipformato;

namespace {

constexpr qint64 TamanhoBloco = 1 << 20;
// Sizes and offsets go into 32-bit fields, so any value above this is refused rather than
// truncated.
constexpr qint64 LimiteZip = std::numeric_limits<quint32>::max();
constexpr int NivelDeflate = 6;  // zlib's default

// Takes what follows the last slash or backslash: "C:\dados\a.xml" gives "a.xml".
QString semPasta(const QString& caminho) {
  QString nome = caminho;
  nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return nome.mid(nome.lastIndexOf(QLatin1Char('/')) + 1);
}

}  // namespace

// The state of one WriteZip: the output, the zlib stream and the buffers.
class ZipClass::Escrita {
 public:
  Escrita(ZipClass& dono, QFileDevice& saida, qint64 totalBytes)
      : dono_(dono), saida_(saida), total_(totalBytes) {
    // Two 1 MB buffers per write, one for file reads and one for zlib output, whatever the entry
    // sizes.
    entrada_.reset(new char[TamanhoBloco]);
    saidaZlib_.reset(new char[TamanhoBloco]);
  }

  // Writes the local header, the deflated data, and patches the header with
  // the CRC-32 and sizes once they are known.
  bool grava(ZipFile& arquivo) {
    QFile origem(arquivo.caminhoOrigem());
    if (!origem.open(QIODevice::ReadOnly))
      return dono_.falha(QStringLiteral("Não foi possível ler o arquivo ") +
                         arquivo.caminhoOrigem());
    if (origem.size() > LimiteZip)
      return dono_.falha(QStringLiteral("O arquivo ") + arquivo.caminhoOrigem() +
                         QStringLiteral(" passa de 4 GB, o limite do formato zip usado aqui."));
    if (saida_.pos() > LimiteZip)
      return dono_.falha(QStringLiteral("O arquivo zip passaria de 4 GB."));
    arquivo.modificacao = QFileInfo(origem).lastModified();
    // The header offset is taken before writing so the header can be patched in place later; the
    // CRC starts from zlib's initial value.
    arquivo.deslocamento = quint32(saida_.pos());
    arquivo.crc = quint32(::crc32(0, nullptr, 0));
    if (!escreve(arquivo.cabecalhoLocal())) return false;
    qint64 original = 0;
    qint64 compactado = 0;
    if (!deflaciona(origem, arquivo, original, compactado)) return false;
    if (compactado > LimiteZip || original > LimiteZip)
      return dono_.falha(QStringLiteral("O arquivo ") + arquivo.caminhoOrigem() +
                         QStringLiteral(" passa de 4 GB, o limite do formato zip usado aqui."));
    arquivo.tamanhoOriginal = quint32(original);
    arquivo.tamanhoCompactado = quint32(compactado);
    // Once the data is written, the write seeks back to the header, rewrites it with the real CRC
    // and sizes, and returns to the end for the next entry.
    const qint64 fim = saida_.pos();
    if (!saida_.seek(arquivo.deslocamento) || !escreve(arquivo.cabecalhoLocal()) ||
        !saida_.seek(fim))
      return dono_.falha(QStringLiteral("Não foi possível gravar o arquivo zip: ") +
                         motivoDaGravacao(saida_));
    return true;
  }

  bool escreve(const QByteArray& bytes) { return escreve(bytes.constData(), bytes.size()); }
  // A short write counts as a failure.
  bool escreve(const char* dados, qint64 tamanho) {
    if (saida_.write(dados, tamanho) == tamanho) return true;
    return dono_.falha(QStringLiteral("Não foi possível gravar o arquivo zip: ") +
                       motivoDaGravacao(saida_));
  }

 private:
  // Owns the zlib stream: once deflateInit2 has succeeded, deflateEnd runs on every return path,
  // including error returns from inside the loop.
  struct Fluxo {
    z_stream z{};
    bool iniciado = false;
    ~Fluxo() {
      if (iniciado) deflateEnd(&z);
    }
  };

  bool deflaciona(QFile& origem, ZipFile& arquivo, qint64& original, qint64& compactado) {
    Fluxo fluxo;
    // Negative window bits: raw deflate data, without zlib's own wrapper.
    if (deflateInit2(&fluxo.z, NivelDeflate, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
      return dono_.falha(QStringLiteral("A compressão zlib não pôde ser iniciada."));
    fluxo.iniciado = true;
    bool fimOrigem = false;
    while (!fimOrigem) {
      const qint64 lidos = origem.read(entrada_.get(), TamanhoBloco);
      if (lidos < 0)
        return dono_.falha(QStringLiteral("Erro ao ler o arquivo ") + arquivo.caminhoOrigem() +
                           QStringLiteral(": ") + motivoEmPortugues(origem.errorString()));
      // A read shorter than the buffer marks the last block, which goes in with Z_FINISH; an empty
      // file still makes one pass with zero bytes and gets a finished empty stream.
      fimOrigem = lidos < TamanhoBloco;
      original += lidos;
      arquivo.crc = quint32(
          ::crc32(arquivo.crc, reinterpret_cast<const Bytef*>(entrada_.get()), uInt(lidos)));
      fluxo.z.next_in = reinterpret_cast<Bytef*>(entrada_.get());
      fluxo.z.avail_in = uInt(lidos);
      const int modo = fimOrigem ? Z_FINISH : Z_NO_FLUSH;
      int r = Z_OK;
      // Drains deflate: the loop repeats while it fills the whole output buffer, and for the last
      // block until it reports Z_STREAM_END.
      do {
        fluxo.z.next_out = reinterpret_cast<Bytef*>(saidaZlib_.get());
        fluxo.z.avail_out = uInt(TamanhoBloco);
        r = deflate(&fluxo.z, modo);
        if (r == Z_STREAM_ERROR)
          return dono_.falha(QStringLiteral("Erro interno da compressão zlib."));
        const qint64 produzidos = TamanhoBloco - fluxo.z.avail_out;
        compactado += produzidos;
        if (!escreve(saidaZlib_.get(), produzidos)) return false;
      } while (fluxo.z.avail_out == 0 || (modo == Z_FINISH && r != Z_STREAM_END));
      // Progress counts bytes read from the source files, not bytes written, against the total
      // measured in WriteZip.
      lidosTotal_ += lidos;
      if (!informaProgresso()) return dono_.falha(QStringLiteral("Compactação cancelada."));
    }
    return true;
  }

  bool informaProgresso() {
    if (!dono_.aoProgresso) return true;
    // A 3 MB read of a 12 MB total gives 25; an empty total counts as 100, and the value is capped
    // at 100 in case files grew after they were measured.
    const int percentual = total_ > 0 ? int(lidosTotal_ * 100 / total_) : 100;
    return dono_.aoProgresso(qMin(percentual, 100));
  }

  ZipClass& dono_;
  QFileDevice& saida_;
  qint64 total_ = 0;
  qint64 lidosTotal_ = 0;
  std::unique_ptr<char[]> entrada_;
  std::unique_ptr<char[]> saidaZlib_;
};

bool ZipClass::falha(const QString& texto) {
  // Only the first failure is kept, so later errors do not replace its cause.
  if (erro_.isEmpty()) erro_ = texto;
  return false;
}

bool ZipClass::AddFile(const QString& FilePath, const QString& FileName, const QString& Comment) {
  const QFileInfo info(FilePath);
  if (!info.isFile() || !info.isReadable()) return false;
  QString nome = FileName.isEmpty() ? semPasta(FilePath) : FileName;
  nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
  // Name and comment lengths and the entry count go into 16-bit fields, so values beyond 0xFFFF
  // are refused when added, not when written.
  if (nome.isEmpty() || nome.toUtf8().size() > 0xFFFF || Comment.toUtf8().size() > 0xFFFF ||
      entradas_.size() >= 0xFFFF)
    return false;
  entradas_.append(ZipFile(FilePath, nome, Comment));
  return true;
}

bool ZipClass::WriteZip(const QString& ZipPath, bool Overwrite) {
  // Cleared so ultimoErro describes only this write.
  erro_.clear();
  const QFileInfo existente(ZipPath);
  if ((existente.exists() || existente.isSymLink()) && !Overwrite)
    return falha(QStringLiteral("O arquivo ") + ZipPath + QStringLiteral(" já existe."));
  const QByteArray comentario = comentario_.toUtf8();
  if (comentario.size() > 0xFFFF)
    return falha(QStringLiteral("O comentário do arquivo zip é longo demais."));
  // Archives hold the household's data: owner-only, also when an older
  // archive of that name was not.
  ArquivoNovo novo(ZipPath, ArquivoNovo::SoDono);
  if (!novo.abre()) return falha(novo.erro());
  QFileDevice& saida = novo.arquivo();
  qint64 total = 0;
  // Sizes are measured here only for the progress total; each file is opened again when it is
  // written.
  for (const ZipFile& e : std::as_const(entradas_)) total += QFileInfo(e.caminhoOrigem()).size();
  Escrita escrita(*this, saida, total);
  for (ZipFile& e : entradas_) {
    if (!escrita.grava(e)) return false;  // the unfinished file is dropped
  }
  // The central directory follows the last entry's data; its start and length go into the end
  // record.
  const qint64 inicioCentral = saida.pos();
  for (const ZipFile& e : std::as_const(entradas_)) {
    if (!escrita.escreve(e.cabecalhoCentral())) return false;
  }
  const qint64 tamanhoCentral = saida.pos() - inicioCentral;
  if (saida.pos() > LimiteZip) return falha(QStringLiteral("O arquivo zip passaria de 4 GB."));
  QByteArray fim;
  // End record fields in order: signature, disk numbers 0 and 0, the entry count on this disk and
  // in total, the directory size, its offset, then the archive comment.
  poe32(fim, AssinaturaFim);
  poe16(fim, 0);
  poe16(fim, 0);
  poe16(fim, quint16(entradas_.size()));
  poe16(fim, quint16(entradas_.size()));
  poe32(fim, quint32(tamanhoCentral));
  poe32(fim, quint32(inicioCentral));
  poe16(fim, quint16(comentario.size()));
  fim.append(comentario);
  if (!escrita.escreve(fim)) return false;
  // Only after confirma does the archive stand under its name.
  if (!novo.confirma()) return falha(novo.erro());
  return true;
}

}  // namespace zuq
