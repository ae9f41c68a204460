/*
 * Makes, stores, reads, extracts and prints expense receipts, each kept as a zip archive that
 * holds one file. A new receipt goes through compacta, which zips one file into the folder and
 * returns the archive's bytes read back from disk. Reading always extracts into a temporary folder
 * that is deleted when the call returns, and it returns the first readable file found. Writes go
 * through QSaveFile with owner-only permissions, so a failed write leaves any earlier file in
 * place. Names that come from the database or an archive must pass nomeSeguro before they are used
 * as a file name.
 */
#include "expenses/ComprovanteDespesa.h"

#include "services/ServicoImpressora.h"
#include "util/ArquivoPrivado.h"
#include "util/ZipClass.h"
#include "util/ZipExtractionClass.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>
#include <QSaveFile>
#include <QTemporaryDir>

namespace zuq {

namespace {

QString nativo(const QString& caminho) { return QDir::toNativeSeparators(caminho); }

// A receipt name as a plain file name: names read from the database or a
// backup never reach outside the folder.
bool nomeSeguro(const QString& nome) {
  // Rejects empty names, names with either path separator, and the two dot names, so "../x" or
  // "a\b" never becomes a path.
  return !nome.isEmpty() && !nome.contains(QLatin1Char('/')) && !nome.contains(QLatin1Char('\\')) &&
         nome != QLatin1String(".") && nome != QLatin1String("..");
}

// Receipts are the owner's only, like the rest of the data.
bool gravaArquivo(const QString& caminho, const QByteArray& dados, QString* erro) {
  // QSaveFile only replaces the target at commit, so a failure at any step, including setting the
  // permissions, leaves an existing file unchanged.
  QSaveFile f(caminho);
  if (f.open(QIODevice::WriteOnly) && f.setPermissions(PermissoesSoDono) &&
      f.write(dados) == dados.size() && f.commit())
    return true;
  if (erro)
    *erro = QStringLiteral("Não foi possível gravar %1: %2").arg(nativo(caminho), f.errorString());
  return false;
}

std::optional<QByteArray> leArquivo(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return f.readAll();
}

QImage imagemDe(const QByteArray& dados) {
  QBuffer buffer;
  buffer.setData(dados);
  buffer.open(QIODevice::ReadOnly);
  QImageReader leitor(&buffer);
  // The format is judged by the bytes, not a name, and the picture is rotated by its orientation
  // metadata. The result is null when the bytes are not a picture.
  leitor.setDecideFormatFromContent(true);
  leitor.setAutoTransform(true);
  return leitor.read();
}

// Zips one file under `entrada` into pasta/nome.zip and returns the
// archive's bytes.
std::optional<ComprovanteGravado> compacta(const QString& pasta, const QString& nome,
                                           const QString& arquivo, const QString& entrada,
                                           const QString& mostrado, QString* erro) {
  const QString destino = caminhoComprovante(pasta, nome);
  // Every failure gives the same message built from the shown file and the destination archive.
  auto falha = [&]() -> std::optional<ComprovanteGravado> {
    if (erro)
      *erro = QStringLiteral("Arquivo ") + nativo(mostrado) +
              QStringLiteral(" NÃO pode ser compactado") + QStringLiteral("\n Para: ") +
              nativo(destino);
    return std::nullopt;
  };
  if (!nomeSeguro(nome) || !criaPastaPrivada(pasta)) return falha();
  ZipClass zip;
  if (!zip.AddFile(arquivo, entrada)) return falha();
  // The old archive is removed before the write, and the result of the remove is ignored because
  // the file is often absent.
  QFile::remove(destino);
  if (!zip.WriteZip(destino, true)) return falha();
  // The bytes are read back from the written archive, so what travels with the line is exactly
  // what sits in the folder.
  const auto bytes = leArquivo(destino);
  if (!bytes) return falha();
  return ComprovanteGravado{nome, *bytes};
}

}  // namespace

QString NomeComprovante(const QString& anoMes, int codDespesa, int item, const QDateTime& agora) {
  // The code is padded to three digits but the item is not: month "200702", code 3, item 1 and
  // 01/02/2007 14:35:00 give "Comprovante2007020031" + "20070201143500".
  return QStringLiteral("Comprovante") + anoMes +
         QStringLiteral("%1").arg(codDespesa, 3, 10, QLatin1Char('0')) + QString::number(item) +
         agora.toString(QStringLiteral("yyyyMMddHHmmss"));
}

bool comprovanteEhArquivo(const QString& nome) { return nome.contains(PrefixoArquivoBinario); }

QString caminhoComprovante(const QString& pasta, const QString& nome) {
  // The name is trimmed, so a name stored with surrounding spaces maps to the same archive.
  return QDir(pasta).filePath(nome.trimmed() + QStringLiteral(".zip"));
}

bool EscreveComprovantesNaPasta(const QString& pasta, const QList<LinhaDespesa>& linhas,
                                QString* erro) {
  QStringList erros;
  QDir dir(pasta);
  if (!criaPastaPrivada(pasta)) {
    if (erro) *erro = QStringLiteral("Não foi possível criar a pasta %1.").arg(nativo(pasta));
    return false;
  }
  // Every .zip in the folder is deleted first, so only the loaded month's archives remain. A
  // failed delete is recorded and the loop goes on.
  for (const QString& velho : dir.entryList({QStringLiteral("*.zip")}, QDir::Files))
    if (!dir.remove(velho))
      erros << QStringLiteral("Não foi possível apagar %1.").arg(nativo(dir.filePath(velho)));
  for (const LinhaDespesa& l : linhas) {
    const QString nome = l.nomeComprovante.trimmed();
    // Lines without a name or without bytes are skipped silently, while an unsafe name is
    // reported.
    if (nome.isEmpty() || l.comprovante.isEmpty()) continue;
    QString e;
    if (!nomeSeguro(nome))
      erros << QStringLiteral("Nome de comprovante inválido: %1").arg(nome);
    else if (!gravaArquivo(caminhoComprovante(pasta, nome), l.comprovante, &e))
      erros << e;
  }
  // erro is set even on success, to an empty string.
  if (erro) *erro = erros.join(QLatin1Char('\n'));
  return erros.isEmpty();
}

std::optional<ConteudoComprovante> LeComprovante(const QString& caminhoZip, QString* erro) {
  auto falha = [&](const QString& motivo) -> std::optional<ConteudoComprovante> {
    if (erro) *erro = motivo;
    return std::nullopt;
  };
  if (!QFileInfo(caminhoZip).isFile())
    return falha(QStringLiteral("O comprovante %1 não existe.").arg(nativo(caminhoZip)));
  QTemporaryDir temporaria;
  if (!temporaria.isValid())
    return falha(QStringLiteral("Não foi possível criar uma pasta temporária."));
  ZipExtractionClass zip;
  // The extraction then does not process events while it runs.
  zip.processaEventos = false;  // one small entry, read while a window opens
  if (!zip.OpenZip(caminhoZip) || !zip.Extract(temporaria.path(), false, true))
    return falha(zip.mensagens().join(QLatin1Char('\n')));
  for (const auto& e : zip.entradas()) {
    if (e.ePasta()) continue;
    // Only the part after the last '/' is kept, both as the returned name and to find the
    // extracted file. The first readable file wins and later entries are ignored.
    const QString arquivo = e.nome.mid(e.nome.lastIndexOf(QLatin1Char('/')) + 1);
    const auto dados = leArquivo(QDir(temporaria.path()).filePath(arquivo));
    if (!dados) continue;
    ConteudoComprovante c;
    c.arquivo = arquivo;
    c.dados = *dados;
    c.imagem = imagemDe(c.dados);
    return c;
  }
  return falha(QStringLiteral("O comprovante %1 está vazio.").arg(nativo(caminhoZip)));
}

std::optional<ConteudoComprovante> LeComprovanteDeBytes(const QByteArray& zip, QString* erro) {
  QTemporaryDir temporaria;
  // The bytes become a file in a temporary folder that lives until LeComprovante has returned, and
  // then they are read like any archive.
  const QString caminho = temporaria.filePath(QStringLiteral("comprovante.zip"));
  if (!temporaria.isValid() || !gravaArquivo(caminho, zip, erro)) return std::nullopt;
  return LeComprovante(caminho, erro);
}

std::optional<ComprovanteGravado> GravaImagemComprovante(const QString& pasta, const QString& nome,
                                                         const QImage& imagem, QString* erro) {
  const QString png = QDir(pasta).filePath(nome + QStringLiteral(".png"));
  QSaveFile f(png);
  if (imagem.isNull() || !nomeSeguro(nome) || !criaPastaPrivada(pasta) ||
      !f.open(QIODevice::WriteOnly) || !f.setPermissions(PermissoesSoDono) ||
      !imagem.save(&f, "PNG") || !f.commit()) {
    QFile::remove(png);
    if (erro)
      *erro = QStringLiteral("Arquivo ") + nativo(png) +
              QStringLiteral(" NÃO pode ser compactado") + QStringLiteral("\n Para: ") +
              nativo(caminhoComprovante(pasta, nome));
    return std::nullopt;
  }
  auto r = compacta(pasta, nome, png, nome + QStringLiteral(".png"), png, erro);
  // The PNG is only needed to build the archive, so it is removed whether or not zipping worked.
  QFile::remove(png);
  return r;
}

bool arquivoEhImagem(const QString& arquivo, QImage* imagem) {
  QImageReader leitor(arquivo);
  leitor.setDecideFormatFromContent(true);
  leitor.setAutoTransform(true);
  // canRead only looks at the header, so a picture that fails to decode is rejected only when an
  // image is asked for.
  if (!leitor.canRead()) return false;
  if (!imagem) return true;
  *imagem = leitor.read();
  return !imagem->isNull();
}

std::optional<ComprovanteGravado> GravaArquivoComprovante(const QString& pasta, const QString& nome,
                                                          const QString& arquivo, QString* erro) {
  const QFileInfo info(arquivo);
  if (arquivoEhImagem(arquivo)) {
    QString extensao = info.suffix().toLower();
    // With no suffix, the reader's detected format supplies the extension, so "foto.JPG" is stored
    // as N.jpg, and a file without a suffix gets the format's name.
    if (extensao.isEmpty()) {
      QImageReader leitor(arquivo);
      leitor.setDecideFormatFromContent(true);
      extensao = QString::fromLatin1(leitor.format()).toLower();
    }
    return compacta(pasta, nome, arquivo,
                    extensao.isEmpty() ? nome : nome + QLatin1Char('.') + extensao, arquivo, erro);
  }
  // For a file that is not a picture, the prefix goes on the archive name, and the entry keeps the
  // chosen file's own name.
  return compacta(pasta, PrefixoArquivoBinario + nome, arquivo, info.fileName(), arquivo, erro);
}

QString ExtraiComprovante(const QByteArray& zip, const QString& nome, const QString& pasta,
                          QString* erro) {
  const auto conteudo = LeComprovanteDeBytes(zip, erro);
  if (!conteudo) return {};
  if (!QDir().mkpath(pasta)) {
    if (erro) *erro = QStringLiteral("Não foi possível criar a pasta %1.").arg(nativo(pasta));
    return {};
  }
  // An unprefixed receipt that decodes as a picture is written as a new PNG. Anything else is
  // written as its raw bytes under its inner name, which is checked because it comes from the
  // archive.
  if (!comprovanteEhArquivo(nome) && !conteudo->imagem.isNull()) {
    const QString caminho = QDir(pasta).filePath(nome.trimmed() + QStringLiteral(".png"));
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(PermissoesSoDono) ||
        !conteudo->imagem.save(&f, "PNG") || !f.commit()) {
      if (erro)
        *erro =
            QStringLiteral("Não foi possível gravar %1: %2").arg(nativo(caminho), f.errorString());
      return {};
    }
    return caminho;
  }
  if (!nomeSeguro(conteudo->arquivo)) {
    if (erro)
      *erro = QStringLiteral("Nome de arquivo inválido no comprovante: %1").arg(conteudo->arquivo);
    return {};
  }
  const QString caminho = QDir(pasta).filePath(conteudo->arquivo);
  return gravaArquivo(caminho, conteudo->dados, erro) ? caminho : QString();
}

