/*
 * Exercises the month ledger's logic against a test database and, for the pure rules, without one.
 * The database tests build an AmbienteTeste, load a month with carregaMes and edit its despesas,
 * receitas, saldo and folha in memory. They then save with gravaDespesasMes or gravaReceitasMes
 * and either reload the month or query the tables to compare. Key, code, numbering, ordering and
 * colour rules are called directly on hand-built lines. The helpers in the anonymous namespace
 * build expense lines from short texts, flatten query results into pipe-joined strings, and trim
 * the rate tables so the payroll figures stay fixed.
 */
#include "AmbienteTeste.h"
#include "data/Conexao.h"
#include "expenses/CadastroTabelaFolha.h"
#include "expenses/CalculoMes.h"
#include "expenses/ChaveMes.h"
#include "expenses/FolhaPagamento.h"
#include "expenses/OrdemLinhas.h"
#include "util/DiaSerial.h"

#include <QTest>

using namespace zuq;

// The month ledger without a window: keys and codes, item numbering, the
// order and colours of the lines, the month figures, and the month saved as
// a whole and loaded back.
class TstMes : public QObject {
  Q_OBJECT

 private slots:
  void chavesECodigos();
  void numeracaoDeItens();
  void ordemDasLinhas();
  void ordemPorColuna();
  void coresDasLinhas_data();
  void coresDasLinhas();
  void valoresDeUmMesPequeno();
  void mesVazioESemExtrato();
  void despesasGravadasERecarregadas();
  void gravacaoRecusadaOuFalhaNaoMudaOMes();
  void receitasSaldoEFolha();
  void resumoJuntaDescricoesIguais();
};

namespace {

// Turns a money literal such as "1.234,50" into a Moeda by dereferencing what Moeda::deTexto
// returns; it is only used with literals written into these tests.
Moeda m(const char* t) { return *Moeda::deTexto(QString::fromUtf8(t)); }
// Serial day number of a calendar date, the form the lines keep their due and payment dates in and
// the SQL parameters carry.
int dia(int d, int mes, int a) { return DiaSerial::deData(QDate(a, mes, d)); }

// The expense and type texts go through defineDespesa and defineTipo rather than plain assignment.
// A venc or pgto of 0 leaves the line without that date, which the tests use for undated and
// unpaid lines.
LinhaDespesa linha(const QString& despesa, int item, const char* valor, int venc, int pgto,
                   const QString& tipo = QString(), bool prevista = false) {
  LinhaDespesa l;
  l.defineDespesa(despesa);
  l.item = item;
  l.valor = m(valor);
  l.dataVenc = venc;
  l.dataPgto = pgto;
  l.defineTipo(tipo);
  l.prevista = prevista;
  return l;
}

// Flattens every row into one "col|col|..." string so a whole table compares in one QCOMPARE.
// Byte-array columns become hex so stored receipts compare exactly, and a failed query yields the
// single entry "erro", which no expected list holds.
QStringList consulta(AmbienteTeste& a, const QString& sql, const QVariantList& valores = {}) {
  auto rs = a.ctx->consulta(sql, valores);
  if (!rs) return {QStringLiteral("erro")};
  QStringList linhas;
  for (int l = 0; l < rs->quantidadeLinhas(); ++l) {
    QStringList c;
    for (int i = 0; i < rs->quantidadeColunas(); ++i) {
      const QVariant v = rs->valor(l, i);
      c << (v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray().toHex())
                                                : v.toString());
    }
    linhas << c.join(QLatin1Char('|'));
  }
  return linhas;
}

// Picks out each line's observacao; ordemDasLinhas stores a one-letter label there so the
// resulting order reads as a string list.
QStringList observacoes(const QList<LinhaDespesa>& linhas) {
  QStringList r;
  for (const auto& l : linhas) r << l.observacao;
  return r;
}

// A household that keeps only the 2007 rate tables, as the worked payroll
// example of the first release has them.
void soTabelasDe2007(AmbienteTeste& a) {
  // Deletes the rows dated after serial day 39083 from the three rate tables, so the payroll
  // figures expected below depend only on the rows left.
  for (const char* t : {"tbCadTabINSS", "tbCadTabIRF", "tbCadTabFolPgto"})
    a.sql(QStringLiteral("DELETE FROM %1 WHERE Data > ?").arg(QLatin1String(t)), {39083});
}
}  // namespace

