/*
 * Keeps a copy of a ledger month's current rows before a save or import replaces them, and puts
 * that copy back on undo. Saving runs registraTabelas, then leMes (reads the rows in rowid order),
 * then guardaLinhas (encodes them as one CBOR blob), then gravaEntrada (replaces the ledger, month
 * and key's previous entry in systbDiarioGravacao). Undo runs desfaz: it reads and checks the
 * entry with leLinhas and reads the current rows. It resolves byte references against those rows
 * and stores the current rows as the new entry. Then it deletes and reinserts each kept table's
 * month. Both paths run under a TransacaoGuarda and return before confirma() on any failure. The
 * escopos() table links each ledger to its stored name, optional key column and tables.
 */
#include "data/DiarioGravacao.h"

#include "data/BancoDados.h"
#include "data/DialetoJet.h"
#include "data/Recordset.h"
#include "data/TransacaoGuarda.h"
#include "services/Relogio.h"
#include "util/DiaSerial.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborStreamWriter>
#include <QCborValue>
#include <QMultiHash>

#include <zlib.h>

namespace zuq {

namespace {

// The kept rows are one CBOR map (RFC 8949): {"versao": 2, "tabelas": [{
// "tabela": name, "colunas": [names], "linhas": [[values]] }]}. Values keep
// their storage class exactly: null, integer, double, text, bytes (receipt
// archives as they are), yes/no as true/false. Bytes that the save writes
// again unchanged (a receipt nobody touched) are not copied: the value is
// the tag MarcaMesmosBytes over [size, CRC-32], found again among the
// month's rows at the undo. Version 1 entries have no such values.
constexpr int VersaoFormato = 2;
// Tag number that marks a value kept by reference; leValor recognises only this exact tag, and any
// other tag makes the entry unreadable.
constexpr quint64 MarcaMesmosBytes = 0x5A55'4D42;  // private to this table

// One ledger's scope: the enum value, the text stored in the Livro column, the optional key column
// that narrows the month, and the tables a month save replaces.
struct EscopoLivro {
  LivroGravacao livro;
  const char* nome;
  const char* colunaChave;  // nullptr: the month alone is the scope
  QStringList tabelas;
};

// Built once on first call. Order matters, because escopo() falls back to the first entry
// (Despesas).
const QList<EscopoLivro>& escopos() {
  static const QList<EscopoLivro> e = {
      {LivroGravacao::Despesas, "despesas", nullptr, {QStringLiteral("tbMovDesp")}},
      {LivroGravacao::Receitas,
       "receitas",
       nullptr,
       {QStringLiteral("tbMovFolhaPgto"), QStringLiteral("tbMovReceita")}},
      {LivroGravacao::Aplicacao, "aplicacao", "CodAplicacao", {QStringLiteral("tbAplicacao")}},
      {LivroGravacao::Consumo, "consumo", "CodVeiculo", {QStringLiteral("tbConsumo")}},
  };
  return e;
}

// Linear search over the four scopes; an enum value not listed falls back to the Despesas scope
// instead of failing.
const EscopoLivro& escopo(LivroGravacao livro) {
  for (const auto& e : escopos())
    if (e.livro == livro) return e;
  return escopos().first();
}

// Ledgers without a key column store and look up key 0 whatever the caller passes. For example,
// Receitas with chave 7 is kept under Chave 0, so ultima and desfaz with any key find the same
// entry.
int chaveDoLivro(LivroGravacao livro, int chave) { return escopo(livro).colunaChave ? chave : 0; }

// The rows of one table that the ledger's month save replaces.
QString condicao(const EscopoLivro& e) {
  // Appended after "SELECT * FROM t" and "Delete * from t"; valoresCondicao must supply the
  // parameters in the same order.
  QString c = QStringLiteral(" WHERE AnoMes = ?");
  if (e.colunaChave)
    c += QStringLiteral(" AND ") + QLatin1String(e.colunaChave) + QStringLiteral(" = ?");
  return c;
}

// Parameters matching condicao. For Consumo, "202603" with chave 12 gives ["202603", 12] for "
// WHERE AnoMes = ? AND CodVeiculo = ?"; for Despesas it gives only ["202603"].
QVariantList valoresCondicao(const EscopoLivro& e, const QString& anoMes, int chave) {
  QVariantList v{anoMes};
  if (e.colunaChave) v << chave;
  return v;
}

// Text stored in the Origem column; origemDeNome reverses it, and any unrecognised text reads back
// as Gravacao.
QString nomeOrigem(OrigemGravacao o) {
  switch (o) {
    case OrigemGravacao::Importacao:
      return QStringLiteral("importacao");
    case OrigemGravacao::Desfazer:
      return QStringLiteral("desfazer");
    default:
      return QStringLiteral("gravacao");
  }
}

OrigemGravacao origemDeNome(const QString& nome) {
  if (nome == QLatin1String("importacao")) return OrigemGravacao::Importacao;
  if (nome == QLatin1String("desfazer")) return OrigemGravacao::Desfazer;
  return OrigemGravacao::Gravacao;
}

// CRC-32 of the whole array, starting from 0. The same function is used when saving and when
// resolving, so the stored and recomputed values compare directly.
quint32 crc32De(const QByteArray& b) {
  return quint32(crc32_z(0, reinterpret_cast<const Bytef*>(b.constData()), size_t(b.size())));
}

// The bytes a save is about to write, looked up by size, then content.
class BytesGravados {
 public:
  BytesGravados() = default;
  // Empty arrays are skipped, so an empty byte value is always written inline and never by
  // reference. resolveReferencias also ignores empty values, and leValor rejects size 0.
  explicit BytesGravados(const QList<QByteArray>& lista) {
    for (const QByteArray& b : lista)
      if (!b.isEmpty()) porTamanho_.insert(b.size(), b);
  }
  // Walks every value stored under the same size and compares full contents, so a reference is
  // written only when exactly these bytes are among those the save will write.
  bool contem(const QByteArray& b) const {
    for (auto it = porTamanho_.constFind(b.size()); it != porTamanho_.constEnd() && it.key() == b.size();
         ++it)
      if (*it == b) return true;
    return false;
  }

