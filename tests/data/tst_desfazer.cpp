// Undo of a month save in each ledger: the rows a save replaced come back
// exactly (receipts, amounts, yes/no and nulls as stored), one level deep,
// an undo can be undone, an import of the month can be undone, and a save
// or an undo that fails changes nothing, the journal included.
#include "AmbienteTeste.h"
#include "data/ComandoSql.h"
#include "data/Conexao.h"
#include "data/DiarioGravacao.h"
#include "expenses/BackupMes.h"
#include "expenses/MovimentoMes.h"
#include "investments/MovAplicacao.h"
#include "util/DiaSerial.h"
#include "vehicles/ConsumoMes.h"

#include <sqlcipher/sqlite3.h>
#include <QBuffer>
#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QCryptographicHash>
#include <QImage>
#include <QTest>

using namespace zuq;

Q_DECLARE_METATYPE(zuq::LivroGravacao)

namespace {

const QString Mes = QStringLiteral("202603");

Moeda m(const char* t) { return *Moeda::deTexto(QString::fromUtf8(t)); }
int dia(int d) { return DiaSerial::deData(QDate(2026, 3, d)); }

// Every row of a table, exactly as stored (storage class and value; blobs by
// size and digest), a month and key at a time in stored order.
QStringList linhasExatas(AmbienteTeste& a, const QString& tabela, const QString& ordem) {
  QStringList r;
  ComandoSql cmd(*a.ctx->cnConexao, QStringLiteral("SELECT * FROM ") + tabela +
                                        QStringLiteral(" ORDER BY ") + ordem +
                                        QStringLiteral(", rowid"));
  if (!cmd.valido()) return {QStringLiteral("erro")};
  sqlite3_stmt* st = cmd.handle();
  while (cmd.passo() == SQLITE_ROW) {
    QStringList l;
    for (int i = 0; i < sqlite3_column_count(st); ++i) {
      switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER:
          l << QStringLiteral("i:%1").arg(sqlite3_column_int64(st, i));
          break;
        case SQLITE_FLOAT:
          l << QStringLiteral("r:") + QString::number(sqlite3_column_double(st, i), 'g', 17);
          break;
        case SQLITE_TEXT:
          l << QStringLiteral("t:'") +
                   QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))) +
                   QLatin1Char('\'');
          break;
        case SQLITE_BLOB: {
          const QByteArray b(static_cast<const char*>(sqlite3_column_blob(st, i)),
                             sqlite3_column_bytes(st, i));
          l << QStringLiteral("b:%1:").arg(b.size()) +
                   QString::fromLatin1(
                       QCryptographicHash::hash(b, QCryptographicHash::Sha1).toHex());
          break;
        }
        default:
          l << QStringLiteral("n");
      }
    }
    r << tabela + QLatin1Char('|') + l.join(QLatin1Char('|'));
  }
  return r;
}

// The five tables the ledgers save, whole: other months and other keys must
// come through every save and undo untouched.
QStringList estado(AmbienteTeste& a) {
  return linhasExatas(a, QStringLiteral("tbMovDesp"), QStringLiteral("AnoMes")) +
         linhasExatas(a, QStringLiteral("tbMovReceita"), QStringLiteral("AnoMes")) +
         linhasExatas(a, QStringLiteral("tbMovFolhaPgto"), QStringLiteral("AnoMes")) +
         linhasExatas(a, QStringLiteral("tbAplicacao"), QStringLiteral("AnoMes, CodAplicacao")) +
         linhasExatas(a, QStringLiteral("tbConsumo"), QStringLiteral("AnoMes, CodVeiculo"));
}

QStringList diario(AmbienteTeste& a) {
  return linhasExatas(a, QStringLiteral("systbDiarioGravacao"),
                      QStringLiteral("Livro, AnoMes, Chave"));
}

QByteArray figura(QRgb cor) {
  QImage img(40, 30, QImage::Format_RGB32);
  img.fill(cor);
  QByteArray png;
  QBuffer b(&png);
  b.open(QIODevice::WriteOnly);
  img.save(&b, "PNG");
  return png;
}

