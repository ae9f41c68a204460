#include "data/Conexao.h"

#include "data/FuncoesJet.h"
#include "data/MensagensSqlite.h"
#include "util/DiaSerial.h"

#include <sqlcipher/sqlite3.h>
#include <QFileInfo>

namespace zuq {

Conexao::~Conexao() { fecha(); }

void Conexao::fecha() {
  finalizaPreparados();
  if (db_) {
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

void Conexao::registraErroSqlite(int codigo) {
  const char* msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(codigo);
  erro_ = codigo & 0xff;
  mensagem_ = traduzMensagemSqlite(QString::fromUtf8(msg));
}

bool Conexao::abre(const QString& caminho, const QString& senha, bool cria,
                   const Relogio* relogio) {
  fecha();
  erro_ = 0;
  mensagem_.clear();
  caminho_ = caminho;
  if (!cria && !QFileInfo::exists(caminho)) {
    defineErro(14, QStringLiteral("Arquivo não encontrado: ") + caminho);
    return false;
  }
  // The existence check above stands for "do not create"; the flag stays so
  // that attached files (the compaction copy) can be created.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(caminho.toUtf8().constData(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    registraErroSqlite(rc);
    fecha();
    return false;
  }
  sqlite3_extended_result_codes(db_, 0);
  const QByteArray chave = senha.toUtf8();
  if (chave.startsWith("x'") && chave.endsWith('\'')) {
    // A raw key skips the key derivation (tests use it).
    rc = sqlite3_exec(db_, ("PRAGMA key = \"" + chave + "\"").constData(), nullptr, nullptr,
                      nullptr);
  } else {
    rc = sqlite3_key(db_, chave.constData(), int(chave.size()));
  }
  if (rc != SQLITE_OK) {
    registraErroSqlite(rc);
    fecha();
    return false;
  }
  // A wrong key only shows at the first read.
  rc = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    if (rc == SQLITE_NOTADB) {
      defineErro(26, QStringLiteral("O arquivo não é um banco de dados deste programa, está "
                                    "danificado ou a senha do banco de dados está incorreta."));
    } else {
      registraErroSqlite(rc);
    }
    fecha();
    return false;
  }
  sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  sqlite3_busy_timeout(db_, 5000);
  registraFuncoesJet(db_, relogio);
  return true;
}

bool Conexao::executaDireto(const QString& sql) {
  if (!db_) {
    defineErro(3704, QStringLiteral("A conexão com o banco de dados está fechada."));
    return false;
  }
  char* err = nullptr;
  const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    erro_ = rc & 0xff;
    mensagem_ = traduzMensagemSqlite(QString::fromUtf8(err ? err : sqlite3_errstr(rc)));
    sqlite3_free(err);
    return false;
  }
  return true;
}

sqlite3_stmt* Conexao::emprestaPreparado(const QString& sqlite) {
  auto it = preparados_.find(sqlite);
  if (it != preparados_.end()) {
    if (it->emprestado) return nullptr;
    it->emprestado = true;
    return it->stmt;
  }
  // Keep the cache small: the program runs a few dozen distinct statements.
  if (preparados_.size() >= 96) {
    bool algumEmprestado = false;
    for (const Preparado& p : std::as_const(preparados_)) algumEmprestado |= p.emprestado;
    if (algumEmprestado) return nullptr;
    finalizaPreparados();
  }
  const QByteArray utf8 = sqlite.toUtf8();
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &stmt, nullptr);
  if (rc != SQLITE_OK) {
    registraErroSqlite(rc);
    sqlite3_finalize(stmt);
    return nullptr;
  }
  preparados_.insert(sqlite, {stmt, true});
  return stmt;
}

void Conexao::devolvePreparado(sqlite3_stmt* stmt) {
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  for (Preparado& p : preparados_) {
    if (p.stmt == stmt) {
      p.emprestado = false;
      return;
    }
  }
}

void Conexao::finalizaPreparados() {
  for (const Preparado& p : std::as_const(preparados_)) sqlite3_finalize(p.stmt);
  preparados_.clear();
}

bool Conexao::emTransacao() const { return db_ && !sqlite3_get_autocommit(db_); }

qint64 Conexao::linhasAlteradas() const { return db_ ? sqlite3_changes(db_) : 0; }

