// The stock portfolio and its fee tables: trading costs, the figures and
// colours of a row, the summary labels, the load with its filters and order,
// the keys of new rows, the saves and the XML backup, on a real database.
#include "AmbienteTeste.h"
#include "context/EstadoAlteracao.h"
#include "investments/BackupInvestimentos.h"
#include "investments/CadTabCustodia.h"
#include "investments/ContaMoeda.h"
#include "investments/MovAcoes.h"
#include "investments/TabelasCustodia.h"
#include "util/DiaSerial.h"
#include "util/ZUQUtil.h"

#include <sqlcipher/sqlite3.h>
#include <QTest>

using namespace zuq;

// Registers CorAcao as a metatype so the colour columns of cores_data can hold it.
Q_DECLARE_METATYPE(zuq::CorAcao)

namespace {

// Parses money text and dereferences at once; the tests pass only valid text, and an invalid one
// would not yield a value to use.
Moeda m(const QString& texto) { return *Moeda::deTexto(texto); }

// Stores one bracket of a fee table at the given date. emol and per are percentages, and fixo is
// the flat brokerage added to per.
void faixa(AmbienteTeste& a, const QDate& data, double emol, double de, double ate, double per,
           double fixo, double custodia = 10) {
  QVERIFY(a.sql(QStringLiteral("Insert INTO tbCadCustodiaAcoes (Data, EmolumPer, CustodiaMensal, "
                               "ValorNegDe, ValorNegAte, CorretPer, CorretValor) VALUES "
                               "(?,?,?,?,?,?,?)"),
                {DiaSerial::deData(data), emol, custodia, de, ate, per, fixo})
              .ok());
}

// A table whose costs are a fixed 40,00 a side: C = 80,00 without discount.
void tabelaFixa(AmbienteTeste& a) { faixa(a, QDate(2000, 1, 1), 0, 0, 1e9, 0, 40); }

// A trade whose purchase price is 20. Quantities stay at the type's defaults, which
// figurasDoExemplo and semCustos show give a purchase total of 2.000,00.
OperacaoAcao operacao(const QString& codigo, int status, const QString& acao, const QDate& compra,
                      const QDate& venda = {}) {
  OperacaoAcao op;
  op.codigo = codigo;
  op.status = status;
  op.acao = acao;
  op.dataCompra = compra;
  op.dataVenda = venda;
  op.valorCompra = ContaMoeda::inteiro(20);
  return op;
}

// Pairs a trade with its figures computed against the given tables, as a loaded row would carry
// them.
LinhaAcao linha(const OperacaoAcao& op, const TabelasCustodia& t) {
  return {op, CalculaTaxas(op, t)};
}

// Joins the row codes with commas, so one string shows both which rows were loaded and their
// order.
QString codigos(const QList<LinhaAcao>& linhas) {
  QStringList r;
  for (const auto& l : linhas) r << l.dados.codigo;
  return r.join(QLatin1Char(','));
}

// Every stored trade: "codigo|AnoMes|Status|Acao|DataCompra|QtdCompra|ValorCompra|DataVenda|
// QtdVenda|ValorVenda|Stop|Estipulado|Desconto|Maior".
QStringList trades(AmbienteTeste& a) {
  // Each column is read as text, so the comparison in gravacao also checks how each value is
  // stored, e.g. 25.56 rather than 25.555.
  auto rs = a.ctx->consulta(QStringLiteral(
      "SELECT Codigo, AnoMes, Status, Acao, DataCompra, QtdCompra, ValorCompra, DataVenda, "
      "QtdVenda, ValorVenda, ValorStop, ValorEstipulado, DescontoPerc, ValorMaiorCotacao FROM "
      "tbMovAcoes ORDER BY Codigo"));
  QStringList r;
  for (; rs && !rs->Fim(); rs->MoveNext()) {
    QStringList c;
    for (int i = 0; i < rs->quantidadeColunas(); ++i) c << rs->campo(i).toString();
    r << c.join(QLatin1Char('|'));
  }
  return r;
}

// Every helper insert passes the same reference date to GravarAcoes, whatever the trade's own
// dates.
void insereTrade(AmbienteTeste& a, const QString& codigo, int status, const QString& acao,
                 const QDate& compra, const QDate& venda = {}) {
  QVERIFY(
      GravarAcoes(*a.ctx, {operacao(codigo, status, acao, compra, venda)}, QDate(2007, 3, 1)).ok());
}

// Installs a trigger on the test connection, so one statement fails in the middle of a save.
void criaGatilhoQueRecusa(AmbienteTeste& a, const char* sql) {
  char* erro = nullptr;
  QCOMPARE(sqlite3_exec(a.ctx->cnConexao->handle(), sql, nullptr, nullptr, &erro), SQLITE_OK);
}

}  // namespace

class TstAcoes : public QObject {
  Q_OBJECT
 private slots:
  void valoresDoBanco();
  void custos_data();
  void custos();
  void figurasDoExemplo();
  void cores_data();
  void cores();
  void semCustos();
  void resumoRecalculado();
  void mesesDoPercentual_data();
  void mesesDoPercentual();
  void carga_data();
  void carga();
  void chaves();
  void gravacao();
  void gravacaoFalhaDesfazTudo();
  void tabelaCustodia();
  void tabelaCustodiaRecusada_data();
  void tabelaCustodiaRecusada();
  void backupXml();
};

