// The translator of the desktop-database dialect: any text is translated or
// refused without fault, and every accepted translation is one statement
// without comments, which the engine prepares on an in-memory database with
// the program's tables and functions (when the engine refuses it, that is
// only an error message) with as many parameters as the translation counts.
// Statements that only read are also run, so that the dialect's functions
// see what a statement can hand them.
#include "ApoioFuzz.h"
#include "data/DefinicaoEsquema.h"
#include "data/DialetoJet.h"
#include "data/FuncoesJet.h"

#include <sqlcipher/sqlite3.h>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

using namespace zuq;

namespace {

sqlite3* banco = nullptr;
int passos = 0;

// Where a comment would start outside quotes and brackets; -1 when none.
qsizetype inicioDeComentario(const QString& sql) {
  const qsizetype n = sql.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = sql.at(i);
    QChar fecha;
    if (c == u'\'' || c == u'"' || c == u'`')
      fecha = c;
    else if (c == u'[')
      fecha = u']';
    if (!fecha.isNull()) {
      ++i;
      while (i < n && sql.at(i) != fecha) ++i;
      continue;  // a doubled quote reopens at the next turn
    }
    if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') return i;
    if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') return i;
  }
  return -1;
}

void criaTabelas() {
  QMap<QString, QStringList> tabelas;
  for (const ColunaEsquema& c : colunasEsquema()) {
    QString d =
        QString::fromLatin1(c.coluna) + QLatin1Char(' ') + declaracaoTipo(c.tipo, c.tamanho);
    if (c.tipo == adVarWChar || c.tipo == adLongVarWChar) d += QStringLiteral(" COLLATE JETTEXTO");
    tabelas[QString::fromLatin1(c.tabela)] << d;
  }
  for (auto it = tabelas.cbegin(); it != tabelas.cend(); ++it) {
    const QByteArray sql =
        (QStringLiteral("CREATE TABLE ") + it.key() + QLatin1Char('(') + it->join(u',') + u')')
            .toUtf8();
    if (sqlite3_exec(banco, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
      fuzz::falha(QStringLiteral("tabela não criada: ") + QString::fromUtf8(sql));
  }
  // A few rows, so that the functions and aggregates see values.
  sqlite3_exec(banco,
               "INSERT INTO tbTipoPgtoDesp VALUES (1,'Dinheiro',-1);"
               "INSERT INTO tbTipoPgtoDesp VALUES (2,'1.234,56',0);"
               "INSERT INTO tbTipoPgtoDesp VALUES (3,NULL,NULL);",
               nullptr, nullptr, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::iniciaAplicacao();
  if (sqlite3_open(":memory:", &banco) != SQLITE_OK) fuzz::falha(QStringLiteral("sem banco"));
  registraFuncoesJet(banco, nullptr);
  criaTabelas();
  // A statement that runs too long (a recursive query) is stopped.
  sqlite3_progress_handler(
      banco, 1000, [](void*) { return ++passos > 200 ? 1 : 0; }, nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  if (tamanho > 4096) return 0;
  const QString jet = QString::fromUtf8(fuzz::bytes(dados, tamanho));
  const TraducaoJet t = DialetoJet::traduz(jet);
  if (!t.ok) {
    if (t.erro.isEmpty()) fuzz::falha(QStringLiteral("recusado sem motivo"));
    return 0;
  }
  if (const qsizetype i = inicioDeComentario(t.sql); i >= 0)
    fuzz::falha(QStringLiteral("comentário na posição %1 de \"%2\"").arg(i).arg(t.sql));
  const QByteArray sql = t.sql.toUtf8();
  sqlite3_stmt* st = nullptr;
  const char* resto = nullptr;
  const int rc = sqlite3_prepare_v2(banco, sql.constData(), int(sql.size()), &st, &resto);
  if (rc != SQLITE_OK) return 0;
  if (!st) {
    if (!jet.trimmed().isEmpty())
      fuzz::falha(QStringLiteral("nenhum comando em \"%1\"").arg(t.sql));
    return 0;
  }
  if (resto && !QByteArray(resto).trimmed().isEmpty()) {
    sqlite3_finalize(st);
    fuzz::falha(QStringLiteral("mais de um comando em \"%1\"").arg(t.sql));
  }
  if (sqlite3_bind_parameter_count(st) != t.parametros) {
    const int n = sqlite3_bind_parameter_count(st);
    sqlite3_finalize(st);
    fuzz::falha(QStringLiteral("%1 parâmetros contados, %2 no comando \"%3\"")
                    .arg(t.parametros)
                    .arg(n)
                    .arg(t.sql));
  }
  // Only queries run (ATTACH, PRAGMA and transaction statements also count
  // as read-only for the engine, and ATTACH would create files).
  static const QRegularExpression consulta(QStringLiteral("^[\\s(]*(SELECT|WITH|VALUES)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
  if (sqlite3_stmt_readonly(st) && consulta.match(t.sql).hasMatch()) {
    passos = 0;
    for (int linhas = 0; linhas < 50 && sqlite3_step(st) == SQLITE_ROW; ++linhas) {
    }
  }
  sqlite3_finalize(st);
  return 0;
}