// What the household had before the saves under test: rows of March and
// February in every ledger, with values whose storage an undo must keep
// (a receipt, an amount that is no exact decimal, nulls, a false yes/no,
// two fill-ups of one date in a table without a key).
void semeia(AmbienteTeste& a) {
  Conexao& c = *a.ctx->cnConexao;
  const char* comandos[] = {
      "INSERT INTO tbMovDesp VALUES ('202603', 5, 1, NULL, 0, 46090, '1.234,56', 46085, 2, "
      "'obs  com espaços ', 'ArqBinario-7', ?)",
      "INSERT INTO tbMovDesp VALUES ('202603', 3, 2, 46080, -1, 46100, '89,90', 0, 0, ' ', '', "
      "NULL)",
      "INSERT INTO tbMovDesp VALUES ('202602', 3, 1, 0, 0, 46070, '10,00', 0, 1, ' ', '', NULL)",
      "INSERT INTO tbMovReceita VALUES ('202603', 1, '', '4.000,00', 46112, ' ', 1)",
      "INSERT INTO tbMovReceita VALUES ('202603', 2, ' ', '700,00', 46090, '13º', 2)",
      "INSERT INTO tbMovReceita VALUES ('202602', 1, '', '1,00', 0, ' ', 1)",
      "INSERT INTO tbMovFolhaPgto VALUES ('202603', 1, 'Salário', 0.1 + 0.2, 0, 2473.25, 46092, "
      "0)",
      "INSERT INTO tbMovFolhaPgto VALUES ('202603', 2, '', 0, 0, 0, 0, -1)",
      "INSERT INTO tbAplicacao VALUES ('202603', 1, 46090, 1234.5678, 100, 0)",
      "INSERT INTO tbAplicacao VALUES ('202603', 2, 46090, 50, 0, 0)",
      "INSERT INTO tbAplicacao VALUES ('202602', 1, 46070, 1000, 0, 0)",
      "INSERT INTO tbConsumo VALUES ('202603', 1, 46090, '150,00', 450, 30.5, 'Posto A', "
      "12450)",
      "INSERT INTO tbConsumo VALUES ('202603', 1, 46090, '20,00', 0, 4, ' ', 12450)",
      "INSERT INTO tbConsumo VALUES ('202603', 2, 46091, '99,00', 300, 20, 'Posto B', 900)",
  };
  for (const char* sql : comandos) {
    ComandoSql cmd(c, QString::fromUtf8(sql));
    QVERIFY2(cmd.valido(), sql);
    if (cmd.quantidadeParametros() == 1) QVERIFY(cmd.vincula(1, figura(qRgb(255, 128, 0))));
    QCOMPARE(cmd.passo(), SQLITE_DONE);
  }
}

