/*
 * Builds the column-name index once, at construction, and serves values of the current row from a
 * flat list stored row after row. Amounts are converted according to the stored value's type. Name
 * lookups go through indiceColuna and then to the index overloads, which give null or a zero
 * amount when there is no current row.
 */
#include "data/Recordset.h"

namespace zuq {

Recordset::Recordset(QList<ColunaRecordset> colunas, QList<QVariant> valores)
    : colunas_(std::move(colunas)), valores_(std::move(valores)), aberto_(true) {
  // Walking backward makes the first of several same-named columns win, ignoring case: for "Id" at
  // 0 and "ID" at 2, the index keeps "id" → 0.
  for (int i = int(colunas_.size()) - 1; i >= 0; --i)
    indices_.insert(colunas_[i].nome.toLower(), i);
}

int Recordset::indiceColuna(const QString& nome) const {
  auto it = indices_.constFind(nome.toLower());
  if (it != indices_.constEnd()) return it.value();
  // "Tabela.Coluna" finds the column named "Coluna".
  const int ponto = int(nome.lastIndexOf(QLatin1Char('.')));
  // Only the asked name loses its prefix. A stored name such as "T.Valor" is found by "T.Valor"
  // but not by "Valor".
  if (ponto >= 0) return indices_.value(nome.mid(ponto + 1).toLower(), -1);
  return -1;
}

QVariant Recordset::campo(const QString& nome) const {
  const int i = indiceColuna(nome);
  if (i < 0) {
    qWarning("Recordset: coluna inexistente: %s", qPrintable(nome));
    return {};
  }
  return campo(i);
}

QVariant Recordset::campo(int indice) const {
  if (Fim() || indice < 0 || indice >= colunas_.size()) return {};
  return valor(linha_, indice);
}

Moeda Recordset::moeda(const QString& nome, bool* ok) const {
  const int i = indiceColuna(nome);
  if (i < 0) {
    qWarning("Recordset: coluna inexistente: %s", qPrintable(nome));
    if (ok) *ok = false;
    return {};
  }
  return moeda(i, ok);
}

Moeda Recordset::moeda(int indice, bool* ok) const {
  const QVariant v = campo(indice);
  bool certo = true;
  Moeda m;
  switch (v.typeId()) {
    case QMetaType::UnknownType:
      break;  // null
    case QMetaType::LongLong:
    case QMetaType::Int:
      m = Moeda::deDezMilesimos(v.toLongLong() * Moeda::Escala);
      break;
    case QMetaType::Double:
      // The engine's number, read back as the shortest decimal it stands for.
      m = Moeda::deDouble(v.toDouble());
      break;
    case QMetaType::QString:
      if (auto t = Moeda::deTexto(v.toString())) {
        m = *t;
      } else {
        // A text that is neither an amount nor blank leaves the amount at its default and reports
        // *ok false.
        certo = v.toString().trimmed().isEmpty();  // a blank text is no amount: 0
      }
      break;
    default:
      if (v.metaType() == QMetaType::fromType<Moeda>())
        m = v.value<Moeda>();
      else
        certo = v.isNull();
      break;
  }
  if (ok) *ok = certo;
  return m;
}

}  // namespace zuq
