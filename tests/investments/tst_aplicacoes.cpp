// The investment ledger, its 12-month strip, the annual summary, the registry
// of investments and their XML backup, on a real database.
#include "AmbienteTeste.h"
#include "context/EstadoAlteracao.h"
#include "investments/BackupInvestimentos.h"
#include "investments/CadAplicacao.h"
#include "investments/MovAplicacao.h"
#include "investments/ResumoAplicAnual.h"
#include "util/DiaSerial.h"
#include "util/ZUQUtil.h"

#include <sqlcipher/sqlite3.h>
#include <QTest>

using namespace zuq;

namespace {

// Parses sheet-style text such as "1.000,00" into a Moeda and dereferences the result, so use it
// only for literals that are known to parse.
Moeda m(const char* texto) { return *Moeda::deTexto(QString::fromUtf8(texto)); }

// Inserts one ledger row directly, bypassing the saving code, so tests can set up stored months in
// any insertion order. The date goes in as a serial day number, the amounts as sheet-style text,
// and aplicado and resgatado default to "0".
void lanca(AmbienteTeste& a, const QString& anoMes, int cod, const QDate& data, const char* valor,
           const char* aplicado = "0", const char* resgatado = "0") {
  QVERIFY(a.sql(QStringLiteral("Insert INTO tbAplicacao ( AnoMes, CodAplicacao, Data, Valor, "
                               "VlrAplicado, VlrResgatado) VALUES (?,?,?,?,?,?)"),
                {anoMes, cod, DiaSerial::deData(data), QString::fromUtf8(valor),
                 QString::fromUtf8(aplicado), QString::fromUtf8(resgatado)})
              .ok());
}

// Registers an investment code in the registry table. An inactive one is left out of the combo
// list, and soma false keeps it out of the annual summary, as resumoFiltros shows.
void cadastra(AmbienteTeste& a, int cod, const QString& nome, bool ativo = true, bool soma = true) {
  QVERIFY(a.sql(QStringLiteral("Insert INTO tbCadAplicacao (CodAplicacao, DescAplicacao, "
                               "SomaNoResumoAnual, Ativo) VALUES (?,?,?,?)"),
                {cod, nome, soma, ativo})
              .ok());
}

// "dd/MM|valor|aplicado|resgatado|taxa|juros" for each row, as the sheet shows it.
QStringList mostra(const QList<LancamentoAplicacao>& linhas) {
  QStringList r;
  // An unset rate or yield prints as empty text, so blank and undated rows end in "||". The rate
  // shows three decimals here, while CalcularValoresMes results are compared at four.
  for (const auto& l : linhas)
    r << QStringList{l.data.toString(QStringLiteral("dd/MM")),
                     textoValorAplicacao(l.valor),
                     textoValorAplicacao(l.aplicado),
                     textoValorAplicacao(l.resgatado),
                     textoTaxaAplicacao(l.taxa),
                     textoJurosAplicacao(l.juros)}
             .join(QLatin1Char('|'));
  return r;
}

QStringList tabelaMes(AmbienteTeste& a, const QString& anoMes, int cod) {
  // Reads what was actually stored for one month and investment, ordered by date. Amounts come
  // back as the database returns them, with dot decimals and no trailing zeros (1010.56, 10.5),
  // which checks persistence without going through the sheet loader.
  auto rs = a.ctx->consulta(QStringLiteral("SELECT Data, Valor, VlrAplicado, VlrResgatado FROM "
                                           "tbAplicacao WHERE AnoMes = ? AND CodAplicacao = ? "
                                           "ORDER BY Data"),
                            {anoMes, cod});
  QStringList r;
  // A null result set gives an empty list instead of a crash, so a failed query shows up as a
  // QCOMPARE mismatch.
  for (; rs && !rs->Fim(); rs->MoveNext())
    r << QStringList{DiaSerial::paraData(rs->campo(0).toInt()).toString(QStringLiteral("dd/MM")),
                     rs->campo(1).toString(), rs->campo(2).toString(), rs->campo(3).toString()}
             .join(QLatin1Char('|'));
  return r;
}

}  // namespace

// Each slot that needs a database builds its own AmbienteTeste, so no state carries between tests.
// Each _data slot feeds its matching slot one row at a time.
class TstAplicacoes : public QObject {
  Q_OBJECT
 private slots:
  void figurasDaLinha_data();
  void figurasDaLinha();
  void cadaLinhaTomaALinhaAbaixo();
  void novaLinhaEOrdem();
  void saldoAnteriorDoMes_data();
  void saldoAnteriorDoMes();
  void faixaDozeMeses();
  void faixaComecaOnzeMesesAntes_data();
  void faixaComecaOnzeMesesAntes();
  void gravaOMesCarregado();
  void gravacaoRecusada_data();
  void gravacaoRecusada();
  void falhaNaGravacaoMantemOMes();
  void mesVazio();
  void aplicacoesDoCombo();
  void resumoAnual();
  void resumoFiltros();
  void cadastro();
  void backupXml();
};

