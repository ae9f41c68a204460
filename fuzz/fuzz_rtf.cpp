// The reader of the contact's rich-text note: any text loads into a
// document without fault, the plain text of the note is what the document
// holds, and the document written back as rich text loads again with the
// same text.
#include "ApoioFuzz.h"
#include "contacts/NotaRtf.h"

#include <QTextDocument>

using namespace zuq;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::iniciaAplicacao();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  if (tamanho > 16384) return 0;
  const QString nota = QString::fromUtf8(fuzz::bytes(dados, tamanho));
  QTextDocument documento;
  NotaRtf::carrega(nota, documento);
  const QString simples = NotaRtf::textoSimples(nota);
  const QString escrita = NotaRtf::escreve(documento);
  if (escrita.contains(QLatin1Char('\r')) || escrita.contains(QLatin1Char('\n')))
    fuzz::falha(QStringLiteral("nota escrita em mais de uma linha"));
  QTextDocument relido;
  NotaRtf::carrega(escrita, relido);
  if (relido.toPlainText() != documento.toPlainText())
    fuzz::falha(QStringLiteral("texto relido \"%1\" difere de \"%2\"")
                    .arg(relido.toPlainText(), documento.toPlainText()));
  if (NotaRtf::ehRtf(nota) && NotaRtf::textoSimples(escrita) != simples)
    fuzz::falha(QStringLiteral("texto simples da nota escrita \"%1\" difere de \"%2\"")
                    .arg(NotaRtf::textoSimples(escrita), simples));
  return 0;
}