// ContaMoeda::doBanco must match Moeda::deDouble on ties (2.675), negatives, tiny values
// (0.00005), very large values and 1/3. A null QVariant gives a zero Moeda.
void TstAcoes::valoresDoBanco() {
  // The short way from a stored double gives what the text of the double gives.
  for (double v : {0.0, 2.675, -2.675, 0.035, 37.2475, 25.21, 1e-5, 0.12345, 0.00005, -0.00005,
                   123456789.1234, 1e15, 1.0 / 3.0}) {
    QCOMPARE(ContaMoeda::doBanco(v), Moeda::deDouble(v));
  }
  QCOMPARE(ContaMoeda::doBanco(QVariant()), Moeda());
}

void TstAcoes::custos_data() {
  QTest::addColumn<QDate>("compra");
  QTest::addColumn<QString>("tc");
  QTest::addColumn<QString>("tv");
  QTest::addColumn<QString>("desconto");
  // tabela|E1|B1|E2|B2|sem desconto|C, money with four decimals.
  QTest::addColumn<QString>("esperado");
  const QDate d2007(2007, 3, 15);
  // Worked example with the seed table (0,035 % emolument, 0,5 % plus 25,21). Purchase side:
  // 2.000,00 gives 0,70 plus 35,21. Sale side: 2.500,00 gives 0,875 plus 37,71. The total is
  // 74,495, and the 50 % discount leaves 37,2475.
  QTest::newRow("exemplo") << d2007 << "2.000,00"
                           << "2.500,00"
                           << "50"
                           << "07/10/1974|0,7000|35,2100|0,8750|37,7100|74,4950|37,2475";
  // A zero discount and a negative one both leave the total whole; 100 takes all of it.
  QTest::newRow("desconto 0") << d2007 << "2.000,00"
                              << "2.500,00"
                              << "0"
                              << "07/10/1974|0,7000|35,2100|0,8750|37,7100|74,4950|74,4950";
  QTest::newRow("desconto negativo") << d2007 << "2.000,00"
                                     << "2.500,00"
                                     << "-10"
                                     << "07/10/1974|0,7000|35,2100|0,8750|37,7100|74,4950|74,4950";
  QTest::newRow("desconto 100") << d2007 << "2.000,00"
                                << "2.500,00"
                                << "100"
                                << "07/10/1974|0,7000|35,2100|0,8750|37,7100|74,4950|0,0000";
  // A sale value of 0 prices the sale side like the purchase side: 2 × (0,70 + 35,21) = 71,82.
  QTest::newRow("posicao mantida: venda como a compra")
      << d2007 << "2.000,00"
      << "0"
      << "0"
      << "07/10/1974|0,7000|35,2100|0,7000|35,2100|71,8200|71,8200";
  // 333,33 × 0,5 % = 1,666650: the half goes to the even 1,6666.
  QTest::newRow("333,33 a 0,5 %") << d2007 << "333,33"
                                  << "0"
                                  << "0"
                                  << "07/10/1974|0,1167|26,8766|0,1167|26,8766|53,9866|53,9866";
  // A purchase dated before every stored table finds no table: the date is blank and every figure
  // is zero.
  QTest::newRow("compra antes da primeira tabela") << QDate(1970, 1, 1) << "2.000,00"
                                                   << "2.500,00"
                                                   << "50"
                                                   << "|0,0000|0,0000|0,0000|0,0000|"
                                                      "0,0000|0,0000";
  // The 2020 table: 0,0325 % is taken with three decimals (0,032).
  QTest::newRow("no limite superior da faixa")
      << QDate(2020, 1, 10) << "1.000,00"
      << "0"
      << "0"
      << "01/01/2020|0,3200|15,0000|0,3200|15,0000|30,6400|30,6400";
  // Just past the first bracket the 0,3 % + 15 bracket applies: 1.000,01 × 0,3 % + 15 = 18,00003,
  // shown as 18,0000.
  QTest::newRow("logo acima: a faixa seguinte")
      << QDate(2020, 1, 10) << "1.000,01"
      << "0"
      << "0"
      << "01/01/2020|0,3200|18,0000|0,3200|18,0000|36,6400|36,6400";
  // The sale uses the bracket picked by the purchase value: 3.000,00 × 0,5 % + 10 = 25,00,
  // although 3.000,00 falls in the next bracket. The emolument still follows the sale value: 0,96.
  QTest::newRow("venda pela faixa da compra")
      << QDate(2020, 1, 10) << "1.000,00"
      << "3.000,00"
      << "0"
      << "01/01/2020|0,3200|15,0000|0,9600|25,0000|41,2800|41,2800";
  // A purchase above the last bracket's upper bound finds no bracket, so every cost is zero while
  // the table date stays.
  QTest::newRow("acima da ultima faixa") << QDate(2020, 1, 10) << "5.000,01"
                                         << "0"
                                         << "0"
                                         << "01/01/2020|0,0000|0,0000|0,0000|0,0000|0,0000|0,0000";
  // A purchase the day before the 2020 table still uses the latest table dated on or before it.
  QTest::newRow("tabela mais recente ate a compra")
      << QDate(2019, 12, 31) << "2.000,00"
      << "2.500,00"
      << "50"
      << "07/10/1974|0,7000|35,2100|0,8750|37,7100|74,4950|37,2475";
}

