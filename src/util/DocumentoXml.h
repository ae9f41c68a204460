#pragma once
// An XML file checked before anything is done with it: whether it is
// well-formed (with the reason, line, position and source line of the first
// error), what its first node is, and the search of an attribute in the first
// element. Document type declarations are refused, so no entity can be
// expanded or fetched.
#include <QByteArray>
#include <QString>

class QXmlStreamReader;

namespace zuq {

class DocumentoXml {
 public:
  // Reads and checks the file; false when it cannot be read or is not
  // well-formed (the error fields then say why).
  bool carrega(const QString& caminho);
  bool carregaBytes(const QByteArray& bytes);

  bool valido() const { return valido_; }
  QString erroMotivo;     // the parser's reason, in Portuguese
  qint64 erroLinha = 0;   // 1-based
  qint64 erroColuna = 0;  // 1-based
  QString erroFonte;      // the text of the offending line

  // True when the first node of the document is an element (no XML
  // declaration, comment or processing instruction before the root).
  bool primeiroNoEhElemento() const { return primeiroNoElemento_; }
  // The bytes ready for a stream reader (see protegeEspacosEmAtributos).
  const QByteArray& bytes() const { return preparado_; }

  // Tabs and line breaks written literally inside attribute values become
  // character references, so the parser keeps them instead of turning them
  // into spaces (other writers of this format leave them literal).
  static QByteArray protegeEspacosEmAtributos(const QByteArray& xml);
  // Prepares a reader over the bytes: refuses entity expansion beyond the
  // predefined ones.
  static void configuraLeitor(QXmlStreamReader& leitor);

 private:
  void registraErro(const QXmlStreamReader& leitor, const QByteArray& original);

  QByteArray preparado_;
  bool valido_ = false;
  bool primeiroNoElemento_ = false;
};

// The first non-empty value of the attribute named Buscar (qualified name,
// compared ignoring case) in the first node of the document or below it,
// depth first; empty when the first node is not an element or nothing is
// found.
QString Busca_Valor_Node(const DocumentoXml& documento, const QString& Buscar);

}  // namespace zuq