void TstAplicacoes::figurasDaLinha_data() {
  QTest::addColumn<QString>("anterior");
  QTest::addColumn<QString>("valor");
  QTest::addColumn<QString>("aplicado");
  QTest::addColumn<QString>("resgatado");
  QTest::addColumn<QString>("juros");
  QTest::addColumn<QString>("taxa");  // four decimals
  // Yield is valor − anterior − aplicado + resgatado, and the rate is yield ÷ anterior × 100. Here
  // 1.110 − 1.000 − 100 = 10, and 10 ÷ 1.000 × 100 = 1.
  QTest::newRow("exemplo: 1.000 + 100 aplicados -> 1.110") << "1.000,00"
                                                           << "1.110,00"
                                                           << "100,00"
                                                           << "0"
                                                           << "10,0000"
                                                           << "1,0000";
  // 905 − 1.000 + 100 = 5: money taken out is added back, so a withdrawal alone does not read as a
  // loss. The rate is 5 ÷ 1.000 × 100 = 0,5.
  QTest::newRow("resgate conta como rendimento devolvido") << "1.000,00"
                                                           << "905,00"
                                                           << "0"
                                                           << "100,00"
                                                           << "5,0000"
                                                           << "0,5000";
  QTest::newRow("perda") << "2.000,00"
                         << "1.990,00"
                         << "0"
                         << "0"
                         << "-10,0000"
                         << "-0,5000";
  // 1 ÷ 3.200 × 100 = 0,03125: the fifth decimal is a half, kept to the even 2.
  QTest::newRow("taxa arredonda metade para o par") << "3.200,00"
                                                    << "3.201,00"
                                                    << "0"
                                                    << "0"
                                                    << "1,0000"
                                                    << "0,0312";
  // 510 − 0 − 500 = 10 still counts as yield, but with no earlier balance the rate is set to 0
  // instead of dividing by zero.
  QTest::newRow("sem saldo anterior: taxa 0") << "0"
                                              << "510,00"
                                              << "500,00"
                                              << "0"
                                              << "10,0000"
                                              << "0,0000";
}

void TstAplicacoes::figurasDaLinha() {
  QFETCH(QString, anterior);
  QFETCH(QString, valor);
  QFETCH(QString, aplicado);
  QFETCH(QString, resgatado);
  QFETCH(QString, juros);
  QFETCH(QString, taxa);
  // A one-row sheet whose earlier balance comes only from the last argument of CalcularValoresMes.
  // Juros and taxa start unset and are filled in by the call.
  QList<LancamentoAplicacao> linhas{{QDate(2007, 3, 15),
                                     *Moeda::deTexto(valor),
                                     *Moeda::deTexto(aplicado),
                                     *Moeda::deTexto(resgatado),
                                     {},
                                     {}}};
  CalcularValoresMes(linhas, 0, *Moeda::deTexto(anterior));
  QCOMPARE(linhas[0].juros->formata(4), juros);
  QCOMPARE(linhas[0].taxa->formata(4), taxa);
}

void TstAplicacoes::cadaLinhaTomaALinhaAbaixo() {
  // Blank entry row, 20/03, a row being typed without a date, 10/03, 01/03.
  QList<LancamentoAplicacao> linhas{
      {},
      {QDate(2007, 3, 20), m("1.030,00"), m("0"), m("0"), {}, {}},
      {QDate(), m("999,00"), m("0"), m("0"), {}, {}},
      {QDate(2007, 3, 10), m("1.020,00"), m("10,00"), m("0"), {}, {}},
      {QDate(2007, 3, 1), m("1.000,00"), m("0"), m("0"), {}, {}},
  };
  // Worked through from the bottom. 01/03 takes the passed 990, giving yield 10 and rate 1,010.
  // 10/03 takes 1.000: 1.020 − 1.000 − 10 = 10, rate 1,000. 20/03 skips the undated row and takes
  // 1.020, rate 0,980. Blank and undated rows get no figures.
  CalcularValoresPlanilha(linhas, m("990,00"));
  QCOMPARE(mostra(linhas),
           (QStringList{"|0,00|0,00|0,00||", "20/03|1.030,00|0,00|0,00|0,980|10,00",
                        "|999,00|0,00|0,00||", "10/03|1.020,00|10,00|0,00|1,000|10,00",
                        "01/03|1.000,00|0,00|0,00|1,010|10,00"}));
}

