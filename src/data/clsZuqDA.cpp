/*
 * Runs the gateway's numbered operations against an encrypted SQLite database: opening and closing
 * a connection, running translated dialect statements, the keyed write from the record buffer,
 * repeated statements and compaction into a checked copy. ExecutaOperacaoADO is the entry point:
 * it applies the transaction step on the connection already open, dispatches on the operation, and
 * turns a result set into XML when asked. Queries come back as static result sets whose column
 * types are settled from declarations, the translation's date list or the values themselves. Each
 * failure is recorded in ultimoErro_ and ultimaMensagem_, and its number is returned as the
 * result; 0 means success.
 */
#include "data/clsZuqDA.h"

#include "data/ComandoSql.h"
#include "data/DefinicaoEsquema.h"
#include "data/ErroDados.h"
#include "data/FuncoesJet.h"
#include "services/Relogio.h"
#include "services/ServicoMensagens.h"
#include "util/ArquivoPrivado.h"
#include "util/Compactacao.h"
#include "util/DiaSerial.h"
#include "util/NomePrograma.h"
#include "util/SubstituiArquivo.h"

#include <sqlcipher/sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace zuq {

namespace {

// Table and column names are pasted into SQL text, so each must pass the dialect's simple-name
// rule first.
bool nomeValido(const QString& nome) { return DialetoJet::nomeSimples(nome); }

// Any data-type code not listed here, text codes included, gives Texto.
TipoColuna tipoDeDado(int tipoDado) {
  switch (tipoDado) {
    case adSmallInt:
    case adInteger:
      return TipoColuna::Inteiro;
    case adDouble:
      return TipoColuna::Double;
    case adDate:
      return TipoColuna::Data;
    case adBoolean:
      return TipoColuna::Booleano;
    case adLongVarBinary:
      return TipoColuna::Binario;
    default:
      return TipoColuna::Texto;
  }
}

// Goes by the storage class of the value actually stored, not by the declared type; NULL and any
// other class give an invalid QVariant, which later passes treat as null. Text and blobs are
// copied with their byte counts, so embedded zero bytes are kept.
QVariant valorDaColuna(sqlite3_stmt* st, int i) {
  switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
      return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
      return QVariant(sqlite3_column_double(st, i));
    case SQLITE_TEXT:
      return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                        sqlite3_column_bytes(st, i)));
    case SQLITE_BLOB:
      return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)),
                                 sqlite3_column_bytes(st, i)));
    default:
      return QVariant();
  }
}

