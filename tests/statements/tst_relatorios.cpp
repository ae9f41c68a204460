// The reports and their result sheet without a window: the period as SQL
// digits, the seven reports on a small database, cell texts and kinds, the
// sort by up to three columns, the refusal of statements that change data,
// and the CSV export.
#include "AmbienteTeste.h"
#include "statements/DefinicaoRelatorio.h"
#include "statements/MontaPlanilha.h"
#include "statements/PeriodoRelatorio.h"

#include <QFile>
#include <QTest>

using namespace zuq;

namespace {

// Counts days from 30/12/1899, the day-number form the database tables here take. For example,
// dia(1, 3, 2026) gives 46082 and dia(31, 3, 2026) gives 46112, the two bounds the "dias" period
// row expects.
int dia(int d, int m, int a) { return int(QDate(1899, 12, 30).daysTo(QDate(a, m, d))); }

// Headers and cells, tab-separated, one line per row.
QString texto(const PlanilhaResultado& p) {
  // The first line holds the headers, so each expected result in relatorios_data is a single
  // literal holding header and rows.
  QStringList l{p.cabecalhos.join(QLatin1Char('\t'))};
  for (const auto& linha : p.linhas) {
    QStringList c;
    for (const auto& cel : linha) c << cel.texto;
    l << c.join(QLatin1Char('\t'));
  }
  // Lines are joined without a trailing newline, so expected texts end on their last cell.
  return l.join(QLatin1Char('\n'));
}

// A sheet made of values, one list per row.
PlanilhaResultado planilha(const QStringList& nomes, const QList<QVariantList>& linhas) {
  // Every column is declared as text. The kind a cell reports still comes from its value: ordena
  // sees a column of qlonglong as Numero.
  QList<ColunaRecordset> colunas;
  for (const QString& n : nomes) colunas.append({n, TipoColuna::Texto});
  QList<QVariant> valores;
  // The rows are laid end to end in one flat list, in row order, which is how the Recordset
  // receives them.
  for (const auto& l : linhas) valores += l;
  Recordset rs(colunas, valores);
  return PlanilhaResultado::deRecordset(rs);
}

// Rows are counted from 1 up to quantidadeLinhas(). The column number is passed through unchanged,
// so callers give it 1-based, as ordena does.
QStringList coluna(const PlanilhaResultado& p, int c) {
  QStringList l;
  for (int i = 1; i <= p.quantidadeLinhas(); ++i) l << p.celula(c, i).texto;
  return l;
}

}  // namespace

// Tests the reports and their result sheet without a window. The rows whose statements could
// change data build their own environment; the others share env_.
class TstRelatorios : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void periodo_data();
  void periodo();
  void relatorios_data();
  void relatorios();
  void textosDasCelulas_data();
  void textosDasCelulas();
  void ordena_data();
  void ordena();
  void soConsultasQueRetornamLinhas_data();
  void soConsultasQueRetornamLinhas();
  void legendaEntradasELarguras();
  void exportaCsv();

 private:
  // Filled once by initTestCase. It is read by relatorios and legendaEntradasELarguras, and its
  // folder receives the CSV written by exportaCsv.
  AmbienteTeste env_;
};