// Month keys are "yyyymm" text: anterior turns January back into December of the year before, and
// valida rejects month 13.
void TstMes::chavesECodigos() {
  QCOMPARE(ChaveMes::deAnoMes(2007, 2), QStringLiteral("200702"));
  QCOMPARE(ChaveMes::anterior(QStringLiteral("202601")), QStringLiteral("202512"));
  QCOMPARE(ChaveMes::anterior(QStringLiteral("202607")), QStringLiteral("202606"));
  QVERIFY(!ChaveMes::valida(QStringLiteral("202613")));

  // textoDespesa trims the description and pads the code to three digits; textoTipoPgto puts the
  // padded code first. codigoDaDespesa and codigoDoTipo read those codes back.
  QCOMPARE(textoDespesa(QStringLiteral(" Telefone "), 3), QStringLiteral("Telefone-003"));
  QCOMPARE(textoTipoPgto(1, QStringLiteral("Cartão Amex ")), QStringLiteral("001-Cartão Amex"));
  // Codes above 999 keep every digit; a description may hold dashes.
  QCOMPARE(codigoDaDespesa(textoDespesa(QStringLiteral("Luz - Enel"), 1234)), 1234);
  QCOMPARE(codigoDaDespesa(QStringLiteral("Telefone-003")), 3);
  // A text without a numeric code, or an empty one, gives no code at all rather than 0.
  QVERIFY(!codigoDaDespesa(QStringLiteral("Telefone")));
  QVERIFY(!codigoDaDespesa(QString()));
  QCOMPARE(codigoDoTipo(QStringLiteral("1234-Pix - conta")), 1234);
  QVERIFY(!codigoDoTipo(QStringLiteral("Pix")));

  // The income description carries a bracketed letter for its kind; defineDescricao reads the code
  // 3 back into codRec, and "[D]" makes the line a debit, not a credit.
  LinhaReceita r;
  r.defineDescricao(textoTipoReceita(QStringLiteral("D"), QStringLiteral("Aplicação"), 3));
  QCOMPARE(r.descricao, QStringLiteral("[D]   Aplicação - 003"));
  QCOMPARE(r.codRec, 3);
  QVERIFY(r.debito() && !r.credito());
}

void TstMes::numeracaoDeItens() {
  QList<LinhaDespesa> linhas;
  // Two lines of one expense: 1 and 2 (texts compared ignoring case).
  linhas << LinhaDespesa() << LinhaDespesa();
  linhas[0].defineDespesa(QStringLiteral("Telefone-003"));
  // AlteraitemDespesa numbers the line at the given index after the other lines of the same
  // expense.
  AlteraitemDespesa(linhas, 0);
  linhas[1].defineDespesa(QStringLiteral("TELEFONE-003"));
  AlteraitemDespesa(linhas, 1);
  QCOMPARE(linhas[0].item, 1);
  QCOMPARE(linhas[1].item, 2);
  // Choosing it again renumbers after the other lines, not after itself.
  AlteraitemDespesa(linhas, 1);
  QCOMPARE(linhas[1].item, 2);
  // A second expense with item 7; it only matters for the number the "Nova Despesa" line gets
  // below.
  linhas << linha(QStringLiteral("Condominio-001"), 7, "10", 0, 0, QStringLiteral("001-X"));
  // RetornaQtdDespSpr counts the lines of one expense; the padded lower-case text still finds both
  // Telefone lines, and an expense absent from the list gives 0.
  QCOMPARE(RetornaQtdDespSpr(linhas, QStringLiteral(" telefone-003 ")), 2);
  QCOMPARE(RetornaQtdDespSpr(linhas, QStringLiteral("Gás-005")), 0);

  // "Nova Despesa": no expense yet, so numbered after every line; a forecast
  // of 0,00 without due date, after the other undated lines (not forecasts).
  const int nova = AddVuvovize(linhas);
  QCOMPARE(linhas.size(), 4);
  QCOMPARE(nova, 3);
  QCOMPARE(linhas[nova].item, 8);
  QVERIFY(linhas[nova].prevista && linhas[nova].semDespesa());
  QCOMPARE(linhas[nova].valor, Moeda());

  // Income items start at 2, item 1 being the balance row stored by receitasSaldoEFolha; after
  // that they follow the highest item, 5 + 1 = 6, not the count of lines.
  QCOMPARE(proximoItemReceita({}), 2);
  LinhaReceita a, b;
  a.item = 2;
  b.item = 5;
  QCOMPARE(proximoItemReceita({a, b}), 6);
}

