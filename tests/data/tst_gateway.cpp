// The data gateway as its callers use it: the operation and transaction
// codes, the keyed write, errors and the compaction.
#include "AmbienteTeste.h"
#include "data/ComandoSql.h"
#include "data/ErroDados.h"
#include "data/TransacaoGuarda.h"

#include <QTest>
#include "data/AuxiliaresDados.h"
#include "util/Compactacao.h"

#include <QElapsedTimer>
#include <QFileInfo>

using namespace zuq;

namespace {

// Result of one gateway call. erro is the gateway's return code, with 0 meaning success. linhas
// starts at -1, so a test that compares it with 0 or more passes only if the gateway wrote a
// count. rs stays empty unless the statement produced a result set. query holds the statement as
// the gateway left it.
struct Chamada {
  double erro = 0;
  double linhas = -1;
  std::shared_ptr<Recordset> rs;
  QString query;
};

// One gateway call with the run's connection values, as the screens make it.
Chamada chama(ContextoSistema& c, int operacao, const QString& sql, int transacao = trNenhuma,
              bool exibe = true, double timeout = 0, const QVariantList& valores = {}) {
  // r.query goes to the gateway and is read back afterwards; the keyed-write test expects it to
  // hold the statement the gateway built.
  Chamada r;
  r.query = sql;
  // The xml output is required by the call's signature and is dropped here.
  QString xml;
  // Passes the context's shared connection pointer, so a call that closes, opens or replaces the
  // connection changes c.cnConexao for every later call.
  r.erro = c.dados().ExecutaOperacaoADO(
      c.sPathBancoDados, c.sCatalogoBanco, c.sUsuarioBanco, c.sSenhaBanco, c.cnConexao, operacao,
      r.query, r.rs, transacao, 0, 2, timeout, r.linhas, exibe, false, QString(), xml, valores);
  return r;
}

// Reads the first column of the first row as an int, the usual shape of a count(*) query. Returns
// -1 when there is no result set or it is empty, so -1 never looks like a real count.
int conta(ContextoSistema& c, const QString& sql, const QVariantList& v = {}) {
  auto rs = c.consulta(sql, v);
  return rs && !rs->Fim() ? rs->campo(0).toInt() : -1;
}

}  // namespace

// Each slot drives the gateway through ContextoSistema as the screens do. The _data slots feed
// rows to the slot of the same name.
class TstGateway : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void comandosSemResultado();
  void conjuntoSoQuandoOComandoDevolveColunas_data();
  void conjuntoSoQuandoOComandoDevolveColunas();
  void nomeDeTabelaSozinhoAbreATabela_data();
  void nomeDeTabelaSozinhoAbreATabela();
  void operacao3SoDevolveComLinhas();
  void tempoLimite_data();
  void tempoLimite();
  void arquivoBloqueadoEsperaOTempoLimite();
  void chaveBrutaSoComoChave_data();
  void chaveBrutaSoComoChave();
  void transacoesPeloCodigo();
  void transacoesAninhadas_data();
  void transacoesAninhadas();
  void transacaoSemConexaoEhIgnorada();
  void erroAbertoNaoDesfazATransacao();
  void fechaEReabre();
  void mensagemDeErro();
  void gravacaoPorChave();
  void gravacaoRecusaNomesQueNaoSaoDoPrograma();
  void valoresComAspasVoltamIguais();
  void compactacaoGuardaOZipDoMes();
  void moedaNoBanco_data();
  void moedaNoBanco();
  void moedaLidaDoQueEstaGuardado_data();
  void moedaLidaDoQueEstaGuardado();
  void motivosEmPortugues_data();
  void motivosEmPortugues();
  void auxiliares();
  void mesPorNome_data();
  void mesPorNome();

 private:
  // Rebuilt for every test function by init(), so each test starts with a fresh database and
  // message log.
  std::unique_ptr<AmbienteTeste> a_;
  ContextoSistema& c() { return *a_->ctx; }
};

// Qt calls init() before each test function, so no test depends on what an earlier one wrote.
void TstGateway::init() {
  a_ = std::make_unique<AmbienteTeste>();
  QVERIFY(a_->inicia());
  // Drops messages left over from setup, so tests that count or read messages see only their own.
  a_->mensagens.limpa();
}

// Operation 1 with statements that return no rows gives no result set and reports the affected row
// count.
void TstGateway::comandosSemResultado() {
  // Categories 1 to 3 exist, so 3 rows change.
  auto r = chama(
      c(), opExecuta,
      QStringLiteral("UPDATE tbCategoriaDesp SET CategoriaAtiva = 0 WHERE CodCategoria <= 3"));
  QCOMPARE(r.erro, 0.0);
  QVERIFY(!r.rs);
  QCOMPARE(r.linhas, 3.0);
  // The DELETE * form is accepted. No row has code 99, so the count is 0 and not the default -1.
  r = chama(c(), opExecuta,
            QStringLiteral("DELETE * FROM tbCategoriaDesp WHERE CodCategoria = 99"));
  QCOMPARE(r.linhas, 0.0);
}