QRect retanguloImpressao(const QSize& imagem, const QRect& pagina, double escala) {
  if (imagem.isEmpty() || pagina.isEmpty()) return {};
  double largura = imagem.width() * escala;
  double altura = imagem.height() * escala;
  // Example: an 800×600 picture at scale 2 is 1600×1200, so on a 1000×1000 page the factor is
  // min(1, 0.625, 0.833) = 0.625, giving 1000×750. A factor of 1 keeps smaller pictures at their
  // size.
  const double reducao = std::min({1.0, pagina.width() / largura, pagina.height() / altura});
  largura *= reducao;
  altura *= reducao;
  // Each side is at least one pixel, so a tiny result still draws.
  return QRect(pagina.topLeft(), QSize(std::max(1, int(largura)), std::max(1, int(altura))));
}

bool ImprimeComprovante(ServicoImpressora& impressora, const QImage& imagem,
                        const QString& documento) {
  if (imagem.isNull()) return false;
  return impressora.imprime(documento, [&](QPainter& pintor, const QRect& pagina) {
    // The picture's own size is its size on the screen (96 pixels an inch).
    const QPaintDevice* dispositivo = pintor.device();
    // A device at 600 logical dots per inch gives 6.25 device pixels per picture pixel. Without a
    // device the scale is 1.
    const double escala = dispositivo ? dispositivo->logicalDpiX() / 96.0 : 1.0;
    pintor.setRenderHint(QPainter::SmoothPixmapTransform);
    pintor.drawImage(retanguloImpressao(imagem.size(), pagina, escala), imagem);
  });
}

}  // namespace zuq
