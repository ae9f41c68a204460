#pragma once
// The version of an executable file. Our executables carry a small text
// block with their version (from CMake's project version), which can be
// found again by scanning the file on any platform, so the program can tell
// whether a downloaded copy is newer than itself.
#include <QByteArray>
#include <QString>
#include <optional>

namespace zuq {

struct BlocoVersao {
  int maior = 0;
  int menor = 0;
  int revisao = 0;     // CMake's patch number
  int compilacao = 0;  // a build number, 0 unless given
  QString texto() const;
  bool operator==(const BlocoVersao&) const = default;
};

// This program's own version, as embedded in its executable.
BlocoVersao VersaoPropria();
// The version block found in a file; nullopt when the file cannot be read
// or carries no block.
std::optional<BlocoVersao> VersaoArquivo(const QString& arquivo);
// 1 when the first is newer, 0 when the second is newer, 2 when equal
// (major, then minor, then patch, then build number).
int ComparaVersao(const BlocoVersao& primeira, const BlocoVersao& segunda);
// The bytes of a block as embedded in an executable (for tools and tests
// that make files carrying a version).
QByteArray bytesBlocoVersao(const BlocoVersao& versao);

}  // namespace zuq
