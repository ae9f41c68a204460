/*
 * Tests the payroll estimate of a row and the registry of its three dated rate tables: INSS bands,
 * IRF bands, and the miscellaneous FGTS, dependant and PGBL rates. calculaFolha and
 * CalculaFolhaPagto run against a TabelasFolha loaded once from a fresh database in initTestCase,
 * or against in-memory copies of it. The tests that write tables start their own AmbienteTeste, so
 * the shared database keeps its start-up rows for the last test. The registry is exercised in
 * sequence: grid cells are parsed into a table, saved under a date, read back as cells, picked by
 * date and deleted. Results are compared as formatted Moeda text or as raw SQL rows.
 */
#include "AmbienteTeste.h"
#include "data/Conexao.h"
#include "data/TabelasFolhaOficiais.h"
#include "expenses/CadastroTabelaFolha.h"
#include "expenses/FolhaPagamento.h"
#include "util/DiaSerial.h"

#include <QTest>

using namespace zuq;

// The payroll estimate of a row and the three dated rate tables it reads:
// the cell checks, the save of a date's set and the set in force on a day.
class TstFolha : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void calculoComTabelasIniciais_data();
  void calculoComTabelasIniciais();
  void linhaSemDataOuSemValorNaoMuda_data();
  void linhaSemDataOuSemValorNaoMuda();
  void liquidoDigitadoSoMudaComALinha();
  void tabelasEscolhidasCadaUmaPelaSuaData();
  void celulasConferidas_data();
  void celulasConferidas();
  void irfGravadoComFaixasFixas();
  void gravacaoSubstituiADataEmUmaTransacao();
  void datasVigenciaEExclusao();
  void regrasAtuaisComTabelasOficiais_data();
  void regrasAtuaisComTabelasOficiais();
  void tabelasOficiaisNaoSubstituemAsDaCasa();

 private:
  // Started once in initTestCase and only read afterwards, so its database still holds the rows it
  // had at start when the last test counts them.
  AmbienteTeste amb_;
  // The tables of amb_'s database as loaded at start; tests that need other tables edit a copy, so
  // every calculation row sees the same sets.
  TabelasFolha iniciais_;
};

namespace {

// Dereferences the parsed value unchecked, so each literal passed here must be text that
// Moeda::deTexto accepts.
Moeda m(const char* t) { return *Moeda::deTexto(QString::fromUtf8(t)); }
// Takes day, month and year in that order and returns the serial day number that table sets and
// payroll rows are keyed by.
int dia(int d, int mes, int a) { return DiaSerial::deData(QDate(a, mes, d)); }

// Runs a query on the environment's context and returns each result row as its column values
// joined by "|". Values keep the database's own text form, a decimal point and no grouping, so
// expectations read "2259.2" where the grid shows "2.259,20".
QStringList linhaSql(AmbienteTeste& a, const QString& sql) {
  auto rs = a.ctx->consulta(sql);
  QStringList linhas;
  // A failed query yields the single row "erro", which no expectation matches, so the comparison
  // fails instead of the test stopping.
  if (!rs) return {QStringLiteral("erro")};
  for (int l = 0; l < rs->quantidadeLinhas(); ++l) {
    QStringList c;
    for (int i = 0; i < rs->quantidadeColunas(); ++i) c << rs->valor(l, i).toString();
    linhas << c.join(QLatin1Char('|'));
  }
  return linhas;
}

}  // namespace

// Both steps must pass before any other slot runs, since the calculation tests read iniciais_.
void TstFolha::initTestCase() {
  QVERIFY(amb_.inicia());
  QVERIFY(iniciais_.carrega(*amb_.ctx));
}