// Each row gets its own database with the seed table plus the two 2020 brackets, so the date
// decides which table applies.
void TstAcoes::custos() {
  QFETCH(QDate, compra);
  QFETCH(QString, tc);
  QFETCH(QString, tv);
  QFETCH(QString, desconto);
  QFETCH(QString, esperado);
  AmbienteTeste a;
  QVERIFY(a.inicia());
  // Stored out of order: the second bracket first.
  faixa(a, QDate(2020, 1, 1), 0.0325, 1000, 5000, 0.3, 15);
  faixa(a, QDate(2020, 1, 1), 0.0325, 0, 1000, 0.5, 10);
  const CustosAcao c = TabelasCustodia::carrega(*a.ctx).custos(compra, m(tc), m(tv), m(desconto));
  const QString obtido =
      QStringList{
          c.dataTabela ? DiaSerial::paraData(c.dataTabela).toString("dd/MM/yyyy") : QString(),
          c.emolCompra.formata(4),
          c.corretCompra.formata(4),
          c.emolVenda.formata(4),
          c.corretVenda.formata(4),
          c.custosSemDesconto.formata(4),
          c.custos.formata(4)}
          .join(QLatin1Char('|'));
  QCOMPARE(obtido, esperado);
  // The example's 37,2475 shows as 37,25 at two decimals.
  if (QByteArray(QTest::currentDataTag()) == "exemplo") QCOMPARE(c.custos.formata(2), "37,25");
}

// With 40,00 a side the figures are easy to follow. Profit = 2.500 − 2.000 − 80 = 420, which is 21
// % of 2.000. Minimum sale = (2.000 + 80) / 100 = 20,80. Maximum rebuy = (2.500 − 80) / 100 =
// 24,20.
void TstAcoes::figurasDoExemplo() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  tabelaFixa(a);
  OperacaoAcao op = operacao("1", 2, "PETR4", QDate(2007, 3, 15));
  op.valorCompra = m("20,00");
  op.qtdCompra = 100;
  op.valorVenda = m("25,00");
  op.qtdVenda = 100;
  const FigurasAcao f = CalculaTaxas(op, TabelasCustodia::carrega(*a.ctx));
  QVERIFY(f.custosCalculados);
  QCOMPARE(f.totalCompra.formata(2), "2.000,00");
  QCOMPARE(f.totalVenda.formata(2), "2.500,00");
  QCOMPARE(f.custos.formata(2), "80,00");
  QCOMPARE(f.emolumentos.formata(2), "0,00");
  QCOMPARE(f.corretagem.formata(2), "40,00");
  QCOMPARE(f.vendaMinima.formata(2), "20,80");
  QCOMPARE(f.recompraMaxima.formata(2), "24,20");
  QCOMPARE(f.lucro.formata(2), "420,00");
  QCOMPARE(f.textoLucroPerc(), "21,00%");
  QCOMPARE(f.corLucro, CorAcao::Verde);

  // With the seed table and the 50 % discount of a new row: costs 37,25.
  a.sql(QStringLiteral("Delete from tbCadCustodiaAcoes where Data= 36526"));
  // With only the seed table left, the figures are those of the "exemplo" row of custos.
  op.descontoPerc = m("50");
  const FigurasAcao s = CalculaTaxas(op, TabelasCustodia::carrega(*a.ctx));
  QCOMPARE(s.custos.formata(4), "37,2475");
  QCOMPARE(s.custos.formata(2), "37,25");
  QCOMPARE(s.emolumentos.formata(2), "0,70");
  QCOMPARE(s.corretagem.formata(2), "35,21");

  // Selling below cost and costs: the profit is red.
  op.valorVenda = m("19,00");
  // At 19,00 the sale of 1.900 falls short of 2.000 plus costs, so the profit is negative.
  const FigurasAcao p = CalculaTaxas(op, TabelasCustodia::carrega(*a.ctx));
  QVERIFY(p.lucro < Moeda());
  QCOMPARE(p.corLucro, CorAcao::Vermelho);
}

