#pragma once
// The payment receipts of the expense lines. A receipt is named N
// ("Comprovante" + month + expense code + item + YYYYMMDDhhmmss, with
// "ArqBinario-" in front for a file that is not a picture) and kept as a zip
// archive holding one file: a pasted picture as N + ".png", a picture file
// with its own bytes as N + its extension, any other file unchanged under its
// own name (archives of older backups hold N + ".bmp" and still read). The
// archive's bytes travel with the line (`LinhaDespesa::comprovante`) and are
// stored with the month; the receipt folder holds the loaded month's
// archives as N + ".zip".
#include "expenses/LinhaDespesa.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <optional>

namespace zuq {

class ServicoImpressora;

inline const QString PrefixoArquivoBinario = QStringLiteral("ArqBinario-");

// N, without the prefix: month key, the expense code with three digits, the
// item and the moment ("Comprovante2007020031" + "20070201143500").
QString NomeComprovante(const QString& anoMes, int codDespesa, int item, const QDateTime& agora);
// True for the receipt of a file that is not a picture.
bool comprovanteEhArquivo(const QString& nome);
// The archive of a receipt in the folder: pasta/N.zip.
QString caminhoComprovante(const QString& pasta, const QString& nome);

// The load of a month: the folder is created when missing, emptied of its
// archives, and each line's archive written as N.zip. False with the
// reasons, one per line, when something could not be written (the lines
// keep their receipts in memory either way).
bool EscreveComprovantesNaPasta(const QString& pasta, const QList<LinhaDespesa>& linhas,
                                QString* erro = nullptr);

// What a receipt archive holds.
struct ConteudoComprovante {
  QString arquivo;   // the file's name inside the archive
  QByteArray dados;  // its bytes
  QImage imagem;     // the picture; null for a file that is not one
};

// Reads a receipt archive (a file, or its bytes). Nullopt with the reason
// when it is missing, damaged or empty.
std::optional<ConteudoComprovante> LeComprovante(const QString& caminhoZip,
                                                 QString* erro = nullptr);
std::optional<ConteudoComprovante> LeComprovanteDeBytes(const QByteArray& zip,
                                                        QString* erro = nullptr);

// A receipt just made: its name and the archive's bytes (also written to
// the folder as N.zip).
struct ComprovanteGravado {
  QString nome;
  QByteArray zip;
};

// A pasted picture, stored as N + ".png". Nullopt with the message to show
// ("Arquivo ... NÃO pode ser compactado", " Para: ...") when the archive
// cannot be made.
std::optional<ComprovanteGravado> GravaImagemComprovante(const QString& pasta, const QString& nome,
                                                         const QImage& imagem,
                                                         QString* erro = nullptr);

// A file chosen by the person. `nome` is N without the prefix: a picture
// keeps its bytes as N + its extension; anything else gets the prefix and is
// stored unchanged under its own name.
std::optional<ComprovanteGravado> GravaArquivoComprovante(const QString& pasta, const QString& nome,
                                                          const QString& arquivo,
                                                          QString* erro = nullptr);

// Whether a file is a picture the program can show (by its content), and
// the picture.
bool arquivoEhImagem(const QString& arquivo, QImage* imagem = nullptr);

// Writes a receipt into a folder: a picture as N + ".png", a file under its
// own name. Returns the path written; empty with the reason on failure.
QString ExtraiComprovante(const QByteArray& zip, const QString& nome, const QString& pasta,
                          QString* erro = nullptr);

// Where a picture goes on a page: at its own size (`escala` device pixels per
// picture pixel) from the top-left corner, scaled down, never up, to fit.
QRect retanguloImpressao(const QSize& imagem, const QRect& pagina, double escala = 1.0);
// Prints the picture on one page; false when nothing was printed.
bool ImprimeComprovante(ServicoImpressora& impressora, const QImage& imagem,
                        const QString& documento);

}  // namespace zuq