// The month saved as the ledger window saves it, in one of two versions.
bool grava(AmbienteTeste& a, LivroGravacao livro, int versao) {
  switch (livro) {
    case LivroGravacao::Despesas: {
      auto mes = carregaMes(*a.ctx, Mes);
      if (!mes) return false;
      LinhaDespesa l;
      if (versao == 1) {
        l.defineDespesa(QStringLiteral("Telefone-003"));
        l.item = 1;
        l.valor = m("89,90");
        l.dataVenc = dia(27);
        l.nomeComprovante = QStringLiteral("Telefone-003-1");
        l.comprovante = figura(qRgb(0, 0, 255));
      } else {
        l.defineDespesa(QStringLiteral("Condominio-001"));
        l.item = 1;
        l.valor = m("1.200,00");
        l.dataPgto = dia(10);
        l.defineTipo(QStringLiteral("003-Dinh/Transf"));
      }
      mes->despesas = {l};
      return gravaDespesasMes(*a.ctx, *mes, false).ok;
    }
    case LivroGravacao::Receitas: {
      auto mes = carregaMes(*a.ctx, Mes);
      if (!mes) return false;
      LinhaReceita r;
      r.item = 2;
      if (versao == 1) {
        mes->saldo = {dia(31), m("5.432,10")};
        r.defineDescricao(QStringLiteral("[C]   Créditos - 002"));
        r.valor = m("1.000,00");
        mes->folha[0].descricao = QStringLiteral("Salário");
        mes->folha[0].bruto = m("3.000,00");
        mes->folha[0].liquido = m("2.500,00");
      } else {
        mes->saldo = {0, m("100,00")};
        r.defineDescricao(QStringLiteral("[D]   Aplicação - 003"));
        r.valor = m("50,00");
        mes->folha[1].descricao = QStringLiteral("Férias");
        mes->folha[1].calculaInssPgbl = false;
      }
      mes->receitas = {r};
      return gravaReceitasMes(*a.ctx, *mes, false).ok;
    }
    case LivroGravacao::Aplicacao: {
      const MesAplicacao alvo{2026, 3, 1};
      QList<LancamentoAplicacao> linhas;
      if (versao == 1)
        linhas = {{QDate(2026, 3, 20), m("1.350,00"), m("100,00"), {}, {}, {}},
                  {QDate(2026, 3, 15), m("1.240,00"), {}, {}, {}, {}}};
      else
        linhas = {{QDate(2026, 3, 25), m("2.000,00"), {}, m("10,00"), {}, {}}};
      return GravarMesAplicacao(*a.ctx, alvo, linhas).ok();
    }
    case LivroGravacao::Consumo: {
      const SelecaoConsumo sel{2026, 3, 1};
      QList<LinhaConsumo> linhas;
      if (versao == 1)
        linhas = {{"20/03/2026", "200,00", "500", "40", "", "", "13.400,00", "Posto C"},
                  {"12/03/2026", "150,00", "450", "30", "", "", "12.900,00", ""}};
      else
        linhas = {{"28/03/2026", "75,50", "250", "15,5", "", "", "13.650,00", "Posto D"}};
      return GravarConsumo(*a.ctx, sel, linhas);
    }
  }
  return false;
}

int chaveDe(LivroGravacao livro) {
  return livro == LivroGravacao::Aplicacao || livro == LivroGravacao::Consumo ? 1 : 0;
}

// The rows of the ledger's month and key, over its tables.
int linhasNoMes(AmbienteTeste& a, LivroGravacao livro) {
  int n = 0;
  for (const QString& t : DiarioGravacao::tabelasDoLivro(livro)) {
    QString sql = QStringLiteral("SELECT Count(*) FROM ") + t + QStringLiteral(" WHERE AnoMes = ?");
    if (livro == LivroGravacao::Aplicacao) sql += QStringLiteral(" AND CodAplicacao = 1");
    if (livro == LivroGravacao::Consumo) sql += QStringLiteral(" AND CodVeiculo = 1");
    n += a.ctx->consulta(sql, {Mes})->campo(0).toInt();
  }
  return n;
}

void adicionaLivros() {
  QTest::addColumn<LivroGravacao>("livro");
  QTest::newRow("despesas") << LivroGravacao::Despesas;
  QTest::newRow("receitas") << LivroGravacao::Receitas;
  QTest::newRow("aplicacao") << LivroGravacao::Aplicacao;
  QTest::newRow("consumo") << LivroGravacao::Consumo;
}

const QDateTime T1(QDate(2026, 3, 5), QTime(14, 30, 12));
const QDateTime T2(QDate(2026, 3, 5), QTime(15, 0));
const QDateTime T3(QDate(2026, 3, 6), QTime(9, 15));

}  // namespace

class TstDesfazer : public QObject {
  Q_OBJECT
 private slots:
  void desfazGravacoes_data() { adicionaLivros(); }
  void desfazGravacoes();
  void gravacaoQueFalhaNaoMudaODiario_data() { adicionaLivros(); }
  void gravacaoQueFalhaNaoMudaODiario();
  void desfazImportacaoDoMes();
  void comprovanteRegravadoNaoECopiado();
  void comprovanteMudadoPorOutroCaminho();
  void entradaDanificadaNaoMudaNada_data();
  void entradaDanificadaNaoMudaNada();
  void nomesDosLivros();
};