void TstMes::ordemDasLinhas() {
  // Payment date given to G only; a line with a dataPgto counts as paid in the order below.
  const int pago = dia(5, 1, 2026);
  auto l = [](const char* rotulo, const QString& desp, int item, const char* valor, int venc,
              int pgto, bool prevista) {
    LinhaDespesa x = linha(desp, item, valor, venc, pgto, QStringLiteral("001-X"), prevista);
    x.observacao = QString::fromLatin1(rotulo);
    return x;
  };
  const QString tel = QStringLiteral("Telefone-003");
  const QList<LinhaDespesa> linhas{
      l("A", tel, 1, "10", dia(15, 1, 2026), 0, false),
      l("B", tel, 2, "10", 0, 0, false),  // no due date: counts as due, first
      l("C", tel, 3, "10", dia(12, 1, 2026), 0, true),
      l("D", tel, 4, "10", dia(12, 1, 2026), 0, false),
      l("E", QStringLiteral("Gás-005"), 1, "10", dia(12, 1, 2026), 0, false),
      l("F", QStringLiteral("Luz-004"), 1, "5", dia(12, 1, 2026), 0, false),
      l("G", tel, 5, "10", 0, pago, false),
      l("H", QStringLiteral("Água-010"), 1, "10", 0, dia(20, 1, 2026), true),
      l("I", QStringLiteral("Academia-014"), 2, "10", 0, dia(2, 1, 2026), false),
      l("J", QStringLiteral("academia-014"), 1, "10", 0, dia(3, 1, 2026), false),
  };
  // Unpaid: by due date, forecast flag, item, value. Paid: forecasts first,
  // then by expense (accents and case aside) and item.
  const QStringList esperado{"B", "F", "E", "D", "C", "A", "H", "J", "I", "G"};
  // Traced: B leads the unpaid lines, having no due date. Among the 12/01 lines F (5) comes before
  // E (10) on value, both being item 1 and not forecasts; then D, then the forecast C. A, due
  // later, ends the unpaid part. Among the paid, the forecast H leads, the two Academia lines
  // follow by item though their case differs, and Telefone's G comes last. LocalizaInicioDespPagas
  // reorders in place and must reach the same order.
  QCOMPARE(observacoes(aplicaOrdem(linhas, ordemLocalizaInicioDespPagas(linhas))), esperado);
  QList<LinhaDespesa> copia = linhas;
  LocalizaInicioDespPagas(copia);
  QCOMPARE(observacoes(copia), esperado);
  // Already in order: nothing moves.
  LocalizaInicioDespPagas(copia);
  QCOMPARE(observacoes(copia), esperado);
}

void TstMes::ordemPorColuna() {
  QList<LinhaDespesa> linhas{linha(QStringLiteral("B-002"), 1, "30", 0, 0),
                             linha(QStringLiteral("A-001"), 1, "1.000,00", 0, 0),
                             linha(QStringLiteral("C-003"), 1, "30", 0, 0)};
  // The sort works in place on the list, so the second call below starts from the order this one
  // leaves.
  ordenaDespesasPorColuna(linhas, 6, false);
  QCOMPARE(linhas[0].despesa, QStringLiteral("A-001"));
  QCOMPARE(linhas[1].despesa, QStringLiteral("B-002"));  // ties keep their order
  ordenaDespesasPorColuna(linhas, 1, true);
  QCOMPARE(linhas[2].despesa, QStringLiteral("C-003"));
}

// Each row sets the due date relative to a fixed today, 10/01/2026. Due today or earlier, or with
// no due date, is red; one or two days ahead orange; three days white. Paid lines are green unless
// their value is zero or they have no type, which makes them yellow, as does an overdue line of
// value zero.
void TstMes::coresDasLinhas_data() {
  QTest::addColumn<int>("venc");  // days from today; -99: none
  QTest::addColumn<bool>("paga");
  QTest::addColumn<QString>("valor");
  QTest::addColumn<QString>("tipo");
  QTest::addColumn<bool>("prevista");
  QTest::addColumn<QString>("fundo");
  QTest::addColumn<bool>("cinza");
  const QString t = QStringLiteral("001-Cartão Amex");
  QTest::newRow("vencida ontem") << -1 << false << "10" << t << false << "vermelho" << false;
  QTest::newRow("vence hoje") << 0 << false << "10" << t << false << "vermelho" << false;
  QTest::newRow("sem vencimento") << -99 << false << "10" << t << false << "vermelho" << false;
  QTest::newRow("vence amanhã") << 1 << false << "10" << t << false << "laranja" << false;
  QTest::newRow("vence depois de amanhã") << 2 << false << "10" << t << false << "laranja" << false;
  QTest::newRow("vence em três dias") << 3 << false << "10" << t << false << "branco" << false;
  QTest::newRow("paga") << -5 << true << "10" << t << false << "verde" << false;
  QTest::newRow("paga com valor zero") << -5 << true << "0" << t << false << "amarelo" << false;
  QTest::newRow("paga sem tipo") << -5 << true << "10"
                                 << "" << false << "amarelo" << false;
  QTest::newRow("vencida com valor zero") << -1 << false << "0" << t << false << "amarelo" << false;
  // A forecast keeps the background its date gives but turns its text grey.
  QTest::newRow("prevista") << 3 << false << "10" << t << true << "branco" << true;
}

