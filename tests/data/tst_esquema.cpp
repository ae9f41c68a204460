// The database a start-up builds, the upgrades of older files and what
// happens when the file cannot be used.
#include "AmbienteTeste.h"

#include <QTest>
#include "data/AtualizaBancoDados.h"
#include "data/DefinicaoEsquema.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

using namespace zuq;

namespace {

// Runs the query and flattens each row into its fields joined by '|'. A null field turns into an
// empty string, so a row whose second column is null reads "23|". A query that fails yields the
// single row "<erro>", which no expected list matches, and an empty result yields an empty list.
QStringList linhas(ContextoSistema& ctx, const QString& sql) {
  QStringList r;
  auto rs = ctx.consulta(sql, {}, true);
  if (!rs) return {QStringLiteral("<erro>")};
  for (; !rs->Fim(); rs->MoveNext()) {
    QStringList l;
    for (int c = 0; c < rs->quantidadeColunas(); ++c) {
      const QVariant v = rs->campo(c);
      // Doubles are printed with up to 15 significant digits, so a sum such as 1232.8 reads
      // "1232.8" rather than carrying binary rounding noise, and 9999999999 keeps all ten digits.
      l << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15)
                                            : v.toString());
    }
    r << l.join(QLatin1Char('|'));
  }
  return r;
}

// Gives the SHA-256 of the whole file, or an empty array when the file cannot be opened. The
// failure tests compare the hash taken before and after start-up to show the file was left byte
// for byte as it was.
QByteArray hashArquivo(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A file as an older program version left it, with a few rows of its time.
void fabricaVersao(AmbienteTeste& a, int versao) {
  // The paths are set before building, so the old-version file lands where the later start-up of
  // the same environment looks for it.
  a.definePaths();
  AtualizaBancoDados construtor(*a.ctx);
  QVERIFY(construtor.criaNaVersao(versao));
}

}  // namespace

// QTest runs each private slot as one test case. A slot ending in _data supplies the rows for the
// slot of the same name, which reads them with QFETCH.
class TstEsquema : public QObject {
  Q_OBJECT
 private slots:
  void bancoNovoTemAsTabelasEColunasNaOrdem();
  void bancoNovoTemOsDadosIniciais();
  void bancoNovoTemOsMenus();
  void bancoNovoEhCriptografado();
  void progressoCobreAConstrucaoInteira();
  void atualizacao_data();
  void atualizacao();
  void versao23SoAtualizaONumero();
  void passo4MoveOTipoDePagamento8();
  void passo12PreservaValoresDoExtrato();
  void passo18LigaReceitasAosTipos();
  void construcaoInterrompidaRecomeca();
  void arquivoQueNaoAbreFicaIntacto_data();
  void arquivoQueNaoAbreFicaIntacto();
  void arquivoSemTabelasViraBancoNovo_data();
  void arquivoSemTabelasViraBancoNovo();
  void arquivoDeOutroProgramaFicaIntacto();
  void criaTabelaAcrescentaERemoveColunas();
};

// The expected map groups the schema list by table, keeping each table's columns in schema order.
// Each table's real columns must then match that list, order included.
void TstEsquema::bancoNovoTemAsTabelasEColunasNaOrdem() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  QVERIFY(a.mensagens.registros().isEmpty());
  QMap<QString, QStringList> esperado;
  for (const auto& c : colunasEsquema())
    esperado[QString::fromLatin1(c.tabela)] << QString::fromLatin1(c.coluna);
  // Guards the schema list itself, so a change to it cannot pass silently as a change to the
  // database.
  QCOMPARE(esperado.size(), 27);
  const QStringList tabelas = linhas(
      *a.ctx, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"));
  // The 27 tables of the schema, and the ledgers' undo journal.
  QCOMPARE(tabelas.size(), 28);
  QVERIFY(tabelas.contains(QStringLiteral("systbDiarioGravacao")));
  for (auto it = esperado.cbegin(); it != esperado.cend(); ++it) {
    QVERIFY2(tabelas.contains(it.key(), Qt::CaseInsensitive), qPrintable(it.key()));
    // WHERE 1 = 0 returns no rows but still carries the column metadata being compared.
    auto rs = a.ctx->consulta(QStringLiteral("SELECT * FROM ") + it.key() +
                              QStringLiteral(" WHERE 1 = 0"));
    QVERIFY(rs);
    QStringList colunas;
    for (const auto& c : rs->colunas()) colunas << c.nome;
    QCOMPARE(colunas, it.value());
  }
  // The statement amounts were widened to 50 characters.
  auto rs = a.ctx->consulta(QStringLiteral("SELECT Valor, SaldoExtrato FROM tbExtratoCC"));
  QVERIFY(rs);
  QCOMPARE(rs->coluna(0).tamanho, 50);
  QCOMPARE(rs->coluna(1).tamanho, 50);
}

