// The registries without windows: the shared single-record and grid logic,
// the expense catalogues on the seeded database, and the finder's list of a
// dated table.
#include "AmbienteTeste.h"
#include "context/CadastroGrade.h"
#include "context/CadastroRegistro.h"
#include "context/VetorLocalizar.h"
#include "expenses/CadCategoria.h"
#include "expenses/CadReceitas.h"
#include "expenses/CadTipoVuvovize.h"
#include "expenses/CadVuvovize.h"
#include "expenses/CadastroTabelaFolha.h"
#include "util/DiaSerial.h"

#include <sqlcipher/sqlite3.h>
#include <QTest>

using namespace zuq;

// Each slot starts from a freshly seeded environment: QtTest calls init before and cleanup after
// every test function, so rows one test writes or deletes never reach the next.
class TstCadastros : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void codigoSoAlgarismos_data();
  void codigoSoAlgarismos();
  void catalogosSemeados();
  void registroIncluiEAlteraComApostrofos();
  void registroChecagens_data();
  void registroChecagens();
  void despesaChecagens_data();
  void despesaChecagens();
  void gradeRecusaAntesDeGravar();
  void gradeDesfazTudoNaFalha();
  void receitasNuncaTipo4();
  void localizarDatasDeUmaTabela_data();
  void localizarDatasDeUmaTabela();

 private:
  // Owned for one test function only. It is created in init and destroyed in cleanup, which also
  // drops the database connection along with any temporary trigger made on it.
  std::unique_ptr<AmbienteTeste> a;
  // Counts rows with a plain SELECT Count(*), joining the table name into the SQL as given, so
  // callers pass fixed names. A missing result set yields -1, which no expected count matches, so
  // a failed query fails the comparison instead of passing as zero.
  int contagem(const QString& tabela) {
    auto rs = a->ctx->consulta(QStringLiteral("SELECT Count(*) FROM ") + tabela);
    return rs ? rs->campo(0).toInt() : -1;
  }
};

// On failure QVERIFY returns from init, and the current test function then fails without running
// its body on a half-built environment.
void TstCadastros::init() {
  a = std::make_unique<AmbienteTeste>();
  QVERIFY(a->inicia());
}

void TstCadastros::cleanup() { a.reset(); }

// The rows pin the accepted shape of a code. Surrounding blanks are trimmed and leading zeros drop
// ("007" gives 7), and nine digits is the longest accepted. A tenth digit, a sign, a decimal
// comma, a letter, an empty text and SQL-like text are each refused.
void TstCadastros::codigoSoAlgarismos_data() {
  QTest::addColumn<QString>("texto");
  QTest::addColumn<qint64>("codigo");  // -1: refused
  QTest::newRow("simples") << "12" << qint64(12);
  QTest::newRow("brancos em volta") << "  7 " << qint64(7);
  QTest::newRow("zeros à esquerda") << "007" << qint64(7);
  QTest::newRow("nove algarismos") << "999999999" << qint64(999999999);
  QTest::newRow("dez algarismos") << "1234567890" << qint64(-1);
  QTest::newRow("letra") << "1a" << qint64(-1);
  QTest::newRow("negativo") << "-3" << qint64(-1);
  QTest::newRow("decimal") << "1,5" << qint64(-1);
  QTest::newRow("vazio") << "" << qint64(-1);
  QTest::newRow("injeção") << "1 or 1=1" << qint64(-1);
}

void TstCadastros::codigoSoAlgarismos() {
  QFETCH(QString, texto);
  QFETCH(qint64, codigo);
  const auto lido = leCodigoCadastro(texto);
  // value_or(-1) turns a refused (empty) result into -1, the marker the data rows use for refusal.
  QCOMPARE(lido.value_or(-1), codigo);
}