void TstAplicacoes::novaLinhaEOrdem() {
  QList<LancamentoAplicacao> linhas;
  // Adds a blank entry row on top and reports true. A second call refuses while the top row is
  // still blank.
  QVERIFY(NovoLancamentoAplicacao(linhas));
  QCOMPARE(linhas.size(), 1);
  QVERIFY(!NovoLancamentoAplicacao(linhas));  // the blank entry row is already on top
  linhas[0].data = QDate(2007, 3, 5);
  // Once the top row has a date it no longer counts as the entry row, so a new blank one is pushed
  // above it.
  QVERIFY(NovoLancamentoAplicacao(linhas));
  QCOMPARE(linhas.size(), 2);
  QVERIFY(!linhas[0].data.isValid());

  linhas.append({QDate(2007, 3, 25), {}, {}, {}, {}, {}});
  linhas.append({QDate(), m("1,00"), {}, {}, {}, {}});
  linhas.append({QDate(2007, 2, 28), {}, {}, {}, {}, {}});
  // Undated rows sort ahead of dated ones, and dated rows run newest first. This is the order
  // CalcularValoresPlanilha relies on when each row looks to the row below it.
  OrdenaLancamentosAplicacao(linhas);
  QCOMPARE(mostra(linhas),
           (QStringList{"|0,00|0,00|0,00||", "|1,00|0,00|0,00||", "25/03|0,00|0,00|0,00||",
                        "05/03|0,00|0,00|0,00||", "28/02|0,00|0,00|0,00||"}));
}

void TstAplicacoes::saldoAnteriorDoMes_data() {
  QTest::addColumn<QString>("mes");
  QTest::addColumn<QStringList>("planilha");
  // December 2006 ends at 1.000,00 (two entries); nothing in February 2007.
  QTest::newRow("janeiro toma dezembro do ano anterior")
      << "200701"
      << QStringList{"|0,00|0,00|0,00||", "31/01|1.020,00|0,00|0,00|0,990|10,00",
                     "15/01|1.010,00|0,00|0,00|1,000|10,00"};
  // February is empty, so March reaches back to the 31/01 balance of 1.020: 10 ÷ 1.020 shows
  // 0,980. In the January case, 15/01 takes 1.000,00, the December entry latest by date rather
  // than the one stored last.
  QTest::newRow("depois de um mes sem lancamentos, o ultimo saldo")
      << "200703" << QStringList{"|0,00|0,00|0,00||", "10/03|1.030,00|0,00|0,00|0,980|10,00"};
  // Nothing precedes November 2006, so the earlier balance is 0: 600 − 500 applied gives a yield
  // of 100 with rate 0.
  QTest::newRow("primeiro lancamento: sem saldo anterior")
      << "200611" << QStringList{"|0,00|0,00|0,00||", "30/11|600,00|500,00|0,00|0,000|100,00"};
}

void TstAplicacoes::saldoAnteriorDoMes() {
  QFETCH(QString, mes);
  QFETCH(QStringList, planilha);
  AmbienteTeste a;
  QVERIFY(a.inicia());
  // Investment 1 has rows spread over four months with a gap in February. The single row for
  // investment 2 must never reach investment 1's figures.
  lanca(a, "200611", 1, QDate(2006, 11, 30), "600,00", "500,00");
  lanca(a, "200612", 1, QDate(2006, 12, 20), "1.000,00");
  lanca(a, "200612", 1, QDate(2006, 12, 10), "980,00", "400,00");  // stored after the later one
  lanca(a, "200701", 1, QDate(2007, 1, 15), "1.010,00");
  lanca(a, "200701", 1, QDate(2007, 1, 31), "1.020,00");
  lanca(a, "200703", 1, QDate(2007, 3, 10), "1.030,00");
  lanca(a, "200701", 2, QDate(2007, 1, 31), "9.999,00");  // another investment
  // The "AAAAMM" key is split into year and month; the third member is the investment code. In
  // every case here the loaded sheet starts with the blank entry row.
  const auto p = PreencherPlanilhaAplicacao(*a.ctx, {mes.left(4).toInt(), mes.right(2).toInt(), 1});
  QVERIFY(p);
  QCOMPARE(mostra(p->linhas), planilha);
}