void TstMes::coresDasLinhas() {
  QFETCH(int, venc);
  QFETCH(bool, paga);
  QFETCH(QString, valor);
  QFETCH(QString, tipo);
  QFETCH(bool, prevista);
  const QDate hoje(2026, 1, 10);
  // The line starts with value "0" and no dates; the row's value, due date and payment date are
  // set afterwards, so each row changes only what it names.
  LinhaDespesa l = linha(QStringLiteral("Telefone-003"), 1, "0", 0, 0, tipo, prevista);
  l.valor = *Moeda::deTexto(valor);
  // Negative offsets put the due date before today.
  if (venc != -99) l.dataVenc = DiaSerial::deData(hoje.addDays(venc));
  if (paga) l.dataPgto = DiaSerial::deData(hoje);
  const CorLinha cor = corDaLinha(l, hoje);
  QTEST(nomeDoFundo(cor.fundo), "fundo");
  QTEST(cor.cinza, "cinza");
  // The colours the grid paints.
  const QHash<QString, CorRgb> rgb{{"vermelho", {255, 50, 50}},
                                   {"laranja", {255, 192, 128}},
                                   {"branco", {255, 255, 255}},
                                   {"verde", {240, 255, 240}},
                                   {"amarelo", {255, 255, 230}}};
  // rgbDoFundo and rgbDoTexto must give these fixed triples: grey text is 128,128,128 and other
  // text black.
  QCOMPARE(rgbDoFundo(cor.fundo), rgb.value(nomeDoFundo(cor.fundo)));
  QCOMPARE(rgbDoTexto(cor.cinza), (cor.cinza ? CorRgb{128, 128, 128} : CorRgb{0, 0, 0}));
}

