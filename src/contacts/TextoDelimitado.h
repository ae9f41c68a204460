#pragma once
// Delimited text files of contacts: decoding what other programs write
// (UTF-8 with or without a byte-order mark, UTF-16 with one, Windows-1252
// otherwise), splitting lines into fields at the whole delimiter text with
// fields in double quotes taken whole (the delimiter, a doubled quote and
// line breaks inside kept), and writing a value so that it reads back the
// same.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace zuq {

class TextoDelimitado {
 public:
  // One line of the file (a quoted field may make it span several lines of
  // text), with the number of the text line it starts on (from 1).
  struct Registro {
    QStringList campos;
    int linha = 0;
  };

  // The text of a file's bytes: a byte-order mark decides (UTF-8, UTF-16 LE
  // or BE), else valid UTF-8 is UTF-8 and anything else Windows-1252.
  static QString decodifica(const QByteArray& bytes);

  // Reads and decodes a file; false (with the reason) when it cannot be read.
  static bool leArquivo(const QString& caminho, QString* texto, QString* erro);

  // The lines of a text that are not blank, each split at every occurrence of
  // the delimiter (which must not be empty). Lines end with CR LF, CR or LF.
  // A field that starts with a double quote runs to the matching quote; a
  // quote that is never closed is an ordinary character.
  static QList<Registro> registros(const QString& texto, const QString& delimitador);

  // The first line's fields only (without reading the rest).
  static QStringList primeiroRegistro(const QString& texto, const QString& delimitador);

  // A value ready to be written between delimiters: line breaks become
  // spaces, and a value holding the delimiter or a double quote, or ending
  // with the start of the delimiter, is written between double quotes with
  // its quotes doubled.
  static QString campo(const QString& valor, const QString& delimitador);
};

}  // namespace zuq
