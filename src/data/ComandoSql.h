#pragma once
#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3_stmt;

namespace zuq {

class Conexao;

// A prepared statement with its bound values; finalised in the destructor,
// or given back to the connection's cache when it was borrowed from it.
class ComandoSql {
 public:
  ComandoSql(Conexao& conexao, const QString& sqlite, bool reutilizavel = false);
  ~ComandoSql();
  ComandoSql(const ComandoSql&) = delete;
  ComandoSql& operator=(const ComandoSql&) = delete;

  bool valido() const { return stmt_ != nullptr; }
  int quantidadeParametros() const;
  // Columns of the rows the statement returns (0 for statements that return
  // none).
  int quantidadeColunas() const;
  // True when running the statement cannot change the database.
  bool somenteLeitura() const;
  // Binds a value: dates as serial numbers (QDate as whole days), booleans as
  // -1/0, numbers as numbers, a Moeda as the amount text "1.234,56" (stored
  // as text in a text column, as a number in a number column), text as
  // text, bytes as a blob, null as NULL.
  bool vincula(int indice1, const QVariant& valor);
  bool vinculaTodos(const QVariantList& valores);
  // Steps once: SQLITE_ROW, SQLITE_DONE or an error code.
  int passo();
  // Ready to run again with new values (the old ones are cleared).
  void reinicia();
  sqlite3_stmt* handle() const { return stmt_; }

 private:
  Conexao& conexao_;
  QString texto_;  // the cache's key when borrowed
  sqlite3_stmt* stmt_ = nullptr;
  bool emprestado_ = false;
};

}  // namespace zuq