// A new database holds one user, the starting catalogues, the tax tables and version 23 with no
// update timestamp.
void TstEsquema::bancoNovoTemOsDadosIniciais() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  auto& c = *a.ctx;
  QCOMPARE(
      linhas(c, QStringLiteral("SELECT Cod_Usu, Usuario, Nome, Nivel, Senha FROM systbUsuario")),
      QStringList{QStringLiteral("1|ZUQ|K.R.|1|")});
  auto u = c.consulta(QStringLiteral("SELECT dtNasc, DataCriacao FROM systbUsuario"));
  QCOMPARE(u->campo(0).toDateTime(), QDateTime(QDate(1974, 10, 7), QTime(0, 0)));
  QCOMPARE(u->campo(1).toDateTime(), QDateTime(QDate(2007, 3, 5), QTime(16, 32, 59)));
  // True is stored as -1, as the inserts further down also write it. Fourteen rows summing to -13
  // means 13 active entries and one inactive, which the next query names.
  QCOMPARE(linhas(c, QStringLiteral("SELECT count(*), sum(DespesaAtiva) FROM tbCadVuvovize")),
           QStringList{QStringLiteral("14|-13")});
  QCOMPARE(
      linhas(c, QStringLiteral("SELECT DescDespesa FROM tbCadVuvovize WHERE NOT DespesaAtiva")),
      QStringList{QStringLiteral("Pós-FGV (Ceag)")});
  QCOMPARE(linhas(c, QStringLiteral("SELECT * FROM tbTipoPgtoDesp ORDER BY CodTipo")),
           (QStringList{QStringLiteral("1|Cartão Amex|true"), QStringLiteral("2|Cartão Visa|true"),
                        QStringLiteral("3|Dinh/Transf|true"), QStringLiteral("4|Cheque|true")}));
  QCOMPARE(linhas(c, QStringLiteral("SELECT count(*) FROM tbCategoriaDesp")), QStringList{"8"});
  // The 2007 tables of the first release, then the official tables of
  // 2024 and 2025 (four INSS bands each, five IRF bands each).
  QCOMPARE(linhas(c, QStringLiteral("SELECT Data, count(*), sum(ValorLimiteContrib) FROM "
                                    "tbCadTabINSS GROUP BY Data ORDER BY Data")),
           (QStringList{"39083|4|1232.8", "45292|4|3635.44", "45658|4|3806.52"}));
  // The three bands of the first IRF table, ordered by rate. The top band's bound is written as
  // the very large value 9999999999.
  QCOMPARE(linhas(c, QStringLiteral("SELECT BaseCalcAte FROM tbCadTabIRF WHERE Data = 39083 "
                                    "ORDER BY Aliquota")),
           (QStringList{"1313.68", "2625.11", "9999999999"}));
  // One table of 3 bands, then three tables of 5 bands each: 3 + 5 + 5 + 5 rows.
  QCOMPARE(linhas(c, QStringLiteral("SELECT Data, count(*) FROM tbCadTabIRF GROUP BY Data "
                                    "ORDER BY Data")),
           (QStringList{"39083|3", "45292|5", "45323|5", "45778|5"}));
  QCOMPARE(linhas(c, QStringLiteral("SELECT * FROM tbCadTabFolPgto ORDER BY Data")),
           (QStringList{"39083|8|2|132.05|3.5", "45292|8|2|189.59|3.5"}));
  QCOMPARE(linhas(c, QStringLiteral("SELECT * FROM tbCadCustodiaAcoes")),
           QStringList{"27309|0.035|10.8|0|100000|0.5|25.21"});
  QCOMPARE(linhas(c, QStringLiteral("SELECT * FROM tbCadAplicacao")),
           QStringList{QStringLiteral("1|Poupança|true|true")});
  QCOMPARE(linhas(c, QStringLiteral("SELECT CodRec, DescRec, TipoRec FROM tbCadReceita")),
           (QStringList{QStringLiteral("1|Saldo C/C|C"), QStringLiteral("2|Créditos|C"),
                        QStringLiteral("3|Aplicação|D"), QStringLiteral("4|Resgates|C")}));
  // NumVersao 23 is the current schema number. The trailing '|' shows that DtHrUltAtualizacao is
  // null on a database that was just built.
  QCOMPARE(linhas(c, QStringLiteral("SELECT NumVersao, DtHrUltAtualizacao FROM systbVersaoDB")),
           QStringList{"23|"});
  QCOMPARE(c.dtUltimaAtualizacao, QDate(1974, 10, 7));
}