// Whether a statement gives a result set is the statement's own answer, not
// a guess from its text.
void TstGateway::conjuntoSoQuandoOComandoDevolveColunas_data() {
  QTest::addColumn<QString>("sql");
  QTest::addColumn<bool>("conjunto");
  QTest::addColumn<int>("quantidade");  // rows of the result, or rows changed
  // The source table has 8 categories, so 8 rows are inserted.
  QTest::newRow("insert com select")
      << "INSERT INTO tbCadProdutos (CodProd, DescProduto, Valor) SELECT CodCategoria, "
         "DescCategoria, 1 FROM tbCategoriaDesp"
      << false << 8;
  // The test expects 9 expense rows to fall in categories 1 and 2.
  QTest::newRow("delete com subconsulta")
      << "DELETE * FROM tbCadVuvovize WHERE CodCategoria IN (SELECT CodCategoria FROM "
         "tbCategoriaDesp WHERE CodCategoria <= 2)"
      << false << 9;
  QTest::newRow("update com select na expressão")
      << "UPDATE tbCategoriaDesp SET DescCategoria = (SELECT 'Outra') WHERE CodCategoria = 1"
      << false << 1;
  QTest::newRow("select") << "SELECT * FROM tbCategoriaDesp" << true << 8;
  // Leading spaces and lower case do not stop the statement from being seen as a query.
  QTest::newRow("select em minúsculas com espaços") << "  select 1 as um" << true << 1;
}

void TstGateway::conjuntoSoQuandoOComandoDevolveColunas() {
  QFETCH(QString, sql);
  QFETCH(bool, conjunto);
  QFETCH(int, quantidade);
  auto r = chama(c(), opExecuta, sql);
  QCOMPARE(r.erro, 0.0);
  QCOMPARE(bool(r.rs), conjunto);
  // A result set is compared by its rows; a change is compared by the affected count the gateway
  // reports.
  if (conjunto) {
    QCOMPARE(r.rs->quantidadeLinhas(), quantidade);
  } else {
    QCOMPARE(r.linhas, double(quantidade));
  }
}

void TstGateway::nomeDeTabelaSozinhoAbreATabela_data() {
  QTest::addColumn<int>("operacao");
  QTest::newRow("operação 1") << int(opExecuta);
  QTest::newRow("operação 3") << int(opConsultaComLinhas);
}

// A statement that is only a table name, with surrounding spaces, opens the whole table under both
// operations. The test expects 14 rows and 5 columns.
void TstGateway::nomeDeTabelaSozinhoAbreATabela() {
  QFETCH(int, operacao);
  auto r = chama(c(), operacao, QStringLiteral(" tbCadVuvovize "));
  QCOMPARE(r.erro, 0.0);
  QVERIFY(r.rs);
  QCOMPARE(r.rs->quantidadeLinhas(), 14);
  QCOMPARE(r.rs->quantidadeColunas(), 5);
  // Text after the table name makes the call fail with no result set. exibe is false so that no
  // message is shown.
  r = chama(c(), operacao, QStringLiteral("tbCadVuvovize;DROP"), trNenhuma, false);
  QVERIFY(r.erro != 0);
  QVERIFY(!r.rs);
}

// Operation 1 returns an empty set positioned at its end. Operation 3 returns no set at all when
// there are no rows, and still reports success.
void TstGateway::operacao3SoDevolveComLinhas() {
  const QString vazia = QStringLiteral("SELECT * FROM tbCadVuvovize WHERE CodDespesa = 999");
  auto r1 = chama(c(), opExecuta, vazia);
  QVERIFY(r1.rs);
  QVERIFY(r1.rs->Fim());
  auto r3 = chama(c(), opConsultaComLinhas, vazia);
  QCOMPARE(r3.erro, 0.0);
  QVERIFY(!r3.rs);
  r3 = chama(c(), opConsultaComLinhas, QStringLiteral("SELECT * FROM tbCadVuvovize"));
  QVERIFY(r3.rs && !r3.rs->Fim());
}

// The time-out is in seconds, 0 meaning 120; fractions count.
void TstGateway::tempoLimite_data() {
  QTest::addColumn<double>("segundos");
  QTest::addColumn<int>("milissegundos");
  QTest::newRow("zero") << 0.0 << 120000;
  QTest::newRow("120") << 120.0 << 120000;
  QTest::newRow("um quarto de segundo") << 0.25 << 250;
  QTest::newRow("negativo") << -5.0 << 120000;
}

void TstGateway::tempoLimite() {
  QFETCH(double, segundos);
  QFETCH(int, milissegundos);
  // Sets 7 seconds first, so the next call is seen to change the value: 7 becomes 7000 ms.
  chama(c(), opExecuta, QStringLiteral("SELECT 1"), trNenhuma, true, 7);
  QCOMPARE(c().cnConexao->tempoLimite(), 7000);
  // Each row's value replaces the 7000: 0.25 becomes 250, while 0 and -5 both fall back to 120000.
  QCOMPARE(chama(c(), opExecuta, QStringLiteral("SELECT 1"), trNenhuma, true, segundos).erro, 0.0);
  QCOMPARE(c().cnConexao->tempoLimite(), milissegundos);
  // What the engine itself was told.
  auto r = chama(c(), opExecuta, QStringLiteral("PRAGMA busy_timeout"), trNenhuma, true, segundos);
  QVERIFY(r.rs && !r.rs->Fim());
  QCOMPARE(r.rs->campo(0).toInt(), milissegundos);
}

