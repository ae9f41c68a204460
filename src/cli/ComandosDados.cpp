// zuq-cli commands on the database: "atualizar", "sql", and the two that crash
// trials use: "criar-versao" (a file as an older version left it) and
// "conferir-banco" (the file as it lies, without the start-up's upgrade).
#include "cli/Comandos.h"
#include "cli/ExecucaoCli.h"
#include "cli/SaidaCli.h"
#include "data/AtualizaBancoDados.h"
#include "data/Conexao.h"
#include "util/Formato.h"

#include <sqlcipher/sqlite3.h>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <functional>

namespace zuq::cli {

namespace {

// Turns a value of a result set into the text that "sql" prints. Null becomes "Null", byte arrays
// become a size note, booleans become "-1" or "0", and doubles use a comma, so 1234.5 prints as
// "1234,5".
QString textoDoValor(const QVariant& v) {
  if (v.isNull()) return QStringLiteral("Null");
  switch (v.typeId()) {
    case QMetaType::QDateTime: {
      const QDateTime dt = v.toDateTime();
      // Only a time of exactly 00:00:00 drops the clock: a value at midnight prints as dd/MM/yyyy,
      // and one a second later prints dd/MM/yyyy HH:mm:ss.
      return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                      : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::Bool:
      return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::Double: {
      // The 'g' format keeps up to 15 significant digits and switches to exponent notation for
      // very large or very small magnitudes. The point is then replaced by a comma.
      QString s = QString::number(v.toDouble(), 'g', 15);
      s.replace(QLatin1Char('.'), QLatin1Char(','));
      return s;
    }
    case QMetaType::QByteArray:
      return QStringLiteral("<binário %1 bytes>").arg(v.toByteArray().size());
    default:
      return v.toString();
  }
}

// Takes no arguments. The work happens inside comContexto, and then the version row is read back
// from systbVersaoDB.
int atualizar(const QStringList& args, ContextoCli& cli) {
  if (!args.isEmpty()) return usoErrado(cli);
  return comContexto(cli, [&](ContextoSistema& ctx) {
    auto rs = ctx.consulta(QStringLiteral("SELECT NumVersao FROM systbVersaoDB"), {}, true);
    // A failed query or a table with no rows refuses with a message. Only the first row is read,
    // and its first field is taken as an integer.
    if (!rs || rs->Fim())
      return recusa(cli, QStringLiteral("Não foi possível ler a versão do banco de dados."));
    SaidaTabela t(cli.saida);
    t.cabecalho({QStringLiteral("Arquivo"), QStringLiteral("Versao")});
    t.linha({QDir::toNativeSeparators(ctx.sPathBancoDados), QString::number(rs->campo(0).toInt())});
    return 0;
  });
}

// The whole SQL text must arrive as one argument, so it has to be quoted on the command line. An
// empty or blank argument, or any extra argument, is a usage error.
int sql(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 1 || args.first().trimmed().isEmpty()) return usoErrado(cli);
  return comContexto(cli, [&](ContextoSistema& ctx) {
    auto r = ctx.executa(args.first(), {}, true);
    // A failed execution returns 1 without a message of its own here.
    if (!r.ok()) return 1;
    SaidaTabela t(cli.saida);
    // With no result set the statement only changed rows, so a single "Linhas" cell shows how many
    // it affected.
    if (!r.rs) {
      t.cabecalho({QStringLiteral("Linhas")});
      t.linha({QString::number(qint64(r.linhas))});
      return 0;
    }
    const Recordset& rs = *r.rs;
    QStringList cab;
    // The headers are the result's column names. Each cell is formatted by textoDoValor, one
    // printed row per stored row.
    for (const auto& c : rs.colunas()) cab << c.nome;
    t.cabecalho(cab);
    for (int l = 0; l < rs.quantidadeLinhas(); ++l) {
      QStringList linha;
      for (int c = 0; c < rs.quantidadeColunas(); ++c) linha << textoDoValor(rs.valor(l, c));
      t.linha(linha);
    }
    return 0;
  });
}

// The context with the data folder's paths and database password set, as the
// start-up sets them, but nothing opened or built.
int comCaminhos(ContextoCli& cli, const std::function<int(ContextoSistema&)>& f) {
  // Messages go to the CLI's error stream and the clock is the CLI's own. Configuration comes from
  // cli.arquivoConfig.
  MensagensTerminal mensagens(cli.erro);
  Servicos servicos;
  servicos.mensagens = &mensagens;
  servicos.relogio = &cli.relogio;
  ContextoSistema ctx(servicos, ContextoSistema::criaConfiguracoes(cli.arquivoConfig));
  // Without a folder from the CLI, the data folder is resolved from the executable's directory.
  // Otherwise the folder is handed over as if it were a "--dados" argument.
  const QString pasta = cli.pastaDados.isEmpty()
                            ? resolvePastaDados({}, QCoreApplication::applicationDirPath())
                            : resolvePastaDados({QStringLiteral("--dados"), cli.pastaDados}, {});
  QString problema;
  // The password is read before any path is set. Any problem text refuses the command, even if a
  // password was returned.
  ctx.sSenhaBanco = senhaBancoDados(ctx, &problema);
  if (!problema.isEmpty()) return recusa(cli, problema);
  // The absolute path plus a trailing slash lets file names be appended directly. For example,
  // "dados" under /home/x gives /home/x/dados/SistemaZUQ.mdb.
  ctx.sPathDados = QDir(pasta).absolutePath() + QLatin1Char('/');
  ctx.sPathBancoDados = ctx.sPathDados + QStringLiteral("SistemaZUQ.mdb");
  ctx.sPathComprovantes = ctx.sPathDados + QStringLiteral("Comprovante_zip");
  return f(ctx);
}

// The first argument must be an integer from 1 to AtualizaBancoDados::VersaoAtual. With no
// arguments, ok stays false, so "", "0" and "abc" all end in a usage error.
int criarVersao(const QStringList& args, ContextoCli& cli) {
  bool ok = false;
  const int versao = !args.isEmpty() ? args.first().toInt(&ok) : 0;
  if (!ok || versao < 1 || versao > AtualizaBancoDados::VersaoAtual) return usoErrado(cli);
  return comCaminhos(cli, [&](ContextoSistema& ctx) {
    // Refuses when the file already exists, so an existing database is never replaced.
    if (QFileInfo::exists(ctx.sPathBancoDados))
      return recusa(cli, QStringLiteral("O banco de dados já existe: ") +
                             QDir::toNativeSeparators(ctx.sPathBancoDados));
    AtualizaBancoDados construtor(ctx);
    if (!construtor.criaNaVersao(versao))
      return recusa(cli, QStringLiteral("Não foi possível criar o banco de dados."));
    // The rows of that time, written as the engine's own text in one transaction.
    if (args.size() > 1) {
      // A separate Conexao runs each extra argument as raw engine SQL between BEGIN and COMMIT.
      Conexao conexao;
      if (!conexao.abre(ctx.sPathBancoDados, ctx.sSenhaBanco, false, &cli.relogio) ||
          !conexao.executaDireto(QStringLiteral("BEGIN")))
        return recusa(cli, conexao.ultimaMensagem());
      for (const QString& comando : args.mid(1)) {
        if (!conexao.executaDireto(comando)) {
          // The reason is read before fecha so that the message is the failing statement's. The
          // connection is closed before the file is removed.
          const QString motivo = conexao.ultimaMensagem();
          conexao.fecha();
          QFile::remove(ctx.sPathBancoDados);  // refused: nothing is left behind
          return recusa(cli, motivo);
        }
      }
      if (!conexao.executaDireto(QStringLiteral("COMMIT")))
        return recusa(cli, conexao.ultimaMensagem());
    }
    // Reports the path and the version that was asked for.
    SaidaTabela t(cli.saida);
    t.cabecalho({QStringLiteral("Arquivo"), QStringLiteral("Versao")});
    t.linha({QDir::toNativeSeparators(ctx.sPathBancoDados), QString::number(versao)});
    return 0;
  });
}

// One text per row, the columns separated by tabs (blobs as hexadecimal).
QStringList linhasDaTabela(sqlite3* db, const QString& tabela, bool* ok) {
  // The table name is quoted as an identifier with inner quotes doubled, so a"b becomes "a""b". ok
  // turns false when prepare fails or a step returns neither a row nor done. The rows read until
  // then still come back.
  QStringList linhas;
  sqlite3_stmt* st = nullptr;
  QString id = tabela;
  id.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  *ok = sqlite3_prepare_v2(db, ("SELECT * FROM \"" + id + "\"").toUtf8().constData(), -1, &st,
                           nullptr) == SQLITE_OK;
  // When prepare fails the loop never runs. st stays null, and sqlite3_finalize on null does
  // nothing.
  while (*ok) {
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) {
      *ok = false;
      break;
    }
    QStringList campos;
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
      // Integers and reals fall to the default branch and come out as SQLite's own text of the
      // value.
      switch (sqlite3_column_type(st, c)) {
        case SQLITE_NULL:
          campos << QStringLiteral("Null");
          break;
        case SQLITE_BLOB:
          campos << QString::fromLatin1(
              QByteArray(static_cast<const char*>(sqlite3_column_blob(st, c)),
                         sqlite3_column_bytes(st, c))
                  .toHex());
          break;
        default:
          // The text pointer is taken before the byte count, so the count refers to the UTF-8 form
          // just produced.
          campos << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                      sqlite3_column_bytes(st, c));
      }
    }
    linhas << campos.join(QLatin1Char('\t'));
  }
  sqlite3_finalize(st);
  return linhas;
}