// Checks all 43 menu rows. An empty field between pipes is a null: no parent for top-level menus,
// and no object for mnuCadFolhaPgto.
void TstEsquema::bancoNovoTemOsMenus() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  auto& c = *a.ctx;
  const QStringList menus =
      linhas(c, QStringLiteral("SELECT Nome_Menu, Desc_Menu, Nivel_Acesso, Nome_Menu_Pai, Objeto, "
                               "TipoObjeto, AtivaSenha, MenuAtivo FROM systbNivelMenu"));
  QCOMPARE(menus.size(), 43);
  QVERIFY(menus.contains(
      QStringLiteral("mnu9100NovoUsu|Trocar usuário ...|10||sysfrmSenha|form|false|true")));
  QVERIFY(menus.contains(
      QStringLiteral("mnuAdmNivelmenu|Nível Menu|1|mnu4100ADM|sysfrmAcessoMenu|form|true|true")));
  QVERIFY(menus.contains(QStringLiteral(
      "mnuAdmAtualizaVersao|Atualizar versão ...|10||AtualizaVersao|funcao|false|true")));
  QVERIFY(menus.contains(
      QStringLiteral("mnuMovDesp|Vuvovize/Receitas|10|mnu1200Mov|frmMovDesp|form|true|true")));
  QVERIFY(menus.contains(QStringLiteral(
      "mnuMovMercado|Cotação de Preços|10|mnu1200Mov|frmMovMercado|form|true|true")));
  QVERIFY(menus.contains(
      QStringLiteral("mnuCadFolhaPgto|Folha de Pagamento|10|mnu21000Cad|||true|true")));
  // Every one of the 43 menus is active.
  QCOMPARE(linhas(c, QStringLiteral("SELECT count(*) FROM systbNivelMenu WHERE MenuAtivo = True")),
           QStringList{"43"});
  // These menu names must be absent from a new database, so the query returns no rows.
  QCOMPARE(linhas(c, QStringLiteral(
                         "SELECT Nome_Menu FROM systbNivelMenu WHERE Nome_Menu IN "
                         "('mnuMovReceita','CadContatoExibeDetalhes','mnuGerAcessoUsuario')")),
           QStringList());
}

// A new file must not be readable without the key.
void TstEsquema::bancoNovoEhCriptografado() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  // Releasing the connection first means the external process reads the file on its own while the
  // environment still exists.
  a.ctx->cnConexao.reset();
  if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
    QSKIP("sqlite3 não está instalado");
  QProcess p;
  p.start(QStringLiteral("sqlite3"), {a.arquivoBanco(), QStringLiteral(".tables")});
  QVERIFY(p.waitForFinished());
  // A plain sqlite3 without the key must refuse the file, and the table names must not appear
  // anywhere in the raw bytes.
  QVERIFY(p.exitCode() != 0);
  QVERIFY(p.readAllStandardError().contains("not a database"));
  QFile f(a.arquivoBanco());
  QVERIFY(f.open(QIODevice::ReadOnly));
  QVERIFY(!f.readAll().contains("systbNivelMenu"));
}