void TstAcoes::cores_data() {
  QTest::addColumn<QString>("venda");
  QTest::addColumn<QString>("maior");
  QTest::addColumn<QString>("estipulado");
  QTest::addColumn<QString>("diferenca");
  QTest::addColumn<CorAcao>("corMaior");
  QTest::addColumn<CorAcao>("corDiferenca");
  QTest::addColumn<CorAcao>("corEstipulado");
  using C = CorAcao;
  // The difference is (highest − sale) / sale: (105 − 100) / 100 = 5,00 % stays black, while 5,01
  // % turns red.
  QTest::newRow("5,00 % abaixo da maior: preto") << "100,00"
                                                 << "105,00"
                                                 << "90,00"
                                                 << "5,00 %" << C::Preto << C::Preto << C::Vermelho;
  QTest::newRow("5,01 %: vermelho") << "100,00"
                                    << "105,01"
                                    << "90,00"
                                    << "5,01 %" << C::Preto << C::Vermelho << C::Vermelho;
  // Selling above the highest quote gives (100 − 110) / 110 = −9,09 % and a dark green highest
  // quote.
  QTest::newRow("acima da maior cotacao") << "110,00"
                                          << "100,00"
                                          << "0"
                                          << "-9,09 %" << C::VerdeEscuro << C::Preto << C::Vermelho;
  // Without a highest quote there is no difference text. With a sale but no quote, the highest
  // quote shows dark green.
  QTest::newRow("sem maior cotacao: diferenca vazia")
      << "100,00"
      << "0"
      << "0"
      << "" << C::VerdeEscuro << C::Preto << C::Vermelho;
  // Without a sale every colour stays black, whatever the other figures are.
  QTest::newRow("sem venda nem cotacao") << "0"
                                         << "50,00"
                                         << "200,00"
                                         << "" << C::Preto << C::Preto << C::Preto;
  // D is the sale's distance to the estimated price in percent: (100 − 109,99) / 100 = −9,99 %.
  // Down to −10 it is red; from −10 to −50 it is black; below −50 it is green. An estimate below
  // the sale, or of 0, is also red.
  QTest::newRow("D = -9,99: vermelho") << "100,00"
                                       << "0"
                                       << "109,99"
                                       << "" << C::VerdeEscuro << C::Preto << C::Vermelho;
  QTest::newRow("D = -10: preto") << "100,00"
                                  << "0"
                                  << "110,00"
                                  << "" << C::VerdeEscuro << C::Preto << C::Preto;
  // −9,996 counts as −10,00, so the colour follows the value rounded to two decimals.
  QTest::newRow("D = -9,996 mostrado -10,00: preto")
      << "100,00"
      << "0"
      << "109,996"
      << "" << C::VerdeEscuro << C::Preto << C::Preto;
  QTest::newRow("D = -50: preto") << "100,00"
                                  << "0"
                                  << "150,00"
                                  << "" << C::VerdeEscuro << C::Preto << C::Preto;
  QTest::newRow("D = -50,05: verde") << "100,00"
                                     << "0"
                                     << "150,05"
                                     << "" << C::VerdeEscuro << C::Preto << C::Verde;
}

// The tables are empty, so no costs come into play and only the sale, highest and estimated values
// decide the colours.
void TstAcoes::cores() {
  QFETCH(QString, venda);
  QFETCH(QString, maior);
  QFETCH(QString, estipulado);
  QFETCH(QString, diferenca);
  QFETCH(CorAcao, corMaior);
  QFETCH(CorAcao, corDiferenca);
  QFETCH(CorAcao, corEstipulado);
  OperacaoAcao op = operacao("1", 2, "X", QDate(2007, 3, 15));
  op.valorVenda = m(venda);
  op.maiorCotacao = m(maior);
  op.estipulado = m(estipulado);
  const FigurasAcao f = CalculaTaxas(op, TabelasCustodia());
  QCOMPARE(f.textoDiferenca(), diferenca);
  QCOMPARE(f.corMaiorCotacao, corMaior);
  QCOMPARE(f.corDiferenca, corDiferenca);
  QCOMPARE(f.corEstipulado, corEstipulado);
}

// Costs are computed only with a purchase date and a purchase total above zero; without them
// profit and costs stay zero.
void TstAcoes::semCustos() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  tabelaFixa(a);
  const TabelasCustodia t = TabelasCustodia::carrega(*a.ctx);
  // No purchase date, or a purchase total of 0: no costs and no profit.
  OperacaoAcao op = operacao("1", 2, "X", QDate());
  op.valorVenda = m("30,00");
  FigurasAcao f = CalculaTaxas(op, t);
  QVERIFY(!f.custosCalculados);
  QCOMPARE(f.totalCompra.formata(2), "2.000,00");
  QCOMPARE(f.totalVenda.formata(2), "3.000,00");
  QCOMPARE(f.custos, Moeda());
  QCOMPARE(f.lucro, Moeda());
  QCOMPARE(f.textoLucroPerc(), "0,00%");
  op.dataCompra = QDate(2007, 3, 15);
  op.qtdCompra = 0;
  // A quantity of 0 makes a purchase total of 0, which also skips the costs.
  QVERIFY(!CalculaTaxas(op, t).custosCalculados);
  // A held position without a quote: costs on both sides, no profit yet.
  op.qtdCompra = 100;
  op.valorVenda = Moeda();
  f = CalculaTaxas(op, t);
  QVERIFY(f.custosCalculados);
  QCOMPARE(f.custos.formata(2), "80,00");
  QCOMPARE(f.lucro, Moeda());
  // With no sale value the maximum rebuy is (0 − 80) / 100 = −0,80; the zero profit still counts
  // as green, and there is no difference percentage.
  QCOMPARE(f.recompraMaxima.formata(2), "-0,80");
  QCOMPARE(f.corLucro, CorAcao::Verde);
  QVERIFY(!f.diferencaPerc);
}