void TstMes::valoresDeUmMesPequeno() {
  // The clock is fixed at 10/01/2026 08:00, which decides below what counts as due and which
  // colour each line gets.
  AmbienteTeste a(QDateTime(QDate(2026, 1, 10), QTime(8, 0)));
  QVERIFY(a.inicia());
  // With only the remaining rate rows, a gross pay of 3000 gives the net pay 2.473,25 that
  // pgtoAtual checks.
  soTabelasDe2007(a);
  // December's balance is January's previous balance.
  QVERIFY(a.sql(QStringLiteral("Insert INTO tbMovReceita (AnoMes, CodReceita, DesReceita, "
                               "ValorReceita, DataPgto, ObsMovReceita, CodRec) VALUES "
                               "('202512', 1, '', '4.000,00', ?, ' ', 1)"),
                {dia(31, 12, 2025)})
              .ok());
  // Statement rows: the latest date ends with a row without balance.
  const QString extrato = QStringLiteral(
      "Insert INTO tbExtratoCC (Banco,AgeConta,Data,Seq,Valor,NumChq,Descricao,SaldoExtrato) "
      "VALUES (1, 2, ?, ?, '1', '', 'x', ?)");
  // 09/01 is the latest day; its first row carries 1999.99 written with a dot and the later ones
  // zero. The result expects 1.999,99, so neither the earlier 2.500,00 nor the zero rows of that
  // day are taken.
  QVERIFY(a.sql(extrato, {dia(8, 1, 2026), 1, QStringLiteral("2.500,00")}).ok());
  QVERIFY(a.sql(extrato, {dia(9, 1, 2026), 1, QStringLiteral("1999.99")}).ok());
  QVERIFY(a.sql(extrato, {dia(9, 1, 2026), 2, QStringLiteral("0.00")}).ok());
  QVERIFY(a.sql(extrato, {dia(9, 1, 2026), 3, QStringLiteral("0,00")}).ok());

  // Loaded after December's income row exists, so January's previous balance reads 4.000,00.
  auto mes = carregaMes(*a.ctx, QStringLiteral("202601"));
  QVERIFY(mes);
  // Condominio paid on its due date, Telefone unpaid and due in two days, and a forecast Academia
  // without type due in ten days.
  mes->despesas = {
      linha(QStringLiteral("Condominio-001"), 1, "1.200,00", dia(5, 1, 2026), dia(5, 1, 2026),
            QStringLiteral("003-Dinh/Transf")),
      linha(QStringLiteral("Telefone-003"), 1, "89,90", dia(12, 1, 2026), 0,
            QStringLiteral("001-Cartão Amex")),
      linha(QStringLiteral("Academia-014"), 1, "150", dia(20, 1, 2026), 0, QString(), true)};
  // The expenses are saved before the figures are computed, since the expense term of Previsto p/
  // Invest. comes from the stored month, as the comment near the end of this test says.
  QVERIFY(gravaDespesasMes(*a.ctx, *mes).ok);
  mes->receitas.clear();
  // Only the [C] and [D] lines count towards credits and debits: 500 + 100 = 600 and -300, so the
  // line without description and its 999 add to neither.
  for (auto [tipo, valor] : {std::pair{"[C]   Créditos - 002", "500"},
                             {"[D]   Aplicação - 003", "300"},
                             {"[C]   Resgates - 004", "100"},
                             {"", "999"}}) {
    LinhaReceita r;
    // proximoItemReceita runs on the growing list, so the lines get items 2, 3, 4 and 5.
    r.item = proximoItemReceita(mes->receitas);
    r.defineDescricao(QString::fromUtf8(tipo));
    r.valor = m(valor);
    mes->receitas << r;
  }
  // saldoCC below takes this 3.000,00, and the hint says it was typed in, not imported.
  mes->saldo = {dia(31, 1, 2026), m("3.000,00")};
  mes->folha[0].data = dia(10, 1, 2026);
  mes->folha[0].bruto = m("3000");
  // Computes the payroll row from the rate tables loaded with the month; its net pay becomes
  // pgtoAtual.
  QVERIFY(CalculaFolhaPagto(mes->folha[0], mes->tabelas, true));
  QVERIFY(gravaReceitasMes(*a.ctx, *mes).ok);

  // Reloads so the figures come from what was stored, not from the edited copy.
  mes = carregaMes(*a.ctx, QStringLiteral("202601"));
  QVERIFY(mes);
  // Worked: unpaid 89,90 + 150 = 239,90; paid 1.200,00; total 1.439,90. previstoInvest = 2.473,25
  // + 600 - 300 + 4.000,00 - 1.439,90 = 5.333,35, and saldoMenosPend = 3.000,00 - 239,90 =
  // 2.760,10.
  const ValoresMes v = CalcularValoresMes(*mes, a.relogio.hoje());
  QCOMPARE(v.despAPagar, m("239,90"));
  QCOMPARE(v.despPaga, m("1.200,00"));
  QCOMPARE(v.despTotalMes, m("1.439,90"));
  QCOMPARE(v.pgtoAtual, m("2.473,25"));
  QCOMPARE(v.creditos, m("600"));
  QCOMPARE(v.debitos, m("-300"));
  QCOMPARE(v.saldoMesAnterior, m("4.000,00"));
  QCOMPARE(v.vuvovizeTodas, m("1.439,90"));
  QCOMPARE(v.previstoInvest, m("5.333,35"));
  QCOMPARE(v.saldoCC, m("3.000,00"));
  QCOMPARE(v.saldoMenosPend, m("2.760,10"));
  QCOMPARE(v.dicaPrevistoInvest,
           QStringLiteral("Pgto Atual (2.473,25) +  Créditos (600,00) +  Débitos (-300,00) +  "
                          "Saldo Mês anterior (4.000,00) - Vuvovize Todas (1.439,90)"));
  QCOMPARE(v.dicaSaldoMenosPend, QStringLiteral("Saldo Atual(3.000,00) - Desp.Pend (239,90)"));
  QCOMPARE(v.dicaSaldoCC, QStringLiteral("Não há saldo importado! Saldo cadastrado em Mov. de "
                                         "Receitas (Saldo CC)"));
  QCOMPARE(v.tituloExtrato, QStringLiteral("Saldo C/C importado em 09/01/2026"));
  QCOMPARE(v.extratoSaldo, m("1.999,99"));
  // Lines in display order, each with its colour.
  QCOMPARE(mes->despesas[0].despesa, QStringLiteral("Telefone-003"));
  // Telefone, due in two days, is orange; Academia, a forecast without type, yellow with grey
  // text; the paid Condominio green and last.
  QCOMPARE(v.cores, (QList<CorLinha>{{FundoLinha::Laranja, false},
                                     {FundoLinha::Amarelo, true},
                                     {FundoLinha::Verde, false}}));
  // The strip: per type, then per expense, each by description.
  QStringList resumo;
  for (const auto& i : mes->termos.resumo)
    resumo << i.grupo + QLatin1Char('|') + i.descricao + QLatin1Char('|') + i.valor.formata();
  // The untyped Academia line forms a type column with an empty description, which sorts ahead of
  // the named types.
  QCOMPARE(resumo, (QStringList{"Tipo||150,00", "Tipo|Cartão Amex|89,90",
                                "Tipo|Dinh/Transf|1.200,00", "Despesa|Academia|150,00",
                                "Despesa|Condominio|1.200,00", "Despesa|Telefone|89,90"}));

  // Typing a value changes "Desp à Pagar" at once; the expense term of
  // "Previsto p/ Invest." follows the stored month.
  mes->despesas[0].valor = m("100");
  const ValoresMes editado = CalcularValoresMes(*mes, a.relogio.hoje());
  // 100 + 150 = 250, while previstoInvest keeps 5.333,35 because the stored month was not saved
  // again.
  QCOMPARE(editado.despAPagar, m("250"));
  QCOMPARE(editado.previstoInvest, v.previstoInvest);
}