bool Conexao::verificaIntegridade(QString* problema) {
  ComandoSql cmd(*this, QStringLiteral("PRAGMA quick_check"));
  if (!cmd.valido()) {
    if (problema) *problema = mensagem_;
    return false;
  }
  const int rc = cmd.passo();
  if (rc != SQLITE_ROW) {
    if (problema) *problema = mensagem_;
    return false;
  }
  const QString resultado =
      QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(cmd.handle(), 0)));
  if (resultado == QLatin1String("ok")) return true;
  if (problema) {
    // The report can list every page; the first problem is enough.
    *problema = resultado;
    for (const QString& linha : resultado.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
      if (linha.startsWith(QLatin1String("***"))) continue;
      *problema = linha.trimmed();
      break;
    }
  }
  return false;
}

ComandoSql::ComandoSql(Conexao& conexao, const QString& sqlite, bool reutilizavel)
    : conexao_(conexao) {
  if (!conexao.handle()) {
    conexao.defineErro(3704, QStringLiteral("A conexão com o banco de dados está fechada."));
    return;
  }
  if (reutilizavel) {
    stmt_ = conexao.emprestaPreparado(sqlite);
    emprestado_ = stmt_ != nullptr;
    if (emprestado_) return;
  }
  const QByteArray utf8 = sqlite.toUtf8();
  const int rc =
      sqlite3_prepare_v2(conexao.handle(), utf8.constData(), int(utf8.size()), &stmt_, nullptr);
  if (rc != SQLITE_OK) {
    conexao.registraErroSqlite(rc);
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
}

ComandoSql::~ComandoSql() {
  if (emprestado_)
    conexao_.devolvePreparado(stmt_);
  else
    sqlite3_finalize(stmt_);
}

int ComandoSql::quantidadeParametros() const {
  return stmt_ ? sqlite3_bind_parameter_count(stmt_) : 0;
}

int ComandoSql::quantidadeColunas() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

bool ComandoSql::somenteLeitura() const { return stmt_ && sqlite3_stmt_readonly(stmt_) != 0; }

bool ComandoSql::vincula(int i, const QVariant& v) {
  int rc = SQLITE_OK;
  if (v.isNull() || !v.isValid()) {
    rc = sqlite3_bind_null(stmt_, i);
  } else {
    switch (v.typeId()) {
      case QMetaType::Bool:
        rc = sqlite3_bind_int(stmt_, i, v.toBool() ? -1 : 0);
        break;
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::Short:
      case QMetaType::UShort:
      case QMetaType::Long:
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
        rc = sqlite3_bind_int64(stmt_, i, v.toLongLong());
        break;
      case QMetaType::Double:
      case QMetaType::Float:
        rc = sqlite3_bind_double(stmt_, i, v.toDouble());
        break;
      case QMetaType::QDate:
        rc = sqlite3_bind_int(stmt_, i, DiaSerial::deData(v.toDate()));
        break;
      case QMetaType::QDateTime:
        rc = sqlite3_bind_double(stmt_, i, DiaSerial::deDataHora(v.toDateTime()));
        break;
      case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        rc = sqlite3_bind_blob64(stmt_, i, b.constData(), sqlite3_uint64(b.size()),
                                 SQLITE_TRANSIENT);
        break;
      }
      default: {
        const QByteArray t = v.toString().toUtf8();
        rc = sqlite3_bind_text64(stmt_, i, t.constData(), sqlite3_uint64(t.size()),
                                 SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
      }
    }
  }
  if (rc != SQLITE_OK) {
    conexao_.registraErroSqlite(rc);
    return false;
  }
  return true;
}

bool ComandoSql::vinculaTodos(const QVariantList& valores) {
  if (valores.size() != quantidadeParametros()) {
    conexao_.defineErro(3001, QStringLiteral("O comando pede %1 valor(es) e recebeu %2.")
                                  .arg(quantidadeParametros())
                                  .arg(valores.size()));
    return false;
  }
  for (int i = 0; i < valores.size(); ++i)
    if (!vincula(i + 1, valores.at(i))) return false;
  return true;
}

int ComandoSql::passo() {
  const int rc = sqlite3_step(stmt_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) conexao_.registraErroSqlite(rc);
  return rc;
}

}  // namespace zuq