// Checks each seeded catalogue for size, order and next free code. The next code is one above the
// highest stored code: 8 categories give 9, 14 expenses give 15 and 4 payment types give 5.
void TstCadastros::catalogosSemeados() {
  auto& ctx = *a->ctx;
  const auto categorias = listaCategorias(ctx);
  QCOMPARE(categorias.size(), 8);
  QCOMPARE(categorias.first(), (Categoria{1, QStringLiteral("Casa/Apto"), true}));
  QCOMPARE(categorias.last(), (Categoria{8, QStringLiteral("Saúde"), true}));
  QCOMPARE(RetornaProxCodCategoria(ctx), 9);
  // categoriasAtivas puts Saúde, code 8, first, so its order differs from the code order of
  // listaCategorias, whose first entry is code 1.
  QCOMPARE(categoriasAtivas(ctx).first().descricao, QStringLiteral("Saúde"));

  // Expenses come in code order, so index 1 is code 2 and index 11 is code 12, the inactive entry
  // checked here. diaVenc is kept as text.
  const auto despesas = listaVuvovize(ctx);
  QCOMPARE(despesas.size(), 14);
  QCOMPARE(despesas.at(1).descricao, QStringLiteral("Convênio Medico"));
  QCOMPARE(despesas.at(1).categoria, QStringLiteral("Saúde"));
  QCOMPARE(despesas.at(11).descricao, QStringLiteral("Pós-FGV (Ceag)"));
  QVERIFY(!despesas.at(11).ativa);
  QCOMPARE(despesas.at(6).diaVenc, QStringLiteral("4"));
  QCOMPARE(RetornaProxCodVuvovize(ctx), 15);

  // Payment types come as grid rows of three texts: code, description and active flag. Index 2 is
  // code 4, Cheque, so this grid is not in code order.
  QList<LinhaGrade> tipos = leTiposPagamento(ctx);
  QCOMPARE(tipos.size(), 4);
  QCOMPARE(tipos.at(2).celulas, (QStringList{"4", "Cheque", "1"}));
  QCOMPARE(proximoCodigoTipoPagamento(ctx), 5);

  // Only three income types are listed, yet the next code is 5, not 4, because the stored code 4
  // counts for the next code while being left out of the grid. The type cell holds the word
  // Crédito or Débito.
  const auto receitas = leTiposReceita(ctx);
  QCOMPARE(receitas.size(), 3);
  QCOMPARE(receitas.at(0).celulas, (QStringList{"3", "Aplicação", "Débito"}));
  QCOMPARE(receitas.at(2).celulas, (QStringList{"1", "Saldo C/C", "Crédito"}));
  QCOMPARE(proximoCodigoReceita(ctx), 5);
}

// Trace: " 20 " is trimmed to 20 and included. The description is trimmed at both ends and stored
// with its apostrophes, parentheses and semicolons as plain text. The next code becomes 21
// although there are only 9 rows, because it follows the highest code, not the row count.
void TstCadastros::registroIncluiEAlteraComApostrofos() {
  auto& ctx = *a->ctx;
  ResultadoCadastro r = gravaCategoria(ctx, QStringLiteral(" 20 "),
                                       QStringLiteral("  Mãe D'Água'); Delete from x; --  "), true);
  QCOMPARE(r.situacao, ResultadoCadastro::Situacao::Incluido);
  QCOMPARE(r.textoSucesso(), QStringLiteral("Incluido com sucesso !"));
  QCOMPARE(r.codigo, 20);
  auto c = leCategoria(ctx, QStringLiteral("20"));
  QVERIFY(c);
  QCOMPARE(c->descricao, QStringLiteral("Mãe D'Água'); Delete from x; --"));
  QVERIFY(c->ativa);
  QCOMPARE(RetornaProxCodCategoria(ctx), 21);

  // Saving an existing code alters it in place, and the false argument reads back as ativa false.
  // "020" reads code 20 because reading uses the same code parsing.
  r = gravaCategoria(ctx, QStringLiteral("20"), QStringLiteral("O'Brien"), false);
  QCOMPARE(r.textoSucesso(), QStringLiteral("Alterado com sucesso !"));
  c = leCategoria(ctx, QStringLiteral("020"));
  QCOMPARE(*c, (Categoria{20, QStringLiteral("O'Brien"), false}));
  QCOMPARE(contagem(QStringLiteral("tbCategoriaDesp")), 9);
  // A code with no row and a code that fails parsing both read as an empty result.
  QVERIFY(!leCategoria(ctx, QStringLiteral("21")));
  QVERIFY(!leCategoria(ctx, QStringLiteral("x")));

  // An empty table starts at 1.
  a->sql(QStringLiteral("Delete * from tbCategoriaDesp"));
  QCOMPARE(RetornaProxCodCategoria(ctx), 1);
}