void TstMes::mesVazioESemExtrato() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  // Nothing is stored for 202602, so the load builds an empty month.
  const auto mes = carregaMes(*a.ctx, QStringLiteral("202602"));
  QVERIFY(mes);
  QVERIFY(mes->despesas.isEmpty());
  QVERIFY(mes->termos.resumo.isEmpty());
  // One blank income line, numbered 2.
  QCOMPARE(mes->receitas.size(), 1);
  // Item 1 is the balance row, so the one blank income line starts at 2.
  QCOMPARE(mes->receitas[0].item, 2);
  // The payroll comes with four rows even when none is stored.
  QCOMPARE(mes->folha.size(), 4);
  const ValoresMes v = CalcularValoresMes(*mes, a.relogio.hoje());
  // With no statement rows the title ends in "..." and every figure checked is zero.
  QCOMPARE(v.tituloExtrato, QStringLiteral("Saldo C/C importado em ..."));
  for (Moeda x : {v.despAPagar, v.despPaga, v.previstoInvest, v.saldoCC, v.extratoSaldo})
    QCOMPARE(x, Moeda());
  // The lists of the drop-downs.
  QCOMPARE(mes->listaDespesas.first().texto, QStringLiteral("Academia-014"));
  QCOMPARE(mes->listaTipos.first().texto, QStringLiteral("001-Cartão Amex"));
  QCOMPARE(mes->listaTiposReceita.size(), 3);  // every kind but the balance
  QCOMPARE(mes->listaTiposReceita.last().texto, QStringLiteral("[C]   Resgates - 004"));
}

void TstMes::despesasGravadasERecarregadas() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  // Catalogue expense 1234, 'Luz - Enel', whose line text "Luz - Enel-1234" puts a dash in the
  // description and a four-digit code at the end.
  QVERIFY(a.sql(QStringLiteral("Insert INTO tbCadVuvovize VALUES (1234, 'Luz - Enel', 10, 1, 0)"))
              .ok());
  // The length 11 is passed so the QByteArray keeps the embedded zero byte and the bytes after it.
  const QByteArray recibo = QByteArray("PK\x03\x04\x00\xff zip", 11);
  auto mes = carregaMes(*a.ctx, QStringLiteral("202611"));
  QVERIFY(mes);
  LinhaDespesa grande = linha(QStringLiteral("Condominio-001"), 1, "12.345,67", dia(10, 11, 2026),
                              dia(9, 11, 2026), QStringLiteral("003-Dinh/Transf"));
  // Single quotes, a semicolon and double quotes must reach the table unchanged, which the query
  // below checks.
  grande.observacao = QStringLiteral("Apto 'A'; bloco \"B\"");
  grande.nomeComprovante = QStringLiteral("ArqBinario-202611-1-1");
  grande.comprovante = recibo;
  // No type is given, so the line is stored with CodTipo 0.
  LinhaDespesa luz = linha(QStringLiteral("Luz - Enel-1234"), 1, "80", dia(20, 11, 2026), 0);
  // The expense's own date, checked again after the reload.
  luz.dataDespesa = dia(1, 11, 2026);
  mes->despesas = {grande, luz};
  const auto r = gravaDespesasMes(*a.ctx, *mes);
  QVERIFY(r.ok);
  // r.linhas counts the rows written.
  QCOMPARE(r.linhas, 2);
  // Stored as the grid shows it; a line without type as type 0.
  QCOMPARE(
      consulta(a, QStringLiteral("SELECT CodDespesa, ValorDespesa, CodTipo, ObsMovimento, "
                                 "imgComprovante FROM tbMovDesp ORDER BY CodDespesa")),
      (QStringList{"1|12.345,67|3|Apto 'A'; bloco \"B\"|" + QString::fromLatin1(recibo.toHex()),
                   "1234|80,00|0| |"}));

  const auto de = carregaMes(*a.ctx, QStringLiteral("202611"));
  QVERIFY(de);
  QCOMPARE(de->despesas.size(), 2);
  const LinhaDespesa& l0 = de->despesas[0];  // unpaid first
  QCOMPARE(l0.despesa, QStringLiteral("Luz - Enel-1234"));
  QCOMPARE(l0.codDespesa, 1234);
  QVERIFY(l0.semTipo());  // blank, not "000-": the warning stays
  // The single space the table holds for an empty note reads back as an empty string.
  QCOMPARE(l0.observacao, QString());
  QCOMPARE(l0.dataDespesa, dia(1, 11, 2026));
  const LinhaDespesa& l1 = de->despesas[1];
  QCOMPARE(l1.valor, m("12.345,67"));
  QCOMPARE(l1.tipo, QStringLiteral("003-Dinh/Transf"));
  QCOMPARE(l1.observacao, grande.observacao);
  QCOMPARE(l1.comprovante, recibo);
  // A line with receipt bytes gets the Arquivo button, painted 175,128,0; a line without keeps
  // Normal.
  QCOMPARE(botaoComprovante(l1), BotaoComprovante::Arquivo);
  QCOMPARE(rgbDoBotao(botaoComprovante(l1)), (CorRgb{175, 128, 0}));
  QCOMPARE(botaoComprovante(l0), BotaoComprovante::Normal);
  // The inactive expense used in the month stays in the drop-down.
  QVERIFY(std::any_of(de->listaDespesas.begin(), de->listaDespesas.end(),
                      [](const ItemLista& i) { return i.codigo == 1234; }));
  // In December, where no line uses it, the inactive expense is left out of the drop-down.
  QVERIFY(!carregaMes(*a.ctx, QStringLiteral("202612"))
               ->listaDespesas.last()
               .texto.contains(QLatin1String("Enel")));

  // Saved again unchanged: the receipt is kept byte for byte.
  MovimentoMes outra = *de;
  // outra is a copy of the reloaded month, so this save rewrites the same content, receipt
  // included.
  QVERIFY(gravaDespesasMes(*a.ctx, outra).ok);
  QCOMPARE(consulta(a, QStringLiteral("SELECT imgComprovante FROM tbMovDesp WHERE CodDespesa = 1")),
           QStringList{QString::fromLatin1(recibo.toHex())});
  // A month saved without lines has none left.
  outra.despesas.clear();
  // Saving an empty list removes the month's rows; only November had rows, so the count is 0.
  QVERIFY(gravaDespesasMes(*a.ctx, outra).ok);
  QCOMPARE(consulta(a, QStringLiteral("SELECT count(*) FROM tbMovDesp")), QStringList{"0"});
}

