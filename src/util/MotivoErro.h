#pragma once
// The reasons the operating system and the libraries give for a failure
// (missing file or folder, no permission, full disk...) come in English when
// the system runs without a Portuguese language: these put the common ones
// into Portuguese words for the messages a person reads.
#include <QString>

class QFileDevice;

namespace zuq {

// The reason in Portuguese when it is one of the common ones (matched whole
// or as the start of the text, ignoring case); any other text is returned as
// it is.
QString motivoEmPortugues(const QString& motivo);
// The reason of a system error number (errno), in Portuguese when common.
QString motivoDoSistema(int numeroErro);
// Why a write failed, in Portuguese. A write that stops short because the
// disk filled up in the middle of it comes back from Qt without the system's
// reason ("Unknown error", or nothing): then a disk with less than
// MinimoLivreGravacao bytes free is the reason ("disco cheio").
inline constexpr qint64 MinimoLivreGravacao = 4 << 20;
QString motivoDaGravacao(const QString& motivo, qint64 bytesLivres);
// The same for a file being written, with the free space of its disk.
QString motivoDaGravacao(const QFileDevice& arquivo);

}  // namespace zuq