// Each row gives the pay day, the gross, the overtime and whether INSS and PGBL are computed, then
// expects the six results.
void TstFolha::calculoComTabelasIniciais_data() {
  QTest::addColumn<QDate>("data");
  QTest::addColumn<QString>("bruto");
  QTest::addColumn<QString>("extra");
  QTest::addColumn<bool>("calcula");
  QTest::addColumn<QString>("inss");
  QTest::addColumn<QString>("pgbl");
  QTest::addColumn<QString>("irf");
  QTest::addColumn<QString>("fgts");
  QTest::addColumn<QString>("liquido");  // four places
  QTest::addColumn<QString>("aliquotaIr");
  // Row one traced: INSS 11 % of 3000 is 330, capped at 308,20, and PGBL is 105. The band comes
  // from the gross 3000: 27,5 % less 525,19, applied to the base 3000 − 308,20 − 105 − 264,10 =
  // 2322,70, which gives 113,5525. The net is 3000 − 308,20 − 105 − 113,5525 = 2473,2475; FGTS 240
  // is not taken off.
  const QDate d(2007, 1, 10);
  // Seed tables of 01/01/2007: INSS 11 % up to 1.500,00, ceiling 308,20; IRF
  // exempt up to 1.313,68, 15 % less 197,05 up to 2.625,11, 27,5 % less
  // 525,19 above; FGTS 8 %, 2 dependants of 132,05, PGBL 3,5 %.
  QTest::newRow("exemplo: acima do teto do INSS") << d << "3000"
                                                  << "0" << true << "308,2000"
                                                  << "105,0000"
                                                  << "113,5525"
                                                  << "240,0000"
                                                  << "2.473,2475"
                                                  << "27,5000";
  // A gross of 1000 is under the exempt limit, so there is no tax and the rate is zero; the net is
  // 1000 − 110 − 35 = 855.
  QTest::newRow("abaixo do teto: 11 %") << d << "1000"
                                        << "0" << true << "110,0000"
                                        << "35,0000"
                                        << "0,0000"
                                        << "80,0000"
                                        << "855,0000"
                                        << "0,0000";
  // A gross of 1500 picks the 15 % band. The base 1500 − 165 − 52,50 − 264,10 = 1018,40 gives
  // 152,76 − 197,05, which is negative, so IRF is zero while the rate still shows 15.
  QTest::newRow("IRF negativo retido como zero") << d << "1500"
                                                 << "0" << true << "165,0000"
                                                 << "52,5000"
                                                 << "0,0000"
                                                 << "120,0000"
                                                 << "1.282,5000"
                                                 << "15,0000";
  // With the flag off, INSS and PGBL are zero but the two dependants still come off: (3000 −
  // 264,10) × 27,5 % − 525,19 = 227,1825.
  QTest::newRow("sem INSS e PGBL, dependentes deduzidos") << d << "3000"
                                                          << "0" << false << "0,0000"
                                                          << "0,0000"
                                                          << "227,1825"
                                                          << "240,0000"
                                                          << "2.772,8175"
                                                          << "27,5000";
  // INSS, FGTS and the band use the total 3000, and PGBL uses only the 2000 gross, giving 70. The
  // base is 3000 − 308,20 − 70 − 264,10 = 2357,70, and 2357,70 × 27,5 % − 525,19 = 123,1775.
  QTest::newRow("hora extra: PGBL só sobre o bruto, faixa pelo total")
      << d << "2000"
      << "1000" << true << "308,2000"
      << "70,0000"
      << "123,1775"
      << "240,0000"
      << "2.498,6225"
      << "27,5000";
  // A day before every stored set finds no table of any kind, so the net equals the gross.
  QTest::newRow("antes da primeira tabela: tudo zero") << QDate(2006, 12, 31) << "3000"
                                                       << "0" << true << "0,0000"
                                                       << "0,0000"
                                                       << "0,0000"
                                                       << "0,0000"
                                                       << "3.000,0000"
                                                       << "0,0000";
  // At exactly the top of the exempt band the rate is zero; FGTS is 8 % of the gross.
  QTest::newRow("1.313,68 isento") << d << "1313,68"
                                   << "0" << false << "0,0000"
                                   << "0,0000"
                                   << "0,0000"
                                   << "105,0944"
                                   << "1.313,6800"
                                   << "0,0000";
  // The seed brackets leave a cent between them: the base in the gap takes
  // the next bracket.
  QTest::newRow("1.313,69 na lacuna: 15 %") << d << "1313,69"
                                            << "0" << false << "0,0000"
                                            << "0,0000"
                                            << "0,0000"
                                            << "105,0952"
                                            << "1.313,6900"
                                            << "15,0000";
  // PGBL at 3,5 % of 1313,69 is 45,97915, and rounding half to even at four places gives 45,9792.
  // The net is then 1313,69 − 144,5059 − 45,9792 = 1123,2049.
  QTest::newRow("arredondamento do PGBL a quatro casas, metade para o par")
      << d << "1313,69"
      << "0" << true << "144,5059"
      << "45,9792"
      << "0,0000"
      << "105,0952"
      << "1.123,2049"
      << "15,0000";
  // The base is 2625,11 − 264,10 = 2361,01, and 2361,01 × 15 % − 197,05 = 157,1015.
  QTest::newRow("2.625,11 ainda 15 %") << d << "2625,11"
                                       << "0" << false << "0,0000"
                                       << "0,0000"
                                       << "157,1015"
                                       << "210,0088"
                                       << "2.468,0085"
                                       << "15,0000";
  // One cent more moves the band to 27,5 %: 2361,02 × 27,5 % − 525,19 = 124,0905, which is less
  // tax than the row above.
  QTest::newRow("2.625,12 na lacuna: 27,5 %") << d << "2625,12"
                                              << "0" << false << "0,0000"
                                              << "0,0000"
                                              << "124,0905"
                                              << "210,0096"
                                              << "2.501,0295"
                                              << "27,5000";
}