// Reads every row of a prepared statement into a static result set.
bool buscaTudo(ComandoSql& cmd, const TraducaoJet& tr, std::shared_ptr<Recordset>* rs) {
  // Values are stored flat in row order: row l, column i sits at l*n+i. On any step result other
  // than SQLITE_DONE it returns false before building anything, so *rs is left as it was.
  sqlite3_stmt* st = cmd.handle();
  const int n = sqlite3_column_count(st);
  QList<ColunaRecordset> colunas(n);
  QList<bool> declarada(n, false);
  for (int i = 0; i < n; ++i) {
    colunas[i].nome = QString::fromUtf8(sqlite3_column_name(st, i));
    // Expression columns have no declared type; they stay undeclared here and are typed from their
    // values below.
    if (const char* d = sqlite3_column_decltype(st, i)) {
      tipoDeDeclaracao(QString::fromUtf8(d), &colunas[i].tipoDado, &colunas[i].tamanho);
      colunas[i].tipo = tipoDeDado(colunas[i].tipoDado);
      declarada[i] = true;
    }
    // The translation's date columns override any declaration; the match is on the lowercased
    // result column name.
    if (tr.colunasData.contains(colunas[i].nome.toLower())) {
      colunas[i].tipo = TipoColuna::Data;
      colunas[i].tipoDado = adDate;
      colunas[i].tamanho = 8;
      declarada[i] = true;
    }
  }
  QList<QVariant> valores;
  int rc;
  while ((rc = cmd.passo()) == SQLITE_ROW) {
    for (int i = 0; i < n; ++i) valores.append(valorDaColuna(st, i));
  }
  if (rc != SQLITE_DONE) return false;
  // Columns of expressions take their type from their values.
  const int linhas = n ? int(valores.size() / n) : 0;
  for (int i = 0; i < n; ++i) {
    if (declarada[i]) continue;
    // Precedence is text, then blob, then double, then integer: a column holding 3 and 2.5 becomes
    // Double, one holding 3 and "x" becomes Texto of size 255. A column with only nulls keeps
    // whatever its ColunaRecordset started with.
    bool temDouble = false, temInteiro = false, temBlob = false, temTexto = false;
    for (int l = 0; l < linhas; ++l) {
      switch (valores[qsizetype(l) * n + i].typeId()) {
        case QMetaType::Double:
          temDouble = true;
          break;
        case QMetaType::LongLong:
          temInteiro = true;
          break;
        case QMetaType::QByteArray:
          temBlob = true;
          break;
        case QMetaType::QString:
          temTexto = true;
          break;
        default:
          break;
      }
    }
    ColunaRecordset& c = colunas[i];
    if (temTexto) {
      c.tipo = TipoColuna::Texto;
      c.tipoDado = adVarWChar;
      c.tamanho = 255;
    } else if (temBlob) {
      c.tipo = TipoColuna::Binario;
      c.tipoDado = adLongVarBinary;
    } else if (temDouble) {
      c.tipo = TipoColuna::Double;
      c.tipoDado = adDouble;
      c.tamanho = 8;
    } else if (temInteiro) {
      c.tipo = TipoColuna::Inteiro;
      c.tipoDado = adInteger;
      c.tamanho = 4;
    }
  }
  // Dates and yes/no values as their own types.
  for (int i = 0; i < n; ++i) {
    // A Data column's stored number is a serial day turned into a date-time, a Booleano number is
    // true when nonzero, and integers in a Double column become doubles, so each column holds one
    // value type; text in these columns is left as it is.
    const TipoColuna t = colunas[i].tipo;
    if (t != TipoColuna::Data && t != TipoColuna::Booleano && t != TipoColuna::Double) continue;
    for (int l = 0; l < linhas; ++l) {
      QVariant& v = valores[qsizetype(l) * n + i];
      if (v.isNull()) continue;
      const int id = v.typeId();
      const bool numero = id == QMetaType::LongLong || id == QMetaType::Double;
      if (t == TipoColuna::Data && numero) {
        v = DiaSerial::paraDataHora(v.toDouble());
      } else if (t == TipoColuna::Booleano && numero) {
        v = QVariant(v.toDouble() != 0.0);
      } else if (t == TipoColuna::Double && id == QMetaType::LongLong) {
        v = QVariant(v.toDouble());
      }
    }
  }
  *rs = std::make_shared<Recordset>(std::move(colunas), std::move(valores));
  return true;
}

}  // namespace

// Both pointers may be null: falha then shows no message, and compacta falls back to the system
// date.
clsZuqDA::clsZuqDA(ServicoMensagens* mensagens, const Relogio* relogio, QString tituloAplicacao)
    : mensagens_(mensagens), relogio_(relogio), titulo_(std::move(tituloAplicacao)) {}

// For folder /d on 2025-03-07 this gives /d/<title>-mdb-202503.zip, so every compaction in one
// month uses the same archive name.
QString clsZuqDA::nomeZipCompactacao(const QString& pastaDados, const QDate& hoje) {
  return QDir(pastaDados)
      .filePath(tituloPrograma() + QStringLiteral("-mdb-") +
                hoje.toString(QStringLiteral("yyyyMM")) + QStringLiteral(".zip"));
}

// A failed translation is cached as well, so the same bad text is not translated again. Past 1000
// entries the whole cache is dropped rather than trimmed.
const TraducaoJet& clsZuqDA::traducao(const QString& jet) {
  auto it = cache_.constFind(jet);
  if (it != cache_.constEnd()) return it.value();
  if (cache_.size() > 1000) cache_.clear();
  return *cache_.insert(jet, DialetoJet::traduz(jet));
}