void TstMes::gravacaoRecusadaOuFalhaNaoMudaOMes() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  auto mes = carregaMes(*a.ctx, QStringLiteral("202611"));
  QVERIFY(mes);
  // One saved line is the baseline; antes keeps the table so the refused and failed saves below
  // can be shown to leave it untouched.
  mes->despesas = {linha(QStringLiteral("Telefone-003"), 1, "10", 0, 0)};
  QVERIFY(gravaDespesasMes(*a.ctx, *mes).ok);
  const QStringList antes = consulta(a, QStringLiteral("SELECT * FROM tbMovDesp"));

  // A blank line at index 1 and a second Telefone item 1 at index 2. The blank one is reported
  // first, and lines are numbered from 1 as the grid shows them.
  mes->despesas << LinhaDespesa() << linha(QStringLiteral("Telefone-003"), 1, "20", 0, 0);
  auto r = gravaDespesasMes(*a.ctx, *mes);
  QVERIFY(!r.ok && r.validacao);
  QCOMPARE(r.mensagem, QStringLiteral("Não poderá ter despesa em branco!\nNão há despesa na "
                                      "linha: 2"));
  mes->despesas.removeAt(1);
  r = gravaDespesasMes(*a.ctx, *mes);
  QVERIFY(!r.ok && r.validacao);
  QCOMPARE(r.mensagem, QStringLiteral("A despesa Telefone-003 com o item 1 se repete na linha: 2 "
                                      "(já está na linha: 1)"));

  // A write that fails halfway rolls the delete back; the lines in memory
  // are kept for the person to try again.
  QVERIFY(a.ctx->cnConexao->executaDireto(QStringLiteral(
      "CREATE TEMP TRIGGER recusa BEFORE INSERT ON tbMovDesp WHEN NEW.ObsMovimento = 'falha' "
      "BEGIN SELECT RAISE(ABORT, 'recusada'); END")));
  // Item 2 ends the duplicate so validation passes; the note 'falha' makes the trigger abort the
  // insert of this line.
  mes->despesas[1].item = 2;
  mes->despesas[1].observacao = QStringLiteral("falha");
  r = gravaDespesasMes(*a.ctx, *mes, false);
  // validacao false marks a database failure rather than a rule the lines broke, and the message
  // carries the trigger's text.
  QVERIFY(!r.ok && !r.validacao);
  QVERIFY(r.mensagem.contains(QLatin1String("recusada")));
  QCOMPARE(mes->despesas.size(), 2);
  // Same rows as before and no transaction left open: the month's delete was undone along with the
  // failed insert.
  QCOMPARE(consulta(a, QStringLiteral("SELECT * FROM tbMovDesp")), antes);
  QVERIFY(!a.ctx->cnConexao->emTransacao());

  LinhaReceita x, y;
  x.item = y.item = 3;
  // Duplicate income items get the same kind of message, also numbered from 1.
  QCOMPARE(validaReceitas({x, y}), QStringLiteral("O item 3 de receita se repete na linha: 2 (já "
                                                  "está na linha: 1)"));
}