// A failed start stops the whole test case. Every report row after this reads the rows inserted
// here.
void TstRelatorios::initTestCase() {
  QVERIFY(env_.inicia());
  env_.sql(QStringLiteral("Insert INTO tbCadVuvovize VALUES (901,'Aluguel',10,1,-1)"));
  env_.sql(QStringLiteral("Insert INTO tbCadVuvovize VALUES (902,'Gasolina',15,2,-1)"));
  env_.sql(QStringLiteral("Insert INTO tbCadVuvovize VALUES (903,'Cinema',20,5,-1)"));
  // The placeholders fill AnoMes, CodDespesa, DespPrevista, DiaVenc, ValorDespesa, DataPgto and
  // CodTipo in that order. Amounts are stored as text in the "1.500,00" form.
  const QString desp = QStringLiteral(
      "Insert INTO tbMovDesp (AnoMes,CodDespesa,ItemDesp,DataDespesa,DespPrevista,DiaVenc,"
      "ValorDespesa,DataPgto,CodTipo) VALUES (?,?,1,0,?,?,?,?,?)");
  // 202512 and 202604 fall outside the January-to-March range of RelTotalVuvovize. The other
  // reports reach them through their own ranges.
  env_.sql(desp, {"202512", 901, 0, dia(10, 12, 2025), "1.500,00", dia(9, 12, 2025), 3});
  env_.sql(desp, {"202601", 901, 0, dia(10, 1, 2026), "1.500,00", dia(9, 1, 2026), 3});
  // DespPrevista is -1 and the payment day is 0, so RelMovVuvovize shows an empty payment cell for
  // this line.
  env_.sql(desp, {"202601", 902, -1, dia(15, 1, 2026), "250,50", 0, 1});
  env_.sql(desp, {"202602", 902, 0, dia(15, 2, 2026), "9,00", dia(15, 2, 2026), 2});
  env_.sql(desp, {"202603", 903, 0, dia(20, 3, 2026), "10,00", dia(21, 3, 2026), 2});
  env_.sql(desp, {"202604", 901, 0, dia(10, 4, 2026), "1.600,00", 0, 3});
  // Amounts and balances are texts in both the "-10.00" and the "-1.234,50" forms.
  const QString ext = QStringLiteral(
      "Insert INTO tbExtratoCC (Banco,AgeConta,Data,Seq,Valor,NumChq,Descricao,SaldoExtrato) "
      "VALUES (1,2,?,?,?,?,?,?)");
  // 28/02 and 01/04 lie just outside March, so RelExtrato must leave them out.
  env_.sql(ext, {dia(28, 2, 2026), 1, "-5.00", "", "fevereiro", "0.00"});
  // Seq 2 is inserted before Seq 1 on the same day. RelExtrato still lists "primeiro" ahead of
  // "segundo", so the ordering on transaction is checked.
  env_.sql(ext, {dia(1, 3, 2026), 2, "-10.00", "77", "segundo", "0.00"});
  env_.sql(ext, {dia(1, 3, 2026), 1, "9.00", "", "primeiro", "0.00"});
  env_.sql(ext, {dia(31, 3, 2026), 5, "-1.234,50", "", "ultimo", "-1.235,50"});
  env_.sql(ext, {dia(1, 4, 2026), 1, "1.00", "", "abril", "0.00"});
  env_.sql(QStringLiteral("Insert INTO tbCadProdutos VALUES (1,'Café',4.5)"));
  env_.sql(QStringLiteral("Insert INTO tbCadProdutos VALUES (2,'Pão de queijo',2.25)"));
  const QString cx = QStringLiteral(
      "Insert INTO tbMovCaixa (Codigo,Data,CodProd,ValorItem,QtdItem,Hora) VALUES (?,?,?,?,?,?)");
  // The hour is a date-time on day zero, so only its time part matters. The report shows it as
  // 10:15:00.
  env_.sql(cx, {"1", dia(2, 3, 2026), 1, 4.5, 2, QDateTime(QDate(1899, 12, 30), QTime(10, 15))});
  env_.sql(cx, {"1", dia(2, 3, 2026), 2, 2.25, 4, QDateTime(QDate(1899, 12, 30), QTime(10, 15))});
  // RelMovCaixaRes adds Café over both sales: quantities 2 + 1 = 3, total 2 × 4,5 + 1 × 4,5 =
  // 13,5.
  env_.sql(cx, {"2", dia(3, 3, 2026), 1, 4.5, 1, QDateTime(QDate(1899, 12, 30), QTime(8, 0, 5))});
}

// Kind 2 reads month and year and gives quoted AnoMes bounds. Kind 1 reads full dates and gives
// day numbers.
void TstRelatorios::periodo_data() {
  QTest::addColumn<int>("tipo");
  QTest::addColumn<QString>("de");
  QTest::addColumn<QString>("ate");
  QTest::addColumn<QString>("periodo");
  QTest::addColumn<QString>("erro");
  QTest::newRow("meses") << 2 << "01/2026"
                         << "03/2026"
                         << " BETWEEN '202601' AND '202603' "
                         << "";
  QTest::newRow("dias") << 1 << "01/03/2026"
                        << "31/03/2026"
                        << " BETWEEN 46082 AND 46112 "
                        << "";
  // Month 13 does not parse, so the start is reported and no period is returned.
  QTest::newRow("inicio invalido") << 2 << "13/2026"
                                   << "03/2026"
                                   << ""
                                   << "Ano e Mês obrigatório (Data Inicial)";
  // Text that is not a date fails like any bad start and yields an empty period, not SQL.
  QTest::newRow("texto no lugar") << 1 << "1 OR 1=1"
                                  << "31/03/2026"
                                  << ""
                                  << "Ano e Mês obrigatório (Data Inicial)";
  // 31/02 does not exist, so the error names the final date.
  QTest::newRow("fim invalido") << 1 << "01/03/2026"
                                << "31/02/2026"
                                << ""
                                << "Ano e Mês obrigatório (Data Final)";
}