// Returns the number as a double so a caller can return it directly as the operation's result.
double clsZuqDA::falha(int numero, const QString& descricao, bool exibe) {
  ultimoErro_ = numero;
  ultimaMensagem_ = descricao;
  if (exibe && mensagens_) {
    mensagens_->mensagem(
        textoErro(titulo_, QStringLiteral("ZUQDllDA.ExecutaOperacaoADO"), numero, descricao),
        IconeMensagem::Critico);
  }
  return numero;
}

// A connection that fails without a code reports ErroGenerico, so the caller never gets 0, which
// would read as success.
std::shared_ptr<Conexao> clsZuqDA::abreConexao(const QString& caminho, const QString& senha,
                                               int tempoLimiteMs, int* erro, QString* mensagem) {
  auto c = std::make_shared<Conexao>();
  if (!c->abre(caminho, senha, false, relogio_)) {
    *erro = c->ultimoErro() ? c->ultimoErro() : ErroGenerico;
    *mensagem = c->ultimaMensagem();
    return nullptr;
  }
  c->defineTempoLimite(tempoLimiteMs);
  return c;
}

// On success exactly one of *rs (a query) and *linhas (any other statement) is set. On failure the
// error stays on the connection, the translation error included through defineErro, so callers
// report it with falhaConexao.
bool clsZuqDA::executaSql(Conexao& c, const QString& jet, const QVariantList& valores,
                          std::shared_ptr<Recordset>* rs, double* linhas) {
  const TraducaoJet& tr = traducao(jet);
  if (!tr.ok) {
    c.defineErro(ErroTraducao, QStringLiteral("Comando SQL não reconhecido: ") + tr.erro);
    return false;
  }
  ComandoSql cmd(c, tr.sql, true);
  if (!cmd.valido()) return false;
  if (!cmd.vinculaTodos(valores)) return false;
  // A statement that gives columns is a query, whatever its text says; any
  // other runs and reports the rows it changed.
  if (cmd.quantidadeColunas() > 0) return buscaTudo(cmd, tr, rs);
  // A statement that returns no columns must finish in a single step.
  if (cmd.passo() != SQLITE_DONE) return false;
  *linhas = double(c.linhasAlteradas());
  return true;
}