void TstAplicacoes::faixaDozeMeses() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  // Its 900 is outside the strip but serves as April's earlier balance: 1.000 − 900 = 100, and 100
  // ÷ 900 × 100 = 11,1111.
  lanca(a, "200603", 1, QDate(2006, 3, 31), "900,00");  // before the strip
  lanca(a, "200604", 1, QDate(2006, 4, 30), "1.000,00");
  // For May the base is 1.000 + 100 applied = 1.100. Yield is 1.105 − 1.000 − 100 = 5, and the
  // rate is 5 ÷ 1.100 × 100 = 0,4545. The month's balance is its last entry, 1.105.
  lanca(a, "200605", 1, QDate(2006, 5, 10), "1.050,00", "100,00");
  lanca(a, "200605", 1, QDate(2006, 5, 31), "1.105,00", "0", "0");
  // Everything taken out: the base B + put in − taken out is 0, so it is B.
  lanca(a, "200606", 1, QDate(2006, 6, 30), "0,00", "0", "1.105,00");
  lanca(a, "200703", 1, QDate(2007, 3, 15), "500,00", "500,00");
  // Across April, May and June the rate matches (balance ÷ base − 1) × 100. June gives 0 ÷ 1.105 −
  // 1 = −100, while its yield stays 0 because the 1.105 withdrawal is added back.
  const FaixaAplicacao f = PreencheSomatoriaAnual(*a.ctx, {2007, 3, 1});
  QStringList r;
  // emOrdem lists the twelve months oldest first. Months before the chosen month's January are
  // flagged as the previous year, and months without entries carry no figures.
  for (const auto& c : f.emOrdem()) {
    QString linha =
        c.rotuloMesAno() + QLatin1Char(' ') +
        (f.doAnoEscolhido(c.mes) ? QStringLiteral("atual") : QStringLiteral("anterior"));
    if (c.temLancamentos)
      linha += QLatin1Char('|') + QStringList{c.valor.formata(2), c.aplicado.formata(2),
                                              c.resgate.formata(2), c.juros.formata(2),
                                              c.taxa.formata(4)}
                                      .join(QLatin1Char('|'));
    r << linha;
  }
  QCOMPARE(r, (QStringList{"04/2006 anterior|1.000,00|0,00|0,00|100,00|11,1111",
                           "05/2006 anterior|1.105,00|100,00|0,00|5,00|0,4545",
                           "06/2006 anterior|0,00|0,00|1.105,00|0,00|-100,0000", "07/2006 anterior",
                           "08/2006 anterior", "09/2006 anterior", "10/2006 anterior",
                           "11/2006 anterior", "12/2006 anterior", "01/2007 atual", "02/2007 atual",
                           // B is 0 (the balance of June): no yield, no rate.
                           "03/2007 atual|500,00|500,00|0,00|0,00|0,0000"}));
  // The carried balance equals a default Moeda here, so only the flag tells whether one existed.
  QVERIFY(f.temSaldoAnterior);
  QCOMPARE(f.saldoAnterior, Moeda());
  // An incomplete selection: month columns, no figures.
  const FaixaAplicacao vazia = PreencheSomatoriaAnual(*a.ctx, {2007, 3, 0});
  QVERIFY(std::none_of(vazia.meses.begin(), vazia.meses.end(),
                       [](const MesFaixaAplicacao& c) { return c.temLancamentos; }));
}

void TstAplicacoes::faixaComecaOnzeMesesAntes_data() {
  QTest::addColumn<int>("ano");
  QTest::addColumn<int>("mes");
  QTest::addColumn<QString>("primeiro");
  QTest::addColumn<QString>("ultimo");
  QTest::newRow("marco de 2007") << 2007 << 3 << "04/2006"
                                 << "03/2007";
  QTest::newRow("janeiro de 2024") << 2024 << 1 << "02/2023"
                                   << "01/2024";
  QTest::newRow("dezembro") << 2024 << 12 << "01/2024"
                            << "12/2024";
}

void TstAplicacoes::faixaComecaOnzeMesesAntes() {
  QFETCH(int, ano);
  QFETCH(int, mes);
  QFETCH(QString, primeiro);
  QFETCH(QString, ultimo);
  AmbienteTeste a;
  QVERIFY(a.inicia());
  // The strip and the annual summary both end at the chosen month and start eleven months earlier.
  // They cross into the previous year for every month except December.
  const auto meses = PreencheSomatoriaAnual(*a.ctx, {ano, mes, 1}).emOrdem();
  QCOMPARE(meses.size(), 12);
  QCOMPARE(meses.first().rotuloMesAno(), primeiro);
  QCOMPARE(meses.last().rotuloMesAno(), ultimo);
  const auto resumo = PreencherResumoAplicAnual(*a.ctx, ano, mes, false);
  QVERIFY(resumo);
  QCOMPARE(resumo->rotuloMes(resumo->mesesEmOrdem().first()), primeiro);
  // December belongs to the previous year whenever the chosen month is before December.
  QCOMPARE(resumo->doAnoAnterior(12), mes < 12);
  // The expected first visible column is 6 for a chosen month after October and 1 otherwise. For
  // March, January and December that gives 1, 1 and 6.
  QCOMPARE(resumo->primeiraColunaVisivel(), mes > 10 ? 6 : 1);
}