// Each row must be refused before anything is written. A blank code counts as missing, and a
// description of 61 letters is one over the 60 allowed.
void TstCadastros::registroChecagens_data() {
  QTest::addColumn<QString>("codigo");
  QTest::addColumn<QString>("descricao");
  QTest::addColumn<QString>("mensagem");
  QTest::newRow("sem código") << " "
                              << ""
                              << "Informe o Cód do Produto";
  QTest::newRow("sem descrição") << "9"
                                 << "  "
                                 << "Informe a Descrição";
  QTest::newRow("código com letra") << "9x"
                                    << "Nova" << MensagemCodigoInvalido;
  QTest::newRow("descrição longa")
      << "9" << QString(61, u'a') << "A Descrição tem no máximo 60 caracteres.";
}

void TstCadastros::registroChecagens() {
  QFETCH(QString, codigo);
  QFETCH(QString, descricao);
  QFETCH(QString, mensagem);
  const ResultadoCadastro r = gravaCategoria(*a->ctx, codigo, descricao, true);
  QVERIFY(r.recusado());
  QCOMPARE(r.mensagem, mensagem);
  // The count stays at the seeded 8, so a refused save leaves the table untouched.
  QCOMPARE(contagem(QStringLiteral("tbCategoriaDesp")), 8);
}

// Categories 99 and 3 fail with the same message: 99 does not exist, and the test body makes 3
// inactive before saving.
void TstCadastros::despesaChecagens_data() {
  QTest::addColumn<QString>("diaVenc");
  QTest::addColumn<qint64>("categoria");  // -1: none chosen
  QTest::addColumn<QString>("mensagem");
  QTest::newRow("sem dia") << "" << qint64(1) << "Informe o Dia do Vencimento";
  QTest::newRow("sem categoria") << "10" << qint64(-1) << "Informe a Categoria";
  QTest::newRow("dia com três algarismos")
      << "100" << qint64(1) << "O Dia do Vencimento deve ter 1 ou 2 algarismos.";
  QTest::newRow("categoria inexistente")
      << "10" << qint64(99) << "A categoria 99 não existe ou está inativa.";
  QTest::newRow("categoria inativa")
      << "10" << qint64(3) << "A categoria 3 não existe ou está inativa.";
}

void TstCadastros::despesaChecagens() {
  QFETCH(QString, diaVenc);
  QFETCH(qint64, categoria);
  QFETCH(QString, mensagem);
  // This gives the "categoria inativa" row a target, since the seed has every category active.
  a->sql(QStringLiteral("Update tbCategoriaDesp SET CategoriaAtiva = 0 Where CodCategoria = 3"));
  // A negative category from the data becomes std::nullopt, the "none chosen" case.
  const ResultadoCadastro r =
      gravaVuvovize(*a->ctx, QStringLiteral("15"), QStringLiteral("Padaria"), diaVenc,
                    categoria < 0 ? std::nullopt : std::optional<qint64>(categoria), true);
  QCOMPARE(r.mensagem, mensagem);
  // Each refusal leaves code 15, the next free code, unused.
  QVERIFY(!leVuvovize(*a->ctx, QStringLiteral("15")));
  // The common checks come first.
  QCOMPARE(
      gravaVuvovize(*a->ctx, QStringLiteral("15"), QString(), diaVenc, std::nullopt, true).mensagem,
      MensagemInformeDescricao);
}