// calculaFolha takes the serial day, gross, overtime, the INSS/PGBL flag and the tables, and
// returns an optional result; every row here expects a result, even the day before all tables.
void TstFolha::calculoComTabelasIniciais() {
  QFETCH(QDate, data);
  QFETCH(QString, bruto);
  QFETCH(QString, extra);
  QFETCH(bool, calcula);
  const auto r = calculaFolha(DiaSerial::deData(data), *Moeda::deTexto(bruto),
                              *Moeda::deTexto(extra), calcula, iniciais_);
  QVERIFY(r);
  QTEST(r->inss.formata(4), "inss");
  QTEST(r->pgbl.formata(4), "pgbl");
  QTEST(r->irf.formata(4), "irf");
  QTEST(r->fgts.formata(4), "fgts");
  QTEST(r->liquido.formata(4), "liquido");
  QTEST(r->aliquotaIr.formata(4), "aliquotaIr");
}

// These are rows that CalculaFolhaPagto must refuse: serial day zero, or gross plus overtime
// adding up to zero.
void TstFolha::linhaSemDataOuSemValorNaoMuda_data() {
  QTest::addColumn<int>("data");
  QTest::addColumn<QString>("bruto");
  QTest::addColumn<QString>("extra");
  QTest::newRow("sem data") << 0 << "3000"
                            << "0";
  QTest::newRow("bruto e extra zero") << dia(10, 1, 2007) << "0"
                                      << "0";
  QTest::newRow("extra anula o bruto") << dia(10, 1, 2007) << "100"
                                       << "-100";
}

void TstFolha::linhaSemDataOuSemValorNaoMuda() {
  QFETCH(int, data);
  QFETCH(QString, bruto);
  QFETCH(QString, extra);
  // The preset net and IRF are sentinels: a refused row must leave them unchanged.
  LinhaFolha l;
  l.data = data;
  l.bruto = *Moeda::deTexto(bruto);
  l.horaExtra = *Moeda::deTexto(extra);
  l.liquido = m("1,23");
  l.irf = m("4,56");
  QVERIFY(!CalculaFolhaPagto(l, iniciais_, true));
  QCOMPARE(l.liquido, m("1,23"));
  QCOMPARE(l.irf, m("4,56"));
}

void TstFolha::liquidoDigitadoSoMudaComALinha() {
  LinhaFolha l;
  l.data = dia(10, 1, 2007);
  l.bruto = m("3000");
  // CalculaFolhaPagto fills the row in place; with the third argument true, it writes a freshly
  // computed net.
  QVERIFY(CalculaFolhaPagto(l, iniciais_, true));
  // The cell holds what it shows: two places.
  QCOMPARE(l.liquido, m("2473,25"));
  l.liquido = m("2.500,00");  // overtyped
  // With the third argument false the typed net stays, while the IRF and the table figures the row
  // carries (INSS ceiling, IR deduction, PGBL rate) hold the values of the 3000 row.
  QVERIFY(CalculaFolhaPagto(l, iniciais_, false));
  QCOMPARE(l.liquido, m("2.500,00"));
  QCOMPARE(l.irf.formata(2), QStringLiteral("113,55"));
  QCOMPARE(l.limiteInss, m("308,20"));
  QCOMPARE(l.deducaoIr, m("525,19"));
  QCOMPARE(l.pgblPercentual, m("3,5"));
}

