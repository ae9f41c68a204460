/*
 * Builds the two records a zip writer emits for one entry, the local header and the central
 * directory record, from the entry's name, comment, time stamp, CRC-32, sizes and offset. Both
 * records get their flags and name bytes from flags, so the name and the UTF-8 bit always agree
 * between them. Each header uses whatever crc, sizes and offset hold when it is called.
 */
#include "util/ZipFile.h"

#include "util/ZipFormato.h"

namespace zuq {

using namespace zipformato;

// If either text is non-ASCII, both are written as UTF-8. For example, name "a.txt" with comment
// "café" sets the flag, and the ASCII name is then re-encoded with toUtf8, which gives the same
// bytes.
quint16 ZipFile::flags(QByteArray& nome, QByteArray& comentario) const {
  bool nomeUtf8 = false;
  bool comentarioUtf8 = false;
  nome = bytesDeTexto(nome_, nomeUtf8);
  comentario = bytesDeTexto(comentario_, comentarioUtf8);
  if (nomeUtf8 || comentarioUtf8) {
    // The flag covers both texts: write both as UTF-8 then.
    nome = nome_.toUtf8();
    comentario = comentario_.toUtf8();
    return FlagsEscrita | FlagUtf8;
  }
  return FlagsEscrita;
}

QByteArray ZipFile::cabecalhoLocal() const {
  QByteArray nome, comentario;
  const quint16 f = flags(nome, comentario);
  const DataHoraDos dos = paraDos(modificacao);
  QByteArray b;
  b.reserve(TamanhoLocal + nome.size());
  poe32(b, AssinaturaLocal);
  poe16(b, VersaoNecessaria);
  poe16(b, f);
  poe16(b, MetodoDeflate);
  poe16(b, dos.hora);
  poe16(b, dos.data);
  poe32(b, crc);
  poe32(b, tamanhoCompactado);
  poe32(b, tamanhoOriginal);
  poe16(b, quint16(nome.size()));
  // The extra field length is zero, so only the name follows. The comment goes only into the
  // central record.
  poe16(b, 0);
  b.append(nome);
  return b;
}

QByteArray ZipFile::cabecalhoCentral() const {
  QByteArray nome, comentario;
  const quint16 f = flags(nome, comentario);
  const DataHoraDos dos = paraDos(modificacao);
  QByteArray b;
  b.reserve(TamanhoCentral + nome.size() + comentario.size());
  poe32(b, AssinaturaCentral);
  poe16(b, VersaoNecessaria);  // made by: version 2.0, MS-DOS attributes
  poe16(b, VersaoNecessaria);
  poe16(b, f);
  poe16(b, MetodoDeflate);
  poe16(b, dos.hora);
  poe16(b, dos.data);
  poe32(b, crc);
  poe32(b, tamanhoCompactado);
  poe32(b, tamanhoOriginal);
  poe16(b, quint16(nome.size()));
  poe16(b, 0);
  poe16(b, quint16(comentario.size()));
  poe16(b, 0);   // disk number start
  poe16(b, 32);  // internal attributes
  poe32(b, 0);   // external attributes
  poe32(b, deslocamento);
  b.append(nome);
  b.append(comentario);
  return b;
}

}  // namespace zuq