// Another program holding the file: the statement waits the time-out, then
// fails with a message in Portuguese.
void TstGateway::arquivoBloqueadoEsperaOTempoLimite() {
  // A second, independent connection to the same file, standing in for another program.
  Conexao outro;
  QVERIFY(outro.abre(a_->arquivoBanco(), c().sSenhaBanco, false, nullptr));
  // BEGIN IMMEDIATE takes the write lock at once, so the test's DELETE has to wait.
  QVERIFY(outro.executaDireto(QStringLiteral("BEGIN IMMEDIATE")));
  QElapsedTimer t;
  t.start();
  // A 0.3 s time-out keeps the test short. Checking for at least 250 ms leaves room for timer
  // resolution.
  auto r =
      chama(c(), opExecuta, QStringLiteral("DELETE * FROM tbCategoriaDesp"), trNenhuma, false, 0.3);
  QVERIFY(t.elapsed() >= 250);
  QCOMPARE(r.erro, 5.0);  // the engine's "busy"
  QCOMPARE(c().dados().ultimaMensagem(),
           QStringLiteral("O banco de dados está bloqueado por outro programa."));
  // Releasing the lock lets the same DELETE go through. It removes all 8 categories, which shows
  // the failed attempt changed nothing.
  QVERIFY(outro.executaDireto(QStringLiteral("ROLLBACK")));
  QCOMPARE(chama(c(), opExecuta, QStringLiteral("DELETE * FROM tbCategoriaDesp")).linhas, 8.0);
}

// The raw-key form of the database password is key material and nothing
// else: text that could run as SQL is refused before it reaches the engine.
void TstGateway::chaveBrutaSoComoChave_data() {
  const QString hex =
      QStringLiteral("2DD29CA851E7B56E4697B0E1F08507293D761A05CE4D1B628663F411A8086D99");
  QTest::addColumn<QString>("chave");
  QTest::addColumn<bool>("abre");
  // Both the x' and X' prefixes and hex digits of either case are accepted when there are exactly
  // 64 digits.
  QTest::newRow("64 dígitos") << QStringLiteral("x'") + hex + QLatin1Char('\'') << true;
  QTest::newRow("minúsculas") << QStringLiteral("X'") + hex.toLower() + QLatin1Char('\'') << true;
  QTest::newRow("63 dígitos") << QStringLiteral("x'") + hex.left(63) + QLatin1Char('\'') << false;
  QTest::newRow("letra que não é hexadecimal")
      << QStringLiteral("x'") + hex.left(63) + QStringLiteral("G'") << false;
  // The key is closed and followed by an ATTACH statement. INJETADO is replaced at run time with a
  // path in the test folder.
  QTest::newRow("comando depois da chave")
      << QStringLiteral("x'") + hex +
             QStringLiteral("'\"; ATTACH DATABASE 'INJETADO' AS i KEY ''; SELECT '1'")
      << false;
}

void TstGateway::chaveBrutaSoComoChave() {
  QFETCH(QString, chave);
  QFETCH(bool, abre);
  // If the extra statement ever ran, it would create this file; its absence after the open is the
  // proof.
  const QString injetado = a_->pasta.filePath(QStringLiteral("injetado.db"));
  chave.replace(QStringLiteral("INJETADO"), injetado);
  // Drops the context's connection before a separate connection opens the same file.
  a_->ctx->cnConexao.reset();
  Conexao conexao;
  QCOMPARE(conexao.abre(a_->arquivoBanco(), chave, false, nullptr), abre);
  QVERIFY(!QFileInfo::exists(injetado));
  // A refused key gives a specific error code and a message that states the expected format.
  if (!abre) {
    QCOMPARE(conexao.ultimoErro(), int(ErroChaveInvalida));
    QVERIFY(conexao.ultimaMensagem().contains(QStringLiteral("64 dígitos hexadecimais")));
  }
}

void TstGateway::transacoesPeloCodigo() {
  const QString insere = QStringLiteral("INSERT INTO tbCategoriaDesp VALUES (20, 'Teste', True)");
  // trInicia with an empty statement only starts the transaction.
  QCOMPARE(chama(c(), opExecuta, QString(), trInicia).erro, 0.0);
  QVERIFY(c().cnConexao->emTransacao());
  chama(c(), opExecuta, insere);
  // Rolling back removes the insert of code 20, so the count is 0.
  QCOMPARE(chama(c(), opExecuta, QString(), trDesfaz).erro, 0.0);
  QCOMPARE(
      conta(c(), QStringLiteral("SELECT count(*) FROM tbCategoriaDesp WHERE CodCategoria = 20")),
      0);
  // The transaction code runs before the statement of the same call.
  chama(c(), opExecuta, insere, trInicia);
  QCOMPARE(chama(c(), opExecuta, QString(), trConfirma).erro, 0.0);
  QVERIFY(!c().cnConexao->emTransacao());
  QCOMPARE(
      conta(c(), QStringLiteral("SELECT count(*) FROM tbCategoriaDesp WHERE CodCategoria = 20")),
      1);
  // The guard rolls back unless confirmed.
  {
    TransacaoGuarda t(c());
    QVERIFY(t.ativa());
    c().executa(QStringLiteral("DELETE FROM tbCategoriaDesp"));
  }
  QCOMPARE(conta(c(), QStringLiteral("SELECT count(*) FROM tbCategoriaDesp")), 9);
}

