#include "data/Conexao.h"

#include "data/ComandoSql.h"
#include "data/ErroDados.h"
#include "data/FuncoesJet.h"
#include "data/MensagensSqlite.h"
#include "util/ArquivoPrivado.h"
#include "util/DiaSerial.h"
#include "util/MotivoErro.h"

#include <sqlcipher/sqlite3.h>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <cerrno>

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
  // The file-level failures say what the system answered.
  const int sistema = db_ ? sqlite3_system_errno(db_) : 0;
  if (sistema != 0 && (erro_ == SQLITE_CANTOPEN || erro_ == SQLITE_IOERR))
    mensagem_ += QStringLiteral(" (") + motivoDoSistema(sistema) + QLatin1Char(')');
}

bool Conexao::chaveBrutaValida(const QString& senha) {
  if (senha.size() != 67 || !senha.startsWith(QLatin1String("x'"), Qt::CaseInsensitive) ||
      !senha.endsWith(QLatin1Char('\'')))
    return false;
  return std::all_of(senha.cbegin() + 2, senha.cend() - 1,
                     [](QChar c) { return c.unicode() < 128 && std::isxdigit(c.unicode()); });
}

bool Conexao::abre(const QString& caminho, const QString& senha, bool cria,
                   const Relogio* relogio) {
  fecha();
  erro_ = 0;
  mensagem_.clear();
  if (!cria && !QFileInfo::exists(caminho)) {
    defineErro(SQLITE_CANTOPEN, QStringLiteral("Arquivo não encontrado: ") + caminho);
    return false;
  }
  // A new database file is made owner-only before the engine sees it (the
  // engine would create it readable by all; its journals take its mode).
  if (cria && !criaArquivoPrivado(caminho)) {
    const int motivo = errno;
    defineErro(SQLITE_CANTOPEN, QStringLiteral("Não foi possível criar o arquivo ") + caminho +
                                    QStringLiteral(" (") + motivoDoSistema(motivo) +
                                    QLatin1Char(')'));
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
  // The password goes to the engine as key material, never as SQL text. A
  // raw key (x'64 hex digits') skips the key derivation; anything else that
  // starts like one is a mistake in the setting, not a passphrase.
  if (senha.startsWith(QLatin1String("x'"), Qt::CaseInsensitive) && !chaveBrutaValida(senha)) {
    defineErro(ErroChaveInvalida,
               QStringLiteral("A chave do banco de dados no formato x'...' deve ter exatamente 64 "
                              "dígitos hexadecimais entre os apóstrofos."));
    fecha();
    return false;
  }
  const QByteArray chave = senha.toUtf8();
  rc = sqlite3_key(db_, chave.constData(), int(chave.size()));
  if (rc != SQLITE_OK) {
    registraErroSqlite(rc);
    fecha();
    return false;
  }
  // A wrong key only shows at the first read.
  rc = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    if (rc == SQLITE_NOTADB) {
      defineErro(SQLITE_NOTADB,
                 QStringLiteral("O arquivo não é um banco de dados deste programa, está "
                                "danificado ou a senha do banco de dados está incorreta."));
    } else {
      registraErroSqlite(rc);
    }
    fecha();
    return false;
  }
  sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  // 32 MB of pages (the engine's default is 2 MB): a household's whole file
  // stays decrypted in memory, so a month saved or a table restored does not
  // read and decrypt the same pages again.
  sqlite3_exec(db_, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);
  tempoLimiteMs_ = -1;
  defineTempoLimite(5000);
  registraFuncoesJet(db_, relogio);
  return true;
}

bool Conexao::executaDireto(const QString& sql) {
  if (!db_) {
    defineErro(ErroConexaoFechada, QStringLiteral("A conexão com o banco de dados está fechada."));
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

void Conexao::devolvePreparado(const QString& sqlite, sqlite3_stmt* stmt) {
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  auto it = preparados_.find(sqlite);
  if (it != preparados_.end() && it->stmt == stmt) it->emprestado = false;
}

void Conexao::finalizaPreparados() {
  for (const Preparado& p : std::as_const(preparados_)) sqlite3_finalize(p.stmt);
  preparados_.clear();
}

void Conexao::defineTempoLimite(int milissegundos) {
  if (!db_ || milissegundos == tempoLimiteMs_) return;
  sqlite3_busy_timeout(db_, milissegundos);
  tempoLimiteMs_ = milissegundos;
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

}  // namespace zuq
