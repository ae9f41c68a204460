// The supermarket price comparison: the lowest price and the rows' order,
// the column checks, and the table loaded and saved on a real database.
#include "AmbienteTeste.h"
#include "shopping/CotacaoMercadoBanco.h"
#include "util/DiaSerial.h"

#include <sqlcipher/sqlite3.h>
#include <QTest>

using namespace zuq;

// Pure calculations work on CotacaoMercado values built in memory; the database tests go through
// amb(), which builds the environment on first use, and cleanup drops it after each test, so every
// database test starts with only the four seeded products.
class TstMercado : public QObject {
  Q_OBJECT
 private slots:
  void cleanup();

  void menorPreco_data();
  void menorPreco();
  void ordemDasLinhas();
  void novaColunaELargura();
  void verificacoes_data();
  void verificacoes();
  void precosDeUmaColuna();

  void eventos();
  void carregaEvento();
  void gravaEReabre();
  void gravacaoRecusadaNaoEscreve();
  void gravacaoFalhaDesfazTudo();

 private:
  // Inserts one stored price under the given event, Compra Mercado when none is given; Data is
  // stored as a day number and DataHoraAlt as the same date.
  void preco(int cod, const QDate& data, const QString& mercado, double valor,
             const QString& evento = QStringLiteral("Compra Mercado"));
  // Every tbMovMercado row as Evento|NomeMercado|Data|CodProd|ValorItem|DataHoraAlt.
  QStringList precos();
  AmbienteTeste* amb();
  std::unique_ptr<AmbienteTeste> a_;
};

namespace {

// Turns whole cents into Moeda values, one per column: {450, 0} gives 4,50 and 0,00.
QList<Moeda> reais(const QList<int>& centavos) {
  QList<Moeda> r;
  for (int c : centavos) r << Moeda::deCentavos(c);
  return r;
}

// A column with a single survey date, which is both its shown date and its only entry in datas.
CotacaoMercado::Mercado mercado(const QString& nome, const QString& data) {
  CotacaoMercado::Mercado m;
  m.nome = nome;
  m.data = data;
  m.datas = {data};
  return m;
}

// "CodProd Produto Estabelecimento Valor | prices..." of every row.
QStringList linhas(const CotacaoMercado& c) {
  QStringList r;
  for (const auto& p : c.produtos) {
    QStringList campos{QString::number(p.codProd), p.produto, p.estabelecimento,
                       p.valor.formata(2)};
    for (const Moeda& m : p.precos) campos << m.formata(2);
    r << campos.join(QLatin1Char('|'));
  }
  return r;
}

}  // namespace

// The database is made only for the tests that use it.
AmbienteTeste* TstMercado::amb() {
  if (a_) return a_.get();
  // The clock is fixed at 10/03/2024 11:00, which is the date novoMercado and the saved
  // DataHoraAlt take in gravaEReabre.
  a_ = std::make_unique<AmbienteTeste>(QDateTime(QDate(2024, 3, 10), QTime(11, 0)));
  // qFatal stops the whole run, since no database test can go on without the environment.
  if (!a_->inicia()) qFatal("o ambiente de teste não iniciou");
  const char* produtos[] = {"(1, 'Arroz')", "(2, 'Feijão')", "(3, 'Café D''Ávila')",
                            "(4, 'Açúcar')"};
  for (const char* p : produtos) {
    // Doubled quotes store Café D'Ávila, so a name with an apostrophe goes through loading and
    // saving.
    if (!a_->sql(QStringLiteral("INSERT INTO tbCadProdMercado VALUES ") + QString::fromUtf8(p))
             .ok())
      qFatal("produto de teste não gravado");
  }
  return a_.get();
}

// QTest calls this after each test function, so the next amb() builds a new database.
void TstMercado::cleanup() { a_.reset(); }

void TstMercado::preco(int cod, const QDate& data, const QString& nome, double valor,
                       const QString& evento) {
  // QVERIFY returns from this helper only, so a failed insert marks the test failed while the
  // caller goes on.
  QVERIFY(amb()
              ->sql(QStringLiteral("INSERT INTO tbMovMercado (CodProd, Data, NomeMercado, "
                                   "ValorItem, DataHoraAlt, Obs, Evento) VALUES (?,?,?,?,?,?,?)"),
                    {cod, DiaSerial::deData(data), nome, valor, data, QString(), evento})
              .ok());
}