// Keeps only the sets dated before 2020 in a copy, then adds one INSS set and one miscellaneous
// set. This shows that each table kind is picked by its own latest date not after the pay day.
void TstFolha::tabelasEscolhidasCadaUmaPelaSuaData() {
  // The seed tables of 2007 only (a new database also ships the official
  // tables from 2024).
  TabelasFolha t = iniciais_;
  // Drops every entry dated from the start of 2020 on; being generic, the same lambda serves all
  // three list types.
  const auto ate2019 = [](auto& conjuntos) {
    conjuntos.removeIf([](const auto& c) { return c.data >= dia(1, 1, 2020); });
  };
  ate2019(t.conjuntosINSS);
  ate2019(t.conjuntosIRF);
  ate2019(t.conjuntosDiversas);
  // INSS changes in 2020, the miscellaneous rates in 2015, IRF never.
  t.conjuntosINSS.append({dia(1, 1, 2020), {{m("0"), m("99999"), m("10"), m("500")}}});
  // FGTS 8, with no dependants, no dependant value and no PGBL.
  t.conjuntosDiversas.append({dia(1, 1, 2015), m("8"), m("0"), m("0"), m("0")});
  // Overtime is an empty Moeda; this day falls after the 2015 set but before the 2020 one.
  const auto em2019 = calculaFolha(dia(31, 12, 2019), m("3000"), {}, true, t);
  const auto em2021 = calculaFolha(dia(1, 6, 2021), m("3000"), {}, true, t);
  QVERIFY(em2019 && em2021);
  QCOMPARE(em2019->inss, m("308,20"));  // 2007 table
  QCOMPARE(em2019->pgbl, Moeda());      // 2015 rates: no PGBL
  QCOMPARE(em2021->inss, m("300"));     // 2020 table: 10 %
  QCOMPARE(em2021->limiteInss, m("500"));
  // 2007 IRF; 2015 rates: no dependants. Base 3000 − 300 = 2700.
  QCOMPARE(em2021->irf, m("217,31"));
  // The net is 3000 − 300 − 217,31, since PGBL is zero under the 2015 rates.
  QCOMPARE(em2021->liquido, m("2482,69"));
}

// Each row names the table kind, lists its grid rows as cells separated by ";", and gives the INSS
// ceiling text.
void TstFolha::celulasConferidas_data() {
  QTest::addColumn<QString>("tabela");
  QTest::addColumn<QStringList>("linhas");  // cells joined by ";"
  QTest::addColumn<QString>("teto");
  // The message, or the first band ("de|ate|aliquota") when the cells read.
  QTest::addColumn<QString>("resultado");
  // "1.500,00" reads as Brazilian with a thousands dot, while "1500.01" reads with a decimal
  // point; the first band is then shown at two places.
  QTest::newRow("brasileiro e ponto decimal")
      << "inss" << QStringList{"0;1.500,00;7,5", "1500.01;3000;9"} << "908,85"
      << "0,00|1.500,00|7,50";
  // A dot with no comma is a decimal point, so "1.500" reads as 1,50.
  QTest::newRow("ponto sem vírgula é decimal") << "inss" << QStringList{"0;1.500;7"} << "0"
                                               << "0,00|1,50|7,00";
  QTest::newRow("texto numa célula") << "inss" << QStringList{"0;1500;11", "1500;abc;12"} << "308,2"
                                     << "Valor inválido na linha 2, coluna 2: abc";
  QTest::newRow("teto inválido") << "inss" << QStringList{"0;1500;11"} << "muito"
                                 << "Valor inválido em Valor Limite Contribuição (Teto): muito";
  // Five rows are rejected whatever they hold, so the empty cells are never read.
  QTest::newRow("cinco faixas de INSS") << "inss" << QStringList{"", "", "", "", ""} << "0"
                                        << "A tabela INSS tem 4 faixas.";
  // The "x" in the first row's first cell passes, so the error comes from row 2, column 4.
  QTest::newRow("IRF: célula fixa ignorada, outra conferida")
      << "irf" << QStringList{"x;1000;Isento;-", "1000,01;2000;7,5;x"} << ""
      << "Valor inválido na linha 2, coluna 4: x";
  QTest::newRow("IRF: seis faixas") << "irf" << QStringList{"", "", "", "", "", ""} << ""
                                    << "A tabela IRF tem no máximo 5 faixas.";
  QTest::newRow("diversas: letra") << "diversas" << QStringList{"8;dois;132,05;3,5"} << ""
                                   << "Valor inválido na linha 1, coluna 2: dois";
  QTest::newRow("coluna a mais") << "diversas" << QStringList{"8;2;132,05;3,5;9"} << ""
                                 << "A linha 1 tem mais de 4 colunas.";
}

// Splits each row into cells and runs the parser for the named kind on a 2024 day. It then
// compares either the returned message or, for INSS, the first band as formatted.
void TstFolha::celulasConferidas() {
  QFETCH(QString, tabela);
  QFETCH(QStringList, linhas);
  QFETCH(QString, teto);
  QList<QStringList> celulas;
  for (const auto& l : linhas) celulas << l.split(QLatin1Char(';'));
  const int data = dia(1, 1, 2024);
  QString erro;
  QString primeira;
  if (tabela == QLatin1String("inss")) {
    TabelaINSS t;
    erro = tabelaINSSDasCelulas(data, celulas, teto, t);
    if (erro.isEmpty()) {
      // The parsed INSS table holds FaixasINSS bands even when fewer rows are given.
      QCOMPARE(t.faixas.size(), FaixasINSS);
      primeira = t.faixas.first().de.formata() + QLatin1Char('|') + t.faixas.first().ate.formata() +
                 QLatin1Char('|') + t.faixas.first().aliquota.formata();
    }
  } else if (tabela == QLatin1String("irf")) {
    TabelaIRF t;
    erro = tabelaIRFDasCelulas(data, celulas, t);
  } else {
    TabelaDiversas t;
    // The miscellaneous rates take a single row, so only the first row is passed.
    erro = tabelaDiversasDasCelulas(data, celulas.first(), t);
  }
  QTEST(erro.isEmpty() ? primeira : erro, "resultado");
  // No date: the registry's own message.
  TabelaDiversas d;
  QCOMPARE(tabelaDiversasDasCelulas(0, {}, d), QStringLiteral("Informe a Data"));
}

