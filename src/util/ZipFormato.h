#pragma once
// Low-level pieces of the zip format shared by the writer and the reader:
// little-endian fields, MS-DOS time stamps, entry names and the checks that
// keep an entry name inside the extraction folder.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>

namespace zuq::zipformato {

constexpr quint32 AssinaturaLocal = 0x04034B50;
constexpr quint32 AssinaturaCentral = 0x02014B50;
constexpr quint32 AssinaturaFim = 0x06054B50;
constexpr int TamanhoLocal = 30;
constexpr int TamanhoCentral = 46;
constexpr int TamanhoFim = 22;
constexpr quint16 VersaoNecessaria = 20;
// Bit 1 of the flags: the deflate option bits as we have always written them.
constexpr quint16 FlagsEscrita = 2;
// Bit 11: name and comment are UTF-8.
constexpr quint16 FlagUtf8 = 0x0800;
constexpr quint16 FlagCriptografado = 0x0001;
constexpr quint16 MetodoArmazenado = 0;
constexpr quint16 MetodoDeflate = 8;
// Extra field "Info-ZIP Unicode Path": a UTF-8 name beside a legacy one.
constexpr quint16 ExtraCaminhoUnicode = 0x7075;

inline void poe16(QByteArray& b, quint16 v) {
  b.append(char(v & 0xFF));
  b.append(char(v >> 8));
}
inline void poe32(QByteArray& b, quint32 v) {
  poe16(b, quint16(v & 0xFFFF));
  poe16(b, quint16(v >> 16));
}
inline quint16 le16(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return quint16(u[0] | (u[1] << 8));
}
inline quint32 le32(const char* p) { return quint32(le16(p)) | (quint32(le16(p + 2)) << 16); }

// MS-DOS date and time of a local time stamp (dates before 1980 become
// 01/01/1980, seconds are halved).
struct DataHoraDos {
  quint16 data = 0;
  quint16 hora = 0;
};
DataHoraDos paraDos(const QDateTime& momento);
QDateTime deDos(quint16 data, quint16 hora);

// The bytes of an entry name or comment and whether they need the UTF-8 flag
// (plain ASCII is written as it is, anything else as UTF-8).
QByteArray bytesDeTexto(const QString& texto, bool& utf8);
// Reads a name or comment: UTF-8 with the flag; without it, text that is
// valid UTF-8 (what Unix tools write) is taken as such, anything else as the
// old DOS code page 437.
QString textoDeBytes(const QByteArray& bytes, bool flagUtf8);
// The UTF-8 name of an "Info-ZIP Unicode Path" extra field, when the field is
// there and still matches the legacy name it stands for; empty otherwise.
QString nomeUnicodeDoExtra(const QByteArray& extra, const QByteArray& nomeBruto);

// Splits an entry name into its folder parts ("\" and "/" both separate).
// Returns false for names that would leave the extraction folder: an
// absolute path, a drive letter, or a ".." part.
bool partesSeguras(const QString& nome, QStringList& partes);

}  // namespace zuq::zipformato