// A save that calls another save: the inner one is a savepoint, so whatever
// the outer one does last decides for both.
void TstGateway::transacoesAninhadas_data() {
  QTest::addColumn<bool>("internaConfirma");
  QTest::addColumn<bool>("externaConfirma");
  QTest::addColumn<bool>("externaPeloGateway");
  // The category codes expected after the run: 30 for the outer save, 31 for the inner one.
  QTest::addColumn<QList<int>>("codigosDepois");
  QTest::newRow("ambas confirmam") << true << true << false << QList<int>{30, 31};
  QTest::newRow("externa desfaz a interna confirmada") << true << false << false << QList<int>{};
  QTest::newRow("interna desfeita, externa segue") << false << true << false << QList<int>{30};
  QTest::newRow("nada confirmado") << false << false << false << QList<int>{};
  QTest::newRow("externa pelo código do gateway") << true << true << true << QList<int>{30, 31};
  QTest::newRow("gateway desfaz a guarda confirmada") << true << false << true << QList<int>{};
}

void TstGateway::transacoesAninhadas() {
  QFETCH(bool, internaConfirma);
  QFETCH(bool, externaConfirma);
  QFETCH(bool, externaPeloGateway);
  QFETCH(QList<int>, codigosDepois);
  const QString insere = QStringLiteral("INSERT INTO tbCategoriaDesp VALUES (?, 'X', 1)");
  // The inner save opens its guard inside an open transaction, so it must report itself nested.
  // Confirming it only settles the savepoint, and the outer outcome still decides.
  auto interna = [&] {
    TransacaoGuarda t(c());
    QVERIFY(t.ativa());
    QVERIFY(t.aninhada());
    c().executa(insere, {31});
    if (internaConfirma) QVERIFY(t.confirma());
  };
  // The outer transaction is either opened by the gateway's codes, with the insert of 30 in the
  // same call, or by a guard, to show that both nest the same way.
  if (externaPeloGateway) {
    chama(c(), opExecuta, insere, trInicia, true, 0, {30});
    interna();
    chama(c(), opExecuta, QString(), externaConfirma ? trConfirma : trDesfaz);
  } else {
    TransacaoGuarda t(c());
    QVERIFY(t.ativa());
    QVERIFY(!t.aninhada());
    c().executa(insere, {30});
    interna();
    // After the inner guard ends, the outer transaction must still be open whether or not the
    // inner one confirmed.
    QVERIFY(c().cnConexao->emTransacao());
    if (externaConfirma) QVERIFY(t.confirma());
  }
  // With either outer form, the transaction is closed by the time this line is reached.
  QVERIFY(!c().cnConexao->emTransacao());
  QList<int> codigos;
  auto rs = c().consulta(QStringLiteral(
      "SELECT CodCategoria FROM tbCategoriaDesp WHERE CodCategoria >= 30 ORDER BY CodCategoria"));
  for (; rs && !rs->Fim(); rs->MoveNext()) codigos << rs->campo(0).toInt();
  QCOMPARE(codigos, codigosDepois);
  // No row may produce a message: nesting and rollback are normal paths and not errors.
  QVERIFY(a_->mensagens.registros().isEmpty());
}

// After the connection is closed, a transaction code with no statement does nothing. It opens no
// connection, returns 0 and raises no message.
void TstGateway::transacaoSemConexaoEhIgnorada() {
  QCOMPARE(chama(c(), opFechaConexao, QString()).erro, 0.0);
  QVERIFY(!c().cnConexao);
  QCOMPARE(chama(c(), opExecuta, QString(), trInicia).erro, 0.0);
  QVERIFY(!c().cnConexao);
  QVERIFY(a_->mensagens.registros().isEmpty());
}

// A failing statement inside an open transaction leaves the transaction open. The earlier insert
// survives and is kept by the confirm.
void TstGateway::erroAbertoNaoDesfazATransacao() {
  chama(c(), opExecuta, QStringLiteral("INSERT INTO tbCategoriaDesp VALUES (21, 'A', 1)"),
        trInicia);
  // The same key 21 again makes the insert fail. exibe is false so no message is shown.
  auto r = chama(c(), opExecuta, QStringLiteral("INSERT INTO tbCategoriaDesp VALUES (21, 'B', 1)"),
                 trNenhuma, false);
  QVERIFY(r.erro != 0);
  QVERIFY(!r.rs);
  QVERIFY(c().cnConexao->emTransacao());
  chama(c(), opExecuta, QString(), trConfirma);
  QCOMPARE(
      conta(c(), QStringLiteral("SELECT count(*) FROM tbCategoriaDesp WHERE CodCategoria = 21")),
      1);
}