// Uses its own database, since it saves a table.
void TstFolha::irfGravadoComFaixasFixas() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  // A table of the rules before March 2020 (the bracket chosen by the gross).
  const int data = dia(1, 5, 2019);
  // Five rows in the grid, the third left blank (the "-" of the grid's last
  // row counts as blank); the fixed cells hold whatever the grid shows.
  TabelaIRF t;
  // The blank third row is skipped and the "-" in the first cell counts as blank, so the parse
  // succeeds with no message.
  QCOMPARE(tabelaIRFDasCelulas(data,
                               {{"-", "2.259,20", "Isento", "-"},
                                {"2.259,21", "2.826,65", "7,5", "169,44"},
                                {"", "", "", ""},
                                {"2.826,66", "3.751,05", "15", "381,44"},
                                {"3.751,06", "", "22,5", "662,77"}},
                               t),
           QString());
  // In the saved rows, the blank first lower limit, "Isento" and "-" are stored as zeros, and the
  // blank top of the last band as 9999999999; the blank grid row is not saved.
  QVERIFY(gravaTabelaIRF(*a.ctx, t));
  QCOMPARE(linhaSql(a, QStringLiteral("SELECT BaseCalcAcimaDe, BaseCalcAte, Aliquota, "
                                      "ValorDeduzir FROM tbCadTabIRF WHERE Data = %1")
                           .arg(data)),
           (QStringList{"0|2259.2|0|0", "2259.21|2826.65|7.5|169.44", "2826.66|3751.05|15|381.44",
                        "3751.06|9999999999|22.5|662.77"}));
  // Read back as the registry grid shows it, fixed cells written.
  const auto celulas = celulasIRF(leTabelaIRF(*a.ctx, data));
  // Four bands come back, without the blank row.
  QCOMPARE(celulas.size(), 4);
  QCOMPARE(celulas.first(), (QStringList{"-", "2.259,20", "Isento", "-"}));
  // The stored top reads back as "-", and the rate and deduction of read-back bands show three
  // places.
  QCOMPARE(celulas.last(), (QStringList{"3.751,06", "-", "22,500", "662,770"}));
  // A base of 3.751,055 (between 3.751,05 and 3.751,06) takes the last band.
  TabelasFolha tabelas;
  // Loads the tables again, now including the set just saved.
  QVERIFY(tabelas.carrega(*a.ctx));
  // Ten days after the set's date, so the saved set is the IRF set in force.
  const auto r = calculaFolha(data + 10, m("3751,055"), {}, false, tabelas);
  QVERIFY(r);
  QCOMPARE(r->aliquotaIr, m("22,5"));
}