 private:
  QMultiHash<qsizetype, QByteArray> porTamanho_;
};

// Maps each QVariant storage class to a CBOR item. QDate is written as its DiaSerial day number
// and QDateTime as DiaSerial::deDataHora, so leValor returns dates as numbers, not as date values.
void escreveValor(QCborStreamWriter& w, const QVariant& v, const BytesGravados& gravados) {
  if (!v.isValid() || v.isNull()) {
    w.appendNull();
    return;
  }
  switch (v.typeId()) {
    case QMetaType::Bool:
      w.append(v.toBool());
      break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      w.append(qint64(v.toLongLong()));
      break;
    case QMetaType::Double:
      w.append(v.toDouble());
      break;
    case QMetaType::QByteArray: {
      const QByteArray b = v.toByteArray();
      // A by-reference value is the tag followed by [size, CRC-32]; the bytes themselves are
      // omitted.
      if (gravados.contem(b)) {
        w.append(QCborTag(MarcaMesmosBytes));
        w.startArray(2);
        w.append(qint64(b.size()));
        w.append(qint64(crc32De(b)));
        w.endArray();
      } else {
        w.append(b);
      }
      break;
    }
    case QMetaType::QDate:
      w.append(qint64(DiaSerial::deData(v.toDate())));
      break;
    case QMetaType::QDateTime:
      w.append(DiaSerial::deDataHora(v.toDateTime()));
      break;
    // Any other type is kept as its text form.
    default:
      w.append(v.toString());
      break;
  }
}

// Bytes kept by reference: their size and CRC-32, and where they go.
struct ReferenciaBytes {
  int linha = 0;
  int coluna = 0;
  qint64 tamanho = 0;
  quint32 crc = 0;
};

// One table parsed from an entry: its name, column names in stored order, the rows as value lists,
// and the pending references.
struct TabelaGuardada {
  QString tabela;
  QStringList colunas;
  QList<QVariantList> linhas;
  QList<ReferenciaBytes> referencias;  // their values in `linhas` are null until resolved
};

// Returns nullopt for anything malformed. A reference yields a null QVariant placeholder and
// reports its size and CRC through the out parameter.
std::optional<QVariant> leValor(const QCborValue& c, std::optional<ReferenciaBytes>* referencia) {
  if (c.isNull()) return QVariant();
  if (c.isBool()) return QVariant(c.toBool());
  if (c.isInteger()) return QVariant(qlonglong(c.toInteger()));
  if (c.isDouble()) return QVariant(c.toDouble());
  if (c.isString()) return QVariant(c.toString());
  if (c.isByteArray()) return QVariant(c.toByteArray());
  if (c.isTag() && c.tag() == QCborTag(MarcaMesmosBytes)) {
    const QCborValue v = c.taggedValue();
    if (!v.isArray()) return std::nullopt;
    const QCborArray a = v.toArray();
    if (a.size() != 2 || !a.at(0).isInteger() || !a.at(1).isInteger()) return std::nullopt;
    const qint64 tamanho = a.at(0).toInteger(), crc = a.at(1).toInteger();
    // The size must be positive and the CRC must fit in 32 bits. For example, [0, 5] or [10, -1]
    // is rejected, and the whole entry is then treated as damaged.
    if (tamanho <= 0 || crc < 0 || crc > 0xFFFFFFFFLL) return std::nullopt;
    ReferenciaBytes r;
    r.tamanho = tamanho;
    r.crc = quint32(crc);
    *referencia = r;
    return QVariant();
  }
  return std::nullopt;
}

// The month's rows of each table, in stored order (rows a ledger shows in
// load order come back in the same order).
std::optional<QList<std::shared_ptr<Recordset>>> leMes(BancoDados& banco, const EscopoLivro& e,
                                                      const QString& anoMes, int chave,
                                                      const QStringList& tabelas, bool exibeErro) {
  // Returns one recordset per table, in the order of tabelas; callers index these results by that
  // same position. Any failed query returns nullopt with nothing collected.
  QList<std::shared_ptr<Recordset>> lidos;
  for (const QString& t : tabelas) {
    // ORDER BY rowid keeps the stored order, so rows reinserted at undo get new rowids in the same
    // relative order.
    auto rs = banco.consulta(
        QStringLiteral("SELECT * FROM ") + t + condicao(e) + QStringLiteral(" ORDER BY rowid"),
        valoresCondicao(e, anoMes, chave), exibeErro);
    if (!rs) return std::nullopt;
    lidos << rs;
  }
  return lidos;
}

// The rows read by leMes as one CBOR map.
QByteArray guardaLinhas(const QList<std::shared_ptr<Recordset>>& lidos, const QStringList& tabelas,
                        const BytesGravados& gravados) {
  QByteArray dados;
  QCborStreamWriter w(&dados);
  // The stream writer needs exact counts up front: 2 keys here, and array lengths taken from the
  // recordset's column and row counts.
  w.startMap(2);
  w.append(QLatin1String("versao"));
  w.append(qint64(VersaoFormato));
  w.append(QLatin1String("tabelas"));
  w.startArray(quint64(tabelas.size()));
  // lidos and tabelas must be index-aligned, as leMes produces them.
  for (int i = 0; i < tabelas.size(); ++i) {
    const Recordset& rs = *lidos.at(i);
    w.startMap(3);
    w.append(QLatin1String("tabela"));
    w.append(tabelas.at(i));
    w.append(QLatin1String("colunas"));
    w.startArray(quint64(rs.quantidadeColunas()));
    for (const auto& c : rs.colunas()) w.append(c.nome);
    w.endArray();
    w.append(QLatin1String("linhas"));
    w.startArray(quint64(rs.quantidadeLinhas()));
    for (int l = 0; l < rs.quantidadeLinhas(); ++l) {
      w.startArray(quint64(rs.quantidadeColunas()));
      for (int c = 0; c < rs.quantidadeColunas(); ++c) escreveValor(w, rs.valor(l, c), gravados);
      w.endArray();
    }
    w.endArray();
    w.endMap();
  }
  w.endArray();
  w.endMap();
  return dados;
}

// The kept rows, checked: every table belongs to the ledger, every column
// name is a plain name, every row has one value per column.
std::optional<QList<TabelaGuardada>> leLinhas(const QByteArray& dados, const EscopoLivro& e) {
  // Any failed check returns nullopt for the whole entry, and desfaz then reports it as damaged
  // before changing anything.
  QCborParserError erro;
  const QCborValue raiz = QCborValue::fromCbor(dados, &erro);
  if (erro.error != QCborError::NoError || !raiz.isMap()) return std::nullopt;
  const QCborMap mapa = raiz.toMap();
  const qint64 versao = mapa.value(QLatin1String("versao")).toInteger();
  // Accepts version 1 (no references) and the current version; any other or missing version is
  // rejected.
  if (versao != 1 && versao != VersaoFormato) return std::nullopt;
  const QCborValue tabelas = mapa.value(QLatin1String("tabelas"));
  if (!tabelas.isArray()) return std::nullopt;
  QList<TabelaGuardada> r;
  for (const QCborValue& t : tabelas.toArray()) {
    if (!t.isMap()) return std::nullopt;
    const QCborMap m = t.toMap();
    TabelaGuardada g;
    g.tabela = m.value(QLatin1String("tabela")).toString();
    // Each table must belong to this ledger and appear only once. Table and column names are later
    // joined into the Insert text in desfaz, so only listed tables and plain names get through.
    if (!e.tabelas.contains(g.tabela)) return std::nullopt;
    for (const auto& x : r)
      if (x.tabela == g.tabela) return std::nullopt;
    const QCborValue colunas = m.value(QLatin1String("colunas"));
    const QCborValue linhas = m.value(QLatin1String("linhas"));
    if (!colunas.isArray() || !linhas.isArray()) return std::nullopt;
    for (const QCborValue& c : colunas.toArray()) {
      const QString nome = c.toString();
      // Each column name must be a string, a plain name, and not repeated in the same table.
      if (!c.isString() || !DialetoJet::nomeSimples(nome) || g.colunas.contains(nome))
        return std::nullopt;
      g.colunas << nome;
    }
    for (const QCborValue& l : linhas.toArray()) {
      // Each row must be an array with exactly one value per column, so the Insert's placeholders
      // match.
      if (!l.isArray() || l.toArray().size() != g.colunas.size()) return std::nullopt;
      QVariantList valores;
      for (const QCborValue& v : l.toArray()) {
        std::optional<ReferenciaBytes> referencia;
        // Version 1 entries are read without a reference slot.
        auto lido = leValor(v, versao == 1 ? nullptr : &referencia);
        if (!lido) return std::nullopt;
        if (referencia) {
          // The reference points at the null placeholder pushed just below. Its row index is the
          // number of rows already stored; its column index is the number of values already read
          // in this row.
          referencia->linha = int(g.linhas.size());
          referencia->coluna = int(valores.size());
          g.referencias << *referencia;
        }
        valores << *lido;
      }
      g.linhas << valores;
    }
    r << g;
  }
  return r;
}

// Puts back, into each kept table, the bytes kept by reference: the same
// bytes (size and CRC-32) among the rows read now. False when some are no
// longer there (the month was changed by other means since).
bool resolveReferencias(QList<TabelaGuardada>& guardadas, const QStringList& tabelas,
                        const QList<std::shared_ptr<Recordset>>& atuais) {
  // desfaz builds tabelas from the kept tables themselves, so indexOf always finds a position in
  // atuais that matches leMes's order.
  for (TabelaGuardada& g : guardadas) {
    if (g.referencias.isEmpty()) continue;
    const Recordset& rs = *atuais.at(tabelas.indexOf(g.tabela));
    // Candidates are the non-empty byte values in any column of the current rows, grouped by size.
    QMultiHash<qint64, QByteArray> porTamanho;
    for (const QVariant& v : rs.valores())
      if (v.typeId() == QMetaType::QByteArray && !v.toByteArray().isEmpty())
        porTamanho.insert(v.toByteArray().size(), v.toByteArray());
    // Keyed by each candidate's data pointer in porTamanho, so a candidate's CRC is computed at
    // most once however many references test it.
    QHash<const char*, quint32> crcs;  // each candidate's CRC, worked out once
    for (const ReferenciaBytes& ref : std::as_const(g.referencias)) {
      bool achou = false;
      for (auto it = porTamanho.constFind(ref.tamanho);
           it != porTamanho.constEnd() && it.key() == ref.tamanho; ++it) {
        auto c = crcs.constFind(it->constData());
        const quint32 crc = c != crcs.constEnd() ? *c : crcs.insert(it->constData(), crc32De(*it)).value();
        // The first candidate with the same size and CRC is taken as the referenced bytes.
        if (crc == ref.crc) {
          g.linhas[ref.linha][ref.coluna] = *it;
          achou = true;
          break;
        }
      }
      // A single unresolved reference fails the whole undo before anything is written.
      if (!achou) return false;
    }
  }
  return true;
}

// Deletes the existing entry for (Livro, AnoMes, Chave) and inserts the new one, so at most one
// entry per triple remains and the previous level is lost. DataHora comes from the database's
// clock.
bool gravaEntrada(BancoDados& banco, const EscopoLivro& e, const QString& anoMes, int chave,
                  OrigemGravacao origem, const QByteArray& linhas, bool exibeErro) {
  const QVariantList chaveEntrada{QString::fromLatin1(e.nome), anoMes, chave};
  if (!banco
           .executa(QStringLiteral("Delete * from systbDiarioGravacao WHERE Livro = ? AND "
                                   "AnoMes = ? AND Chave = ?"),
                    chaveEntrada, exibeErro)
           .ok())
    return false;
  QVariantList valores = chaveEntrada;
  valores << banco.relogio().agora() << nomeOrigem(origem) << linhas;
  return banco
      .executa(QStringLiteral("Insert INTO systbDiarioGravacao (Livro, AnoMes, Chave, DataHora, "
                              "Origem, Linhas) VALUES (?,?,?,?,?,?)"),
               valores, exibeErro)
      .ok();
}

// Turns "202603" into "03/2026"; expects the year in the first four characters and the month in
// the next two.
QString mesAno(const QString& anoMes) {
  return anoMes.mid(4, 2) + QLatin1Char('/') + anoMes.left(4);
}

}  // namespace

QString GravacaoDesfazivel::pergunta() const {
  // The time is shown to the minute; the wording depends on what made the entry.
  const QString quando = dataHora.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
  switch (origem) {
    case OrigemGravacao::Importacao:
      return QStringLiteral("Desfazer a importação de ") + quando + QLatin1Char('?');
    case OrigemGravacao::Desfazer:
      return QStringLiteral("Refazer a gravação desfeita em ") + quando + QLatin1Char('?');
    default:
      return QStringLiteral("Desfazer a gravação de ") + quando + QLatin1Char('?');
  }
}

QString DiarioGravacao::nomeTabela() { return QStringLiteral("systbDiarioGravacao"); }

QList<DefinicaoColuna> DiarioGravacao::colunas() {
  return {
      {QStringLiteral("Livro"), adVarWChar, 20, true, false},
      {QStringLiteral("AnoMes"), adVarWChar, 50, true, false},
      {QStringLiteral("Chave"), adInteger, 4, true, false},
      {QStringLiteral("DataHora"), adDate, 8, false, false},
      {QStringLiteral("Origem"), adVarWChar, 20, false, false},
      {QStringLiteral("Linhas"), adLongVarBinary, 1073741823, false, false},
  };
}

QString DiarioGravacao::nomeLivro(LivroGravacao livro) {
  return QString::fromLatin1(escopo(livro).nome);
}

std::optional<LivroGravacao> DiarioGravacao::livroDeNome(const QString& nome) {
  for (const auto& e : escopos())
    if (nome == QLatin1String(e.nome)) return e.livro;
  return std::nullopt;
}

QStringList DiarioGravacao::tabelasDoLivro(LivroGravacao livro) { return escopo(livro).tabelas; }

// A normal save: keeps all of the ledger's tables with origin Gravacao.
bool DiarioGravacao::registra(BancoDados& banco, LivroGravacao livro, const QString& anoMes,
                              int chave, bool exibeErro, const QList<QByteArray>& bytesGravados) {
  return registraTabelas(banco, livro, anoMes, chave, escopo(livro).tabelas,
                         OrigemGravacao::Gravacao, exibeErro, bytesGravados);
}

bool DiarioGravacao::registraTabelas(BancoDados& banco, LivroGravacao livro, const QString& anoMes,
                                     int chave, const QStringList& tabelas, OrigemGravacao origem,
                                     bool exibeErro, const QList<QByteArray>& bytesGravados) {
  const EscopoLivro& e = escopo(livro);
  // A table outside the ledger's scope is refused before any transaction or read.
  for (const QString& t : tabelas)
    if (!e.tabelas.contains(t)) return false;
  chave = chaveDoLivro(livro, chave);
  // Every early return below skips confirma(), so nothing done under this guard is committed.
  TransacaoGuarda guarda(banco, exibeErro);
  if (!guarda.ativa()) return false;
  const auto lidos = leMes(banco, e, anoMes, chave, tabelas, exibeErro);
  // gravaEntrada is called only after every table was read, and the blob is built before the old
  // entry is deleted.
  if (!lidos || !gravaEntrada(banco, e, anoMes, chave, origem,
                              guardaLinhas(*lidos, tabelas, BytesGravados(bytesGravados)),
                              exibeErro))
    return false;
  return guarda.confirma();
}

// Writes two separate entries, Despesas with tbMovDesp only and Receitas with tbMovReceita only.
// Undoing the Receitas entry therefore touches tbMovReceita alone, because desfaz deletes and
// refills only the tables listed in the entry.
bool DiarioGravacao::registraImportacaoMes(BancoDados& banco, const QString& anoMes,
                                           bool exibeErro) {
  TransacaoGuarda guarda(banco, exibeErro);
  if (!guarda.ativa()) return false;
  // Both calls run under this outer guard, so a failure in the second returns before the outer
  // confirma().
  if (!registraTabelas(banco, LivroGravacao::Despesas, anoMes, 0, {QStringLiteral("tbMovDesp")},
                       OrigemGravacao::Importacao, exibeErro) ||
      !registraTabelas(banco, LivroGravacao::Receitas, anoMes, 0, {QStringLiteral("tbMovReceita")},
                       OrigemGravacao::Importacao, exibeErro))
    return false;
  return guarda.confirma();
}

// Reads only the date and origin, not the blob. No entry and a failed query both give nullopt.
std::optional<GravacaoDesfazivel> DiarioGravacao::ultima(BancoDados& banco, LivroGravacao livro,
                                                         const QString& anoMes, int chave,
                                                         bool exibeErro) {
  chave = chaveDoLivro(livro, chave);
  auto rs = banco.consulta(QStringLiteral("SELECT DataHora, Origem FROM systbDiarioGravacao "
                                          "WHERE Livro = ? AND AnoMes = ? AND Chave = ?"),
                           {nomeLivro(livro), anoMes, chave}, exibeErro);
  if (!rs || rs->Fim()) return std::nullopt;
  GravacaoDesfazivel g;
  g.livro = livro;
  g.anoMes = anoMes;
  g.chave = chave;
  g.dataHora = rs->campo(0).toDateTime();
  g.origem = origemDeNome(rs->campo(1).toString());
  return g;
}

// Every failure returns before confirma(), with mensagem set and ok left false.
ResultadoDesfazer DiarioGravacao::desfaz(BancoDados& banco, LivroGravacao livro,
                                         const QString& anoMes, int chave, bool exibeErro) {
  const EscopoLivro& e = escopo(livro);
  chave = chaveDoLivro(livro, chave);
  ResultadoDesfazer r;
  // An empty reason means the database failed, and its last message is reported instead.
  auto falha = [&](const QString& motivo) {
    r.mensagem = motivo.isEmpty() ? banco.dados().ultimaMensagem() : motivo;
    return r;
  };

  TransacaoGuarda guarda(banco, exibeErro);
  if (!guarda.ativa()) return falha({});
  auto rs = banco.consulta(QStringLiteral("SELECT DataHora, Origem, Linhas FROM "
                                          "systbDiarioGravacao WHERE Livro = ? AND AnoMes = ? "
                                          "AND Chave = ?"),
                           {nomeLivro(livro), anoMes, chave}, exibeErro);
  if (!rs) return falha({});
  // No entry for this ledger, month and key: reported apart from failures through nadaADesfazer.
  if (rs->Fim()) {
    r.nadaADesfazer = true;
    return falha(mensagemNadaADesfazer(livro, anoMes, chave));
  }
  // Filled before parsing, so even a damaged entry reports which save it was.
  r.desfeita = {livro, anoMes, chave, rs->campo(0).toDateTime(),
                origemDeNome(rs->campo(1).toString())};
  auto guardadas = leLinhas(rs->campo(2).toByteArray(), e);
  if (!guardadas)
    return falha(
        QStringLiteral("A gravação guardada para desfazer está danificada; nada foi "
                       "alterado."));
  // Releases the recordset holding the blob before the reads and writes that follow.
  rs.reset();

  // The rows about to be replaced become the new entry, so the undo can be
  // undone in turn.
  QStringList tabelas;
  for (const auto& g : *guardadas) tabelas << g.tabela;
  // Reads only the tables present in the entry, so tables it lacks stay untouched.
  const auto atuais = leMes(banco, e, anoMes, chave, tabelas, exibeErro);
  if (!atuais) return falha({});
  if (!resolveReferencias(*guardadas, tabelas, *atuais))
    return falha(
        QStringLiteral("Um comprovante da gravação guardada para desfazer não está mais no mês "
                       "(o mês foi alterado por outro caminho); nada foi alterado."));
  // Every byte value going back in, including resolved references, so the new entry refers to them
  // instead of copying. Undoing this undo then finds them again among the restored rows.
  QList<QByteArray> restaurados;
  for (const auto& g : std::as_const(*guardadas))
    for (const QVariantList& linha : g.linhas)
      for (const QVariant& v : linha)
        if (v.typeId() == QMetaType::QByteArray) restaurados << v.toByteArray();
  // The new entry is built from the rows read above, before the deletes, and replaces the entry
  // just read.
  if (!gravaEntrada(banco, e, anoMes, chave, OrigemGravacao::Desfazer,
                    guardaLinhas(*atuais, tabelas, BytesGravados(restaurados)), exibeErro))
    return falha({});

  for (const TabelaGuardada& g : *guardadas) {
    // The month's scope is deleted even when no rows were kept; that is how a save into an empty
    // month is undone back to empty.
    if (!banco
             .executa(QStringLiteral("Delete * from ") + g.tabela + condicao(e),
                      valoresCondicao(e, anoMes, chave), exibeErro)
             .ok())
      return falha({});
    if (g.linhas.isEmpty()) continue;
    QStringList nomes, marcas;
    for (const QString& c : g.colunas) {
      // Uses the bracketed-name form the Jet dialect accepts; the names were checked as plain in
      // leLinhas.
      nomes << QLatin1Char('[') + c + QLatin1Char(']');
      marcas << QStringLiteral("?");
    }
    const QString insere = QStringLiteral("Insert INTO ") + g.tabela + QStringLiteral(" (") +
                           nomes.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                           marcas.join(QLatin1Char(',')) + QLatin1Char(')');
    // r.linhas counts inserted rows over all tables.
    for (const QVariantList& valores : g.linhas) {
      if (!banco.executa(insere, valores, exibeErro).ok()) return falha({});
      ++r.linhas;
    }
  }
  if (!guarda.confirma()) return falha({});
  r.ok = true;
  return r;
}

// Only Aplicacao and Consumo name the key; the month text comes from mesAno.
QString DiarioGravacao::mensagemNadaADesfazer(LivroGravacao livro, const QString& anoMes,
                                              int chave) {
  const QString mes = mesAno(anoMes);
  switch (livro) {
    case LivroGravacao::Receitas:
      return QStringLiteral("Não há gravação das receitas de %1 para desfazer.").arg(mes);
    case LivroGravacao::Aplicacao:
      return QStringLiteral("Não há gravação da aplicação %1 em %2 para desfazer.")
          .arg(chave)
          .arg(mes);
    case LivroGravacao::Consumo:
      return QStringLiteral("Não há gravação do consumo do veículo %1 em %2 para desfazer.")
          .arg(chave)
          .arg(mes);
    default:
      return QStringLiteral("Não há gravação das despesas de %1 para desfazer.").arg(mes);
  }
}

// Forwards to DiarioGravacao::ultima with exibeErro left at its default.
std::optional<GravacaoDesfazivel> ultimaGravacao(BancoDados& ctx, LivroGravacao tipo,
                                                 const QString& anoMes, int chave) {
  return DiarioGravacao::ultima(ctx, tipo, anoMes, chave);
}

// Forwards to DiarioGravacao::desfaz with exibeErro left at its default.
ResultadoDesfazer desfazUltimaGravacao(BancoDados& ctx, LivroGravacao tipo, const QString& anoMes,
                                       int chave) {
  return DiarioGravacao::desfaz(ctx, tipo, anoMes, chave);
}

}  // namespace zuq