void TstRelatorios::periodo() {
  QFETCH(int, tipo);
  QFETCH(QString, de);
  QFETCH(QString, ate);
  QFETCH(QString, periodo);
  QFETCH(QString, erro);
  // value_or turns an input that did not parse into an invalid QDate. RetornaPeriodo then answers
  // with the error for that side.
  const auto r = RetornaPeriodo(tipo, lePeriodo(tipo, de).value_or(QDate()),
                                lePeriodo(tipo, ate).value_or(QDate()));
  QCOMPARE(r.periodo, periodo);
  QCOMPARE(r.erro, erro);
}

void TstRelatorios::relatorios_data() {
  QTest::addColumn<QString>("funcao");
  QTest::addColumn<QString>("de");
  QTest::addColumn<QString>("ate");
  QTest::addColumn<QString>("titulo");
  QTest::addColumn<QString>("resultado");
  // The stored amount "1.500,00" comes back summed as the number 1500, shown with a decimal comma
  // as 250,5.
  QTest::newRow("RelTotalVuvovize") << "RelTotalVuvovize"
                                    << "01/2026"
                                    << "03/2026"
                                    << "Total de Vuvovize"
                                    << "AnoMes\tDescDespesa\tSomaDeValorDespesa\n"
                                       "202601\tAluguel\t1500\n"
                                       "202601\tGasolina\t250,5\n"
                                       "202602\tGasolina\t9\n"
                                       "202603\tCinema\t10";
  // 202601 has two categories, so that month yields two rows.
  QTest::newRow("RelTotalVuvovizePorCategoria") << "RelTotalVuvovizePorCategoria"
                                                << "12/2025"
                                                << "01/2026"
                                                << "Total de Vuvovize Por Categoria"
                                                << "AnoMes\tSoma_Despesa\tDescCategoria\n"
                                                   "202512\t1500\tCasa/Apto\n"
                                                   "202601\t250,5\tCarro\n"
                                                   "202601\t1500\tCasa/Apto";
  // Unpaid lines have day 0 as payment date: an empty cell.
  QTest::newRow("RelMovVuvovize")
      << "RelMovVuvovize"
      << "01/2026"
      << "01/2026"
      << "Movimentação de Vuvovize Total"
      << "AnoMes\tDescDespesa\tItemDesp\tDespPrevista\tDiaVenc\tValorDespesa\tDataPgto\tDescTipo"
         "\tDescCategoria\n"
         "202601\tAluguel\t1\t0\t10/01/2026\t1.500,00\t09/01/2026\tDinh/Transf\tCasa/Apto\n"
         "202601\tGasolina\t1\t-1\t15/01/2026\t250,50\t\tCartão Amex\tCarro";
  // The unpaid 202604 line is still summed under its payment type.
  QTest::newRow("RelTotalVuvovizePorTipoPgto") << "RelTotalVuvovizePorTipoPgto"
                                               << "02/2026"
                                               << "04/2026"
                                               << "Total de Vuvovize Por Tipo Pgto"
                                               << "AnoMes\tSomaDeValorDespesa\tDescTipo\n"
                                                  "202602\t9\tCartão Visa\n"
                                                  "202603\t10\tCartão Visa\n"
                                                  "202604\t1600\tDinh/Transf";
  // Both end days, by date and then by transaction.
  QTest::newRow("RelExtrato") << "RelExtrato"
                              << "01/03/2026"
                              << "31/03/2026"
                              << "Extrato"
                              << "CVDate(Data)\tValor\tDescricao\tNumChq\tSaldoExtrato\n"
                                 "01/03/2026\t9.00\tprimeiro\t\t0.00\n"
                                 "01/03/2026\t-10.00\tsegundo\t77\t0.00\n"
                                 "31/03/2026\t-1.234,50\tultimo\t\t-1.235,50";
  // The two cash reports take no dates, so relatorios never parses these empty bounds.
  QTest::newRow("RelMovCaixa") << "RelMovCaixa"
                               << ""
                               << ""
                               << "Movimentação de Caixa"
                               << "Data\tQtd\tDescrição\tValor\tHora\n"
                                  "02/03/2026\t2\tCafé\t4,5\t10:15:00\n"
                                  "02/03/2026\t4\tPão de queijo\t2,25\t10:15:00\n"
                                  "03/03/2026\t1\tCafé\t4,5\t08:00:05";
  // Pão de queijo totals 4 × 2,25 = 9, and the whole number is shown without decimals.
  QTest::newRow("RelMovCaixaRes") << "RelMovCaixaRes"
                                  << ""
                                  << ""
                                  << "Movimentação de Caixa"
                                  << "Qtd\tDescrição\tTotal\n"
                                     "3\tCafé\t13,5\n"
                                     "4\tPão de queijo\t9";
}