// The progress values must climb without ever going back, and reach 100 exactly once, as the last
// value. The final event must be "termina".
void TstEsquema::progressoCobreAConstrucaoInteira() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  const QList<int>& v = a.progresso.valores;
  QVERIFY(v.size() > 20);
  QCOMPARE(v.count(100), 1);
  QCOMPARE(v.last(), 100);
  for (int i = 1; i < v.size(); ++i) QVERIFY2(v[i] >= v[i - 1], "o progresso não pode voltar");
  QVERIFY(
      a.progresso.eventos.contains(QStringLiteral("rotulo:Aguarde... Verificando Banco de Dados")));
  QVERIFY(
      a.progresso.eventos.contains(QStringLiteral("rotulo:Aguarde... Criando tabela (tbMovDesp)")));
  QCOMPARE(a.progresso.eventos.last(), QStringLiteral("termina"));
}

// versao is the schema version the old file is built at, and versaoLida is the version start-up
// should read from it. A version-12 file has no version row, so it is read as 1.
void TstEsquema::atualizacao_data() {
  QTest::addColumn<int>("versao");
  QTest::addColumn<int>("versaoLida");
  QTest::newRow("sem linha de versao conta como 1") << 12 << 1;
  QTest::newRow("versao 18") << 18 << 18;
  QTest::newRow("versao 19") << 19 << 19;
}

// Each old file must come out at version 23 with all 43 menus. Every column of the current schema
// must then exist: a missing column makes the query return null, and QVERIFY2 reports that column
// by name. versaoLida is fetched but only marked unused.
void TstEsquema::atualizacao() {
  QFETCH(int, versao);
  QFETCH(int, versaoLida);
  AmbienteTeste a;
  fabricaVersao(a, versao);
  QVERIFY(a.inicia());
  QCOMPARE(linhas(*a.ctx, QStringLiteral("SELECT NumVersao FROM systbVersaoDB")),
           QStringList{"23"});
  QCOMPARE(linhas(*a.ctx, QStringLiteral("SELECT count(*) FROM systbNivelMenu")),
           QStringList{"43"});
  // The result has every column of the current schema.
  for (const auto& c : colunasEsquema()) {
    auto rs = a.ctx->consulta(QStringLiteral("SELECT ") + QString::fromLatin1(c.coluna) +
                                  QStringLiteral(" FROM ") + QString::fromLatin1(c.tabela) +
                                  QStringLiteral(" WHERE 1=0"),
                              {}, false);
    QVERIFY2(rs, c.coluna);
  }
  QVERIFY(a.ctx->consulta(QStringLiteral("SELECT * FROM systbDiarioGravacao"), {}, false));
  Q_UNUSED(versaoLida);
}

// An up-to-date file only gets what it lacks. A menu text edited by the user must survive a second
// start-up, while the missing journal table is recreated.
void TstEsquema::versao23SoAtualizaONumero() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  a.sql(QStringLiteral(
      "UPDATE systbNivelMenu SET Desc_Menu = 'Mudado' WHERE Nome_Menu = 'mnuMovDesp'"));
  // A file of version 23 written before the undo journal existed.
  QVERIFY(a.ctx->cnConexao->executaDireto(QStringLiteral("DROP TABLE systbDiarioGravacao")));
  // Only the connection is released. The first context stays alive, so it still holds the lock
  // that the next start-up runs into.
  a.ctx->cnConexao.reset();
  AmbienteTeste b;
  // Same folder, same settings: a second start-up of the same file.
  b.ctx->configuracoes().setValue(QStringLiteral("SenhaBancoDados"), AmbienteTeste::chaveTeste());
  QVERIFY(IniciaSistema(*b.ctx, a.pastaDados()) == false);  // the first run still holds the lock
  QCOMPARE(b.mensagens.ultimo().texto, QStringLiteral("Já está aberto."));
  QCOMPARE(b.mensagens.ultimo().titulo, QStringLiteral("Sistema ZUQ"));
  a.ctx.reset();  // the first run ends
  QVERIFY(IniciaSistema(*b.ctx, a.pastaDados()));
  QCOMPARE(
      linhas(*b.ctx,
             QStringLiteral("SELECT Desc_Menu FROM systbNivelMenu WHERE Nome_Menu = 'mnuMovDesp'")),
      QStringList{"Mudado"});
  QVERIFY(b.ctx->consulta(QStringLiteral("SELECT * FROM systbDiarioGravacao"), {}, false));
  QCOMPARE(linhas(*b.ctx, QStringLiteral("SELECT NumVersao FROM systbVersaoDB")),
           QStringList{"23"});
  // The one message recorded is the lock refusal. The successful start-up that follows adds none.
  QVERIFY(b.mensagens.registros().size() == 1);
}

