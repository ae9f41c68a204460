// The reader of XML table backups: any bytes are read or refused with a
// reason, and what the writer makes of an accepted file reads back with the
// same columns (names, types, sizes) and the same values.
#include "ApoioFuzz.h"
#include "data/Recordset.h"
#include "data/RecordsetXml.h"

#include <QDateTime>
#include <cmath>

using namespace zuq;

namespace {

// A null value matches only another null, whatever its type.
bool mesmoValor(const QVariant& a, const QVariant& b) {
  if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
  // NaN never equals itself, so two NaNs are taken as the same value.
  if (a.typeId() == QMetaType::Double && b.typeId() == QMetaType::Double) {
    const double x = a.toDouble(), y = b.toDouble();
    return x == y || (std::isnan(x) && std::isnan(y));
  }
  // Date-times are compared as QDateTime values.
  if (a.typeId() == QMetaType::QDateTime && b.typeId() == QMetaType::QDateTime)
    return a.toDateTime() == b.toDateTime();
  // Any other value must keep its type as well, so a value that comes back with a different type
  // counts as a difference.
  return a.typeId() == b.typeId() && a == b;
}

// The type name is added so that values with the same text but different types can be told apart
// in a finding, for example "1 (int)" against "1 (QString)".
QString mostra(const QVariant& v) {
  return v.isNull()
             ? QStringLiteral("<nulo>")
             : QStringLiteral("%1 (%2)").arg(v.toString(), QString::fromLatin1(v.typeName()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::iniciaAplicacao();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  // Inputs over 64 KiB are skipped without any checks.
  if (tamanho > 65536) return 0;
  QString erro;
  const auto rs = RecordsetXml::deXml(fuzz::bytes(dados, tamanho), &erro);
  if (!rs) {
    // A refusal must always give a reason in erro.
    if (erro.isEmpty()) fuzz::falha(QStringLiteral("recusado sem motivo"));
    return 0;
  }
  // The accepted table is written out and read again; the second read reuses erro for its reason.
  const QByteArray escrito = RecordsetXml::paraXml(*rs);
  const auto relido = RecordsetXml::deXml(escrito, &erro);
  if (!relido) fuzz::falha(QStringLiteral("o que o escritor fez foi recusado: ") + erro);
  // The shape is checked first, so the loops below use indexes that are valid in both tables.
  if (relido->quantidadeColunas() != rs->quantidadeColunas() ||
      relido->quantidadeLinhas() != rs->quantidadeLinhas())
    fuzz::falha(QStringLiteral("forma %1x%2 relida como %3x%4")
                    .arg(rs->quantidadeColunas())
                    .arg(rs->quantidadeLinhas())
                    .arg(relido->quantidadeColunas())
                    .arg(relido->quantidadeLinhas()));
  for (int c = 0; c < rs->quantidadeColunas(); ++c) {
    const auto& a = rs->coluna(c);
    const auto& b = relido->coluna(c);
    // Name, type, data type and size must all survive the round trip.
    if (a.nome != b.nome || a.tipo != b.tipo || a.tipoDado != b.tipoDado || a.tamanho != b.tamanho)
      fuzz::falha(QStringLiteral("coluna %1 \"%2\" (%3, %4, %5) relida como \"%6\" (%7, %8, %9)")
                      .arg(c)
                      .arg(a.nome)
                      .arg(int(a.tipo))
                      .arg(a.tipoDado)
                      .arg(a.tamanho)
                      .arg(b.nome)
                      .arg(int(b.tipo))
                      .arg(b.tipoDado)
                      .arg(b.tamanho));
  }
  // Every cell is compared with mesmoValor, row by row.
  for (int l = 0; l < rs->quantidadeLinhas(); ++l)
    for (int c = 0; c < rs->quantidadeColunas(); ++c)
      if (!mesmoValor(rs->valor(l, c), relido->valor(l, c)))
        fuzz::falha(QStringLiteral("linha %1, coluna %2: %3 relido como %4")
                        .arg(l)
                        .arg(rs->coluna(c).nome)
                        .arg(mostra(rs->valor(l, c)), mostra(relido->valor(l, c))));
  return 0;
}
