#pragma once
#include <QString>

namespace zuq {

// The program's name: window captions, message titles, the settings'
// application name, the names of backup and compaction archives.
inline QString tituloPrograma() { return QStringLiteral("Divavod Eruroder"); }
// The settings' organisation name.
inline QString organizacaoPrograma() { return QStringLiteral("Perlamont"); }

}  // namespace zuq