void TstMes::receitasSaldoEFolha() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  soTabelasDe2007(a);
  auto mes = carregaMes(*a.ctx, QStringLiteral("202601"));
  QVERIFY(mes);
  // An empty month saved as it is: the blank line numbered 2, a balance line
  // of 0 and four payroll rows.
  QVERIFY(gravaReceitasMes(*a.ctx, *mes).ok);
  // The balance row uses CodReceita 1 and CodRec 1 with an empty description; the blank line, item
  // 2, holds ' ' and CodRec 0.
  QCOMPARE(consulta(a, QStringLiteral("SELECT CodReceita, DesReceita, ValorReceita, DataPgto, "
                                      "ObsMovReceita, CodRec FROM tbMovReceita ORDER BY "
                                      "CodReceita")),
           (QStringList{"1||0,00|0| |1", "2| |0,00|0| |0"}));
  QCOMPARE(consulta(a, QStringLiteral("SELECT Item, CalculaINSSPGBL FROM tbMovFolhaPgto")),
           (QStringList{"1|true", "2|true", "3|true", "4|true"}));

  mes->saldo = {dia(31, 1, 2026), m("5.432,10")};
  mes->receitas[0].defineDescricao(QStringLiteral("[C]   Créditos - 002"));
  mes->receitas[0].valor = m("1.000,00");
  // An apostrophe and a non-ASCII character in the note must survive the round trip.
  mes->receitas[0].observacao = QStringLiteral("13º d'abril");
  mes->folha[1].descricao = QStringLiteral("Salário");
  mes->folha[1].data = dia(10, 1, 2026);
  mes->folha[1].bruto = m("3000");
  QVERIFY(CalculaFolhaPagto(mes->folha[1], mes->tabelas, true));
  QVERIFY(gravaReceitasMes(*a.ctx, *mes).ok);
  QCOMPARE(mes->termos.saldoCC, m("5.432,10"));  // re-read after the save

  // A new IRF table from 2026 changes the computed columns on reload, never
  // the stored net pay.
  TabelaIRF nova;
  // Builds an IRF table dated 01/01/2026 from grid cells; the empty QString returned means the
  // cells were accepted.
  QCOMPARE(tabelaIRFDasCelulas(dia(1, 1, 2026), {{"", "5000"}, {"5000", "", "10", "0"}}, nova),
           QString());
  QVERIFY(gravaTabelaIRF(*a.ctx, nova));
  const auto de = carregaMes(*a.ctx, QStringLiteral("202601"));
  QVERIFY(de);
  QCOMPARE(de->saldo.data, dia(31, 1, 2026));
  QCOMPARE(de->saldo.valor, m("5.432,10"));
  QCOMPARE(de->receitas.size(), 1);  // the balance is not an income line
  QCOMPARE(de->receitas[0].item, 2);
  QCOMPARE(de->receitas[0].observacao, QStringLiteral("13º d'abril"));
  QVERIFY(de->receitas[0].credito());
  QCOMPARE(de->folha[1].descricao, QStringLiteral("Salário"));
  QCOMPARE(de->folha[1].liquido, m("2.473,25"));
  QCOMPARE(de->folha[1].irf, Moeda());  // exempt under the new table
  QCOMPARE(de->folha[0].liquido, Moeda());
  // The total matches row 1's net pay, the other rows being empty.
  QCOMPARE(totalFolha(*de), m("2.473,25"));
}

void TstMes::resumoJuntaDescricoesIguais() {
  AmbienteTeste a;
  QVERIFY(a.inicia());
  // Two expenses and two types that share a description (case aside) make one
  // column each; a line of a type no longer in the catalogue goes with the
  // lines without type.
  QVERIFY(
      a.sql(QStringLiteral("Insert INTO tbCadVuvovize VALUES (15, 'TELEFONE', 27, 1, 1)")).ok());
  QVERIFY(a.sql(QStringLiteral("Insert INTO tbTipoPgtoDesp VALUES (5, 'cartão amex', 1)")).ok());
  auto mes = carregaMes(*a.ctx, QStringLiteral("202605"));
  QVERIFY(mes);
  // The text after a type code does not decide the group: 001-A and 005-B join under the
  // catalogue's Cartão Amex, 10 + 5,50 = 15,50. 009-Velho, not in the catalogue, joins the untyped
  // Gás line, 1 + 2 = 3,00.
  mes->despesas = {linha(QStringLiteral("Telefone-003"), 1, "10", 0, 0, QStringLiteral("001-A")),
                   linha(QStringLiteral("TELEFONE-015"), 1, "5,5", 0, 0, QStringLiteral("005-B")),
                   linha(QStringLiteral("Gás-005"), 1, "1", 0, 0, QStringLiteral("009-Velho")),
                   linha(QStringLiteral("Gás-005"), 2, "2", 0, 0)};
  QVERIFY(gravaDespesasMes(*a.ctx, *mes).ok);
  QStringList resumo;
  for (const auto& i : mes->termos.resumo) resumo << i.grupo + QLatin1Char('|') + i.valor.formata();
  // The empty description sorts first in each group, and the total 18,50 is 15,50 + 3,00.
  QCOMPARE(resumo, (QStringList{"Tipo|3,00", "Tipo|15,50", "Despesa|3,00", "Despesa|15,50"}));
  QCOMPARE(mes->termos.vuvovizeTodas, m("18,50"));
  // Only the lower-case form is compared, so either spelling may name the merged column.
  QCOMPARE(mes->termos.resumo[1].descricao.toLower(), QStringLiteral("cartão amex"));
}

QTEST_GUILESS_MAIN(TstMes)
#include "tst_mes.moc"