// After a save, the month comes back as it was; undone again, the save comes
// back; after two saves only the last one can be undone.
void TstDesfazer::desfazGravacoes() {
  QFETCH(LivroGravacao, livro);
  const int chave = chaveDe(livro);
  AmbienteTeste a(T1);
  QVERIFY(a.inicia());
  semeia(a);
  const QStringList antes = estado(a);
  QVERIFY(antes.size() > 10);

  QVERIFY(!ultimaGravacao(*a.ctx, livro, Mes, chave));
  auto r = desfazUltimaGravacao(*a.ctx, livro, Mes, chave);
  QVERIFY(!r.ok && r.nadaADesfazer);
  QCOMPARE(r.mensagem, DiarioGravacao::mensagemNadaADesfazer(livro, Mes, chave));

  QVERIFY(grava(a, livro, 1));
  const QStringList primeira = estado(a);
  QVERIFY(primeira != antes);
  auto u = ultimaGravacao(*a.ctx, livro, Mes, chave);
  QVERIFY(u);
  QCOMPARE(u->dataHora, T1);
  QCOMPARE(u->pergunta(), QStringLiteral("Desfazer a gravação de 05/03/2026 14:30?"));
  // The entry belongs to this ledger, month and key only.
  QVERIFY(!ultimaGravacao(*a.ctx, livro, QStringLiteral("202602"), chave));
  if (chave) QVERIFY(!ultimaGravacao(*a.ctx, livro, Mes, 2));

  a.relogio.define(T2);
  r = desfazUltimaGravacao(*a.ctx, livro, Mes, chave);
  QVERIFY2(r.ok, qPrintable(r.mensagem));
  QCOMPARE(r.desfeita.dataHora, T1);
  QCOMPARE(estado(a), antes);
  QCOMPARE(r.linhas, linhasNoMes(a, livro));

  // The undo is undone in its turn.
  u = ultimaGravacao(*a.ctx, livro, Mes, chave);
  QVERIFY(u);
  QCOMPARE(u->origem, OrigemGravacao::Desfazer);
  QCOMPARE(u->pergunta(), QStringLiteral("Refazer a gravação desfeita em 05/03/2026 15:00?"));
  QVERIFY(desfazUltimaGravacao(*a.ctx, livro, Mes, chave).ok);
  QCOMPARE(estado(a), primeira);

  // Two saves: one level, the second one.
  a.relogio.define(T3);
  QVERIFY(grava(a, livro, 2));
  const QStringList segunda = estado(a);
  r = desfazUltimaGravacao(*a.ctx, livro, Mes, chave);
  QVERIFY(r.ok);
  QCOMPARE(r.desfeita.dataHora, T3);
  QCOMPARE(r.desfeita.origem, OrigemGravacao::Gravacao);
  QCOMPARE(estado(a), primeira);
  QVERIFY(desfazUltimaGravacao(*a.ctx, livro, Mes, chave).ok);
  QCOMPARE(estado(a), segunda);
  QVERIFY(!a.ctx->cnConexao->emTransacao());
}