// A version-4 file with a payment type 8 and one expense that uses it. After the upgrade the
// expense points to code 4, and only one of codes 4 and 8 remains, described as "Cheque".
void TstEsquema::passo4MoveOTipoDePagamento8() {
  AmbienteTeste a;
  fabricaVersao(a, 4);
  QVERIFY(a.abreConexao());
  a.sql(QStringLiteral("INSERT INTO tbTipoPgtoDesp VALUES (8, 'Cheque antigo', -1)"));
  // Amounts are written as text with a decimal comma, as this test supplies them to a file of that
  // version.
  a.sql(
      QStringLiteral("INSERT INTO tbMovDesp (AnoMes, CodDespesa, ItemDesp, CodTipo, ValorDespesa) "
                     "VALUES ('200703', 1, 1, 8, '10,00')"));
  a.ctx->cnConexao.reset();
  QVERIFY(a.inicia());
  QCOMPARE(linhas(*a.ctx, QStringLiteral("SELECT CodTipo FROM tbMovDesp")), QStringList{"4"});
  QCOMPARE(
      linhas(*a.ctx, QStringLiteral("SELECT DescTipo FROM tbTipoPgtoDesp WHERE CodTipo IN (4, 8)")),
      QStringList{"Cheque"});
}

// Step 12 widens Valor and SaldoExtrato. Their text, '-1.234,5' and '9.999,99', must come back
// exactly as written. In the rebuilt table these two columns follow NumChq, which is why SELECT *
// lists them last.
void TstEsquema::passo12PreservaValoresDoExtrato() {
  AmbienteTeste a;
  fabricaVersao(a, 12);
  QVERIFY(a.abreConexao());
  a.sql(QStringLiteral(
      "INSERT INTO tbExtratoCC (Banco, AgeConta, Data, Seq, Valor, Descricao, NumChq, "
      "SaldoExtrato) VALUES (1, 123, 42000, 7, '-1.234,5', 'Saque', '000', '9.999,99')"));
  a.ctx->cnConexao.reset();
  QVERIFY(a.inicia());
  QCOMPARE(linhas(*a.ctx, QStringLiteral("SELECT * FROM tbExtratoCC")),
           QStringList{QStringLiteral("1|123|42000|7|Saque|000|-1.234,5|9.999,99")});
  auto r = a.ctx->consulta(QStringLiteral("SELECT Valor FROM tbExtratoCC"));
  QCOMPARE(r->coluna(0).tamanho, 50);
}

// Five receipts are coded 1 to 5. After the upgrade, CodRec links each one to a catalogue entry by
// description, even where the texts differ ("Resgate" gives 4, "Saldo CC" gives 1). "Outra" has no
// entry, so its CodRec stays null.
void TstEsquema::passo18LigaReceitasAosTipos() {
  AmbienteTeste a;
  fabricaVersao(a, 18);
  QVERIFY(a.abreConexao());
  const char* descricoes[] = {"Créditos", "Aplicação", "Resgate", "Saldo CC", "Outra"};
  int n = 0;
  // ++n binds codes 1 to 5, in the order of the descriptions, to the two '?' placeholders.
  for (const char* d : descricoes)
    a.sql(QStringLiteral("INSERT INTO tbMovReceita (AnoMes, CodReceita, DesReceita, ValorReceita) "
                         "VALUES ('200801', ?, ?, '1,00')"),
          {++n, QString::fromUtf8(d)});
  a.ctx->cnConexao.reset();
  QVERIFY(a.inicia());
  QCOMPARE(linhas(*a.ctx, QStringLiteral(
                              "SELECT DesReceita, CodRec FROM tbMovReceita ORDER BY CodReceita")),
           (QStringList{QStringLiteral("Créditos|2"), QStringLiteral("Aplicação|3"),
                        QStringLiteral("Resgate|4"), QStringLiteral("Saldo CC|1"),
                        QStringLiteral("Outra|")}));
}