// The file is opened with a bare Conexao instead of comContexto, so whatever upgrade the context
// would run never touches it. A missing file or a wrong password refuses.
int conferirBanco(const QStringList& args, ContextoCli& cli) {
  return comCaminhos(cli, [&](ContextoSistema& ctx) {
    if (!QFileInfo::exists(ctx.sPathBancoDados))
      return recusa(cli, QStringLiteral("O banco de dados não existe: ") +
                             QDir::toNativeSeparators(ctx.sPathBancoDados));
    Conexao conexao;
    if (!conexao.abre(ctx.sPathBancoDados, ctx.sSenhaBanco, false, &cli.relogio))
      return recusa(cli, QStringLiteral("O banco de dados não abre com a sua senha: ") +
                             conexao.ultimaMensagem());
    sqlite3* db = conexao.handle();
    QString integridade;
    {
      sqlite3_stmt* st = nullptr;
      // Every row of integrity_check is joined with "; ", and a sound file yields the single word
      // "ok". If prepare fails, the text stays empty and prints as "?".
      if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
        QStringList problemas;
        while (sqlite3_step(st) == SQLITE_ROW)
          problemas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        integridade = problemas.join(QStringLiteral("; "));
      }
      sqlite3_finalize(st);
    }
    int versao = 0;
    {
      sqlite3_stmt* st = nullptr;
      // The version stays 0 when the table cannot be read or has no rows.
      if (sqlite3_prepare_v2(db, "SELECT NumVersao FROM systbVersaoDB", -1, &st, nullptr) ==
              SQLITE_OK &&
          sqlite3_step(st) == SQLITE_ROW)
        versao = sqlite3_column_int(st, 0);
      sqlite3_finalize(st);
    }
    SaidaTabela t(cli.saida);
    t.cabecalho({QStringLiteral("Integridade"), QStringLiteral("Versao")});
    t.linha({integridade.isEmpty() ? QStringLiteral("?") : integridade, QString::number(versao)});
    // With no table names, the exit code depends only on integrity: 0 for "ok", 1 otherwise.
    if (args.isEmpty()) return integridade == QLatin1String("ok") ? 0 : 1;
    t.cabecalho({QStringLiteral("Tabela"), QStringLiteral("Linhas"), QStringLiteral("Resumo")});
    bool tudo = integridade == QLatin1String("ok");
    for (const QString& tabela : args) {
      bool ok = false;
      QStringList linhas = linhasDaTabela(db, tabela, &ok);
      // Sorting before hashing makes the digest independent of row order. Rows "2\tb" and "1\ta"
      // in either order hash the text "1\ta\n2\tb".
      std::sort(linhas.begin(), linhas.end());
      const QByteArray resumo = QCryptographicHash::hash(linhas.join(QLatin1Char('\n')).toUtf8(),
                                                         QCryptographicHash::Sha256)
                                    .toHex();
      // An unreadable table prints "?" for both count and digest.
      t.linha({tabela, ok ? QString::number(linhas.size()) : QStringLiteral("?"),
               ok ? QString::fromLatin1(resumo) : QStringLiteral("?")});
      // Any table that cannot be read, or an integrity result other than "ok", turns the exit code
      // into 1.
      tudo = tudo && ok;
    }
    return tudo ? 0 : 1;
  });
}

}  // namespace

