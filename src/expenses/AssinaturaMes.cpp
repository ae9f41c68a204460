/*
 * Computes a SHA-256 fingerprint of a month's stored expense lines and compares it with the one
 * the ledger kept. This lets the ledger notice writes made after its load or its last save.
 */
#include "expenses/AssinaturaMes.h"

#include "data/BancoDados.h"
#include "expenses/MovimentoMes.h"

#include <QCryptographicHash>

namespace zuq {

// length(imgComprovante) stands in for the receipt bytes. The ORDER BY fixes the row order, so the
// same stored lines always give the same hash. A refused query returns an empty array.
QByteArray assinaturaDespesasGravadas(BancoDados& banco, const QString& anoMes, bool exibeErro) {
  auto rs = banco.consulta(
      QStringLiteral("SELECT CodDespesa, ItemDesp, DespPrevista, DataDespesa, DiaVenc, "
                     "ValorDespesa, DataPgto, CodTipo, ObsMovimento, NomeImgComprovante, "
                     "length(imgComprovante) AS TamanhoComprovante FROM tbMovDesp WHERE AnoMes = ? "
                     "ORDER BY CodDespesa, ItemDesp"),
      {anoMes}, exibeErro);
  if (!rs) return {};
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(QByteArrayView("tbMovDesp"));
  for (int l = 0; l < rs->quantidadeLinhas(); ++l) {
    for (int c = 0; c < rs->quantidadeColunas(); ++c) {
      const QVariant v = rs->valor(l, c);
      // Each value is hashed as "size:text", so "ab","c" and "a","bc" differ. Null is a one-byte
      // marker, which keeps it apart from empty text ("0:").
      const QByteArray texto = v.isNull() ? QByteArray("\x01", 1) : v.toString().toUtf8();
      hash.addData(QByteArray::number(texto.size()));
      hash.addData(QByteArrayView(":"));
      hash.addData(texto);
    }
    hash.addData(QByteArrayView("\n"));
  }
  return hash.result();
}

bool despesasAlteradasDesdeCarga(BancoDados& banco, const MovimentoMes& mes, bool* ok,
                                 bool exibeErro) {
  const QByteArray atual = assinaturaDespesasGravadas(banco, mes.anoMes, exibeErro);
  // A SHA-256 result is never empty, so an empty fingerprint only comes from a refused query. That
  // case reports "not changed" with *ok false.
  if (ok) *ok = !atual.isEmpty();
  if (atual.isEmpty()) return false;
  return atual != mes.assinaturaDespesas;
}

}  // namespace zuq
