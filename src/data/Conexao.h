#pragma once
#include <QHash>
#include <QString>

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
  // form x'64 hex digits' is used as a raw key; one that starts with x' but is
  // not exactly that is refused. Checks the key by reading the schema: a
  // wrong password or a file that is not a database fails here.
  bool abre(const QString& caminho, const QString& senha, bool cria, const Relogio* relogio);
  void fecha();
  // x' followed by exactly 64 hexadecimal digits and a closing apostrophe.
  static bool chaveBrutaValida(const QString& senha);
  bool aberta() const { return db_ != nullptr; }

  // Runs SQLite text directly (the program's own DDL and pragmas only).
  bool executaDireto(const QString& sql);
  bool emTransacao() const;
  // How long a statement waits for a file locked by another program.
  void defineTempoLimite(int milissegundos);
  int tempoLimite() const { return tempoLimiteMs_; }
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
  void devolvePreparado(const QString& sqlite, sqlite3_stmt* stmt);

 private:
  struct Preparado {
    sqlite3_stmt* stmt = nullptr;
    bool emprestado = false;
  };
  void finalizaPreparados();

  sqlite3* db_ = nullptr;
  QHash<QString, Preparado> preparados_;
  int pontos_ = 0;
  int tempoLimiteMs_ = 0;
  int erro_ = 0;
  QString mensagem_;
};

}  // namespace zuq
