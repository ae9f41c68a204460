/*
 * Loads XML bytes and checks them with a stream reader that refuses DTDs and entity expansion. It
 * also records whether the root is the first node, and keeps the checked bytes for later searches.
 * Tabs and line breaks inside attribute values are first turned into character references. When
 * the check fails, the original bytes are parsed again, so the error's position, reason and source
 * line match the file as written. Busca_Valor_Node parses the kept bytes again with the same
 * reader settings.
 */
#include "util/DocumentoXml.h"

#include "util/MotivoErro.h"

#include <QFile>
#include <QXmlStreamReader>
#include <cstring>

namespace zuq {

namespace {

// The attribute scanner works on single bytes, so UTF-16 text, found by its BOM or by a zero byte
// among the first two, is passed through unchanged.
bool ehUtf16(const QByteArray& b) {
  if (b.startsWith("\xFF\xFE") || b.startsWith("\xFE\xFF")) return true;
  return b.size() >= 2 && (b.at(0) == '\0' || b.at(1) == '\0');
}

// Walks the whole document. Tells whether the first node is an element.
void percorre(QXmlStreamReader& r, bool* primeiroElemento) {
  // A node counts as first only until anything meaningful is seen: a declaration, comment,
  // processing instruction or non-blank text before the root clears the flag.
  bool primeiroVisto = false;
  *primeiroElemento = false;
  while (!r.atEnd()) {
    const auto t = r.readNext();
    switch (t) {
      case QXmlStreamReader::StartDocument:
        // An XML declaration is a node of its own before the root.
        if (!r.documentVersion().isEmpty()) primeiroVisto = true;
        break;
      case QXmlStreamReader::DTD:
        // Raising an error ends the loop at the DTD, so no declaration inside it is processed.
        r.raiseError(QStringLiteral("declarações de tipo de documento (DTD) não são aceitas"));
        break;
      // The reader reports undeclared entities as references; refusing them keeps unknown names
      // out of the parsed values.
      case QXmlStreamReader::EntityReference:
        r.raiseError(QStringLiteral("referência a entidade não declarada: &") +
                     r.name().toString() + QLatin1Char(';'));
        break;
      case QXmlStreamReader::Characters:
        // Whitespace before the root does not count as a node.
        if (!primeiroVisto && !r.isWhitespace()) primeiroVisto = true;
        break;
      case QXmlStreamReader::StartElement:
        if (!primeiroVisto) *primeiroElemento = true;
        primeiroVisto = true;
        break;
      case QXmlStreamReader::Comment:
      case QXmlStreamReader::ProcessingInstruction:
        primeiroVisto = true;
        break;
      default:
        break;
    }
  }
}

QString motivoEmPortugues(const QXmlStreamReader& r) {
  switch (r.error()) {
    case QXmlStreamReader::PrematureEndOfDocumentError:
      return QStringLiteral("o arquivo termina antes do fim do documento (elementos não fechados)");
    case QXmlStreamReader::CustomError:
      return r.errorString();
    case QXmlStreamReader::NotWellFormedError:
      return QStringLiteral("XML mal formado (") + r.errorString() + QLatin1Char(')');
    default:
      return r.errorString();
  }
}

}  // namespace

void DocumentoXml::configuraLeitor(QXmlStreamReader& leitor) {
  leitor.setNamespaceProcessing(true);
  // A limit of 0 allows no expansion beyond the predefined and character references.
  leitor.setEntityExpansionLimit(0);
}

// A small state machine over raw bytes. Texto skips to the next tag, jumping whole comments, CDATA
// sections, processing instructions and declarations. Marca walks a tag until a quote or '>'.
// Valor rewrites the characters inside a quoted value until the same quote closes it. For example,
// <a b="x<TAB>y"> becomes <a b="x&#9;y">.
QByteArray DocumentoXml::protegeEspacosEmAtributos(const QByteArray& xml) {
  enum Estado { Texto, Marca, Valor };
  const char* const dados = xml.constData();
  const qsizetype n = xml.size();
  QByteArray saida;  // stays null while nothing needs replacing
  qsizetype copiado = 0;
  Estado estado = Texto;
  char aspa = 0;
  auto fimDe = [&](qsizetype i, const char* marca, qsizetype tamanho) {
    // Index of the last character of the next `marca` at or after i.
    const QByteArrayView resto(dados + i, n - i);
    const qsizetype p = resto.indexOf(QByteArrayView(marca, tamanho));
    // Without a closing marker the scan jumps to the end. Returning the last character's index
    // lets the loop's ++i land just past the marker.
    return p < 0 ? n : i + p + tamanho - 1;
  };
  for (qsizetype i = 0; i < n; ++i) {
    const char c = dados[i];
    switch (estado) {
      case Texto: {
        // memchr skips plain text in one call instead of byte by byte.
        const void* p = std::memchr(dados + i, '<', size_t(n - i));
        if (!p) {
          i = n;
          break;
        }
        i = static_cast<const char*>(p) - dados;
        const QByteArrayView resto(dados + i, n - i);
        if (resto.startsWith("<!--")) {
          i = fimDe(i + 4, "-->", 3);
        } else if (resto.startsWith("<![CDATA[")) {
          i = fimDe(i + 9, "]]>", 3);
        } else if (resto.startsWith("<?")) {
          i = fimDe(i + 2, "?>", 2);
        } else if (resto.startsWith("<!")) {
          // Any other "<!" construct is skipped to its first '>'.
          i = fimDe(i + 2, ">", 1);
        } else {
          estado = Marca;
        }
        break;
      }
      case Marca:
        if (c == '\'' || c == '"') {
          aspa = c;
          estado = Valor;
        } else if (c == '>') {
          estado = Texto;
        }
        break;
      case Valor: {
        const char* referencia = nullptr;
        // Only the quote that opened the value closes it, so a ' inside "..." stays part of the
        // value.
        if (c == aspa)
          estado = Marca;
        else if (c == '\t')
          referencia = "&#9;";
        else if (c == '\n')
          referencia = "&#10;";
        else if (c == '\r')
          referencia = "&#13;";
        if (referencia) {
          // The unchanged run since the previous replacement is copied, then the reference; the
          // extra 1/32 is room for the longer references.
          if (saida.isNull()) saida.reserve(n + n / 32);
          saida.append(dados + copiado, i - copiado);
          saida.append(referencia);
          copiado = i + 1;
        }
        break;
      }
    }
  }
  // With nothing replaced, the input is returned as it came, with no copy made.
  if (saida.isNull()) return xml;
  saida.append(dados + copiado, n - copiado);
  return saida;
}

bool DocumentoXml::carrega(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) {
    valido_ = false;
    erroMotivo = QStringLiteral("não foi possível ler o arquivo (") +
                 motivoEmPortugues(f.errorString()) + QLatin1Char(')');
    erroLinha = erroColuna = 0;
    erroFonte.clear();
    return false;
  }
  return carregaBytes(f.readAll());
}