// Only held rows (2) and sold rows (3) add to the summary. Status 1 adds nothing, and a held row
// with no purchase date adds no profit.
void TstAcoes::resumoRecalculado() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  tabelaFixa(a);
  const TabelasCustodia t = TabelasCustodia::carrega(*a.ctx);
  const QDate hoje(2007, 3, 15);
  // 73 days give 73 / 30 ≈ 2,43, counted as 2 months.
  OperacaoAcao comprada = operacao("A", 2, "PETR4", QDate(2007, 1, 1));  // 73 days: 2 months
  comprada.valorVenda = m("25,00");
  OperacaoAcao liquidada = operacao("B", 3, "VALE3", QDate(2007, 2, 1), QDate(2007, 3, 1));
  liquidada.valorVenda = m("21,80");
  OperacaoAcao analise = operacao("C", 1, "ITUB4", QDate(2006, 1, 1));
  analise.valorVenda = m("30,00");
  OperacaoAcao semData = operacao("D", 2, "BBAS3", QDate());
  semData.valorVenda = m("30,00");
  QList<LinhaAcao> linhas{linha(comprada, t), linha(liquidada, t), linha(analise, t),
                          linha(semData, t)};
  // Held profit is 420 on 2.000 applied. The sold row gives 2.180 − 2.000 − 80 = 100. The monthly
  // percentage is 420 / 2.000 / 2 = 10,50 %.
  ResumoAcoes r = CalculaResumoAcoes(linhas, hoje);
  QCOMPARE(r.lucroComprada.formata(2), "420,00");
  QCOMPARE(r.lucroLiquidada.formata(2), "100,00");
  QCOMPARE(r.totalAplicada.formata(2), "2.000,00");
  QCOMPARE(r.menorData, DiaSerial::deData(QDate(2007, 1, 1)));
  QCOMPARE(r.meses, 2);
  QCOMPARE(r.textoPercentualMes(), "10,50%");

  // The held row is sold: the labels follow it, the tag too.
  linhas[0].dados.status = 3;
  // The figures are recomputed after the status change, because the summary reads them from the
  // row rather than from the trade.
  linhas[0].figuras = CalculaTaxas(linhas[0].dados, t);
  r = CalculaResumoAcoes(linhas, hoje);
  QCOMPARE(r.lucroLiquidada.formata(2), "520,00");
  QCOMPARE(r.lucroComprada.formata(2), "0,00");
  QCOMPARE(r.totalAplicada.formata(2), "0,00");
  QCOMPARE(r.textoPercentualMes(), "0,00%");
  // With no held rows left, the earliest date goes back to 0 and the percentage to 0,00 %.
  QCOMPARE(r.menorData, 0);

  // A row marked "Excluir" no longer counts.
  linhas[1].dados.excluir = true;
  // The row marked for deletion drops out: 520 − 100 = 420.
  QCOMPARE(CalculaResumoAcoes(linhas, hoje).lucroLiquidada.formata(2), "420,00");
}

// Months are the day count over 30, rounded half to even, with at least 1: 15 → 1, 45 → 2, 75 → 2,
// 76 → 3, and a purchase in the future → 1.
void TstAcoes::mesesDoPercentual_data() {
  QTest::addColumn<int>("dias");
  QTest::addColumn<int>("meses");
  QTest::newRow("15 dias: 0, conta 1") << 15 << 1;
  QTest::newRow("45 dias: 1,5 vai ao par 2") << 45 << 2;
  QTest::newRow("75 dias: 2,5 vai ao par 2") << 75 << 2;
  QTest::newRow("76 dias") << 76 << 3;
  QTest::newRow("compra no futuro") << -40 << 1;
}

void TstAcoes::mesesDoPercentual() {
  QFETCH(int, dias);
  QFETCH(int, meses);
  const QDate hoje(2007, 3, 15);
  OperacaoAcao op = operacao("A", 2, "PETR4", hoje.addDays(-dias));
  op.valorVenda = m("25,00");
  const TabelasCustodia t;
  const ResumoAcoes r = CalculaResumoAcoes({linha(op, t)}, hoje);
  QCOMPARE(r.meses, meses);
  // 500,00 of profit on 2.000,00 (no table: no costs).
  QCOMPARE(r.percentualMes, ContaMoeda::quociente(m("500"), m("2000") * meses, 100));
}

void TstAcoes::carga_data() {
  QTest::addColumn<QString>("status");  // the ticked boxes: a Análise, c Comprada, l Liquidada
  QTest::addColumn<QString>("busca");
  QTest::addColumn<QString>("linhas");
  // The expected order: sold rows first, then held rows by purchase date, then rows under analysis
  // from the latest purchase down. K3, sold before the period, and K9, under analysis but bought
  // before it, never show.
  QTest::newRow("todos") << "acl"
                         << ""
                         << "K2,K8,K1,K7,K4,K5,K6";
  // The search ignores case and applies only to the rows under analysis: PETR3 stays, BBAS3 and
  // ABEV3 go, while VALE3 and VIVT3 in the other groups stay.
  QTest::newRow("busca so restringe o ultimo grupo") << "acl"
                                                     << "pEt"
                                                     << "K2,K8,K1,K7,K5";
  // With no box ticked, the rows are those bought within the period, whatever their status.
  QTest::newRow("nenhum marcado: compradas no periodo") << ""
                                                        << ""
                                                        << "K7,K4,K5,K6";
  QTest::newRow("so analise") << "a"
                              << ""
                              << "K4,K5,K6";
  QTest::newRow("so liquidada") << "l"
                                << ""
                                << "K2";
  QTest::newRow("so comprada") << "c"
                               << ""
                               << "K8,K1,K7";
  // "%" matches no code, so the search text is taken as it stands rather than as a pattern.
  QTest::newRow("busca literal") << "a"
                                 << "%"
                                 << "";
}

