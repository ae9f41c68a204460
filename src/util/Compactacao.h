#pragma once
// The simple zip calls the rest of the program uses: one file into an
// archive, a file into the receipts folder, and an archive into a folder.
#include <QString>

namespace zuq {

class ServicoMensagens;
class ServicoProgresso;

// Writes a new archive at caminhoZip (replacing an existing one only once the
// new one is complete) holding the one file under its own name. False, with
// the reason in *erro when given, when the file is missing or unreadable or
// the archive cannot be written; a cancel through the progress service also
// gives false and leaves any older archive as it was.
bool CompactaArquivo(const QString& arquivo, const QString& caminhoZip,
                     ServicoProgresso* progresso = nullptr, QString* erro = nullptr);

// Zips the file into pastaComprovantes/nome.zip (the folder is created when
// missing). On failure it tells the person, with the critical icon, and
// returns false. nome is a plain file name, never a path.
bool CompactaArquivoNaPasta(const QString& arquivo, const QString& nome,
                            const QString& pastaComprovantes, ServicoMensagens& mensagens);

// Extracts every entry into pasta, without sub-folders, replacing files.
bool DescompactaArquivo(const QString& caminhoZip, const QString& pasta,
                        ServicoProgresso* progresso = nullptr, QString* erro = nullptr);

// Opens the archive, extracts it with the given options and closes it. False
// on any failure; *erro then holds every error reported, in Portuguese, one
// per line.
bool zuqUnZip(const QString& sPathFileNameZip, const QString& sPathDirectoryExtraction,
              bool bPreservePath, bool bOverwrite, ServicoProgresso* progresso = nullptr,
              QString* erro = nullptr);

}  // namespace zuq