void TstRelatorios::relatorios() {
  QFETCH(QString, funcao);
  QFETCH(QString, de);
  QFETCH(QString, ate);
  QFETCH(QString, titulo);
  QFETCH(QString, resultado);
  // An unknown function name gives null, and the row then fails.
  const DefinicaoRelatorio* def = DefinicaoRelatorio::porFuncao(funcao);
  QVERIFY(def);
  QCOMPARE(def->titulo, titulo);
  QString periodo;
  // Only reports with a period kind build one; for the others def->sql receives an empty period.
  if (def->tipoPeriodo != PeriodoNenhum) {
    const auto p = RetornaPeriodo(def->tipoPeriodo, *lePeriodo(def->tipoPeriodo, de),
                                  *lePeriodo(def->tipoPeriodo, ate));
    QVERIFY(p.ok());
    periodo = p.periodo;
  }
  // MontaPlanilha runs the report's statement and returns ok, erro and the sheet together.
  const auto r = MontaPlanilha(*env_.ctx, def->sql(periodo), def->titulo);
  QVERIFY2(r.ok, qPrintable(r.erro));
  QCOMPARE(texto(r.planilha), resultado);
  // The legend is the title, two spaces and a bracketed moment. It is compared exactly, so the
  // moment must be the same on every run.
  QCOMPARE(r.planilha.legenda, titulo + QStringLiteral("  [13/12/2026 10:00:00]"));
}

void TstRelatorios::textosDasCelulas_data() {
  QTest::addColumn<QVariant>("valor");
  QTest::addColumn<QString>("texto");
  QTest::addColumn<int>("tipo");
  using T = PlanilhaResultado::TipoCelula;
  // A null value shows the word "Null", not an empty cell.
  QTest::newRow("nulo") << QVariant() << "Null" << int(T::Nulo);
  // Surrounding spaces are trimmed, and the kind stays Texto.
  QTest::newRow("texto aparado") << QVariant(QStringLiteral("  Café  ")) << "Café" << int(T::Texto);
  QTest::newRow("texto vazio") << QVariant(QString(u""_qs)) << "" << int(T::Texto);
  QTest::newRow("data") << QVariant(QDateTime(QDate(2026, 1, 31), QTime(0, 0))) << "31/01/2026"
                        << int(T::Data);
  QTest::newRow("data e hora") << QVariant(QDateTime(QDate(2026, 1, 31), QTime(13, 5, 9)))
                               << "31/01/2026 13:05:09" << int(T::Data);
  // Day zero is kept as a date kind but shows nothing; this is how unpaid lines look.
  QTest::newRow("dia zero") << QVariant(QDateTime(QDate(1899, 12, 30), QTime(0, 0))) << ""
                            << int(T::Data);
  // Booleans become numbers: true shows -1 and false shows 0.
  QTest::newRow("sim") << QVariant(true) << "-1" << int(T::Numero);
  QTest::newRow("nao") << QVariant(false) << "0" << int(T::Numero);
  // The decimal comma is used and no thousands separator is added.
  QTest::newRow("decimal") << QVariant(1234.66) << "1234,66" << int(T::Numero);
  QTest::newRow("negativo") << QVariant(-0.5) << "-0,5" << int(T::Numero);
  // A whole double this large is written out in full, not in exponent form.
  QTest::newRow("chave grande") << QVariant(1011584012242212.0) << "1011584012242212"
                                << int(T::Numero);
  QTest::newRow("inteiro") << QVariant(qlonglong(-4)) << "-4" << int(T::Numero);
}