void TstAcoes::carga() {
  QFETCH(QString, status);
  QFETCH(QString, busca);
  QFETCH(QString, linhas);
  AmbienteTeste a;
  QVERIFY(a.inicia());
  insereTrade(a, "K1", 2, "PETR4", QDate(2007, 1, 10));  // held, bought before the period
  insereTrade(a, "K8", 2, "PETR4", QDate(2006, 12, 10));
  insereTrade(a, "K2", 3, "VALE3", QDate(2007, 1, 10), QDate(2007, 3, 5));  // sold in the period
  insereTrade(a, "K3", 3, "ITUB4", QDate(2007, 2, 5), QDate(2007, 2, 10));  // sold before
  insereTrade(a, "K4", 1, "BBAS3", QDate(2007, 3, 10));
  insereTrade(a, "K5", 1, "PETR3", QDate(2007, 3, 2));
  insereTrade(a, "K6", 1, "ABEV3", QDate(2007, 2, 28));
  insereTrade(a, "K7", 2, "VIVT3", QDate(2007, 3, 12));
  insereTrade(a, "K9", 1, "ABEV3", QDate(2007, 2, 1));  // bought before the period
  FiltroAcoes f;
  f.inicio = QDate(2007, 2, 15);
  f.fim = QDate(2007, 3, 15);
  f.analise = status.contains(QLatin1Char('a'));
  f.comprada = status.contains(QLatin1Char('c'));
  f.liquidada = status.contains(QLatin1Char('l'));
  f.acao = busca;
  // The date passed last is the day the summary's months count up to.
  const auto c = PreencherPlanilhaAcoes(*a.ctx, f, QDate(2007, 3, 15));
  QVERIFY(c);
  QCOMPARE(codigos(c->linhas), linhas);
  if (QByteArray(QTest::currentDataTag()) == "todos") {
    // A load gives the figures of its rows: the three held ones, bought from 10/12/2006.
    QCOMPARE(c->resumo.menorData, DiaSerial::deData(QDate(2006, 12, 10)));
    // Three held rows of 2.000,00 each give 6.000,00. K2 has no sale value, so its costs are
    // priced like "posicao mantida": 71,82.
    QCOMPARE(c->resumo.totalAplicada.formata(2), "6.000,00");
    QCOMPARE(c->linhas.first().figuras.custos.formata(2), "71,82");
  }
}

void TstAcoes::chaves() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  const QDateTime agora(QDate(2007, 3, 15), QTime(14, 30, 5));
  // Keys come from the given moment plus a three-digit counter. The next counter must be free in
  // both the sheet and the database.
  auto chave = [&](const QStringList& planilha) {
    return NovaChaveAcao(*a.ctx, planilha, agora).value_or(QStringLiteral("<nenhuma>"));
  };
  QCOMPARE(chave({}), QStringLiteral("39156143005001"));
  // The sheet's key is matched after trimming, so the next counter is 002.
  QCOMPARE(chave({" 39156143005001 "}), QStringLiteral("39156143005002"));
  insereTrade(a, "39156143005002", 1, "X", QDate(2007, 3, 15));
  // 001 is taken in the sheet and 002 in the database, so 003 is next.
  QCOMPARE(chave({"39156143005001"}), QStringLiteral("39156143005003"));
  QStringList todas;
  for (int n = 1; n <= 999; ++n)
    todas << QStringLiteral("39156143005%1").arg(n, 3, 10, QLatin1Char('0'));
  QString motivo;
  QVERIFY(!NovaChaveAcao(*a.ctx, todas, agora, &motivo));
  QVERIFY(!motivo.isEmpty());

  // A new trade starts under analysis, bought today, with 100 bought and sold and a 50 % discount.
  const OperacaoAcao nova = NovaOperacaoAcao(agora.date(), "K");
  QCOMPARE(nova.status, 1);
  QCOMPARE(nova.dataCompra, agora.date());
  QCOMPARE(nova.descontoPerc.formata(2), "50,00");
  QCOMPARE(nova.qtdCompra, qint64(100));
  QCOMPARE(nova.qtdVenda, qint64(100));
}

void TstAcoes::gravacao() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  insereTrade(a, "K1", 2, "PETR4", QDate(2007, 1, 10));
  insereTrade(a, "K2", 1, "VALE3", QDate(2006, 10, 10));
  auto c =
      PreencherPlanilhaAcoes(*a.ctx, FiltroAcoes::padrao(QDate(2007, 3, 15)), QDate(2007, 3, 15));
  QVERIFY(c);
  QList<OperacaoAcao> linhas;
  for (const auto& l : c->linhas) linhas << l.dados;
  // The summary load uses FiltroAcoes::padrao, so only K1 comes back from the database. K2 is
  // still removed through the row marked for deletion.
  QCOMPARE(linhas.size(), 1);  // K2 was bought before the period
  linhas[0].status = 3;
  linhas[0].dataVenda = QDate(2007, 3, 14);
  // 25,555 is stored as 25.56, and the code is stored trimmed of spaces.
  linhas[0].valorVenda = m("25,555");
  linhas[0].maiorCotacao = m("26");
  OperacaoAcao nova = NovaOperacaoAcao(QDate(2007, 3, 15), "K3");
  nova.acao = " ITUB4 ";
  nova.estipulado = m("30");
  nova.stop = m("18,5");
  linhas << nova;
  OperacaoAcao removida = operacao("K2", 1, "VALE3", QDate(2006, 10, 10));
  removida.excluir = true;
  linhas << removida;
  // AnoMes comes from the date given to GravarAcoes (200704), not from the trade's own dates.
  QVERIFY(GravarAcoes(*a.ctx, linhas, QDate(2007, 4, 2)).ok());
  QCOMPARE(trades(a), (QStringList{
                          "K1|200704|3|PETR4|39092|100|20|39155|100|25.56|0|0|0|26",
                          "K3|200704|1|ITUB4|39156|100|0|0|100|0|18.5|30|50|0",
                      }));
}

