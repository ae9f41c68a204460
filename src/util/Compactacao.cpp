/*
 * Wraps the zip classes in plain calls. Each call builds its own zip object, connects its progress
 * callback to the optional progress service, and turns failures into text for *erro or a critical
 * message.
 */
#include "util/Compactacao.h"

#include "services/ServicoMensagens.h"
#include "services/ServicoProgresso.h"
#include "util/ArquivoPrivado.h"
#include "util/ZipClass.h"
#include "util/ZipExtractionClass.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace zuq {

namespace {

void defineErro(QString* erro, const QString& texto) {
  if (erro) *erro = texto;
}

}  // namespace

bool CompactaArquivo(const QString& arquivo, const QString& caminhoZip, ServicoProgresso* progresso,
                     QString* erro) {
  ZipClass zip;
  if (!zip.AddFile(arquivo)) {
    defineErro(erro, QStringLiteral("O arquivo ") + arquivo +
                         QStringLiteral(" não existe ou não pode ser lido."));
    return false;
  }
  if (progresso) {
    // The callback returns true to go on: a cancel in the progress service makes it false and
    // stops the write.
    zip.aoProgresso = [progresso](int percentual) {
      progresso->percentual(percentual);
      return !progresso->cancelado();
    };
  }
  const bool ok = zip.WriteZip(caminhoZip, true);
  // On success *erro is left untouched.
  if (!ok) defineErro(erro, zip.ultimoErro());
  return ok;
}

bool CompactaArquivoNaPasta(const QString& arquivo, const QString& nome,
                            const QString& pastaComprovantes, ServicoMensagens& mensagens) {
  const QString destino = pastaComprovantes + QLatin1Char('/') + nome + QStringLiteral(".zip");
  // Rejecting an empty name, slashes, backslashes and ".." keeps the archive inside
  // pastaComprovantes; such a name fails without touching any file.
  const bool nomeSimples = !nome.isEmpty() && !nome.contains(QLatin1Char('/')) &&
                           !nome.contains(QLatin1Char('\\')) && nome != QLatin1String("..");
  bool ok = nomeSimples && criaPastaPrivada(pastaComprovantes);
  if (ok) {
    // An archive of the same name is deleted before the new one is written, so a failed write
    // leaves none.
    QFile::remove(destino);
    ok = CompactaArquivo(arquivo, destino);
  }
  if (!ok) {
    mensagens.critico(QStringLiteral("Arquivo ") + arquivo +
                      QStringLiteral(" NÃO pode ser compactado") + QStringLiteral("\n Para: ") +
                      QDir::toNativeSeparators(destino));
  }
  return ok;
}

bool DescompactaArquivo(const QString& caminhoZip, const QString& pasta,
                        ServicoProgresso* progresso, QString* erro) {
  return zuqUnZip(caminhoZip, pasta, false, true, progresso, erro);
}

bool zuqUnZip(const QString& sPathFileNameZip, const QString& sPathDirectoryExtraction,
              bool bPreservePath, bool bOverwrite, ServicoProgresso* progresso, QString* erro) {
  ZipExtractionClass zip;
  if (progresso) {
    // The extractor asks for cancellation through its out parameter, which is set after every
    // progress report.
    zip.Progress = [progresso](bool& cancelar, int percentual) {
      progresso->percentual(percentual);
      cancelar = progresso->cancelado();
    };
  }
  // Extraction runs only when the archive opened, and every message the extractor collected
  // becomes one line of *erro.
  bool ok = zip.OpenZip(sPathFileNameZip) &&
            zip.Extract(sPathDirectoryExtraction, bPreservePath, bOverwrite);
  if (!ok) defineErro(erro, zip.mensagens().join(QLatin1Char('\n')));
  // The archive is closed on success and on failure alike.
  zip.CloseZip();
  return ok;
}

}  // namespace zuq