// Shows that saving a date's INSS set replaces what was there as one unit.
void TstFolha::gravacaoSubstituiADataEmUmaTransacao() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  const int data = dia(1, 1, 2007);
  TabelaINSS inss;
  // Two rows, with the ceiling given as text.
  QCOMPARE(tabelaINSSDasCelulas(data, {{"0", "1.412,00", "7,5"}, {"1.412,01", "2.666,68", "9"}},
                                "908,85", inss),
           QString());
  QVERIFY(gravaTabelaINSS(*a.ctx, inss));
  // Four rows, the two blank ones as zeros with the ceiling.
  QCOMPARE(linhaSql(a, QStringLiteral("SELECT SalContribDe, SalContribAte, Aliquota, "
                                      "ValorLimiteContrib FROM tbCadTabINSS WHERE Data = 39083")),
           (QStringList{"0|1412|7.5|908.85", "1412.01|2666.68|9|908.85", "0|0|0|908.85",
                        "0|0|0|908.85"}));
  // The ceiling reads back at three places.
  QCOMPARE(textoTetoINSS(leTabelaINSS(*a.ctx, data)), QStringLiteral("908,850"));

  // An insert that fails rolls the delete back: the date keeps its rows.
  QVERIFY(a.ctx->cnConexao->executaDireto(QStringLiteral(
      "CREATE TEMP TRIGGER recusa BEFORE INSERT ON tbCadTabINSS WHEN NEW.Aliquota = 99 "
      "BEGIN SELECT RAISE(ABORT, 'recusada'); END")));
  TabelaINSS outra;
  QCOMPARE(tabelaINSSDasCelulas(data, {{"0", "5000", "12"}, {"5000", "9000", "99"}}, "1000", outra),
           QString());
  QVERIFY(!gravaTabelaINSS(*a.ctx, outra, false));
  // Four rows still carry the old 908,85 ceiling.
  QCOMPARE(linhaSql(a, QStringLiteral("SELECT count(*) FROM tbCadTabINSS WHERE Data = 39083 AND "
                                      "ValorLimiteContrib = 908.85")),
           QStringList{"4"});

  TabelaDiversas div;
  // A blank dependants cell is accepted and saved as 0.
  QCOMPARE(tabelaDiversasDasCelulas(data, {"8", "", "189,59", "4"}, div), QString());
  QVERIFY(gravaTabelaDiversas(*a.ctx, div));
  QCOMPARE(linhaSql(a, QStringLiteral("SELECT FGTS, QtdDepend, VlDepenDeduz, PGBL FROM "
                                      "tbCadTabFolPgto WHERE Data = 39083")),
           QStringList{"8|0|189.59|4"});
  // When read back, FGTS and PGBL show two places and the dependant count shows none.
  QCOMPARE(celulasDiversas(*leTabelaDiversas(*a.ctx, data)),
           (QStringList{"8,00", "0", "189,59", "4,00"}));
}