// A leftover ".criando" file from an interrupted build must not block start-up. It is thrown away
// and a complete database is built, all 43 menus included.
void TstEsquema::construcaoInterrompidaRecomeca() {
  AmbienteTeste a;
  a.definePaths();
  QDir().mkpath(a.pastaDados());
  QFile sobra(a.arquivoBanco() + QStringLiteral(".criando"));
  QVERIFY(sobra.open(QIODevice::WriteOnly));
  sobra.write("metade de um banco");
  sobra.close();
  QVERIFY(a.inicia());
  QVERIFY(!QFile::exists(a.arquivoBanco() + QStringLiteral(".criando")));
  QCOMPARE(linhas(*a.ctx, QStringLiteral("SELECT count(*) FROM systbNivelMenu")),
           QStringList{"43"});
}

// An empty row means a real database made with the test key and then opened with another key.
// Otherwise the file is 4096 'x' bytes, which is no database at all.
void TstEsquema::arquivoQueNaoAbreFicaIntacto_data() {
  QTest::addColumn<QByteArray>("conteudo");
  QTest::newRow("senha errada") << QByteArray();
  QTest::newRow("nao eh banco") << QByteArray(4096, 'x');
}

// Either way the second start-up must fail with exactly one critical message. The message must
// name the file and mention "senha", and the file's hash must not change.
void TstEsquema::arquivoQueNaoAbreFicaIntacto() {
  QFETCH(QByteArray, conteudo);
  AmbienteTeste a;
  if (conteudo.isEmpty()) {
    QVERIFY(a.inicia());  // a real database with the test key
    // Ending the first context releases its lock, so the refusal that follows comes from the key
    // and not from the lock.
    a.ctx.reset();
  } else {
    QDir().mkpath(a.pastaDados());
    QFile f(a.arquivoBanco());
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The QFile goes out of scope at the end of this branch, so the bytes are complete before the
    // hash is taken.
    f.write(conteudo);
  }
  const QByteArray antes = hashArquivo(a.arquivoBanco());
  AmbienteTeste b;
  b.ctx->configuracoes().setValue(QStringLiteral("SenhaBancoDados"),
                                  QStringLiteral("outra senha qualquer"));
  QVERIFY(!IniciaSistema(*b.ctx, a.pastaDados()));
  QCOMPARE(b.mensagens.registros().size(), 1);
  QCOMPARE(b.mensagens.ultimo().icone, IconeMensagem::Critico);
  QVERIFY(b.mensagens.ultimo().texto.contains(a.arquivoBanco()));
  QVERIFY(b.mensagens.ultimo().texto.contains(QStringLiteral("senha")));
  QCOMPARE(hashArquivo(a.arquivoBanco()), antes);
  QVERIFY(!QFile::exists(a.arquivoBanco() + QStringLiteral(".criando")));
}

// A file without tables holds nothing to keep: it is built as a new
// database, as a missing file is, and never "upgraded" into half a schema.
void TstEsquema::arquivoSemTabelasViraBancoNovo_data() {
  QTest::addColumn<bool>("zeroBytes");
  QTest::newRow("arquivo de 0 bytes") << true;
  QTest::newRow("banco sem tabelas") << false;
}