// Returns 0 or the error number. rsResultado is cleared first, so a failed call never hands back
// an earlier result.
double clsZuqDA::ExecutaOperacaoADO(const QString& Param_ServerName, const QString& Param_Dbq,
                                    const QString& Param_UID, const QString& Param_Pwd,
                                    std::shared_ptr<Conexao>& Param_Connection, int TipoOperacao,
                                    QString& Param_Query, std::shared_ptr<Recordset>& rsResultado,
                                    int Transacao, int Driver, int Provider, double TimeOut,
                                    double& Param_LinhasAfetadas, bool bExibeMsgErro,
                                    bool param_Retorna_XML, const QString& ArquivoXMLPathFile,
                                    QString& retArquivoXML, const QVariantList& valores) {
  Q_UNUSED(Param_Dbq);
  Q_UNUSED(Param_UID);
  Q_UNUSED(Driver);
  Q_UNUSED(Provider);
  Q_UNUSED(ArquivoXMLPathFile);
  ultimoErro_ = 0;
  ultimaMensagem_.clear();
  // Seconds; 0 (or less) means 120. Fractions count: the engine waits in milliseconds.
  const int tempoLimiteMs = TimeOut <= 0 ? 120000 : int(std::min(TimeOut, 86400.0) * 1000);
  rsResultado.reset();

  // The transaction step comes first, on the connection there is.
  if (Param_Connection && Param_Connection->aberta() && Transacao != trNenhuma &&
      TipoOperacao != opAbreConexao) {
    Conexao& c = *Param_Connection;
    bool ok = true;
    switch (Transacao) {
      case trInicia:
        ok = c.executaDireto(QStringLiteral("BEGIN"));
        break;
      case trConfirma:
        ok = c.executaDireto(QStringLiteral("COMMIT"));
        break;
      case trDesfaz:
        ok = c.executaDireto(QStringLiteral("ROLLBACK"));
        break;
      default:
        break;
    }
    if (!ok) return falhaConexao(c, bExibeMsgErro);
  }

  switch (TipoOperacao) {
    case opAbreConexao: {
      int erro = 0;
      QString msg;
      auto c = abreConexao(Param_ServerName, Param_Pwd, tempoLimiteMs, &erro, &msg);
      if (!c) return falha(erro, msg, bExibeMsgErro);
      Param_Connection = c;
      // The begin runs on the fresh connection only after it has been stored in Param_Connection,
      // so the caller holds it even when the begin fails.
      if (Transacao == trInicia && !c->executaDireto(QStringLiteral("BEGIN")))
        return falhaConexao(*c, bExibeMsgErro);
      break;
    }
    case opExecuta:
    case opConsultaComLinhas: {
      // An empty query runs nothing and returns 0 with no result.
      if (Param_Query.isEmpty()) break;
      if (!Param_Connection || !Param_Connection->aberta()) {
        int erro = 0;
        QString msg;
        auto c = abreConexao(Param_ServerName, Param_Pwd, tempoLimiteMs, &erro, &msg);
        if (!c) return falha(erro, msg, bExibeMsgErro);
        Param_Connection = c;
      }
      Conexao& c = *Param_Connection;
      c.defineTempoLimite(tempoLimiteMs);
      QString jet = Param_Query;
      const QString aparado = Param_Query.trimmed();
      // "  tbCadTabINSS " is trimmed and opened as SELECT * FROM tbCadTabINSS; text with any inner
      // blank is passed on as a statement.
      if (!aparado.isEmpty() &&
          std::none_of(aparado.cbegin(), aparado.cend(), [](QChar ch) { return ch.isSpace(); })) {
        // A text without blanks is a table name: the whole table is opened.
        if (!nomeValido(aparado))
          return falha(ErroNomeInvalido, QStringLiteral("Nome de tabela inválido: ") + aparado,
                       bExibeMsgErro);
        jet = QStringLiteral("SELECT * FROM ") + aparado;
      }
      std::shared_ptr<Recordset> rs;
      double linhas = 0;
      if (!executaSql(c, jet, valores, &rs, &linhas)) return falhaConexao(c, bExibeMsgErro);
      // A null rs means a non-query. For opConsultaComLinhas an empty result gives no rsResultado,
      // while opExecuta hands back even an empty one.
      if (!rs) {
        Param_LinhasAfetadas = linhas;
      } else if (TipoOperacao == opExecuta || !rs->Fim()) {
        rsResultado = rs;
      }
      break;
    }
    case opFechaConexao:
      // Only drops the caller's shared reference; other holders keep the connection.
      Param_Connection.reset();
      break;
    case opCompacta: {
      // Compaction opens its own connections on the path and does not use Param_Connection.
      const double e = compacta(Param_ServerName, Param_Pwd, bExibeMsgErro);
      if (e != 0) return e;
      break;
    }
    case opGravaRegistro: {
      if (!Param_Connection || !Param_Connection->aberta())
        return falha(ErroConexaoFechada,
                     QStringLiteral("A conexão com o banco de dados está fechada."), bExibeMsgErro);
      const double e =
          gravaRegistro(*Param_Connection, Param_Query, Param_LinhasAfetadas, bExibeMsgErro);
      if (e != 0) return e;
      break;
    }
    default:
      return falha(ErroArgumentos, QStringLiteral("Operação desconhecida: %1").arg(TipoOperacao),
                   bExibeMsgErro);
  }

  // XML is made only when there is a result set; without a converter set, asking for it is an
  // error even though the operation itself ran.
  if (param_Retorna_XML && rsResultado) {
    if (!conversorXml_)
      return falha(ErroConversaoXml,
                   QStringLiteral("A conversão do resultado em XML não está disponível."),
                   bExibeMsgErro);
    retArquivoXML = conversorXml_(*rsResultado);
  }
  return 0;
}