QStringList TstMercado::precos() {
  auto rs = amb()->ctx->consulta(QStringLiteral(
      "SELECT Evento, NomeMercado, Data, CodProd, ValorItem, DataHoraAlt FROM tbMovMercado "
      "ORDER BY Evento, NomeMercado, Data, CodProd"));
  QStringList r;
  // A failed query leaves rs empty and gives an empty list.
  for (int i = 0; rs && i < rs->quantidadeLinhas(); ++i) {
    r << QStringList{rs->valor(i, 0).toString(),
                     rs->valor(i, 1).toString(),
                     DiaSerial::paraData(rs->valor(i, 2).toInt()).toString("dd/MM/yyyy"),
                     rs->valor(i, 3).toString(),
                     rs->valor(i, 4).toString(),
                     rs->valor(i, 5).toDateTime().toString("dd/MM/yyyy")}
             .join(QLatin1Char('|'));
  }
  return r;
}

void TstMercado::menorPreco_data() {
  QTest::addColumn<QList<Moeda>>("precos");
  QTest::addColumn<QString>("valor");
  QTest::addColumn<QString>("estabelecimento");
  QTest::addColumn<QString>("ordenar");
  // 4,50, 0, 4,20, 4,20: the zero is skipped and the tie between C and D goes to C, the leftmost.
  QTest::newRow("exemplo") << reais({450, 0, 420, 420}) << "4,20"
                           << "C"
                           << "Arroz";
  // With no nonzero price the value is 0,00, the establishment empty and the sort key the name
  // followed by z.
  QTest::newRow("sem preco") << reais({0, 0, 0, 0}) << "0,00"
                             << ""
                             << "Arrozz";
  QTest::newRow("nenhuma coluna") << QList<Moeda>{} << "0,00"
                                  << ""
                                  << "Arrozz";
  QTest::newRow("primeiro vazio") << reais({0, 390}) << "3,90"
                                  << "B"
                                  << "Arroz";
  QTest::newRow("empate fica o da esquerda") << reais({500, 500}) << "5,00"
                                             << "A"
                                             << "Arroz";
}