void TstAplicacoes::gravaOMesCarregado() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  lanca(a, "200703", 1, QDate(2007, 3, 1), "1.000,00");
  lanca(a, "200704", 1, QDate(2007, 4, 1), "2.000,00");
  lanca(a, "200703", 2, QDate(2007, 3, 1), "3.000,00");
  // The same {year, month, code} key is used to load and to save, so the save replaces exactly
  // what was loaded.
  const MesAplicacao carregado{2007, 3, 1};
  auto p = PreencherPlanilhaAplicacao(*a.ctx, carregado);
  QVERIFY(p);
  // Typed: a new entry in the blank row (with a third decimal), the old one removed.
  p->linhas[0] = {QDate(2007, 3, 20), m("1.010,555"), m("5"), {}, {}, {}};
  // Removing the stored 01/03 row and pushing a fresh blank row on top checks two things: the
  // removed row is deleted from storage, and the blank row is not written.
  p->linhas.removeAt(1);
  NovoLancamentoAplicacao(p->linhas);
  QVERIFY(GravarMesAplicacao(*a.ctx, carregado, p->linhas).ok());
  // The third decimal is rounded away on save: 1.010,555 is stored as 1010.56.
  QCOMPARE(tabelaMes(a, "200703", 1), QStringList{"20/03|1010.56|5|0"});
  // Other months and investments are untouched.
  QCOMPARE(tabelaMes(a, "200704", 1), QStringList{"01/04|2000|0|0"});
  QCOMPARE(tabelaMes(a, "200703", 2), QStringList{"01/03|3000|0|0"});
}

void TstAplicacoes::gravacaoRecusada_data() {
  QTest::addColumn<int>("ano");
  QTest::addColumn<int>("mes");
  QTest::addColumn<int>("cod");
  QTest::addColumn<QString>("mensagem");
  QTest::newRow("sem ano") << 0 << 3 << 1 << "Informe o Ano";
  QTest::newRow("sem mes") << 2007 << 0 << 1 << "Informe o Mês";
  QTest::newRow("sem aplicacao") << 2007 << 3 << 0 << "Informe a Aplicação";
  // Both rows share 15/03. When year, month or code is zero, the field message is returned instead
  // of the duplicate-date one.
  QTest::newRow("data repetida") << 2007 << 3 << 1
                                 << "Existem duas entradas com a data 15/03/2007.";
}

void TstAplicacoes::gravacaoRecusada() {
  QFETCH(int, ano);
  QFETCH(int, mes);
  QFETCH(int, cod);
  QFETCH(QString, mensagem);
  AmbienteTeste a;
  QVERIFY(a.inicia());
  lanca(a, "200703", 1, QDate(2007, 3, 1), "1.000,00");
  const QList<LancamentoAplicacao> linhas{
      {QDate(2007, 3, 15), m("1.100,00"), {}, {}, {}, {}},
      {QDate(2007, 3, 15), m("1.200,00"), {}, {}, {}, {}},
  };
  const auto r = GravarMesAplicacao(*a.ctx, {ano, mes, cod}, linhas);
  // A refusal is a result distinct from both success and failure. In every case the stored 01/03
  // row is left as it was.
  QVERIFY(r.recusado());
  QCOMPARE(r.mensagem, mensagem);
  QCOMPARE(tabelaMes(a, "200703", 1), QStringList{"01/03|1000|0|0"});
}

void TstAplicacoes::falhaNaGravacaoMantemOMes() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  lanca(a, "200703", 1, QDate(2007, 3, 1), "1.000,00");
  // The database refuses the second insert.
  char* erro = nullptr;
  // A temporary trigger aborts only the insert of the 19/03 row. It exists for this connection
  // alone.
  QCOMPARE(sqlite3_exec(a.ctx->cnConexao->handle(),
                        "CREATE TEMP TRIGGER recusa BEFORE INSERT ON tbAplicacao WHEN "
                        "NEW.Data = 39160 BEGIN SELECT RAISE(ABORT, 'recusado'); END",
                        nullptr, nullptr, &erro),
           SQLITE_OK);
  const QList<LancamentoAplicacao> linhas{
      {QDate(2007, 3, 20), m("1.100,00"), {}, {}, {}, {}},
      {QDate(2007, 3, 19), m("1.050,00"), {}, {}, {}, {}},  // day 39160
  };
  // Nothing written before the failure survives, and the old 01/03 row remains. Removing and
  // rewriting a month therefore succeed or fail as one unit.
  const auto r = GravarMesAplicacao(*a.ctx, {2007, 3, 1}, linhas);
  // A database error is neither success nor refusal, and its message carries the database's own
  // text.
  QVERIFY(!r.ok() && !r.recusado());
  QVERIFY2(r.mensagem.contains(QStringLiteral("recusado")), qPrintable(r.mensagem));
  QCOMPARE(tabelaMes(a, "200703", 1), QStringList{"01/03|1000|0|0"});
}