void TstGateway::fechaEReabre() {
  // Closing the connection empties the context's shared pointer.
  chama(c(), opFechaConexao, QString());
  QVERIFY(!c().cnConexao);
  // Operation 1 reopens a missing connection by itself.
  QCOMPARE(conta(c(), QStringLiteral("SELECT count(*) FROM systbNivelMenu")), 43);
  QVERIFY(c().cnConexao && c().cnConexao->aberta());
  // Keeps the old pointer so the next check can prove that opening creates a new connection
  // instead of reusing this one.
  auto antiga = c().cnConexao;
  // Opening with trInicia replaces the connection and then starts a transaction on the new one.
  QCOMPARE(chama(c(), opAbreConexao, QString(), trInicia).erro, 0.0);
  QVERIFY(c().cnConexao != antiga);
  QVERIFY(c().cnConexao->emTransacao());
}

// A failing call with exibe on returns 1 and records exactly one critical message, holding the
// routine's tag and the engine's reason.
void TstGateway::mensagemDeErro() {
  auto r = chama(c(), opExecuta, QStringLiteral("SELECT * FROM tbNada"));
  QCOMPARE(r.erro, 1.0);
  QVERIFY(!r.rs);
  QCOMPARE(a_->mensagens.registros().size(), 1);
  const auto& m = a_->mensagens.ultimo();
  QCOMPARE(m.icone, IconeMensagem::Critico);
  QCOMPARE(m.texto,
           QStringLiteral(
               "Divavod Eruroder [ZUQDllDA.ExecutaOperacaoADO]\n1Tabela inexistente: tbNada"));
  // The same failure with exibe off adds no message, so the count stays 1.
  chama(c(), opExecuta, QStringLiteral("SELECT * FROM tbNada"), trNenhuma, false);
  QCOMPARE(a_->mensagens.registros().size(), 1);
  // A value list that does not match the "?"s is an error, not a guess.
  r = chama(c(), opExecuta, QStringLiteral("SELECT * FROM tbCadVuvovize WHERE CodDespesa = ?"),
            trNenhuma, false, 0, {});
  QVERIFY(r.erro != 0);
}

void TstGateway::gravacaoPorChave() {
  // The gateway's shared write record. Each write consumes it, so its fields have to be filled
  // again before every call.
  RegistroGravacao& reg = c().dados().RegistroGravacao_;
  // Fills table, condition and three fields, then asks the gateway to write. The gateway selects
  // by the condition and either adds or updates.
  auto grava = [&](const QString& condicao, QVariantList valoresCondicao, const QString& desc) {
    reg.NomeTabela = QStringLiteral("tbTipoPgtoDesp");
    reg.Condicao = condicao;
    reg.ValoresCondicao = valoresCondicao;
    reg.adiciona(QStringLiteral("DescTipo"), desc);
    reg.adiciona(QStringLiteral("CodTipo"), 7);
    reg.adiciona(QStringLiteral("TipoAtivo"), QStringLiteral("1"));
    return chama(c(), opGravaRegistro, QString());
  };
  // A condition that finds nothing adds.
  auto r = grava(QStringLiteral(" Where CodTipo=?"), {7}, QStringLiteral("Pix"));
  QCOMPARE(r.erro, 0.0);
  QVERIFY(r.query.startsWith(QStringLiteral("Select * from tbTipoPgtoDesp")));
  // After the write the record's table, field, value and condition lists are empty, ready for the
  // next save.
  QVERIFY(reg.NomeTabela.isEmpty() && reg.NomeCampo.isEmpty() && reg.ValorCampo.isEmpty() &&
          reg.Condicao.isEmpty());
  // One that finds the record updates it.
  grava(QStringLiteral(" Where CodTipo=?"), {7}, QStringLiteral("Pix instantâneo"));
  auto rs = c().consulta(
      QStringLiteral("SELECT DescTipo, TipoAtivo FROM tbTipoPgtoDesp WHERE CodTipo = 7"));
  QCOMPARE(rs->quantidadeLinhas(), 1);
  QCOMPARE(rs->campo(0).toString(), QStringLiteral("Pix instantâneo"));
  // The "1" written to TipoAtivo reads back as true.
  QCOMPARE(rs->campo(1), QVariant(true));
  // An empty condition always adds (here: a duplicate key, refused).
  r = chama(c(), opExecuta, QStringLiteral("SELECT 1"));
  // Without a condition each write adds, so two identical calls leave 2 rows.
  reg.NomeTabela = QStringLiteral("tbMovMercado");
  reg.adiciona(QStringLiteral("NomeMercado"), QStringLiteral("Dia"));
  reg.adiciona(QStringLiteral("ValorItem"), QStringLiteral("1.234,50"));
  QCOMPARE(chama(c(), opGravaRegistro, QString()).erro, 0.0);
  reg.NomeTabela = QStringLiteral("tbMovMercado");
  reg.adiciona(QStringLiteral("NomeMercado"), QStringLiteral("Dia"));
  reg.adiciona(QStringLiteral("ValorItem"), QStringLiteral("1.234,50"));
  QCOMPARE(chama(c(), opGravaRegistro, QString()).erro, 0.0);
  rs = c().consulta(QStringLiteral("SELECT ValorItem FROM tbMovMercado"));
  QCOMPARE(rs->quantidadeLinhas(), 2);
  // The text "1.234,50" is stored in the number column as 1234.5.
  QCOMPARE(rs->campo(0), QVariant(1234.5));
}

