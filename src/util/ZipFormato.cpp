/*
 * Converts Qt time stamps to and from the packed MS-DOS date and time, turns entry names and
 * comments into bytes and back, takes the UTF-8 name from an Info-ZIP Unicode Path extra field,
 * and splits names into folder parts, refusing any that could leave the target folder. utf8Valido
 * serves both plain names and the extra field's text.
 */
#include "util/ZipFormato.h"

#include <zlib.h>
#include <QStringDecoder>
#include <QStringList>

namespace zuq::zipformato {

namespace {

// Code page 437, bytes 0x80..0xFF.
constexpr char16_t Cp437Alto[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Decodes the whole array at once. texto receives the decoded text even when the result is false.
bool utf8Valido(const QByteArray& bytes, QString& texto) {
  QStringDecoder decodificador(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  texto = decodificador.decode(bytes);
  return !decodificador.hasError();
}

}  // namespace

// The year is stored in 7 bits counted from 1980, so only 1980 to 2107 fit; stamps outside that
// range are clamped, and invalid ones become the earliest. Seconds lose their low bit: 14:30:45
// packs as 14<<11 | 30<<5 | 22 = 29654 and reads back as 14:30:44.
DataHoraDos paraDos(const QDateTime& momento) {
  QDateTime local = momento.toLocalTime();
  if (!local.isValid() || local.date().year() < 1980)
    local = QDateTime(QDate(1980, 1, 1), QTime(0, 0));
  if (local.date().year() > 2107) local = QDateTime(QDate(2107, 12, 31), QTime(23, 59, 58));
  const QDate d = local.date();
  const QTime t = local.time();
  DataHoraDos r;
  r.data = quint16(((d.year() - 1980) << 9) | (d.month() << 5) | d.day());
  r.hora = quint16((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2));
  return r;
}

// The date and the time fall back separately. A month field of 0 gives the first day of 1980, and
// a seconds field of 30 (60 s) gives midnight.
QDateTime deDos(quint16 data, quint16 hora) {
  const QDate d(1980 + (data >> 9), (data >> 5) & 0x0F, data & 0x1F);
  const QTime t((hora >> 11) & 0x1F, (hora >> 5) & 0x3F, (hora & 0x1F) * 2);
  return QDateTime(d.isValid() ? d : QDate(1980, 1, 1), t.isValid() ? t : QTime(0, 0));
}

// Pure ASCII goes through toLatin1, which leaves the bytes unchanged. A single character above
// 0x7F switches the whole text to UTF-8.
QByteArray bytesDeTexto(const QString& texto, bool& utf8) {
  utf8 = false;
  for (QChar c : texto) {
    if (c.unicode() > 0x7F) {
      utf8 = true;
      break;
    }
  }
  return utf8 ? texto.toUtf8() : texto.toLatin1();
}

QString textoDeBytes(const QByteArray& bytes, bool flagUtf8) {
  QString texto;
  // With the flag set, the decoded text is returned even if the bytes were not valid UTF-8. Plain
  // ASCII always passes the check, so the table loop only runs for high bytes that are not valid
  // UTF-8.
  if (utf8Valido(bytes, texto) || flagUtf8) return texto;
  texto.clear();
  texto.reserve(bytes.size());
  for (char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    texto.append(u < 0x80 ? QChar(u) : QChar(Cp437Alto[u - 0x80]));
  }
  return texto;
}

QString nomeUnicodeDoExtra(const QByteArray& extra, const QByteArray& nomeBruto) {
  qsizetype p = 0;
  // Each record is a 2-byte id, a 2-byte size, then the data; a size that runs past the array ends
  // the walk. The name starts at p+9 (4 header bytes, 1 version byte, 4 CRC bytes) and is
  // tamanho-5 bytes long. A CRC that differs from the raw name's makes the search move on to later
  // records.
  while (p + 4 <= extra.size()) {
    const quint16 id = le16(extra.constData() + p);
    const quint16 tamanho = le16(extra.constData() + p + 2);
    if (p + 4 + tamanho > extra.size()) break;
    // version (1 byte), CRC-32 of the legacy name (4 bytes), UTF-8 name.
    if (id == ExtraCaminhoUnicode && tamanho > 5 && extra.at(p + 4) == 1) {
      const quint32 crc = le32(extra.constData() + p + 5);
      const quint32 crcNome = quint32(::crc32(
          0, reinterpret_cast<const Bytef*>(nomeBruto.constData()), uInt(nomeBruto.size())));
      QString nome;
      if (crc == crcNome && utf8Valido(extra.mid(p + 9, tamanho - 5), nome)) return nome;
    }
    p += 4 + tamanho;
  }
  return QString();
}

// "a//b/./c" gives a, b, c. "a/../b" is refused even though it stays inside the folder. An empty
// name returns true with no parts. On false, partes may hold the parts read before the refusal.
bool partesSeguras(const QString& nome, QStringList& partes) {
  QString n = nome;
  n.replace(QLatin1Char('\\'), QLatin1Char('/'));
  partes.clear();
  if (n.startsWith(QLatin1Char('/'))) return false;
  if (n.size() >= 2 && n.at(1) == QLatin1Char(':')) return false;
  for (const QString& parte : n.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    if (parte == QLatin1String("..")) return false;
    if (parte == QLatin1String(".")) continue;
    if (parte.contains(QChar(0))) return false;
    partes << parte;
  }
  return true;
}

}  // namespace zuq::zipformato