void TstRelatorios::textosDasCelulas() {
  QFETCH(QVariant, valor);
  QFETCH(QString, texto);
  QFETCH(int, tipo);
  const auto c = PlanilhaResultado::celulaDe(valor);
  QCOMPARE(c.texto, texto);
  QCOMPARE(int(c.tipo), tipo);
}

// Column 4 holds amounts as text in both formats, and column 5 groups rows into "a" and "b".
void TstRelatorios::ordena_data() {
  QTest::addColumn<QList<int>>("colunas");
  QTest::addColumn<int>("mostrada");
  QTest::addColumn<QStringList>("ordem");
  // Columns: 1 number, 2 date, 3 text, 4 amount text, 5 group.
  QTest::newRow("numeros por valor")
      << QList<int>{1} << 1 << QStringList{"Null", "-3", "9", "10", "100"};
  // Day zero shows empty and sorts first. The two equal 01/02/2026 dates sit side by side.
  QTest::newRow("datas por data") << QList<int>{2} << 2
                                  << QStringList{"", "31/12/2025", "31/01/2026", "01/02/2026",
                                                 "01/02/2026"};
  // Case is ignored: "Acre" and "banana" come before "Zebra", and the null text goes first.
  QTest::newRow("texto sem caixa")
      << QList<int>{3} << 3 << QStringList{"", "ação", "Acre", "banana", "Zebra"};
  // The texts are read as amounts in either form: -1234,50 < -10 < -9 < 2 < 1000.
  QTest::newRow("valores em texto")
      << QList<int>{4} << 4 << QStringList{"-1.234,50", "-10.00", "-9.00", "2", "1.000,00"};
  // Group "a" comes first, ordered by date: -3 (31/12/2025) then 100 (01/02/2026). Group "b"
  // follows: Null (day zero), 9, 10.
  QTest::newRow("tres chaves") << QList<int>{5, 2, 1} << 1
                               << QStringList{"-3", "100", "Null", "9", "10"};
  // A key of 0 means no key, so the rows keep their inserted order.
  QTest::newRow("nenhuma chave") << QList<int>{0, 0, 0} << 1
                                 << QStringList{"10", "9", "Null", "100", "-3"};
  // Column 9 is past the five columns, so the order is unchanged.
  QTest::newRow("coluna inexistente")
      << QList<int>{9} << 1 << QStringList{"10", "9", "Null", "100", "-3"};
}

void TstRelatorios::ordena() {
  QFETCH(QList<int>, colunas);
  QFETCH(int, mostrada);
  QFETCH(QStringList, ordem);
  // Each date is at midnight. d(30, 12, 1899) is day zero and shows as an empty cell.
  auto d = [](int dd, int mm, int aa) { return QVariant(QDateTime(QDate(aa, mm, dd), QTime())); };
  PlanilhaResultado p = planilha({"Num", "Data", "Nome", "Valor", "Grupo"},
                                 {
                                     {qlonglong(10), d(1, 2, 2026), QStringLiteral("banana"),
                                      QStringLiteral("-9.00"), QStringLiteral("b")},
                                     {qlonglong(9), d(31, 1, 2026), QStringLiteral("Zebra"),
                                      QStringLiteral("1.000,00"), QStringLiteral("b")},
                                     {QVariant(), d(30, 12, 1899), QStringLiteral("Acre"),
                                      QStringLiteral("2"), QStringLiteral("b")},
                                     {qlonglong(100), d(1, 2, 2026), QString(),
                                      QStringLiteral("-1.234,50"), QStringLiteral("a")},
                                     {qlonglong(-3), d(31, 12, 2025), QStringLiteral("ação"),
                                      QStringLiteral("-10.00"), QStringLiteral("a")},
                                 });
  // The kind a column shares: null and empty cells aside, mixed is text.
  using T = PlanilhaResultado::TipoCelula;
  QCOMPARE(p.tipoColuna(1), T::Numero);
  QCOMPARE(p.tipoColuna(2), T::Data);
  QCOMPARE(p.tipoColuna(3), T::Texto);
  // Every text in column 4 reads as an amount, so the column counts as a number.
  QCOMPARE(p.tipoColuna(4), T::Numero);
  QCOMPARE(p.tipoColuna(9), T::Nulo);
  // Column X mixes a number and a text, which makes Texto. Its neighbour Y, all null, plays no
  // part in that.
  QCOMPARE(planilha({"X", "Y"}, {{qlonglong(1), QVariant()}, {QStringLiteral("a"), QVariant()}})
               .tipoColuna(1),
           T::Texto);
  // A column with only nulls has no kind but Nulo, the same as a column that does not exist.
  QCOMPARE(planilha({"X"}, {{QVariant()}}).tipoColuna(1), T::Nulo);
  // Rows are reordered in place, so the column read afterwards shows the new order.
  p.ordena(colunas);
  QCOMPARE(coluna(p, mostrada), ordem);
}