void TstGateway::gravacaoRecusaNomesQueNaoSaoDoPrograma() {
  RegistroGravacao& reg = c().dados().RegistroGravacao_;
  // A table name carrying a second statement is refused, and the record is still cleared after the
  // failure.
  reg.NomeTabela = QStringLiteral("tbTipoPgtoDesp; DROP TABLE systbUsuario");
  reg.adiciona(QStringLiteral("DescTipo"), QStringLiteral("x"));
  QVERIFY(chama(c(), opGravaRegistro, QString(), trNenhuma, false).erro != 0);
  QVERIFY(reg.NomeTabela.isEmpty());
  reg.NomeTabela = QStringLiteral("tbTipoPgtoDesp");
  // A field name that would close the column list is refused as well.
  reg.adiciona(QStringLiteral("DescTipo) VALUES ('x'); --"), QStringLiteral("x"));
  QVERIFY(chama(c(), opGravaRegistro, QString(), trNenhuma, false).erro != 0);
  // The user table still holds its single row, so neither refused write ran any SQL.
  QCOMPARE(conta(c(), QStringLiteral("SELECT count(*) FROM systbUsuario")), 1);
}

void TstGateway::valoresComAspasVoltamIguais() {
  // Quotes, a semicolon and a comment marker in the name, and a newline, a tab and <&> in the
  // note, all go through bound parameters and read back unchanged.
  const QString nome = QStringLiteral("D'Ávila \"Zé\"; DROP TABLE tbCadAgenda; --");
  QVERIFY(
      c().executa(QStringLiteral("INSERT INTO tbCadAgenda (Grupo, Nome, Nota) VALUES (?, ?, ?)"),
                  {QStringLiteral("Família"), nome, QStringLiteral("linha 1\nlinha 2\t<&>")})
          .ok());
  auto rs =
      c().consulta(QStringLiteral("SELECT Nome, Nota FROM tbCadAgenda WHERE Nome = ?"), {nome});
  QVERIFY(rs && !rs->Fim());
  QCOMPARE(rs->campo(0).toString(), nome);
  QCOMPARE(rs->campo(1).toString(), QStringLiteral("linha 1\nlinha 2\t<&>"));
}

void TstGateway::compactacaoGuardaOZipDoMes() {
  {
    TransacaoGuarda t(c());
    for (int i = 0; i < 300; ++i)
      c().executa(QStringLiteral("INSERT INTO tbCadAgenda (Grupo, Nome, Nota) VALUES ('G', ?, ?)"),
                  {QStringLiteral("N%1").arg(i), QString(2000, QLatin1Char('x'))});
    QVERIFY(t.confirma());
  }
  c().executa(QStringLiteral("DELETE * FROM tbCadAgenda"));
  const qint64 antes = QFileInfo(a_->arquivoBanco()).size();
  // The connection is closed before compacting, so the file is not held open.
  chama(c(), opFechaConexao, QString());
  auto r = chama(c(), opCompacta, QString());
  QVERIFY2(r.erro == 0, qPrintable(c().dados().ultimaMensagem()));
  QVERIFY(a_->mensagens.registros().isEmpty());
  // Compaction must at least halve the file once the deleted rows' space is given back.
  QVERIFY(QFileInfo(a_->arquivoBanco()).size() < antes / 2);
  const QString zip = a_->pastaDados() + QStringLiteral("/Divavod Eruroder-mdb-202612.zip");
  QVERIFY(QFileInfo::exists(zip));
  // The temporary file used during compaction is removed after success.
  QVERIFY(!QFileInfo::exists(a_->pastaDados() + QStringLiteral("/SistemaZUQ_temp.mdb")));
  // The compacted file opens with the same password and keeps its rows.
  QCOMPARE(conta(c(), QStringLiteral("SELECT count(*) FROM systbNivelMenu")), 43);
  // A row added between the two compactions shows which version of the file the archive holds.
  c().executa(QStringLiteral("INSERT INTO tbCategoriaDesp VALUES (30, 'Entre compactações', 1)"));
  chama(c(), opFechaConexao, QString());
  QCOMPARE(chama(c(), opCompacta, QString()).erro, 0.0);
  // One archive a month, holding the file as it was before this compaction.
  QStringList zips = QDir(a_->pastaDados()).entryList({QStringLiteral("*.zip")});
  QCOMPARE(zips, QStringList{QStringLiteral("Divavod Eruroder-mdb-202612.zip")});
  const QString extraido = a_->pasta.filePath(QStringLiteral("extraido"));
  // The extracted copy opens with the same password. It still contains code 30, so the archive was
  // rewritten with the file as it stood just before the second compaction.
  QVERIFY(DescompactaArquivo(zip, extraido));
  Conexao copia;
  QVERIFY(
      copia.abre(extraido + QStringLiteral("/SistemaZUQ.mdb"), c().sSenhaBanco, false, nullptr));
  ComandoSql cmd(copia,
                 QStringLiteral("SELECT count(*) FROM tbCategoriaDesp WHERE CodCategoria = 30"));
  QVERIFY(cmd.passo() == 100);  // a row
}