void TstAplicacoes::mesVazio() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  lanca(a, "200702", 1, QDate(2007, 2, 1), "1.000,00");
  auto p = PreencherPlanilhaAplicacao(*a.ctx, {2007, 3, 1});
  QVERIFY(p);
  // An empty month loads as just the blank entry row. Saving it succeeds and leaves February in
  // place.
  QCOMPARE(mostra(p->linhas), QStringList{"|0,00|0,00|0,00||"});
  QVERIFY(GravarMesAplicacao(*a.ctx, {2007, 3, 1}, p->linhas).ok());
  QCOMPARE(tabelaMes(a, "200702", 1), QStringList{"01/02|1000|0|0"});
  // Code 0 means no investment is chosen, so no sheet is returned at all.
  QVERIFY(!PreencherPlanilhaAplicacao(*a.ctx, {2007, 3, 0}));
}

void TstAplicacoes::aplicacoesDoCombo() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  cadastra(a, 3, QStringLiteral("  CDB  "));
  cadastra(a, 2, QStringLiteral("Fundo"), false);
  // Only active investments are listed, with descriptions trimmed. Code 1, "Poupança", is present
  // in a fresh test database without being registered here.
  const auto itens = PreencheAplicacoes(*a.ctx);
  QCOMPARE(itens.size(), 2);
  QCOMPARE(itens[0].codigo, 1);
  QCOMPARE(itens[0].descricao, QStringLiteral("Poupança"));
  QCOMPARE(itens[1].codigo, 3);
  QCOMPARE(itens[1].descricao, QStringLiteral("CDB"));
  // The year list runs from 2006 to five years past the given date's year: 2026 + 5 = 2031.
  const QStringList anos = anosAplicacao(QDate(2026, 12, 13));
  QCOMPARE(anos.first(), QStringLiteral("2006"));
  QCOMPARE(anos.last(), QStringLiteral("2031"));
}

void TstAplicacoes::resumoAnual() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  // Two investments with one name: one block summing both.
  cadastra(a, 2, QStringLiteral("CDB"));
  cadastra(a, 3, QStringLiteral("cdb"));
  // Stored oldest first: the month's balance is still the latest entry's.
  lanca(a, "200701", 1, QDate(2007, 1, 10), "100,00", "100,00");
  lanca(a, "200701", 1, QDate(2007, 1, 31), "150,00", "50,00", "10,00");
  lanca(a, "200703", 1, QDate(2007, 3, 31), "160,00");
  lanca(a, "200703", 2, QDate(2007, 3, 31), "1.000,00", "1.000,00");
  lanca(a, "200703", 3, QDate(2007, 3, 5), "500,00", "500,00");
  lanca(a, "200703", 3, QDate(2007, 3, 25), "510,00");
  lanca(a, "200604", 1, QDate(2006, 4, 1), "99,00");  // twelve months back: still in
  lanca(a, "200603", 1, QDate(2006, 3, 1), "98,00");  // thirteen months back: out
  // March: CDB is 1.000 (code 2) + 510 (code 3, its 25/03 entry) = 1.510, with 1.000 + 500 = 1.500
  // applied. Total Geral adds Poupança's 160 for 1.670. January: Poupança ends at 150, with 100 +
  // 50 = 150 applied and 10 taken out.
  const auto r = PreencherResumoAplicAnual(*a.ctx, 2007, 3, false);
  QVERIFY(r);
  QStringList linhas;
  for (const auto& l : r->linhas) {
    QStringList c{l.rotulo};
    // meses is indexed by calendar month minus one. mesesEmOrdem gives the display order from
    // 04/2006 to 03/2007.
    for (int mes : r->mesesEmOrdem()) c << l.meses[size_t(mes - 1)].formata(2);
    linhas << c.join(QLatin1Char('|'));
  }
  const QString zeros8 = QStringLiteral("0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00");
  // Months without entries show 0,00 rather than the last balance, as February does. Total Geral
  // sums balances only and has no applied or withdrawn rows under it.
  QCOMPARE(linhas, (QStringList{
                       "+ Total Geral|99,00|" + zeros8 + "|150,00|0,00|1.670,00",
                       "CDB|0,00|" + zeros8 + "|0,00|0,00|1.510,00",
                       "   - Aplicado|0,00|" + zeros8 + "|0,00|0,00|1.500,00",
                       "   - Resgate|0,00|" + zeros8 + "|0,00|0,00|0,00",
                       "Poupança|99,00|" + zeros8 + "|150,00|0,00|160,00",
                       "   - Aplicado|0,00|" + zeros8 + "|150,00|0,00|0,00",
                       "   - Resgate|0,00|" + zeros8 + "|10,00|0,00|0,00",
                   }));
  QCOMPARE(r->linhas[1].tipo, TipoLinhaResumoAplic::Aplicacao);
  QCOMPARE(r->linhas[2].tipo, TipoLinhaResumoAplic::Aplicado);
  QCOMPARE(r->linhas[3].tipo, TipoLinhaResumoAplic::Resgate);
  // Month 0 gives no summary.
  QVERIFY(!PreencherResumoAplicAnual(*a.ctx, 2007, 0, false));
}