void TstAcoes::gravacaoFalhaDesfazTudo() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  insereTrade(a, "K1", 2, "PETR4", QDate(2007, 1, 10));
  const QStringList antes = trades(a);
  // K1's delete and K5's insert run before K9 is refused. The check after the save shows the table
  // exactly as it was, so all three steps are undone together.
  criaGatilhoQueRecusa(a,
                       "CREATE TEMP TRIGGER recusa BEFORE INSERT ON tbMovAcoes WHEN NEW.Codigo = "
                       "'K9' BEGIN SELECT RAISE(ABORT, 'recusado'); END");
  OperacaoAcao k1 = operacao("K1", 1, "PETR4", QDate(2007, 1, 10));
  k1.excluir = true;
  const auto r = GravarAcoes(
      *a.ctx,
      {k1, operacao("K5", 1, "A", QDate(2007, 1, 1)), operacao("K9", 1, "B", QDate(2007, 1, 1))},
      QDate(2007, 3, 15));
  // A database failure is neither ok nor "recusado"; "recusado" is kept for checks that refuse
  // before writing, as in tabelaCustodiaRecusada.
  QVERIFY(!r.ok() && !r.recusado());
  QCOMPARE(trades(a), antes);
}

void TstAcoes::tabelaCustodia() {
  // The environment's clock matters at the end: with no table left, the latest date falls back to
  // that day.
  AmbienteTeste a(QDateTime(QDate(2007, 3, 15), QTime(10, 0)));
  QVERIFY(a.inicia());
  const int semente = DiaSerial::deData(QDate(1974, 10, 7));
  QCOMPARE(RetornaUltimaDataCustodia(*a.ctx), semente);
  auto t = PreencherTabelaCustodia(*a.ctx, semente);
  QVERIFY(t);
  QCOMPARE(textoEmolumento(t->emolumPer), "0,035");
  QCOMPARE(textoCustodia(t->custodiaMensal), "10,80");
  // The seed has one bracket, yet the sheet lists five rows, the others blank.
  const auto linhas = t->linhasDaPlanilha();
  QCOMPARE(linhas.size(), 5);
  QCOMPARE(textoFaixaValor(linhas[0].de), "0,00");
  QCOMPARE(textoFaixaValor(linhas[0].ate), "100.000,00");
  QCOMPARE(textoFaixaTaxa(linhas[0].corretPer), "0,500");
  QCOMPARE(textoFaixaTaxa(linhas[0].corretValor), "25,210");
  QVERIFY(linhas[1].vazia());
  // The emolument keeps three decimals after trimming, and custody is padded to two. Text that is
  // not a number comes back unchanged.
  QCOMPARE(reformataEmolumento(" 0,0351 "), "0,035");
  QCOMPARE(reformataCustodia("10,8"), "10,80");
  QCOMPARE(reformataCustodia("abc"), "abc");

  // An older date with six brackets, blank rows between them, rates of three decimals.
  const QDate antiga(1970, 1, 1);
  QList<FaixaCustodia> faixas;
  for (int i = 0; i < 6; ++i) {
    faixas.append(
        {m(QString::number(i * 1000)), m(QString::number((i + 1) * 1000)), m("0,025"), m("1,125")});
    // A blank row after the third bracket: it is not stored, so six brackets come back.
    if (i == 2) faixas.append(FaixaCustodia{});
  }
  QVERIFY(GravarTabelaCustodia(*a.ctx, antiga, "0,0325", "12,5", faixas).ok());
  QCOMPARE(RetornaUltimaDataCustodia(*a.ctx), semente);  // the latest date still shows
  t = PreencherTabelaCustodia(*a.ctx, DiaSerial::deData(antiga));
  QCOMPARE(t->faixas.size(), 6);
  // With six brackets the sheet grows past its five rows to show them all.
  QCOMPARE(t->linhasDaPlanilha().size(), 6);
  QCOMPARE(textoFaixaTaxa(t->faixas[5].corretPer), "0,025");
  QCOMPARE(textoFaixaValor(t->faixas[5].ate), "6.000,00");
  QCOMPARE(t->emolumPer.formata(4), "0,0325");

  // Saved again as the sheet shows it: nothing unseen is lost.
  QVERIFY(GravarTabelaCustodia(*a.ctx, antiga, textoEmolumento(t->emolumPer),
                               textoCustodia(t->custodiaMensal), t->linhasDaPlanilha())
              .ok());
  QCOMPARE(PreencherTabelaCustodia(*a.ctx, DiaSerial::deData(antiga))->faixas.size(), 6);

  // Every row blank: one 0-0 bracket keeps the date.
  QVERIFY(
      GravarTabelaCustodia(*a.ctx, antiga, "0,03", "1", NovaTabelaCustodia(0).linhasDaPlanilha())
          .ok());
  t = PreencherTabelaCustodia(*a.ctx, DiaSerial::deData(antiga));
  QCOMPARE(t->faixas.size(), 1);
  QCOMPARE(textoFaixaValor(t->faixas[0].ate), "0,00");
  QCOMPARE(textoEmolumento(t->emolumPer), "0,030");

  // A date without a table loads blank; deleting asks first.
  QVERIFY(PreencherTabelaCustodia(*a.ctx, 40000)->faixas.isEmpty());
  EstadoAlteracao estado;
  a.mensagens.responde(RespostaMensagem::Sim);
  // Deleting asks first, naming the date and table; the answer given is Sim.
  QVERIFY(ExcluirTabelaCustodia(*a.ctx, antiga, &estado));
  QCOMPARE(a.mensagens.ultimo().texto, "Deseja excluir 01/01/1970 - Tabela Custodia ?");
  QVERIFY(PreencherTabelaCustodia(*a.ctx, DiaSerial::deData(antiga))->faixas.isEmpty());
  a.sql(QStringLiteral("Delete from tbCadCustodiaAcoes"));
  QCOMPARE(RetornaUltimaDataCustodia(*a.ctx), DiaSerial::deData(QDate(2007, 3, 15)));
  QCOMPARE(vetorLocalizarCustodia().CampoRetorno, "Data");
}

