/*
 * Wraps one SQLite statement on a Conexao: the constructor prepares it or borrows it from the
 * connection's cache, vincula converts Qt values into the engine's types, passo steps it and
 * reinicia readies it for another value list. Engine failures are recorded on the connection,
 * where callers read the message. A statement that failed to prepare is null, and valido is false.
 */
#include "data/ComandoSql.h"

#include "data/Conexao.h"
#include "data/ErroDados.h"
#include "util/DiaSerial.h"
#include "util/Moeda.h"

#include <sqlcipher/sqlite3.h>

namespace zuq {

ComandoSql::ComandoSql(Conexao& conexao, const QString& sqlite, bool reutilizavel)
    : conexao_(conexao) {
  if (!conexao.handle()) {
    conexao.defineErro(ErroConexaoFechada,
                       QStringLiteral("A conexão com o banco de dados está fechada."));
    return;
  }
  // A borrowed statement is null when the same text is already lent out, or when the cache is full
  // and one is lent. The code then prepares its own copy, which is finalised rather than returned.
  if (reutilizavel) {
    texto_ = sqlite;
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
  // A borrowed statement goes back to the cache, which resets it and clears its values; one
  // prepared here is finalised.
  if (emprestado_)
    conexao_.devolvePreparado(texto_, stmt_);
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
  } else if (v.metaType() == QMetaType::fromType<Moeda>()) {
    // As the program writes an amount: the text "1.234,56". A text column
    // keeps it so; a number column's trigger stores it as the number.
    const QByteArray t = v.value<Moeda>().textoGravacao().toUtf8();
    rc = sqlite3_bind_text64(stmt_, i, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT,
                             SQLITE_UTF8);
  } else {
    // Moeda is tested before this switch because its type id matches none of the cases below.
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
        // A QDate becomes whole days as an integer, while a QDateTime below keeps the time as the
        // fraction of a double.
        rc = sqlite3_bind_int(stmt_, i, DiaSerial::deData(v.toDate()));
        break;
      case QMetaType::QDateTime:
        rc = sqlite3_bind_double(stmt_, i, DiaSerial::deDataHora(v.toDateTime()));
        break;
      case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // SQLITE_TRANSIENT makes the engine copy the bytes, since b is destroyed at the end of
        // this case.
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
  // A count mismatch is refused before binding: "a = ? and b = ?" with one value gives "O comando
  // pede 2 valor(es) e recebeu 1."
  if (valores.size() != quantidadeParametros()) {
    conexao_.defineErro(ErroArgumentos, QStringLiteral("O comando pede %1 valor(es) e recebeu %2.")
                                            .arg(quantidadeParametros())
                                            .arg(valores.size()));
    return false;
  }
  for (int i = 0; i < valores.size(); ++i)
    if (!vincula(i + 1, valores.at(i))) return false;
  return true;
}

void ComandoSql::reinicia() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

int ComandoSql::passo() {
  const int rc = sqlite3_step(stmt_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) conexao_.registraErroSqlite(rc);
  return rc;
}

}  // namespace zuq
