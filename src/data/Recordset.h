#pragma once
#include "util/Moeda.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

namespace zuq {

enum class TipoColuna { Texto, Inteiro, Double, Data, Booleano, Binario };

struct ColunaRecordset {
  QString nome;
  TipoColuna tipo = TipoColuna::Texto;
  int tipoDado = 202;  // the schema's data type code (adVarWChar ...)
  int tamanho = 0;     // declared size (text length), 0 when unknown
};

// A whole result, fetched when the statement ran, read forward by column
// name (names compare ignoring case). Values are typed: dates as QDateTime,
// yes/no as bool, numbers, text, bytes; a missing value is a null QVariant.
class Recordset {
 public:
  Recordset() = default;
  Recordset(QList<ColunaRecordset> colunas, QList<QVariant> valores);

  bool aberto() const { return aberto_; }
  void Close() { aberto_ = false; }
  // End of data (the cursor is past the last row, or there are no rows).
  bool Fim() const { return !aberto_ || linha_ >= quantidadeLinhas(); }
  void MoveNext() {
    if (linha_ < quantidadeLinhas()) ++linha_;
  }
  void MoveFirst() { linha_ = 0; }
  int posicao() const { return linha_; }

  int quantidadeColunas() const { return int(colunas_.size()); }
  int quantidadeLinhas() const {
    return colunas_.isEmpty() ? 0 : int(valores_.size() / colunas_.size());
  }
  const ColunaRecordset& coluna(int i) const { return colunas_.at(i); }
  const QList<ColunaRecordset>& colunas() const { return colunas_; }
  int indiceColuna(const QString& nome) const;

  // The value of a column in the current row (null when the name is unknown
  // or there is no current row).
  QVariant campo(const QString& nome) const;
  QVariant campo(int indice) const;
  const QVariant& valor(int linha, int indice) const {
    return valores_.at(qsizetype(linha) * colunas_.size() + indice);
  }
  // Every value, row after row (shared, not copied).
  const QList<QVariant>& valores() const { return valores_; }
  // Shorthands with the usual conversions of a null value.
  QString texto(const QString& nome) const { return campo(nome).toString(); }
  double numero(const QString& nome) const { return campo(nome).toDouble(); }
  // An amount: a number as stored, a null as 0, a text by the amount rule
  // (with a comma "1.234,56", without one the point is the decimal mark,
  // "-1234.50"). Anything else reads as 0 with *ok false.
  Moeda moeda(const QString& nome, bool* ok = nullptr) const;
  Moeda moeda(int indice, bool* ok = nullptr) const;

 private:
  QList<ColunaRecordset> colunas_;
  QList<QVariant> valores_;
  QHash<QString, int> indices_;
  int linha_ = 0;
  bool aberto_ = false;
};

}  // namespace zuq