void TstAplicacoes::resumoFiltros() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  cadastra(a, 2, QStringLiteral("Antiga"), false);
  cadastra(a, 3, QStringLiteral("Fora do resumo"), true, false);
  cadastra(a, 4, QStringLiteral("Sem lançamentos"));
  lanca(a, "200701", 2, QDate(2007, 1, 31), "10,00");
  lanca(a, "200701", 3, QDate(2007, 1, 31), "20,00");
  // Keeps only the labels of investment blocks, dropping the total and the applied and withdrawn
  // rows.
  auto nomes = [&](bool inativos) {
    QStringList r;
    const auto resumo = PreencherResumoAplicAnual(*a.ctx, 2007, 1, inativos);
    for (const auto& l : resumo->linhas)
      if (l.tipo == TipoLinhaResumoAplic::Aplicacao) r << l.rotulo;
    return r;
  };
  // Poupança and "Sem lançamentos" have no entries, "Fora do resumo" is excluded from the summary
  // and "Antiga" is inactive, so no block is left.
  QCOMPARE(nomes(false), QStringList{});
  // Passing true lets the inactive investment back in, but not the one excluded from the summary.
  QCOMPARE(nomes(true), QStringList{"Antiga"});
}

void TstAplicacoes::cadastro() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  // The next code is one past the highest registered. Poupança (1) alone gives 2, adding 7 gives
  // 8, and an empty registry gives 1.
  QCOMPARE(RetornaProxCodAplicacao(*a.ctx), 2);
  // The code text is trimmed before lookup. An unknown code, or one that is not a number, finds
  // nothing.
  const auto poupanca = PreencherCadastroAplicacao(*a.ctx, QStringLiteral(" 1 "));
  QVERIFY(poupanca);
  QCOMPARE(poupanca->descricao, QStringLiteral("Poupança"));
  QVERIFY(poupanca->ativo && poupanca->somaNoResumoAnual);
  QVERIFY(!PreencherCadastroAplicacao(*a.ctx, QStringLiteral("7")));
  QVERIFY(!PreencherCadastroAplicacao(*a.ctx, QStringLiteral("x")));

  QString mensagem;
  // A blank code and a blank description each return their own message. A non-numeric code is
  // refused.
  QCOMPARE(GravarCadastroAplicacao(*a.ctx, QStringLiteral(" "), QStringLiteral("X"), true, true)
               .mensagem,
           QStringLiteral("Informe o Cód do Produto"));
  QCOMPARE(GravarCadastroAplicacao(*a.ctx, QStringLiteral("7"), QStringLiteral(" "), true, true)
               .mensagem,
           QStringLiteral("Informe a Descrição"));
  QVERIFY(GravarCadastroAplicacao(*a.ctx, QStringLiteral("x"), QStringLiteral("X"), true, true)
              .recusado());
  // A new code is inserted and an existing one updated. The outcome text comes back through the
  // optional message pointer.
  QVERIFY(GravarCadastroAplicacao(*a.ctx, QStringLiteral(" 7 "), QStringLiteral(" Tesouro "), false,
                                  true, &mensagem)
              .ok());
  QCOMPARE(mensagem, QStringLiteral("Incluido com sucesso !"));
  QVERIFY(GravarCadastroAplicacao(*a.ctx, QStringLiteral("7"), QStringLiteral("Tesouro IPCA"), true,
                                  false, &mensagem)
              .ok());
  QCOMPARE(mensagem, QStringLiteral("Alterado com sucesso !"));
  const auto tesouro = PreencherCadastroAplicacao(*a.ctx, QStringLiteral("7"));
  QVERIFY(tesouro);
  QCOMPARE(tesouro->descricao, QStringLiteral("Tesouro IPCA"));
  QVERIFY(tesouro->somaNoResumoAnual && !tesouro->ativo);
  QCOMPARE(RetornaProxCodAplicacao(*a.ctx), 8);

  // Deleting asks first; the ledger rows stay.
  lanca(a, "200703", 7, QDate(2007, 3, 1), "1,00");
  // The state is marked as changed beforehand, so the test can see that a confirmed deletion
  // clears it.
  EstadoAlteracao estado;
  estado.marca();
  // The confirmation question is answered No, so the investment survives.
  a.mensagens.responde(RespostaMensagem::Nao);
  QVERIFY(!ExcluirCadastroAplicacao(*a.ctx, QStringLiteral("7"), QStringLiteral("Tesouro IPCA"),
                                    &estado));
  QVERIFY(PreencherCadastroAplicacao(*a.ctx, QStringLiteral("7")));
  a.mensagens.responde(RespostaMensagem::Sim);
  QVERIFY(ExcluirCadastroAplicacao(*a.ctx, QStringLiteral("7"), QStringLiteral("Tesouro IPCA"),
                                   &estado));
  // The question names the code and description exactly as they were passed in.
  QCOMPARE(a.mensagens.ultimo().texto, QStringLiteral("Deseja excluir 7 - Tesouro IPCA ?"));
  QVERIFY(!estado.alterou());
  QVERIFY(!PreencherCadastroAplicacao(*a.ctx, QStringLiteral("7")));
  // Deleting from the registry leaves that code's ledger rows in place.
  QCOMPARE(tabelaMes(a, "200703", 7).size(), 1);
  // With no code nothing is deleted, and a null state pointer is accepted.
  QVERIFY(!ExcluirCadastroAplicacao(*a.ctx, QString(), QString(), nullptr));

  // Empties the registry, Poupança included, so the next code falls back to 1.
  a.sql(QStringLiteral("Delete * from tbCadAplicacao"));
  QCOMPARE(RetornaProxCodAplicacao(*a.ctx), 1);
  // The search descriptor targets the registry table.
  const VetorLocalizar v = vetorLocalizarAplicacao();
  QCOMPARE(v.TextoProcura, QStringLiteral("Aplicacao"));
  QCOMPARE(v.Tabela, QStringLiteral("tbCadAplicacao"));
}

