#pragma once
// Putting a finished file in place of another so that a crash at any moment
// leaves one of the two whole: the new file is written to the disk first,
// then a single rename puts it over the old one (there is never a moment
// without a file of that name), then the folder's entry is written too.
// The calls differ by system; they live here and nowhere else.
#include <QString>

namespace zuq {

// Writes what the system still holds of a file to the disk. False, with the
// reason in *erro when given, when the file cannot be opened or written.
bool gravaNoDisco(const QString& caminho, QString* erro = nullptr);

// Puts origem in the place of destino in one rename (an existing destino is
// replaced in the same step), after writing origem to the disk. Both must
// be in the same folder or at least on the same disk. False, with the reason
// in *erro, when nothing was changed.
bool substituiArquivo(const QString& origem, const QString& destino, QString* erro = nullptr);

}  // namespace zuq
