#pragma once
#include <QString>

namespace zuq {

class ServicoMensagens;

// The light text scramble used to derive the database password from a
// built-in constant. It is an obfuscation, not encryption: it is never used
// for user passwords (those are salted hashes, see SenhaUsuario).
//
// Mode 0 scrambles: the text is cut into two-character pieces from the left,
// the pieces are joined in reverse order, every character code is raised by a
// fixed shift and a three-character marker is put in front. Any other mode
// undoes it (exactly for even lengths). Characters are handled by their
// single-byte codes; an error shows the decoding message and gives "".
QString zuqCriptografa(int CripDeCrip, const QString& Texto, const QString& sPswParaDescrip,
                       ServicoMensagens* mensagens = nullptr);

namespace CifraTexto {
inline constexpr int Deslocamento = 7;
inline constexpr char Marcador[] = "Zq~";
}  // namespace CifraTexto

}  // namespace zuq