// A bare table name is accepted. INSERT ... SELECT is refused even though it contains SELECT.
void TstRelatorios::soConsultasQueRetornamLinhas_data() {
  QTest::addColumn<QString>("sql");
  QTest::addColumn<bool>("aceita");
  QTest::newRow("select") << "SELECT Usuario FROM systbUsuario" << true;
  QTest::newRow("tabela") << "tbTipoPgtoDesp" << true;
  QTest::newRow("update") << "Update systbUsuario Set Nivel=1" << false;
  QTest::newRow("delete") << "Delete * from tbMovDesp" << false;
  QTest::newRow("insert select")
      << "INSERT INTO tbCategoriaDesp SELECT 99, 'x', -1 FROM tbTipoPgtoDesp" << false;
  QTest::newRow("create") << "CREATE TABLE tbNova (a INT)" << false;
  QTest::newRow("drop") << "DROP TABLE tbMovDesp" << false;
}

void TstRelatorios::soConsultasQueRetornamLinhas() {
  QFETCH(QString, sql);
  QFETCH(bool, aceita);
  // A fresh database for each row, so a statement that did run could not alter env_ or the later
  // rows.
  AmbienteTeste env;
  QVERIFY(env.inicia());
  // The schema object count is taken before the statement so that a CREATE or DROP would show up
  // afterwards.
  const auto antes = env.ctx->consulta(QStringLiteral("SELECT Count(*) FROM sqlite_master"));
  const auto r = MontaPlanilha(*env.ctx, sql, QString());
  QCOMPARE(r.ok, aceita);
  // Accepted statements are only checked for ok.
  if (aceita) return;
  QCOMPARE(r.erro, QStringLiteral("A planilha só executa consultas que retornam linhas (SELECT); "
                                  "o comando não foi executado."));
  auto cat =
      env.ctx->consulta(QStringLiteral("SELECT Count(*) FROM tbCategoriaDesp WHERE "
                                       "CodCategoria = 99"));
  // Category 99 is absent, so the INSERT ... SELECT wrote nothing.
  QCOMPARE(cat->campo(0).toInt(), 0);
  QCOMPARE(
      env.ctx->consulta(QStringLiteral("SELECT Count(*) FROM sqlite_master"))->campo(0).toInt(),
      antes->campo(0).toInt());
  // A refused statement is reported through r.erro alone and puts up no message.
  QVERIFY(env.mensagens.registros().isEmpty());
}

