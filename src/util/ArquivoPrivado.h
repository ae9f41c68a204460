#pragma once
// Files and folders that only their owner may open: the database and its
// journal, the zip copies and backups, the receipt archives, the XML copies
// of replaced rows and whatever is taken out of an archive. Other people's
// accounts on the same computer see none of the household's data.
#include <QFileDevice>
#include <QString>

namespace zuq {

// Read and write for the owner only (0600).
inline constexpr QFileDevice::Permissions PermissoesSoDono =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
    QFileDevice::WriteUser;

// Takes every permission of the group and of others away from an existing
// file or folder (the owner's stay as they are). True when done or when
// there is nothing there; false when the system refused (another owner's).
bool protegeArquivo(const QString& caminho);

// Creates the folder (with any missing parents) and makes the folder itself
// owner-only, also when it was there already. False when it cannot be made.
bool criaPastaPrivada(const QString& pasta);

// Creates an empty owner-only file when there is none of that name, so that
// a library that would create it with wider permissions (the database
// engine) finds it already made. True when the file exists afterwards.
bool criaArquivoPrivado(const QString& caminho);

}  // namespace zuq
