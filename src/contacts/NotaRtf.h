#pragma once
// The contact's note, stored as Rich Text Format the way the Windows rich-edit
// box wrote it. Reads that format into a QTextDocument (fonts, sizes in
// half-points, bold, italic, underline, colours, paragraphs, line breaks,
// tabs, code-page bytes and Unicode characters; ignorable "{\*...}" groups,
// pictures, objects and the document's tables of styles and information are
// skipped) and writes a document back in the same subset, on one line, so
// that a delimited file carries a note whole. A note that does not start
// with "{\rtf" is plain text (the delimited import stores such notes).
#include <QString>

class QTextDocument;

namespace zuq {

class NotaRtf {
 public:
  // True when the text is a rich-text note ("{\rtf" after any leading blanks).
  static bool ehRtf(const QString& nota);

  // Fills the document with the note: rich text read, anything else as plain
  // text. The document's previous content and its undo history are replaced.
  static void carrega(const QString& nota, QTextDocument& documento);

  // The document as rich text on one line (no CR or LF inside), with the
  // fonts and colours it uses in its tables.
  static QString escreve(const QTextDocument& documento);

  // The note's text without formatting: paragraphs and line breaks as "\n",
  // tabs as "\t". Plain notes come back as they are.
  static QString textoSimples(const QString& nota);
};

}  // namespace zuq