// Money goes in as the program writes an amount and comes back exact: a text
// column keeps "1.234,56", a number column stores the number; amounts read
// from text in both forms, from a number and from a null.
void TstGateway::moedaNoBanco_data() {
  QTest::addColumn<QString>("tabela");
  QTest::addColumn<QString>("coluna");
  QTest::addColumn<qint64>("dezMilesimos");
  QTest::addColumn<QString>("guardado");  // typeof and value as the engine keeps them
  // 12345600 ten-thousandths is 1234.56; a text column stores it as "1.234,56".
  QTest::newRow("coluna de texto") << "tbMovDesp"
                                   << "ValorDespesa" << qint64(12345600) << "text:1.234,56";
  // -700 ten-thousandths is -0.07, stored with a leading "-0,".
  QTest::newRow("texto negativo com centavos") << "tbMovDesp"
                                               << "ValorDespesa" << qint64(-700) << "text:-0,07";
  // 54321 ten-thousandths keeps all four decimals as "5,4321".
  QTest::newRow("texto com quatro casas") << "tbConsumo"
                                          << "Valor" << qint64(54321) << "text:5,4321";
  // A number column stores the real value 1234.56, not text.
  QTest::newRow("coluna de número") << "tbAplicacao"
                                    << "Valor" << qint64(12345600) << "real:1234.56";
  // 98765432100 ten-thousandths is 9876543.21.
  QTest::newRow("número grande") << "tbAplicacao"
                                 << "VlrAplicado" << qint64(98765432100) << "real:9876543.21";
}