void TstAplicacoes::backupXml() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  cadastra(a, 2, QStringLiteral("CDB"));
  lanca(a, "200703", 1, QDate(2007, 3, 1), "1.000,00", "10,50");
  lanca(a, "200703", 2, QDate(2007, 3, 2), "2.000,00");
  // File choices are answered by a.arquivos. Queueing the path before each call picks the file
  // without a dialog.
  ZUQUtil util(a.arquivos);
  const QString arquivo = a.pasta.filePath(QStringLiteral("aplicacoes.XML"));
  a.arquivos.responde(arquivo);
  // The call with 1 writes the file that the call with 2 later reads back.
  QVERIFY(XmlExportacaoImportacaoInvestimento(*a.ctx, util, backupXmlAplicacoes(), 1));

  // Alters the data after the export: investment 2's rows are removed and every description
  // changes, so the import has something to restore.
  a.sql(QStringLiteral("Delete * from tbAplicacao WHERE CodAplicacao = 2"));
  a.sql(QStringLiteral("Update tbCadAplicacao SET DescAplicacao = 'Outra'"));
  // The import asks for confirmation first, answered Yes here.
  a.mensagens.responde(RespostaMensagem::Sim);
  a.arquivos.responde(arquivo);
  QVERIFY(XmlExportacaoImportacaoInvestimento(*a.ctx, util, backupXmlAplicacoes(), 2));
  // Restored amounts come back numerically ("10,50" as 10.5), and the "CDB" description returns.
  QCOMPARE(tabelaMes(a, "200703", 1), QStringList{"01/03|1000|10.5|0"});
  QCOMPARE(tabelaMes(a, "200703", 2), QStringList{"02/03|2000|0|0"});
  QCOMPARE(PreencherCadastroAplicacao(*a.ctx, QStringLiteral("2"))->descricao,
           QStringLiteral("CDB"));
  QCOMPARE(PreencheAplicacoes(*a.ctx).size(), 2);

  const BackupXmlInvestimento b = backupXmlAplicacoes();
  // The backup's deletion statements clear both the ledger table and the registry table.
  QCOMPARE(b.exclusoes,
           (QStringList{" Delete * from tbAplicacao", " Delete * from tbCadAplicacao"}));
  QCOMPARE(b.nomeTabela, QStringLiteral("tbAplicacao"));
}

QTEST_GUILESS_MAIN(TstAplicacoes)
#include "tst_aplicacoes.moc"