void TstDesfazer::gravacaoQueFalhaNaoMudaODiario() {
  QFETCH(LivroGravacao, livro);
  const int chave = chaveDe(livro);
  AmbienteTeste a(T1);
  QVERIFY(a.inicia());
  semeia(a);
  const QStringList antes = estado(a);
  QVERIFY(grava(a, livro, 1));
  const QStringList gravado = estado(a);
  const QStringList entrada = diario(a);
  QCOMPARE(entrada.size(), 1);

  // The table a save writes last refuses its rows: everything rolls back.
  const QString tabela = DiarioGravacao::tabelasDoLivro(livro).constLast();
  QVERIFY(a.ctx->cnConexao->executaDireto(QStringLiteral("CREATE TEMP TRIGGER recusa BEFORE "
                                                         "INSERT ON ") +
                                          tabela +
                                          QStringLiteral(" BEGIN SELECT RAISE(ABORT, "
                                                         "'recusada'); END")));
  a.relogio.define(T3);
  QVERIFY(!grava(a, livro, 2));
  QCOMPARE(estado(a), gravado);
  QCOMPARE(diario(a), entrada);
  // An undo that fails halfway (the same refusal) changes nothing either.
  const auto r = desfazUltimaGravacao(*a.ctx, livro, Mes, chave);
  QVERIFY(!r.ok && !r.nadaADesfazer);
  QVERIFY2(r.mensagem.contains(QLatin1String("recusada")), qPrintable(r.mensagem));
  QCOMPARE(estado(a), gravado);
  QCOMPARE(diario(a), entrada);
  QVERIFY(!a.ctx->cnConexao->emTransacao());

  QVERIFY(a.ctx->cnConexao->executaDireto(QStringLiteral("DROP TRIGGER recusa")));
  QCOMPARE(ultimaGravacao(*a.ctx, livro, Mes, chave)->dataHora, T1);
  QVERIFY(desfazUltimaGravacao(*a.ctx, livro, Mes, chave).ok);
  QCOMPARE(estado(a), antes);
}

// The month backup replaces the month's expense and income lines: the import
// keeps both sides first, inside its own transaction, and each side can be
// undone; the payroll rows, which the import leaves, stay as they are.
void TstDesfazer::desfazImportacaoDoMes() {
  AmbienteTeste a(T1);
  QVERIFY(a.inicia());
  semeia(a);
  QVERIFY(grava(a, LivroGravacao::Despesas, 1));
  QVERIFY(grava(a, LivroGravacao::Receitas, 1));
  const QString arquivo = a.pasta.filePath(QStringLiteral("marco.XML"));
  QVERIFY(exportaMesXml(*a.ctx, Mes, arquivo));

  QVERIFY(grava(a, LivroGravacao::Despesas, 2));
  QVERIFY(grava(a, LivroGravacao::Receitas, 2));
  const QStringList antes = estado(a);
  a.relogio.define(T2);
  QVERIFY(importaMesXml(*a.ctx, Mes, arquivo));
  const QStringList importado = estado(a);
  QVERIFY(importado != antes);
  const QStringList entradas = diario(a);

  // An import that fails inside its transaction leaves the journal alone.
  QVERIFY(a.ctx->cnConexao->executaDireto(
      QStringLiteral("CREATE TEMP TRIGGER recusa BEFORE INSERT ON tbMovDesp BEGIN SELECT "
                     "RAISE(ABORT, 'recusada'); END")));
  a.relogio.define(T3);
  QVERIFY(!importaMesXml(*a.ctx, Mes, arquivo));
  QVERIFY(a.ctx->cnConexao->executaDireto(QStringLiteral("DROP TRIGGER recusa")));
  QCOMPARE(estado(a), importado);
  QCOMPARE(diario(a), entradas);

  auto u = ultimaGravacao(*a.ctx, LivroGravacao::Despesas, Mes);
  QVERIFY(u);
  QCOMPARE(u->pergunta(), QStringLiteral("Desfazer a importação de 05/03/2026 15:00?"));
  QCOMPARE(ultimaGravacao(*a.ctx, LivroGravacao::Receitas, Mes)->origem,
           OrigemGravacao::Importacao);
  auto r = desfazUltimaGravacao(*a.ctx, LivroGravacao::Despesas, Mes);
  QVERIFY(r.ok);
  QCOMPARE(r.linhas, 1);
  r = desfazUltimaGravacao(*a.ctx, LivroGravacao::Receitas, Mes);
  QVERIFY(r.ok);
  QCOMPARE(r.linhas, 2);  // the balance line and one income line
  QCOMPARE(estado(a), antes);

  // Undone once more: the imported month is back, payroll rows included.
  QVERIFY(desfazUltimaGravacao(*a.ctx, LivroGravacao::Despesas, Mes).ok);
  QVERIFY(desfazUltimaGravacao(*a.ctx, LivroGravacao::Receitas, Mes).ok);
  QCOMPARE(estado(a), importado);
}