void TstFolha::datasVigenciaEExclusao() {
  // The environment's clock is fixed; the last-date lookup falls back to its day when a table is
  // empty.
  AmbienteTeste a(QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
  QVERIFY(a.inicia());
  TabelaDiversas d;
  // Saves the 2024 set and then the 2020 set, each with only its first cell, FGTS, set to the year
  // less 2000 (24, then 20); d is reused between saves.
  for (const QDate& q : {QDate(2024, 1, 1), QDate(2020, 1, 1)}) {
    QCOMPARE(tabelaDiversasDasCelulas(DiaSerial::deData(q), {QString::number(q.year() - 2000)}, d),
             QString());
    QVERIFY(gravaTabelaDiversas(*a.ctx, d));
  }
  // Dates come back ascending whatever the save order, with the seed 2007 date first.
  QCOMPARE(datasTabelaFolha(*a.ctx, TipoTabelaFolha::Diversas),
           (QList<int>{39083, dia(1, 1, 2020), dia(1, 1, 2024)}));
  // The set in force: the greatest date not after the day.
  QCOMPARE(tabelaDiversasVigente(*a.ctx, dia(31, 12, 2023))->fgts, m("20"));
  QCOMPARE(tabelaDiversasVigente(*a.ctx, dia(1, 1, 2024))->fgts, m("24"));
  // Before 2020 the 2007 set is in force; before 2007 no set is.
  QCOMPARE(tabelaDiversasVigente(*a.ctx, dia(1, 1, 2019))->fgts, m("8"));
  QVERIFY(!tabelaDiversasVigente(*a.ctx, dia(31, 12, 2006)));
  // Far past the last stored date an INSS set is still found, and it has four bands.
  QCOMPARE(tabelaINSSVigente(*a.ctx, dia(1, 1, 2030))->faixas.size(), 4);
  // With rows present, the latest stored date is returned, not today.
  QCOMPARE(RetornaUltimaDataCadastrada(*a.ctx, TipoTabelaFolha::Diversas, a.relogio.hoje()),
           dia(1, 1, 2024));

  // Deletion returns how many rows it removed: three for the 2007 IRF set, then none once that set
  // is gone.
  QCOMPARE(excluiTabelaFolha(*a.ctx, TipoTabelaFolha::IRF, 39083), 3);
  QCOMPARE(excluiTabelaFolha(*a.ctx, TipoTabelaFolha::IRF, 39083), 0);
  // The shipped tables of 2024 and 2025 remain until deleted too.
  for (int d : datasTabelaFolha(*a.ctx, TipoTabelaFolha::IRF))
    QCOMPARE(excluiTabelaFolha(*a.ctx, TipoTabelaFolha::IRF, d), 5);
  QVERIFY(datasTabelaFolha(*a.ctx, TipoTabelaFolha::IRF).isEmpty());
  // An empty table: today.
  QCOMPARE(RetornaUltimaDataCadastrada(*a.ctx, TipoTabelaFolha::IRF, a.relogio.hoje()),
           dia(15, 3, 2026));
}

// Pays across every band and the ceiling of each shipped year, worked by hand
// from the official tables and rules: progressive INSS rounded once to the
// centavo; the income-tax base is the pay less the larger of the legal
// deductions (INSS, dependants) and the simplified discount, the band is the
// one holding the base; from 2026 the reduction of Law 15.270/2025. No PGBL;
// dependants as given, R$ 189,59 each.
void TstFolha::regrasAtuaisComTabelasOficiais_data() {
  // Each row gives the pay day, the gross and a dependant count, and expects INSS, IRF and net at
  // two places.
  QTest::addColumn<QDate>("data");
  QTest::addColumn<QString>("bruto");
  QTest::addColumn<int>("dependentes");
  QTest::addColumn<QString>("inss");
  QTest::addColumn<QString>("irf");
  QTest::addColumn<QString>("liquido");
  const QDate mar24(2024, 3, 15), jun25(2025, 6, 10), fev26(2026, 2, 5);
  // 2024: INSS of 2024, IRRF of 02/2024, simplified discount 564,80.
  QTest::newRow("2024 1ª faixa") << mar24 << "1.412,00" << 0 << "105,90"
                                 << "0,00"
                                 << "1.306,10";
  // 158,82 − 105,90 = 52,92, which is 9 % of the 588,00 above 1.412,00: the progressive step into
  // the second band.
  QTest::newRow("2024 2ª faixa") << mar24 << "2.000,00" << 0 << "158,82"
                                 << "0,00"
                                 << "1.841,18";
  QTest::newRow("2024 fim da 2ª") << mar24 << "2.666,68" << 0 << "218,82"
                                  << "0,00"
                                  << "2.447,86";
  QTest::newRow("2024 3ª faixa") << mar24 << "3.000,00" << 0 << "258,82"
                                 << "13,20"
                                 << "2.727,98";
  QTest::newRow("2024 fim da 3ª") << mar24 << "4.000,03" << 0 << "378,82"
                                  << "133,84"
                                  << "3.487,37";
  QTest::newRow("2024 4ª faixa") << mar24 << "5.000,00" << 0 << "518,82"
                                 << "335,15"
                                 << "4.146,03";
  // Two dependants lower the IRF from 335,15 to 260,18 and raise the net by the same 74,97, with
  // INSS unchanged.
  QTest::newRow("2024 dependentes") << mar24 << "5.000,00" << 2 << "518,82"
                                    << "260,18"
                                    << "4.221,00";
  // From the ceiling pay upward INSS stays at 908,86, as the next row shows.
  QTest::newRow("2024 teto") << mar24 << "7.786,02" << 0 << "908,86"
                             << "995,22"
                             << "5.881,94";
  QTest::newRow("2024 acima do teto") << mar24 << "10.000,00" << 0 << "908,86"
                                      << "1.604,06"
                                      << "7.487,08";
  // From 05/2025: INSS of 2025, IRRF of 05/2025, simplified discount 607,20.
  QTest::newRow("2025 1ª faixa") << jun25 << "1.518,00" << 0 << "113,85"
                                 << "0,00"
                                 << "1.404,15";
  QTest::newRow("2025 2ª faixa") << jun25 << "2.500,00" << 0 << "202,23"
                                 << "0,00"
                                 << "2.297,77";
  QTest::newRow("2025 3ª faixa") << jun25 << "3.500,00" << 0 << "313,41"
                                 << "39,76"
                                 << "3.146,83";
  QTest::newRow("2025 4ª faixa") << jun25 << "4.500,00" << 0 << "439,60"
                                 << "200,39"
                                 << "3.860,01";
  QTest::newRow("2025 5.000") << jun25 << "5.000,00" << 0 << "509,60"
                              << "312,89"
                              << "4.177,51";
  QTest::newRow("2025 6.000") << jun25 << "6.000,00" << 0 << "649,60"
                              << "562,63"
                              << "4.787,77";
  QTest::newRow("2025 teto") << jun25 << "8.157,41" << 0 << "951,63"
                             << "1.072,86"
                             << "6.132,92";
  QTest::newRow("2025 acima do teto") << jun25 << "9.000,00" << 0 << "951,63"
                                      << "1.304,57"
                                      << "6.743,80";
  // 2026: the same tables, then the reduction of the tax.
  QTest::newRow("2026 até 5.000") << fev26 << "4.000,00" << 0 << "373,41"
                                  << "0,00"
                                  << "3.626,59";
  QTest::newRow("2026 5.000") << fev26 << "5.000,00" << 0 << "509,60"
                              << "0,00"
                              << "4.490,40";
  // Both 5.000,00 and 5.000,01 pay no tax in 2026, so the extra cent reaches the net.
  QTest::newRow("2026 5.000,01") << fev26 << "5.000,01" << 0 << "509,60"
                                 << "0,00"
                                 << "4.490,41";
  QTest::newRow("2026 6.000") << fev26 << "6.000,00" << 0 << "649,60"
                              << "382,88"
                              << "4.967,52";
  QTest::newRow("2026 7.350") << fev26 << "7.350,00" << 0 << "838,60"
                              << "881,90"
                              << "5.629,50";
  // Past 7.350,00 the extra cent goes to IRF, and the net stays 5.629,50.
  QTest::newRow("2026 7.350,01") << fev26 << "7.350,01" << 0 << "838,60"
                                 << "881,91"
                                 << "5.629,50";
  // At 9.000,00 the 2026 figures match the 2025 row, so the reduction changes nothing at this pay.
  QTest::newRow("2026 9.000") << fev26 << "9.000,00" << 0 << "951,63"
                              << "1.304,57"
                              << "6.743,80";
}

void TstFolha::regrasAtuaisComTabelasOficiais() {
  QFETCH(QDate, data);
  QFETCH(QString, bruto);
  QFETCH(int, dependentes);
  // The shipped INSS and income-tax tables of a new database; the household's
  // own miscellaneous rates for the case.
  TabelasFolha t = iniciais_;
  // Replaces the copy's miscellaneous sets with one dated 2024: FGTS 8, the row's dependants at
  // 189,59 each, and an empty PGBL.
  t.conjuntosDiversas = {
      {dia(1, 1, 2024), m("8"), Moeda::deCentavos(dependentes * 100), m("189,59"), Moeda()}};
  const auto r = calculaFolha(DiaSerial::deData(data), *Moeda::deTexto(bruto), {}, true, t);
  QVERIFY(r);
  // Both flags must report that the current rules were used for INSS and for IRF.
  QVERIFY(r->regraAtualInss && r->regraAtualIrf);
  QTEST(r->inss.formata(2), "inss");
  QTEST(r->irf.formata(2), "irf");
  QTEST(r->liquido.formata(2), "liquido");
  // With an empty PGBL rate no PGBL is taken.
  QCOMPARE(r->pgbl, Moeda());
}

// The shipped tables arrive where a database has none on their dates; a
// table the household entered on such a date stays, and so do its
// dependants and PGBL.
void TstFolha::tabelasOficiaisNaoSubstituemAsDaCasa() {
  // Reads amb_, which is untouched since start: the miscellaneous table holds exactly two sets,
  // the seed set and one with 189,59 per dependant.
  QCOMPARE(linhaSql(amb_, QStringLiteral("SELECT Data, FGTS, QtdDepend, VlDepenDeduz, PGBL FROM "
                                         "tbCadTabFolPgto ORDER BY Data")),
           (QStringList{"39083|8|2|132.05|3.5", "45292|8|2|189.59|3.5"}));
  // The shipped IRF date checked here has five bands.
  QCOMPARE(linhaSql(amb_, QStringLiteral("SELECT Count(*) FROM tbCadTabIRF WHERE Data = 45778")),
           QStringList{"5"});
  AmbienteTeste outro;
  QVERIFY(outro.inicia());
  // Replaces the shipped INSS set on one date with a single row topping at 99999, then deletes the
  // IRF set on another date.
  outro.sql(QStringLiteral("DELETE FROM tbCadTabINSS WHERE Data = 45658"));
  outro.sql(QStringLiteral("INSERT INTO tbCadTabINSS VALUES (45658, 0, 99999, 8, 500)"));
  outro.sql(QStringLiteral("DELETE FROM tbCadTabIRF WHERE Data = 45292"));
  // The next start puts back only what is missing.
  QVERIFY(insereTabelasFolhaOficiais(*outro.ctx));
  // The inserted row survives, so the loader leaves alone a date that already has rows.
  QCOMPARE(
      linhaSql(outro, QStringLiteral("SELECT SalContribAte FROM tbCadTabINSS WHERE Data = 45658")),
      QStringList{"99999"});
  // The deleted date gets its five bands back.
  QCOMPARE(linhaSql(outro, QStringLiteral("SELECT Count(*) FROM tbCadTabIRF WHERE Data = 45292")),
           QStringList{"5"});
  // There are still two miscellaneous sets, so nothing is duplicated.
  QCOMPARE(linhaSql(outro, QStringLiteral("SELECT Count(*) FROM tbCadTabFolPgto")),
           QStringList{"2"});
}

// Runs the test class without a GUI application.
QTEST_GUILESS_MAIN(TstFolha)
#include "tst_folha.moc"