void TstCadastros::gradeRecusaAntesDeGravar() {
  auto& ctx = *a->ctx;
  QList<LinhaGrade> linhas = leTiposPagamento(ctx);
  linhas[0].celulas[1] = QStringLiteral("Amex alterado");
  linhas[1].excluir = true;
  linhas.append({{QStringLiteral("7a"), QStringLiteral("Pix"), QStringLiteral("1")}, false});
  ResultadoCadastro r = gravaTiposPagamento(ctx, linhas);
  QCOMPARE(r.mensagem, QStringLiteral("Código inválido na linha 5: 7a"));
  linhas.last().celulas[0] = QStringLiteral("7");
  // 51 letters is one over the 50 allowed for a payment type description.
  linhas.last().celulas[1] = QString(51, u'x');
  r = gravaTiposPagamento(ctx, linhas);
  QCOMPARE(r.mensagem, QStringLiteral("A descrição da linha 5 tem mais de 50 caracteres."));
  QCOMPARE(leTiposPagamento(ctx).at(0).celulas[1], QStringLiteral("Cartão Amex"));
  QCOMPARE(contagem(QStringLiteral("tbTipoPgtoDesp")), 4);

  // The new row's code counts rows marked for deletion.
  linhas.last().celulas =
      QStringList{QStringLiteral("9"), QStringLiteral("Pix"), QStringLiteral("0")};
  linhas.last().excluir = true;
  // The appended row holds code 9, the highest in the grid, so the new row gets 9 + 1 = 10
  // although that row is marked for deletion. A new row starts with an empty description and
  // active flag "1".
  QCOMPARE(novaLinhaTipoPagamento(linhas).celulas, (QStringList{"10", "", "1"}));
  // Of the three pairs only (3, 3) is accepted, giving an empty text; the other two give the
  // selection message.
  QCOMPARE(recusaExclusaoGrade(0, 1), MensagemSelecioneLinhaExclusao);
  QCOMPARE(recusaExclusaoGrade(2, 3), MensagemSelecioneLinhaExclusao);
  QVERIFY(recusaExclusaoGrade(3, 3).isEmpty());
}

// A grid save that mixes an update, a delete and an insert must undo all three when the insert
// fails. The temporary trigger aborts every insert into tbTipoPgtoDesp with its own text, and that
// text must reach the result message along with a nonzero error code.
void TstCadastros::gradeDesfazTudoNaFalha() {
  auto& ctx = *a->ctx;
  // The trigger is made directly on the context's SQLite handle. A TEMP trigger lives only on this
  // connection and goes away with it when cleanup drops the environment.
  QCOMPARE(sqlite3_exec(ctx.cnConexao->handle(),
                        "CREATE TEMP TRIGGER recusa BEFORE INSERT ON tbTipoPgtoDesp BEGIN "
                        "SELECT RAISE(ABORT, 'novo tipo recusado'); END",
                        nullptr, nullptr, nullptr),
           SQLITE_OK);
  QList<LinhaGrade> linhas = leTiposPagamento(ctx);
  linhas[0].celulas[1] = QStringLiteral("Amex alterado");
  linhas[1].excluir = true;
  // novaLinhaTipoPagamento gives the next free code, so this row is the only insert in the save
  // and the trigger aborts it.
  linhas.append(novaLinhaTipoPagamento(linhas));
  a->mensagens.limpa();
  const ResultadoCadastro r = gravaTiposPagamento(ctx, linhas);
  QVERIFY(r.falhou());
  QVERIFY(r.mensagem.contains(QStringLiteral("novo tipo recusado")));
  QVERIFY(r.erro != 0);
  // Row 1 keeps its seeded description and all four rows remain, so the update and delete from the
  // same save were rolled back.
  QCOMPARE(leTiposPagamento(ctx).at(0).celulas[1], QStringLiteral("Cartão Amex"));
  QCOMPARE(contagem(QStringLiteral("tbTipoPgtoDesp")), 4);
  // And the connection is free for the next save.
  QVERIFY(gravaTipoPagamento(ctx, QStringLiteral("1"), QStringLiteral("Amex"), false).ok());
}

