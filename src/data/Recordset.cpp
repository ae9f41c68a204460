#include "data/Recordset.h"

namespace zuq {

Recordset::Recordset(QList<ColunaRecordset> colunas, QList<QVariant> valores)
    : colunas_(std::move(colunas)), valores_(std::move(valores)), aberto_(true) {
  for (int i = int(colunas_.size()) - 1; i >= 0; --i)
    indices_.insert(colunas_[i].nome.toLower(), i);
}

int Recordset::indiceColuna(const QString& nome) const {
  auto it = indices_.constFind(nome.toLower());
  if (it != indices_.constEnd()) return it.value();
  // "Tabela.Coluna" finds the column named "Coluna".
  const int ponto = int(nome.lastIndexOf(QLatin1Char('.')));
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

}  // namespace zuq