// One prepared statement is bound and stepped once per value list. *feitas counts the lists that
// ran, so five lists failing on the third leave 2; no transaction is begun here.
double clsZuqDA::ExecutaLote(Conexao& c, const QString& jet, const QList<QVariantList>& valores,
                             qsizetype* feitas, bool exibe) {
  ultimoErro_ = 0;
  ultimaMensagem_.clear();
  *feitas = 0;
  const TraducaoJet& tr = traducao(jet);
  if (!tr.ok)
    return falha(ErroTraducao, QStringLiteral("Comando SQL não reconhecido: ") + tr.erro, exibe);
  ComandoSql cmd(c, tr.sql, true);
  if (!cmd.valido()) return falhaConexao(c, exibe);
  if (cmd.quantidadeColunas() > 0)
    return falha(ErroArgumentos, QStringLiteral("O comando repetido não pode devolver linhas."),
                 exibe);
  for (const QVariantList& lista : valores) {
    if (!cmd.vinculaTodos(lista) || cmd.passo() != SQLITE_DONE) return falhaConexao(c, exibe);
    // The reset lets the same statement take the next list's values and run again.
    cmd.reinicia();
    ++*feitas;
  }
  return 0;
}

// Works on a copy and empties the buffer first, so even a rejected call leaves it empty. query
// receives the matching select text for the caller.
double clsZuqDA::gravaRegistro(Conexao& c, QString& query, double& linhas, bool exibe) {
  RegistroGravacao& r = RegistroGravacao_;
  // The buffer is emptied whatever happens.
  const RegistroGravacao reg = r;
  r.limpa();
  query = QStringLiteral("Select * from ") + reg.NomeTabela + QLatin1Char(' ') + reg.Condicao;
  if (!nomeValido(reg.NomeTabela))
    return falha(ErroNomeInvalido, QStringLiteral("Nome de tabela inválido: ") + reg.NomeTabela,
                 exibe);
  if (reg.NomeCampo.size() != reg.ValorCampo.size() || reg.NomeCampo.isEmpty())
    return falha(ErroArgumentos,
                 QStringLiteral("Os campos e os valores do registro não correspondem."), exibe);
  for (const QString& campo : reg.NomeCampo)
    if (!nomeValido(campo))
      return falha(ErroNomeInvalido, QStringLiteral("Nome de coluna inválido: ") + campo, exibe);

  // Without a condition, or with no matching row, the values are inserted; otherwise the row found
  // is updated by its rowid.
  qint64 rowid = -1;
  if (!reg.Condicao.trimmed().isEmpty()) {
    std::shared_ptr<Recordset> rs;
    double n = 0;
    if (!executaSql(c,
                    QStringLiteral("SELECT rowid AS zuq_rowid FROM ") + reg.NomeTabela +
                        QLatin1Char(' ') + reg.Condicao,
                    reg.ValoresCondicao, &rs, &n))
      return falhaConexao(c, exibe);
    // Only the first matching row is updated, even when the condition matches several.
    if (rs && !rs->Fim()) rowid = rs->campo(0).toLongLong();
  }
  QString sql;
  QVariantList valores = reg.ValorCampo;
  if (rowid < 0) {
    QStringList marcas;
    for (int i = 0; i < reg.NomeCampo.size(); ++i) marcas << QStringLiteral("?");
    sql = QStringLiteral("INSERT INTO ") + reg.NomeTabela + QStringLiteral(" (") +
          reg.NomeCampo.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
          marcas.join(QLatin1Char(',')) + QLatin1Char(')');
  } else {
    QStringList sets;
    for (const QString& campo : reg.NomeCampo) sets << campo + QStringLiteral("=?");
    sql = QStringLiteral("UPDATE ") + reg.NomeTabela + QStringLiteral(" SET ") +
          sets.join(QLatin1Char(',')) + QStringLiteral(" WHERE rowid=?");
    // For fields A,B and a match with rowid 7 this runs UPDATE t SET A=?,B=? WHERE rowid=? with
    // the values A, B, 7.
    valores << rowid;
  }
  ComandoSql cmd(c, sql);
  if (!cmd.valido() || !cmd.vinculaTodos(valores) || cmd.passo() != SQLITE_DONE)
    return falhaConexao(c, exibe);
  linhas = double(c.linhasAlteradas());
  return 0;
}