// Two ways of having no tables: a zero-byte file, or an encrypted file where only the header's
// application id was set. Both must yield a full database with no messages shown.
void TstEsquema::arquivoSemTabelasViraBancoNovo() {
  QFETCH(bool, zeroBytes);
  AmbienteTeste a;
  a.definePaths();
  QDir().mkpath(a.pastaDados());
  if (zeroBytes) {
    QFile f(a.arquivoBanco());
    QVERIFY(f.open(QIODevice::WriteOnly));
  } else {
    Conexao c;
    QVERIFY(c.abre(a.arquivoBanco(), a.ctx->sSenhaBanco, true, nullptr));
    // This only writes a header field, so the file exists and opens with the key but still holds
    // no tables.
    QVERIFY(c.executaDireto(QStringLiteral("PRAGMA application_id = 1515541793")));
  }
  QVERIFY(a.inicia());
  // On failure, the recorded messages are printed to explain why.
  QVERIFY2(a.mensagens.registros().isEmpty(), qPrintable(a.mensagens.textos().join('\n')));
  // The 27 tables of the schema and the undo journal of the month saves.
  QCOMPARE(linhas(*a.ctx, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table'")),
           QStringList{"28"});
  QCOMPARE(linhas(*a.ctx, QStringLiteral("SELECT count(*) FROM systbNivelMenu")),
           QStringList{"43"});
  QCOMPARE(linhas(*a.ctx, QStringLiteral("SELECT Usuario FROM systbUsuario")), QStringList{"ZUQ"});
  QCOMPARE(linhas(*a.ctx, QStringLiteral("SELECT NumVersao FROM systbVersaoDB")),
           QStringList{"23"});
  QVERIFY(!QFile::exists(a.arquivoBanco() + QStringLiteral(".criando")));
}

// Some tables but not those every version of the program had: another
// program's file. It is refused with a message and left as it was, with no
// version stamped into it.
void TstEsquema::arquivoDeOutroProgramaFicaIntacto() {
  // The file holds systbUsuario but lacks tbMovDesp. The message must name the missing table and
  // not the present one. Start-up must also leave no open connection and no change to the file.
  AmbienteTeste a;
  a.definePaths();
  QDir().mkpath(a.pastaDados());
  {
    Conexao c;
    QVERIFY(c.abre(a.arquivoBanco(), a.ctx->sSenhaBanco, true, nullptr));
    QVERIFY(c.executaDireto(QStringLiteral("CREATE TABLE clientes (nome TEXT)")));
    QVERIFY(c.executaDireto(QStringLiteral("CREATE TABLE systbUsuario (Usuario TEXT)")));
  }
  const QByteArray antes = hashArquivo(a.arquivoBanco());
  QVERIFY(!a.inicia());
  QCOMPARE(a.mensagens.registros().size(), 1);
  const auto& m = a.mensagens.ultimo();
  QCOMPARE(m.icone, IconeMensagem::Critico);
  QVERIFY2(m.texto.contains(a.arquivoBanco()), qPrintable(m.texto));
  QVERIFY(m.texto.contains(QStringLiteral("não é um banco de dados deste programa")));
  QVERIFY(m.texto.contains(QStringLiteral("tbMovDesp")));
  QVERIFY(!m.texto.contains(QStringLiteral("systbUsuario")));
  QVERIFY(!a.ctx->cnConexao);
  QCOMPARE(hashArquivo(a.arquivoBanco()), antes);
}

// CriaTabela on an existing table, run inside a transaction. Row 9 comes back with three fields:
// code, name, and an empty Extra at the end. The third value it was inserted with no longer
// appears.
void TstEsquema::criaTabelaAcrescentaERemoveColunas() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  a.sql(QStringLiteral("INSERT INTO tbCategoriaDesp VALUES (9, 'Pets', True)"));
  AtualizaBancoDados construtor(*a.ctx);
  QVERIFY(a.ctx->iniciaTransacao());
  construtor.CriaTabela(QStringLiteral("tbCategoriaDesp"),
                        {{QStringLiteral("Extra"), adDouble, 8, false, false},
                         {QStringLiteral("CategoriaAtiva"), adBoolean, 2, false, true}});
  QVERIFY(a.ctx->confirmaTransacao());
  QCOMPARE(linhas(*a.ctx, QStringLiteral("SELECT * FROM tbCategoriaDesp WHERE CodCategoria = 9")),
           QStringList{QStringLiteral("9|Pets|")});
  // Numbers written as text into the new column are stored as numbers.
  a.sql(QStringLiteral("UPDATE tbCategoriaDesp SET Extra = '1.234,5' WHERE CodCategoria = 9"));
  auto rs =
      a.ctx->consulta(QStringLiteral("SELECT Extra FROM tbCategoriaDesp WHERE CodCategoria = 9"));
  QCOMPARE(rs->campo(0), QVariant(1234.5));
  // The key survives the rebuild: a duplicate code is refused.
  QVERIFY(!a.ctx
               ->executa(QStringLiteral("INSERT INTO tbCategoriaDesp VALUES (9, 'Outra', 0)"), {},
                         false)
               .ok());
}

// Builds a main() that runs the test class without a GUI application. The moc include is needed
// because a class with Q_OBJECT is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstEsquema)
#include "tst_esquema.moc"