// Each entry holds the command name, its argument syntax, its help text and the function that runs
// it.
QList<DefinicaoComando> comandosDados() {
  return {
      {QStringLiteral("atualizar"), QString(),
       QStringLiteral("Cria ou atualiza o banco de dados; mostra o arquivo e a versão do esquema."),
       atualizar},
      {QStringLiteral("sql"), QStringLiteral("\"COMANDO\""),
       QStringLiteral("Executa um comando SQL no dialeto do programa; uma consulta mostra as "
                      "linhas, os demais comandos a quantidade de linhas afetadas."),
       sql},
      {QStringLiteral("criar-versao"), QStringLiteral("VERSAO [SQL...]"),
       QStringLiteral("Cria o banco de dados (que ainda não existe) como uma versão antiga do "
                      "programa o deixava e executa nele os comandos SQL do motor, numa "
                      "transação, para testar a atualização do esquema."),
       criarVersao},
      {QStringLiteral("conferir-banco"), QStringLiteral("[TABELA...]"),
       QStringLiteral("Abre o banco de dados como está (sem atualizá-lo), mostra o resultado de "
                      "PRAGMA integrity_check e a versão do esquema e, de cada tabela, as linhas "
                      "e um resumo SHA-256 do conteúdo (independente da ordem)."),
       conferirBanco},
  };
}

}  // namespace zuq::cli