namespace {

// The month saved again as loaded, but for one amount: the receipts go back
// unchanged.
bool regravaComOutroValor(AmbienteTeste& a, const char* valor) {
  auto mes = carregaMes(*a.ctx, Mes);
  if (!mes || mes->despesas.isEmpty()) return false;
  for (LinhaDespesa& l : mes->despesas)
    if (!l.comprovante.isEmpty()) l.valor = m(valor);
  return gravaDespesasMes(*a.ctx, *mes, false).ok;
}

qint64 tamanhoDoDiario(AmbienteTeste& a) {
  return a.ctx->consulta(QStringLiteral("SELECT length(Linhas) FROM systbDiarioGravacao WHERE "
                                        "Livro = 'despesas'"))
      ->campo(0)
      .toLongLong();
}

}  // namespace

// A receipt that a save writes again unchanged is kept by reference, not
// copied; undo and redo still bring back exactly the rows they replaced.
void TstDesfazer::comprovanteRegravadoNaoECopiado() {
  AmbienteTeste a(T1);
  QVERIFY(a.inicia());
  semeia(a);
  // A receipt of 200 KB of noise, which nothing compresses.
  QByteArray grande(200 * 1024, Qt::Uninitialized);
  for (qsizetype i = 0; i < grande.size(); ++i) grande[i] = char((i * 7919 + i / 13) & 0xFF);
  a.sql(QStringLiteral("UPDATE tbMovDesp SET imgComprovante = ? WHERE AnoMes = ? AND "
                       "CodDespesa = 5"),
        {grande, Mes});
  const QStringList antes = estado(a);

  QVERIFY(regravaComOutroValor(a, "2.000,00"));
  QVERIFY2(tamanhoDoDiario(a) < 4096, qPrintable(QString::number(tamanhoDoDiario(a))));
  const QStringList depois = estado(a);
  QVERIFY(depois != antes);

  QVERIFY(desfazUltimaGravacao(*a.ctx, LivroGravacao::Despesas, Mes).ok);
  QCOMPARE(estado(a), antes);
  // The redo entry keeps the receipt by reference too.
  QVERIFY(tamanhoDoDiario(a) < 4096);
  QVERIFY(desfazUltimaGravacao(*a.ctx, LivroGravacao::Despesas, Mes).ok);
  QCOMPARE(estado(a), depois);

  // A save that drops the receipt keeps its bytes whole.
  auto mes = carregaMes(*a.ctx, Mes);
  QVERIFY(mes);
  for (LinhaDespesa& l : mes->despesas) {
    l.comprovante.clear();
    l.nomeComprovante.clear();
  }
  QVERIFY(gravaDespesasMes(*a.ctx, *mes, false).ok);
  QVERIFY(tamanhoDoDiario(a) > grande.size());
  QVERIFY(desfazUltimaGravacao(*a.ctx, LivroGravacao::Despesas, Mes).ok);
  QCOMPARE(estado(a), depois);
}

// When the receipt kept by reference is no longer in the month (changed by
// other means after the save), the undo is refused and nothing changes.
void TstDesfazer::comprovanteMudadoPorOutroCaminho() {
  AmbienteTeste a(T1);
  QVERIFY(a.inicia());
  semeia(a);
  QVERIFY(regravaComOutroValor(a, "7,00"));
  a.sql(QStringLiteral("UPDATE tbMovDesp SET imgComprovante = ? WHERE AnoMes = ? AND "
                       "CodDespesa = 5"),
        {figura(qRgb(1, 2, 3)), Mes});
  const QStringList gravado = estado(a);
  const QStringList entrada = diario(a);
  const auto r = desfazUltimaGravacao(*a.ctx, LivroGravacao::Despesas, Mes);
  QVERIFY(!r.ok && !r.nadaADesfazer);
  QCOMPARE(r.mensagem,
           QStringLiteral("Um comprovante da gravação guardada para desfazer não está mais no mês "
                          "(o mês foi alterado por outro caminho); nada foi alterado."));
  QCOMPARE(estado(a), gravado);
  QCOMPARE(diario(a), entrada);
  QVERIFY(!a.ctx->cnConexao->emTransacao());
}