// Archives the file, exports an encrypted compact copy, checks that copy and then renames it over
// the original; any failure before the rename removes the copy.
double clsZuqDA::compacta(const QString& caminho, const QString& senha, bool exibe) {
  const QFileInfo info(caminho);
  const QDate hoje = relogio_ ? relogio_->hoje() : QDate::currentDate();
  const QString zip = nomeZipCompactacao(info.absolutePath(), hoje);
  // The archive comes first; without it there is no compaction.
  QString motivo;
  if (!CompactaArquivo(caminho, zip, nullptr, &motivo))
    return falha(ErroCompactacao,
                 QStringLiteral("Não foi possível criar a cópia compactada ") + zip +
                     (motivo.isEmpty() ? QString() : QStringLiteral(": ") + motivo),
                 exibe);
  QString temporario = caminho;
  // "dados.mdb" gives "dados_temp.mdb"; a path without ".mdb" gets "_temp" appended, so the copy
  // never has the database's own name.
  temporario.replace(QLatin1String(".mdb"), QLatin1String("_temp.mdb"));
  if (temporario == caminho) temporario += QStringLiteral("_temp");
  // Any copy left by an earlier run is removed so the new one starts empty.
  QFile::remove(temporario);
  // The copy is made owner-only before the engine writes into it.
  if (!criaArquivoPrivado(temporario))
    return falha(ErroCompactacao, QStringLiteral("Não foi possível criar o arquivo ") + temporario,
                 exibe);
  {
    // The source connection lives only in this block, so it is gone before the copy is opened and
    // renamed.
    Conexao c;
    if (!c.abre(caminho, senha, false, relogio_)) return falhaConexao(c, exibe);
    // The copy is written page by page, compact and keyed with the same
    // password; the file name and the key go in as bound values.
    bool ok = false;
    {
      ComandoSql anexa(c, QStringLiteral("ATTACH DATABASE ? AS compacto KEY ?"));
      ok =
          anexa.valido() && anexa.vinculaTodos({temporario, senha}) && anexa.passo() == SQLITE_DONE;
    }
    // The copy needs no journal and no disk writes on the way: a copy cut
    // short is thrown away, and a whole one is checked and written to the
    // disk before it takes the database's name.
    ok = ok && c.executaDireto(QStringLiteral("PRAGMA compacto.journal_mode = OFF")) &&
         c.executaDireto(QStringLiteral("PRAGMA compacto.synchronous = OFF")) &&
         c.executaDireto(QStringLiteral("SELECT sqlcipher_export('compacto')")) &&
         c.executaDireto(QStringLiteral("DETACH DATABASE compacto"));
    if (!ok) {
      // The error is read from the connection before it is closed; then the partial copy is
      // removed.
      const double e = falhaConexao(c, exibe);
      c.fecha();
      QFile::remove(temporario);
      return e;
    }
  }
  // The copy takes the database's place only when it opens with the key and
  // passes the quick check; one rename puts it there, so there is never a
  // moment without the database file.
  {
    Conexao copia;
    QString problema;
    // Opening with the same password proves the copy was keyed as the original; the integrity
    // check rejects a copy that opens but is damaged.
    if (!copia.abre(temporario, senha, false, relogio_) || !copia.verificaIntegridade(&problema)) {
      const QString motivo = problema.isEmpty() ? copia.ultimaMensagem() : problema;
      copia.fecha();
      QFile::remove(temporario);
      return falha(ErroCompactacao,
                   QStringLiteral("A cópia compactada não passou na verificação: ") + motivo,
                   exibe);
    }
  }
  QString erro;
  // The copy is removed when the rename fails, so no stray temporary file is left next to the
  // database.
  if (!substituiArquivo(temporario, caminho, &erro)) {
    QFile::remove(temporario);
    return falha(ErroCompactacao,
                 QStringLiteral("Não foi possível substituir o arquivo ") + caminho +
                     QStringLiteral(": ") + erro,
                 exibe);
  }
  return 0;
}

}  // namespace zuq
