#pragma once
#include <QHash>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace zuq {

class Relogio;

// The one open database file: an SQLCipher connection keyed with the database
// password, with the desktop-database functions, collation and aggregates
// registered. Owns the sqlite3 handle; closing happens in the destructor.
class Conexao {
 public:
  Conexao() = default;
  ~Conexao();
  Conexao(const Conexao&) = delete;
  Conexao& operator=(const Conexao&) = delete;

  // Opens (creating when asked) the file with the password. A password of the
  // form x'64 hex digits' is used as a raw key. Checks the key by reading the
  // schema: a wrong password or a file that is not a database fails here.
  bool abre(const QString& caminho, const QString& senha, bool cria, const Relogio* relogio);
  void fecha();
  bool aberta() const { return db_ != nullptr; }
  const QString& caminho() const { return caminho_; }

  // Runs SQLite text directly (the program's own DDL and pragmas only).
  bool executaDireto(const QString& sql);
  bool emTransacao() const;
  qint64 linhasAlteradas() const;
  // PRAGMA quick_check: true when the file reports "ok"; otherwise false with
  // the first problem found in *problema.
  bool verificaIntegridade(QString* problema = nullptr);

  int ultimoErro() const { return erro_; }
  const QString& ultimaMensagem() const { return mensagem_; }
  void defineErro(int numero, const QString& mensagem) {
    erro_ = numero;
    mensagem_ = mensagem;
  }
  void registraErroSqlite(int codigo);

  sqlite3* handle() const { return db_; }

  // Savepoint numbering of the nested transaction guards.
  int proximoPonto() { return ++pontos_; }
  void devolvePonto() {
    if (pontos_ > 0) --pontos_;
  }

  // Prepared statements kept for reuse, by SQLite text. A statement is lent
  // to one command at a time; the cache is emptied when it grows too big and
  // when the connection closes.
  sqlite3_stmt* emprestaPreparado(const QString& sqlite);
  void devolvePreparado(sqlite3_stmt* stmt);

 private:
  struct Preparado {
    sqlite3_stmt* stmt = nullptr;
    bool emprestado = false;
  };
  void finalizaPreparados();

  sqlite3* db_ = nullptr;
  QHash<QString, Preparado> preparados_;
  QString caminho_;
  int pontos_ = 0;
  int erro_ = 0;
  QString mensagem_;
};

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
  // -1/0, numbers as numbers, text as text, bytes as a blob, null as NULL.
  bool vincula(int indice1, const QVariant& valor);
  bool vinculaTodos(const QVariantList& valores);
  // Steps once: SQLITE_ROW, SQLITE_DONE or an error code.
  int passo();
  sqlite3_stmt* handle() const { return stmt_; }

 private:
  Conexao& conexao_;
  sqlite3_stmt* stmt_ = nullptr;
  bool emprestado_ = false;
};

}  // namespace zuq
