#pragma once
#include <QList>
#include <QString>

namespace zuq {

// Data type codes of the columns, with the names the schema has always used.
enum TipoDado {
  adSmallInt = 2,
  adInteger = 3,
  adDouble = 5,
  adDate = 7,
  adBoolean = 11,
  adVarWChar = 202,
  adLongVarWChar = 203,
  adLongVarBinary = 205,
};

// One column handed to the table builder: added, or dropped when Excluir.
struct DefinicaoColuna {
  QString Nome;
  int Tipo = adVarWChar;
  int Tamanho = 50;
  bool Chave = false;
  bool Excluir = false;
};

// A column of the final schema with the upgrade step that adds it (0 = base).
struct ColunaEsquema {
  const char* tabela;
  const char* coluna;
  int tipo;
  int tamanho;
  bool chave;
  int passo;
};

const QList<ColunaEsquema>& colunasEsquema();

// The column definitions of a table as the schema lists them; with names,
// only those columns, in the order asked.
QList<DefinicaoColuna> colunasDe(const QString& tabela, const QStringList& nomes = {});
// The SQL type declared for a column: the declared type carries the data type
// and, for text, its size ("VARCHAR(50)"); text compares case-insensitively.
QString declaracaoTipo(int tipo, int tamanho);
// Reads a declared type back: data type code and size.
void tipoDeDeclaracao(const QString& declarado, int* tipo, int* tamanho);

}  // namespace zuq