void TstDesfazer::entradaDanificadaNaoMudaNada_data() {
  QTest::addColumn<QByteArray>("linhas");
  auto entrada = [](const QString& tabela, const QCborArray& colunas, const QCborArray& linhas,
                    int versao = 1) {
    QCborMap t;
    t.insert(QStringLiteral("tabela"), tabela);
    t.insert(QStringLiteral("colunas"), colunas);
    t.insert(QStringLiteral("linhas"), linhas);
    QCborMap raiz;
    raiz.insert(QStringLiteral("versao"), versao);
    raiz.insert(QStringLiteral("tabelas"), QCborArray{t});
    return QCborValue(raiz).toCbor();
  };
  const QCborArray colunas{QStringLiteral("AnoMes"), QStringLiteral("CodDespesa"),
                           QStringLiteral("ItemDesp")};
  const QCborArray linha{QStringLiteral("202603"), 9, 1};
  QTest::newRow("bytes quaisquer") << QByteArray("\xff\x00 não é nada", 16);
  QTest::newRow("versão desconhecida") << entrada(QStringLiteral("tbMovDesp"), colunas, {linha}, 3);
  QTest::newRow("bytes de outro lugar sem tamanho")
      << entrada(QStringLiteral("tbMovDesp"), colunas,
                 {QCborArray{QStringLiteral("202603"), 9,
                             QCborValue(QCborTag(0x5A554D42), QCborArray{QStringLiteral("x")})}},
                 2);
  QTest::newRow("tabela de fora do livro")
      << entrada(QStringLiteral("tbCadVuvovize"),
                 {QStringLiteral("CodDespesa"), QStringLiteral("DescDespesa")}, {});
  QTest::newRow("nome de coluna com SQL")
      << entrada(QStringLiteral("tbMovDesp"),
                 {QStringLiteral("AnoMes"), QStringLiteral("CodDespesa) SELECT 1 --")}, {});
  QTest::newRow("linha incompleta")
      << entrada(QStringLiteral("tbMovDesp"), colunas, {QCborArray{QStringLiteral("202603"), 9}});
  QTest::newRow("valor de tipo estranho") << entrada(
      QStringLiteral("tbMovDesp"), colunas, {QCborArray{QStringLiteral("202603"), QCborMap{}, 1}});
}

void TstDesfazer::entradaDanificadaNaoMudaNada() {
  QFETCH(QByteArray, linhas);
  AmbienteTeste a(T1);
  QVERIFY(a.inicia());
  semeia(a);
  QVERIFY(grava(a, LivroGravacao::Despesas, 1));
  a.sql(QStringLiteral("UPDATE systbDiarioGravacao SET Linhas = ?"), {linhas});
  const QStringList gravado = estado(a);
  const QStringList entrada = diario(a);
  const auto r = desfazUltimaGravacao(*a.ctx, LivroGravacao::Despesas, Mes);
  QVERIFY(!r.ok && !r.nadaADesfazer);
  QCOMPARE(r.mensagem, QStringLiteral("A gravação guardada para desfazer está danificada; nada "
                                      "foi alterado."));
  QCOMPARE(estado(a), gravado);
  QCOMPARE(diario(a), entrada);
}

void TstDesfazer::nomesDosLivros() {
  for (auto livro : {LivroGravacao::Despesas, LivroGravacao::Receitas, LivroGravacao::Aplicacao,
                     LivroGravacao::Consumo})
    QCOMPARE(DiarioGravacao::livroDeNome(DiarioGravacao::nomeLivro(livro)).value(), livro);
  QVERIFY(!DiarioGravacao::livroDeNome(QStringLiteral("Despesas")));
  QCOMPARE(DiarioGravacao::mensagemNadaADesfazer(LivroGravacao::Consumo, Mes, 2),
           QStringLiteral("Não há gravação do consumo do veículo 2 em 03/2026 para desfazer."));
}

QTEST_GUILESS_MAIN(TstDesfazer)
#include "tst_desfazer.moc"