bool DocumentoXml::carregaBytes(const QByteArray& bytes) {
  // The error fields are reset here, so a valid load clears the previous error.
  preparado_ = ehUtf16(bytes) ? bytes : protegeEspacosEmAtributos(bytes);
  erroMotivo.clear();
  erroLinha = erroColuna = 0;
  erroFonte.clear();
  QXmlStreamReader r(preparado_);
  configuraLeitor(r);
  percorre(r, &primeiroNoElemento_);
  valido_ = !r.hasError();
  if (!valido_) {
    // Positions are those of the file as written.
    QXmlStreamReader original(bytes);
    configuraLeitor(original);
    bool ignorado = false;
    percorre(original, &ignorado);
    registraErro(original.hasError() ? original : r, bytes);
    // After a failed load bytes() is empty.
    preparado_.clear();
  }
  return valido_;
}

void DocumentoXml::registraErro(const QXmlStreamReader& r, const QByteArray& original) {
  erroMotivo = motivoEmPortugues(r);
  erroLinha = r.lineNumber();
  // The reader counts columns from 0; the fields are 1-based.
  erroColuna = r.columnNumber() + 1;
  // The source line is split on '\n' and read as UTF-8. A trailing '\r' is removed, and lines over
  // 200 characters are cut and end in "...".
  const QList<QByteArray> linhas = original.split('\n');
  if (erroLinha >= 1 && erroLinha <= linhas.size()) {
    QString fonte = QString::fromUtf8(linhas.at(erroLinha - 1));
    if (fonte.endsWith(QLatin1Char('\r'))) fonte.chop(1);
    if (fonte.size() > 200) fonte = fonte.left(200) + QStringLiteral("...");
    erroFonte = fonte;
  }
}

QString Busca_Valor_Node(const DocumentoXml& documento, const QString& Buscar) {
  // Nothing is searched when the load failed or the root is not the first node.
  if (!documento.valido() || !documento.primeiroNoEhElemento()) return {};
  const QString procurado = Buscar.toUpper();
  QXmlStreamReader r(documento.bytes());
  DocumentoXml::configuraLeitor(r);
  // Depth first with attributes before children is document order.
  while (!r.atEnd()) {
    if (r.readNext() != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes atributos = r.attributes();
    // Every start element is examined in document order, and the first attribute whose upper-cased
    // qualified name matches with a non-empty value wins. An empty value with the right name is
    // passed over.
    for (const QXmlStreamAttribute& a : atributos) {
      if (a.qualifiedName().toString().toUpper() == procurado && !a.value().isEmpty())
        return a.value().toString();
    }
  }
  return {};
}

}  // namespace zuq