void TstMercado::menorPreco() {
  QFETCH(QList<Moeda>, precos);
  QFETCH(QString, valor);
  QFETCH(QString, estabelecimento);
  QFETCH(QString, ordenar);
  const MenorPreco m = CalculaMenorPreco(
      QStringLiteral("Arroz"), precos,
      {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
  QCOMPARE(m.valor.formata(2), valor);
  QCOMPARE(m.estabelecimento, estabelecimento);
  QCOMPARE(m.ordenar, ordenar);
}

// A product without a price sorts right after a priced one of the same name.
void TstMercado::ordemDasLinhas() {
  CotacaoMercado c;
  adicionaMercado(c, mercado("Extra", "01/03/2024"));
  auto produto = [&](int cod, const QString& nome, int centavos) {
    CotacaoMercado::Produto p;
    p.codProd = cod;
    p.produto = nome;
    p.precos = reais({centavos});
    c.produtos << p;
  };
  produto(1, "Feijão", 0);
  produto(2, "arroz", 0);
  produto(3, "Arroz", 450);
  produto(4, "Açúcar", 300);
  produto(5, "Arroz integral", 700);
  // Fills each row's Valor and Estabelecimento, seen in the expected lines, before sorting.
  for (int i = 0; i < c.produtos.size(); ++i) CalculaMenorPreco(c, i);
  ordenaProdutosCotacao(c.produtos);
  // Açúcar comes before Arroz, so ç is not ordered after r by its code value, and the unpriced
  // arroz, keyed arrozz, falls after Arroz integral.
  QCOMPARE(linhas(c), (QStringList{"4|Açúcar|Extra|3,00|3,00", "3|Arroz|Extra|4,50|4,50",
                                   "5|Arroz integral|Extra|7,00|7,00", "2|arroz||0,00|0,00",
                                   "1|Feijão||0,00|0,00"}));
}

void TstMercado::novaColunaELargura() {
  const QDate hoje(2024, 3, 10);
  // A new column has no name and today's date as its only survey.
  const auto m = novoMercado(hoje);
  QCOMPARE(m.nome, QString());
  QCOMPARE(m.data, QStringLiteral("10/03/2024"));
  QCOMPARE(m.datas, QStringList{"10/03/2024"});
  QCOMPARE(textoLarguraNovoMercado(hoje), QStringLiteral("10/03/2024-v-"));
  CotacaoMercado c;
  c.produtos.resize(2);
  // Each added column appends a 0,00 price to every product, so two columns give {0, 0}.
  adicionaMercado(c, m);
  adicionaMercado(c, m);
  QCOMPARE(c.produtos[1].precos, reais({0, 0}));

  // In these four cases the width is the larger of the first argument and 0.9 per digit or letter,
  // dots and spaces not counted: 0.9 × 8 = 7.2 for the number, 9 wins over 7.2, and 0.9 × 5 = 4.5
  // for Extra.
  QCOMPARE(larguraParaTexto(5, QStringLiteral(" 12.345.678 ")), 0.9 * 8);
  QCOMPARE(larguraParaTexto(9, QStringLiteral("12.345.678")), 9.0);
  QCOMPARE(larguraParaTexto(20, QStringLiteral("Extra")), 20.0);
  QCOMPARE(larguraParaTexto(4, QStringLiteral("Extra")), 4.5);
}

// editada checks only the first column; gravacao checks all columns together.
void TstMercado::verificacoes_data() {
  QTest::addColumn<QList<CotacaoMercado::Mercado>>("mercados");
  QTest::addColumn<QString>("editada");  // check of the first column after an edit
  QTest::addColumn<QString>("gravacao");
  QTest::newRow("tudo certo") << QList<CotacaoMercado::Mercado>{mercado("Extra", "01/03/2024"),
                                                                mercado("Extra", "02/03/2024")}
                              << ""
                              << "";
  QTest::newRow("data invalida") << QList<CotacaoMercado::Mercado>{mercado("Extra", "32/03/2024")}
                                 << "Existe data inválida!"
                                 << "Existe data inválida. Alterações não foram salvas!";
  QTest::newRow("nome em branco") << QList<CotacaoMercado::Mercado>{mercado("  ", "01/03/2024")}
                                  << "Nome estabelecimento inválido!"
                                  << "Nome estabelecimento inválido. Alterações não foram salvas!";
  // The second column has both a blank name and a bad date, and the date message is given, so
  // dates are checked before names.
  QTest::newRow("data antes do nome")
      << QList<CotacaoMercado::Mercado>{mercado("Extra", "01/03/2024"), mercado("", "x")} << ""
      << "Existe data inválida. Alterações não foram salvas!";
  // A column named with spaces and lower case on 1/3/2024 clashes with D'Ávila on 01/03/2024:
  // names are compared trimmed and without case, dates as dates, and the message uses the first
  // column's spelling.
  QTest::newRow("mesmo mercado e data")
      << QList<CotacaoMercado::Mercado>{mercado("D'Ávila", "01/03/2024"),
                                        mercado("Extra", "01/03/2024"),
                                        mercado(" d'ávila ", "1/3/2024")}
      << ""
      << "Há duas colunas de D'Ávila em 01/03/2024.";
}

void TstMercado::verificacoes() {
  QFETCH(QList<CotacaoMercado::Mercado>, mercados);
  QFETCH(QString, editada);
  QFETCH(QString, gravacao);
  CotacaoMercado c;
  for (const auto& m : mercados) adicionaMercado(c, m);
  QCOMPARE(verificaMercadoEditado(c.mercados.first()), editada);
  QCOMPARE(verificaGravacaoCotacao(c), gravacao);
}

// The Valor column stays 0,00 throughout because CalculaMenorPreco is never called.
void TstMercado::precosDeUmaColuna() {
  CotacaoMercado c;
  c.produtos.resize(3);
  for (int i = 0; i < 3; ++i) c.produtos[i].codProd = i + 1;
  adicionaMercado(c, mercado("Extra", "01/03/2024"));
  for (auto& p : c.produtos) p.precos[0] = Moeda::deCentavos(100);
  PrecosColuna alguns;
  alguns.valida = true;
  alguns.precos = {{2, Moeda::deCentavos(250)}, {99, Moeda::deCentavos(1)}};
  // Only code 2 is rewritten; code 99 matches no product and is ignored, and codes 1 and 3 keep
  // 1,00.
  aplicaPrecosColuna(c, 0, alguns);
  QCOMPARE(linhas(c), (QStringList{"1|||0,00|1,00", "2|||0,00|2,50", "3|||0,00|1,00"}));
  PrecosColuna invalida;
  // A PrecosColuna left with valida false changes nothing.
  aplicaPrecosColuna(c, 0, invalida);
  QCOMPARE(c.produtos[1].precos[0], Moeda::deCentavos(250));
  PrecosColuna nenhum;
  nenhum.valida = true;
  // A valid but empty set clears the whole column to 0,00.
  aplicaPrecosColuna(c, 0, nenhum);
  QCOMPARE(linhas(c), (QStringList{"1|||0,00|0,00", "2|||0,00|0,00", "3|||0,00|0,00"}));
}

void TstMercado::eventos() {
  // With no stored prices the default event is the only one; once rows exist, the stored event
  // names come back sorted and without duplicates, and the default is not added.
  QCOMPARE(PreencheEventos(*amb()->ctx), QStringList{"Compra Mercado"});
  preco(1, QDate(2024, 3, 1), "Extra", 4.5, "Natal D'Ávila");
  preco(1, QDate(2024, 3, 1), "Extra", 4.5, "Churrasco");
  preco(2, QDate(2024, 3, 1), "Extra", 4.5, "Churrasco");
  QCOMPARE(PreencheEventos(*amb()->ctx), (QStringList{"Churrasco", "Natal D'Ávila"}));
}

void TstMercado::carregaEvento() {
  const QString e = QStringLiteral("Compra Mercado");
  preco(1, QDate(2024, 3, 1), "B", 4.5);
  preco(1, QDate(2024, 2, 1), "B", 3.0);  // an older survey of B
  preco(2, QDate(2024, 2, 1), "B", 8.0);
  preco(1, QDate(2024, 3, 2), "D'Ávila", 4.2);
  preco(4, QDate(2024, 3, 2), "D'Ávila", 0.0);
  preco(1, QDate(2024, 3, 3), "A", 4.2);
  preco(2, QDate(2024, 3, 3), "A", 7.99);
  preco(99, QDate(2024, 3, 3), "A", 1.0);  // a product no longer in the list
  preco(3, QDate(2024, 3, 3), "A", 1.0, "Outro evento");
  preco(3, QDate(2024, 3, 3), "a", 2.0);  // the same supermarket, as the database compares names

  // Product 99 and the Outro evento row are left out, and the row stored as a merges into A,
  // giving Café 2,00. B keeps both survey dates, newest first, and shows the newer one. Arroz ties
  // at 4,20 in A and D'Ávila and A wins as the leftmost; Açúcar's 0 at D'Ávila leaves it without
  // an establishment.
  const CotacaoMercado c = CarregaCotacao(*amb()->ctx, e);
  QCOMPARE(c.evento, e);
  QCOMPARE(c.nomesMercados(), (QStringList{"A", "B", "D'Ávila"}));
  QCOMPARE(c.mercados[1].datas, (QStringList{"01/03/2024", "01/02/2024"}));
  QCOMPARE(c.mercados[1].data, QStringLiteral("01/03/2024"));
  QCOMPARE(c.tituloMercado(2), QStringLiteral("D'Ávila (02/03/2024)"));
  // B shows its newest survey only: Feijão has no price there.
  QCOMPARE(linhas(c),
           (QStringList{"4|Açúcar||0,00|0,00|0,00|0,00", "1|Arroz|A|4,20|4,20|4,50|4,20",
                        "3|Café D'Ávila|A|2,00|2,00|0,00|0,00", "2|Feijão|A|7,99|7,99|0,00|0,00"}));

  // An event without prices: the products, no column.
  const CotacaoMercado novo = CarregaCotacao(*amb()->ctx, QStringLiteral("Festa"));
  // Festa has no rows, so only the product list is built.
  QCOMPARE(novo.mercados.size(), 0);
  QCOMPARE(novo.produtos.size(), 4);
}

void TstMercado::gravaEReabre() {
  const QString e = QStringLiteral("Compra D'Ávila");
  preco(1, QDate(2024, 3, 1), "Extra", 4.5, e);
  preco(2, QDate(2024, 3, 1), "Extra", 7.0, e);
  preco(2, QDate(2024, 3, 1), "Extra", 7.0, "Outro");
  CotacaoMercado c = CarregaCotacao(*amb()->ctx, e);
  // A new column, named and priced; a 0 price removes the stored row.
  adicionaMercado(c, novoMercado(amb()->relogio.hoje()));
  // Index 1 is the new column, after Extra loaded from the event; the name is saved trimmed as
  // Atacadão.
  c.mercados[1].nome = QStringLiteral(" Atacadão ");
  const int arroz = c.indiceProduto(1), feijao = c.indiceProduto(2), cafe = c.indiceProduto(3);
  c.produtos[arroz].precos[1] = Moeda::deCentavos(420);
  c.produtos[cafe].precos[1] = Moeda::deDezMilesimos(123456);  // shown 12,35
  // A zero price deletes Feijão's Extra row in this event only; the Outro row stays.
  c.produtos[feijao].precos[0] = Moeda();
  // A column saved without any price leaves nothing behind.
  adicionaMercado(c, mercado("Vazio", "05/03/2024"));
  QString msg;
  QVERIFY(GravarCotacao(*amb()->ctx, c, &msg));
  QCOMPARE(msg, QString());
  // 12.3456 is stored as 12.35. Every row of the saved event gets DataHoraAlt 10/03/2024 from the
  // clock, the unchanged Extra Arroz included, while the Outro row keeps its own date.
  QCOMPARE(precos(), (QStringList{"Compra D'Ávila|Atacadão|10/03/2024|1|4.2|10/03/2024",
                                  "Compra D'Ávila|Atacadão|10/03/2024|3|12.35|10/03/2024",
                                  "Compra D'Ávila|Extra|01/03/2024|1|4.5|10/03/2024",
                                  "Outro|Extra|01/03/2024|2|7|01/03/2024"}));
  const CotacaoMercado reaberta = CarregaCotacao(*amb()->ctx, e);
  // Vazio had no price, so it does not come back as a column.
  QCOMPARE(reaberta.nomesMercados(), (QStringList{"Atacadão", "Extra"}));
  QCOMPARE(linhas(reaberta),
           (QStringList{"4|Açúcar||0,00|0,00|0,00", "1|Arroz|Atacadão|4,20|4,20|4,50",
                        "3|Café D'Ávila|Atacadão|12,35|12,35|0,00", "2|Feijão||0,00|0,00|0,00"}));
  QVERIFY(PreencheEventos(*amb()->ctx).contains(e));
}

void TstMercado::gravacaoRecusadaNaoEscreve() {
  preco(1, QDate(2024, 3, 1), "Extra", 4.5);
  const QStringList antes = precos();
  CotacaoMercado c = CarregaCotacao(*amb()->ctx, QStringLiteral("Compra Mercado"));
  c.produtos[0].precos[0] = Moeda::deCentavos(999);
  // EXTRA on the same date as the loaded Extra column is a duplicate; the message uses the stored
  // spelling.
  adicionaMercado(c, mercado("EXTRA", "01/03/2024"));
  QString msg;
  QVERIFY(!GravarCotacao(*amb()->ctx, c, &msg));
  QCOMPARE(msg, QStringLiteral("Há duas colunas de Extra em 01/03/2024."));
  // An empty date is refused next.
  c.mercados[1] = mercado("Outro", "");
  QVERIFY(!GravarCotacao(*amb()->ctx, c, &msg));
  QCOMPARE(msg, QStringLiteral("Existe data inválida. Alterações não foram salvas!"));
  // Neither refused save wrote anything, not even the edited 9,99.
  QCOMPARE(precos(), antes);
}

// A price the database refuses: the supermarket's deleted prices come back.
void TstMercado::gravacaoFalhaDesfazTudo() {
  preco(1, QDate(2024, 3, 1), "Extra", 4.5);
  preco(2, QDate(2024, 3, 1), "Extra", 7.0);
  const QStringList antes = precos();
  // The trigger aborts any insert of product 3, so the save fails partway through writing this
  // event.
  QCOMPARE(sqlite3_exec(amb()->ctx->cnConexao->handle(),
                        "CREATE TRIGGER falha BEFORE INSERT ON tbMovMercado WHEN NEW.CodProd = 3 "
                        "BEGIN SELECT RAISE(ABORT, 'recusado'); END",
                        nullptr, nullptr, nullptr),
           SQLITE_OK);
  CotacaoMercado c = CarregaCotacao(*amb()->ctx, QStringLiteral("Compra Mercado"));
  c.produtos[c.indiceProduto(3)].precos[0] = Moeda::deCentavos(100);
  QString msg;
  QVERIFY(!GravarCotacao(*amb()->ctx, c, &msg));
  // A database failure leaves msg empty, unlike the validation refusals.
  QCOMPARE(msg, QString());
  // The rows deleted before the failing insert are back, so everything the failed save did is
  // undone.
  QCOMPARE(precos(), antes);
}

QTEST_GUILESS_MAIN(TstMercado)
#include "tst_mercado.moc"