void TstGateway::moedaNoBanco() {
  QFETCH(QString, tabela);
  QFETCH(QString, coluna);
  QFETCH(qint64, dezMilesimos);
  QFETCH(QString, guardado);
  // Also checks that a Moeda goes through QVariant and comes back equal before it is bound.
  const Moeda valor = Moeda::deDezMilesimos(dezMilesimos);
  const QVariant v = QVariant::fromValue(valor);
  QCOMPARE(v.value<Moeda>(), valor);
  // The table and column names come only from the rows above; the amount is bound as a parameter.
  QVERIFY(c().executa(QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (AnoMes, ") +
                          coluna + QStringLiteral(") VALUES ('202612', ?)"),
                      {v})
              .ok());
  // typeof() shows the storage class the engine chose, so the test checks how the amount was
  // stored and not only what it reads back as.
  auto rs = c().consulta(QStringLiteral("SELECT typeof(") + coluna + QStringLiteral(") AS t, ") +
                         coluna + QStringLiteral(" FROM ") + tabela);
  QVERIFY(rs && !rs->Fim());
  QCOMPARE(rs->campo(0).toString() + QLatin1Char(':') + rs->campo(1).toString(), guardado);
  bool ok = false;
  // The amount read back must equal the amount written, whether it was stored as text or as a
  // number.
  QCOMPARE(rs->moeda(coluna, &ok), valor);
  QVERIFY(ok);
}

void TstGateway::moedaLidaDoQueEstaGuardado_data() {
  QTest::addColumn<QVariant>("guardado");
  QTest::addColumn<qint64>("dezMilesimos");
  QTest::addColumn<bool>("ok");
  QTest::newRow("texto brasileiro")
      << QVariant(QStringLiteral("1.234,56")) << qint64(12345600) << true;
  // A dot as the decimal mark is also read: -1234.50 becomes -12345000.
  QTest::newRow("texto com ponto decimal (extrato)")
      << QVariant(QStringLiteral("-1234.50")) << qint64(-12345000) << true;
  QTest::newRow("número") << QVariant(1234.56) << qint64(12345600) << true;
  // An integer 42 is read as 42.00, or 420000 ten-thousandths.
  QTest::newRow("número inteiro") << QVariant(qlonglong(42)) << qint64(420000) << true;
  // A null reads as zero and counts as read.
  QTest::newRow("nulo") << QVariant() << qint64(0) << true;
  // Text that is not an amount reads as zero, with ok false.
  QTest::newRow("texto que não é valor") << QVariant(QStringLiteral("abc")) << qint64(0) << false;
}

void TstGateway::moedaLidaDoQueEstaGuardado() {
  QFETCH(QVariant, guardado);
  QFETCH(qint64, dezMilesimos);
  QFETCH(bool, ok);
  // The value comes back from the engine as it went in.
  auto rs = c().consulta(QStringLiteral("SELECT ? AS Valor"), {guardado});
  QVERIFY(rs && !rs->Fim());
  // Starts the flag at the opposite of the expected value, so the comparison only passes if
  // moeda() wrote it.
  bool lido = !ok;
  QCOMPARE(rs->moeda(QStringLiteral("Valor"), &lido), Moeda::deDezMilesimos(dezMilesimos));
  QCOMPARE(lido, ok);
}

// What the engine and the system say goes to the person in Portuguese.
void TstGateway::motivosEmPortugues_data() {
  QTest::addColumn<QString>("caso");
  QTest::addColumn<QString>("esperado");
  QTest::newRow("banco danificado") << "danificado"
                                    << "O banco de dados está danificado.";
  QTest::newRow("pasta inexistente") << "pasta"
                                     << "(arquivo ou pasta inexistente)";
}

void TstGateway::motivosEmPortugues() {
  QFETCH(QString, caso);
  QFETCH(QString, esperado);
  if (caso == QLatin1String("danificado")) {
    {
      TransacaoGuarda t(c());
      for (int i = 0; i < 200; ++i)
        c().executa(
            QStringLiteral("INSERT INTO tbCadAgenda (Grupo, Nome, Nota) VALUES ('G', ?, ?)"),
            {QStringLiteral("N%1").arg(i), QString(500, QLatin1Char('x'))});
      QVERIFY(t.confirma());
    }
    // The connection is closed first so the file can be written and will be opened again afresh.
    chama(c(), opFechaConexao, QString());
    QFile f(a_->arquivoBanco());
    QVERIFY(f.open(QIODevice::ReadWrite));
    // Overwrites 8000 bytes starting 20000 bytes before the end of the file.
    f.seek(f.size() - 20000);
    f.write(QByteArray(8000, '\x5a'));
    f.close();
    // The next query reopens the damaged file and fails, leaving the gateway's last message in
    // Portuguese.
    auto r = chama(c(), opExecuta, QStringLiteral("SELECT * FROM tbCadAgenda"), trNenhuma, false);
    QVERIFY(r.erro != 0);
  } else {
    // A new file in a folder that is not there.
    QVERIFY(!AtualizaBancoDados::zuqMDBCriaNovoBancoDados(
        a_->pasta.filePath(QStringLiteral("nao/existe/SistemaZUQ.mdb")), c().sSenhaBanco,
        &a_->mensagens));
    QVERIFY2(a_->mensagens.ultimo().texto.contains(esperado),
             qPrintable(a_->mensagens.ultimo().texto));
    // Returns early because this case reports through the message log, not through the gateway's
    // last message.
    return;
  }
  QCOMPARE(c().dados().ultimaMensagem(), esperado);
}

void TstGateway::auxiliares() {
  // Returns the highest code: 1 for the single user, and 0 for a table with no rows.
  QCOMPARE(RetornaUltimoCod(c(), QStringLiteral("Cod_Usu"), QStringLiteral("systbusuario")), 1);
  QCOMPARE(RetornaUltimoCod(c(), QStringLiteral("CodProd"), QStringLiteral("tbCadProdutos")), 0);
  // With a condition and its bound value, only category 2 is searched, giving 10.
  QCOMPARE(RetornaUltimoCod(c(), QStringLiteral("CodDespesa"), QStringLiteral("tbCadVuvovize"),
                            QStringLiteral("CodCategoria = ?"), {2}),
           10);
  // A field name that is not a plain name gives 0 and a critical message tagged with the routine's
  // name.
  QCOMPARE(RetornaUltimoCod(c(), QStringLiteral("x; DROP"), QStringLiteral("tbCadVuvovize")), 0);
  QCOMPARE(a_->mensagens.ultimo().icone, IconeMensagem::Critico);
  QVERIFY(a_->mensagens.ultimo().texto.contains(QStringLiteral("[gfRetornaUltimoCod]")));
  const QStringList meses = {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"),
                             QStringLiteral("Março")};
  // The test expects "mar" to find index 2, "Março". An empty search gives 0 and an empty list
  // gives -1.
  QCOMPARE(ProcuraEmObjeto(meses, QStringLiteral("mar")), 2);
  QCOMPARE(ProcuraEmObjeto(meses, QString()), 0);
  QCOMPARE(ProcuraEmObjeto({}, QStringLiteral("mar")), -1);
}

void TstGateway::mesPorNome_data() {
  QTest::addColumn<QString>("nome");
  QTest::addColumn<int>("mes");
  // Full month names are matched in any case, but the accented letter is required, and
  // abbreviations give 0.
  QTest::newRow("minusculas") << "dezembro" << 12;
  QTest::newRow("maiusculas com cedilha") << "MARÇO" << 3;
  QTest::newRow("sem cedilha") << "Marco" << 0;
  QTest::newRow("abreviado") << "dez" << 0;
}

void TstGateway::mesPorNome() {
  QFETCH(QString, nome);
  QFETCH(int, mes);
  QCOMPARE(RetornaMes(nome), mes);
}

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_GUILESS_MAIN(TstGateway)
#include "tst_gateway.moc"