void TstRelatorios::legendaEntradasELarguras() {
  // A blank statement fails, yet leaves erro empty.
  QCOMPARE(MontaPlanilha(*env_.ctx, QStringLiteral("   "), QStringLiteral("x")).ok, false);
  QCOMPARE(MontaPlanilha(*env_.ctx, QStringLiteral("   "), QStringLiteral("x")).erro, QString());
  const auto r = MontaPlanilha(
      *env_.ctx, QStringLiteral("SELECT DescTipo, CodTipo FROM tbTipoPgtoDesp ORDER BY CodTipo"),
      QString());
  QVERIFY(r.ok);
  // With no title given, the legend starts with "Resultado...".
  QCOMPARE(r.planilha.legenda, QStringLiteral("Resultado...  [13/12/2026 10:00:00]"));
  // Each sort entry is its 1-based column number, a dash and the header.
  QCOMPARE(r.planilha.entradasOrdem, (QStringList{"1 - DescTipo", "2 - CodTipo"}));
  QCOMPARE(PlanilhaResultado::colunaDaEntrada(QStringLiteral("2 - CodTipo")), 2);
  QCOMPARE(PlanilhaResultado::colunaDaEntrada(QStringLiteral("12 - X")), 12);
  // An empty entry gives 0, the value ordena takes as no key.
  QCOMPARE(PlanilhaResultado::colunaDaEntrada(QString()), 0);
  // "Dinh/Transf" (11) widens its column past the start of 8 characters;
  // the numbers' column keeps it.
  QCOMPARE(r.planilha.larguras, (QList<double>{0.9 * 11, PlanilhaResultado::LarguraInicial}));
  const auto pontos = planilha({"V"}, {{QStringLiteral("1.234.567.890,12")}});
  // The 16 characters less their three dots leave 13, so the width is 0.9 × 13.
  QCOMPARE(pontos.larguras.first(), 0.9 * 13);
  // A result without rows has no rows, and its statement is kept.
  const auto vazio = MontaPlanilha(
      *env_.ctx, QStringLiteral("SELECT DescTipo FROM tbTipoPgtoDesp WHERE CodTipo = 0"),
      QString());
  QVERIFY(vazio.ok);
  // An empty result is still ok, with zero rows.
  QCOMPARE(vazio.planilha.quantidadeLinhas(), 0);
  QCOMPARE(vazio.planilha.consulta,
           QStringLiteral("SELECT DescTipo FROM tbTipoPgtoDesp WHERE CodTipo = 0"));
  // A statement the database refuses comes back with its reason.
  const auto ruim =
      MontaPlanilha(*env_.ctx, QStringLiteral("SELECT Nada FROM tbNenhuma"), QString());
  // A statement the database cannot run fails and carries a non-empty reason.
  QVERIFY(!ruim.ok);
  QVERIFY(!ruim.erro.isEmpty());
}

// Empty values export as Null and day zero as empty. The amount 0.0 exports as "0", with no
// decimals.
void TstRelatorios::exportaCsv() {
  const auto p = planilha(
      {"Nome", "Valor", "Data"},
      {
          {QStringLiteral("Café; pão"), 1234.66, QDateTime(QDate(2026, 1, 31), QTime())},
          {QStringLiteral("diz \"oi\""), QVariant(), QDateTime(QDate(1899, 12, 30), QTime())},
          {QStringLiteral("=HYPERLINK(\"x\")"), -2.5, QVariant()},
          {QStringLiteral("-taxa"), 0.0, QVariant()},
      });
  // The file starts with the UTF-8 byte order mark, uses semicolons and CRLF line ends, and writes
  // decimal commas. A field holding a semicolon or quotes is quoted, with its quotes doubled. A
  // text starting with "=" or "-" gets an apostrophe in front.
  const QByteArray esperado =
      "\xEF\xBB\xBF"
      "Nome;Valor;Data\r\n"
      "\"Café; pão\";1234,66;31/01/2026\r\n"
      "\"diz \"\"oi\"\"\";Null;\r\n"
      "\"'=HYPERLINK(\"\"x\"\")\";-2,5;Null\r\n"
      "'-taxa;0;Null\r\n";
  QCOMPARE(p.csv(), esperado);
  const QString caminho = env_.pasta.filePath(QStringLiteral("planilha.csv"));
  // exportaCsv writes the same bytes that csv() returns.
  QVERIFY(p.exportaCsv(caminho));
  QFile f(caminho);
  QVERIFY(f.open(QIODevice::ReadOnly));
  QCOMPARE(f.readAll(), esperado);
  QString erro;
  // A folder that does not exist makes the write fail, and the reason is returned through the
  // optional erro pointer.
  QVERIFY(!p.exportaCsv(env_.pasta.filePath(QStringLiteral("nao/existe/x.csv")), &erro));
  QVERIFY(erro.startsWith(QStringLiteral("Não foi possível gravar ")));
}

// Runs without a GUI application, since these tests open no window.
QTEST_GUILESS_MAIN(TstRelatorios)
#include "tst_relatorios.moc"