void TstCadastros::receitasNuncaTipo4() {
  auto& ctx = *a->ctx;
  // Rows in the grid above every stored code: the grid's count wins.
  QList<LinhaGrade> grade = leTiposReceita(ctx);
  // The seeded grid lists codes 3, 2 and 1 while code 4 is stored, so the answer is 5.
  QCOMPARE(proximoCodigoReceita(ctx, grade), 5);
  grade.append(novaLinhaReceita(12));
  QCOMPARE(proximoCodigoReceita(ctx, grade), 13);
  // Without "Resgates" stored, 4 is still skipped.
  a->sql(QStringLiteral("Delete * from tbCadReceita Where CodRec = 4"));
  QCOMPARE(proximoCodigoReceita(ctx), 5);
  // Puts the seeded row back so the refusal below can name Resgates from the table.
  a->sql(
      QStringLiteral("Insert INTO tbCadReceita(CodRec, DescRec, TipoRec) VALUES (4, "
                     "'Resgates', 'C')"));

  // Writing under 4 is refused, whole save included.
  grade = leTiposReceita(ctx);
  // One row under code 4 refuses the whole grid save, not just that row.
  grade.append({{QStringLiteral("4"), QStringLiteral("Outro"), TextoCredito}, false});
  QCOMPARE(gravaTiposReceita(ctx, grade).mensagem,
           QStringLiteral("O tipo de receita 4 (Resgates) não pode ser alterado neste cadastro."));
  QVERIFY(gravaTipoReceita(ctx, QStringLiteral("4"), QStringLiteral("x"), true).recusado());
  // Anything but exactly "Crédito" is a debit.
  grade.removeLast();
  grade.append({{QStringLiteral("5"), QStringLiteral("Tarifa"), QStringLiteral("crédito")}, false});
  QVERIFY(gravaTiposReceita(ctx, grade).ok());
  auto rs = ctx.consulta(QStringLiteral("SELECT TipoRec FROM tbCadReceita WHERE CodRec = 5"));
  QCOMPARE(rs->campo(0).toString(), QStringLiteral("D"));
  // The successful grid save above left row 4 as it was, even though the grid it saved never
  // listed that row.
  rs = ctx.consulta(QStringLiteral("SELECT DescRec FROM tbCadReceita WHERE CodRec = 4"));
  QCOMPARE(rs->campo(0).toString(), QStringLiteral("Resgates"));
}

// The finder lists one entry per stored table date, in ascending order, and matches the search
// word against the date text. "*" lists every date, while "%" is taken as a literal character
// rather than a SQL wildcard and finds nothing.
void TstCadastros::localizarDatasDeUmaTabela_data() {
  QTest::addColumn<QString>("palavra");
  QTest::addColumn<QStringList>("datas");
  // A new database has 2007 and the official 2024 and 2025 tables.
  QTest::newRow("todas") << "*"
                         << QStringList{"01/01/2007", "15/03/2011", "01/01/2024", "01/01/2025"};
  QTest::newRow("um ano") << "2024" << QStringList{"01/01/2024"};
  QTest::newRow("dia e mês") << "01/01" << QStringList{"01/01/2007", "01/01/2024", "01/01/2025"};
  QTest::newRow("nada") << "abc" << QStringList{};
  QTest::newRow("coringas literais") << "%" << QStringList{};
}

void TstCadastros::localizarDatasDeUmaTabela() {
  QFETCH(QString, palavra);
  QFETCH(QStringList, datas);
  auto& ctx = *a->ctx;
  TabelaINSS t;
  // Saving a set under a date already seeded still leaves one entry for that date, as the "todas"
  // row lists it once. Each set is saved with four empty bands.
  for (const QDate& d : {QDate(2024, 1, 1), QDate(2011, 3, 15)}) {
    t.data = DiaSerial::deData(d);
    t.faixas = {FaixaINSS{}, FaixaINSS{}, FaixaINSS{}, FaixaINSS{}};
    QVERIFY(gravaTabelaINSS(ctx, t));
  }
  // The finder's search text and code field come from the table kind, and the test replaces only
  // the search text.
  VetorLocalizar v = vetorLocalizarTabelaFolha(TipoTabelaFolha::INSS);
  QCOMPARE(v.TextoProcura, QStringLiteral("Tabela INSS"));
  QCOMPARE(v.CampoCodigo, QStringLiteral("Aliquota"));
  v.TextoProcura = palavra;
  const ResultadoLocalizar r = LocalizaPorDesc(ctx, v);
  // erro is a double and is 0.0 when the search ran without error.
  QCOMPARE(r.erro, 0.0);
  QStringList achadas, dias;
  for (const ItemLocalizado& i : r.itens) {
    achadas << i.descricao;
    dias << i.retorno;
  }
  QCOMPARE(achadas, datas);
  // Each item's return value is the serial day of the date shown in its description.
  for (int i = 0; i < datas.size(); ++i)
    QCOMPARE(dias[i].toInt(), DiaSerial::deData(QDate::fromString(datas[i], "dd/MM/yyyy")));
}

QTEST_GUILESS_MAIN(TstCadastros)
#include "tst_cadastros.moc"
