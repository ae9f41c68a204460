#pragma once
// The reasons the operating system and the libraries give for a failure
// (missing file or folder, no permission, full disk...) come in English when
// the system runs without a Portuguese language: these put the common ones
// into Portuguese words for the messages a person reads.
#include <QString>

namespace zuq {

// The reason in Portuguese when it is one of the common ones (matched whole
// or as the start of the text, ignoring case); any other text is returned as
// it is.
QString motivoEmPortugues(const QString& motivo);
// The reason of a system error number (errno), in Portuguese when common.
QString motivoDoSistema(int numeroErro);

}  // namespace zuq