void TstAcoes::tabelaCustodiaRecusada_data() {
  QTest::addColumn<QDate>("data");
  QTest::addColumn<QString>("emolumento");
  QTest::addColumn<QString>("custodia");
  QTest::addColumn<QString>("mensagem");
  // The checks run in order (date, emolument, custody), and the first failure is the message
  // returned.
  QTest::newRow("sem data") << QDate() << "0,035"
                            << "10,80"
                            << "Informe a Data";
  QTest::newRow("emolumento") << QDate(2007, 1, 1) << "0,0x"
                              << "10,80"
                              << "Emolumento inválido";
  QTest::newRow("emolumento vazio") << QDate(2007, 1, 1) << ""
                                    << "10,80"
                                    << "Emolumento inválido";
  QTest::newRow("custodia") << QDate(2007, 1, 1) << "0,035"
                            << "dez"
                            << "Custódia inválida";
}

void TstAcoes::tabelaCustodiaRecusada() {
  QFETCH(QDate, data);
  QFETCH(QString, emolumento);
  QFETCH(QString, custodia);
  QFETCH(QString, mensagem);
  AmbienteTeste a;
  QVERIFY(a.inicia());
  const auto r =
      GravarTabelaCustodia(*a.ctx, data, emolumento, custodia, {{m("0"), m("10"), m("1"), m("1")}});
  QVERIFY(r.recusado());
  QCOMPARE(r.mensagem, mensagem);
  auto rs = a.ctx->consulta(QStringLiteral("SELECT Count(*) FROM tbCadCustodiaAcoes"));
  // Only the seed row remains, so a refused save writes no bracket.
  QCOMPARE(rs->campo(0).toInt(), 1);
}

void TstAcoes::backupXml() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  insereTrade(a, "K1", 2, "PETR4", QDate(2007, 1, 10));
  insereTrade(a, "K2", 3, "VALE3", QDate(2007, 1, 10), QDate(2007, 2, 1));
  const QStringList antes = trades(a);
  ZUQUtil util(a.arquivos);
  const QString arquivo = a.pasta.filePath(QStringLiteral("acoes.XML"));
  a.arquivos.responde(arquivo);
  // Mode 1 writes the trades to the chosen file, and mode 2 reads them back after asking. The
  // import undoes K2's deletion and K3's insert.
  QVERIFY(XmlExportacaoImportacaoInvestimento(*a.ctx, util, backupXmlAcoes(), 1));
  a.sql(QStringLiteral("Delete * from tbMovAcoes Where Codigo = 'K2'"));
  insereTrade(a, "K3", 1, "ITUB4", QDate(2007, 1, 10));
  a.mensagens.responde(RespostaMensagem::Sim);
  a.arquivos.responde(arquivo);
  QVERIFY(XmlExportacaoImportacaoInvestimento(*a.ctx, util, backupXmlAcoes(), 2));
  QCOMPARE(trades(a), antes);
  // The investments' file is another table's: refused, nothing changes.
  a.mensagens.responde(RespostaMensagem::Sim);
  a.arquivos.responde(arquivo);
  // An import with the other table's descriptor is refused, and the message names the parameter
  // that did not match.
  QVERIFY(!XmlExportacaoImportacaoInvestimento(*a.ctx, util, backupXmlAplicacoes(), 2));
  QVERIFY(a.mensagens.ultimo().texto.contains(QStringLiteral("Parâmetro : rs:name")));
}

// The fee and trade logic needs no windows, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstAcoes)
#include "tst_acoes.moc"
