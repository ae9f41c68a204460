/*
 * Tests the installment generator, the recurring-expense picker, the annual summary and the check
 * that a loaded month was changed since, all against a test database. init gives each test a fresh
 * AmbienteTeste with the clock at 01/02/2007 14:35 and cleanup drops it, so rows one test inserts
 * never reach the next. The despesa helper writes raw tbMovDesp rows; linhasDoMes reads a month
 * back as pipe-joined strings in code-then-item order, which the assertions compare whole.
 * Installments are first built as a preview with MontarSpreadVuvovize, may be edited, and only
 * GravaParcelas writes them.
 */
#include "AmbienteTeste.h"
#include "data/Conexao.h"
#include "expenses/AdicionaVuvovizeMensal.h"
#include "expenses/AssinaturaMes.h"
#include "expenses/GeraMovDesp.h"
#include "expenses/MovimentoMes.h"
#include "expenses/OrdemLinhas.h"
#include "expenses/ResumoAnual.h"
#include "util/DiaSerial.h"

#include <sqlcipher/sqlite3.h>
#include <QTest>

using namespace zuq;

// Around the month ledger, without windows: the installment generator, the
// recurring expenses, the annual summary and the check that the stored
// month was not changed after the ledger loaded it.
class TstVuvovize : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void parcelasDatasEMeses_data();
  void parcelasDatasEMeses();
  void parcelasObservacaoECarimbo();
  void parcelasFaltaPreencher_data();
  void parcelasFaltaPreencher();
  void parcelasGravadasAposItensGuardados();
  void parcelasSemTipoOuComFalhaNaoGravamNada();
  void mesAlteradoDepoisDeCarregado();

  void recorrentesSecoesEPrevisao();
  void recorrentesVencimento_data();
  void recorrentesVencimento();
  void recorrentesAdicionadosAoMes();

  void resumoAnualMarco2008();
  void resumoAnualDezembro();
  void resumoAnualOrdenado();

 private:
  // Inserts one row as unpaid, not a forecast, without expense date and with a note of one space;
  // venc is the stored due day and tipo the payment type code, 1 unless given.
  void despesa(const QString& anoMes, int cod, int item, const char* valor, int venc = 0,
               int tipo = 1);
  // Recreated in init and released in cleanup, so each test starts on a newly set up database.
  std::unique_ptr<AmbienteTeste> a_;
};

namespace {

Moeda m(const char* t) { return *Moeda::deTexto(QString::fromUtf8(t)); }

// Each row reads "code|item|forecast|expense date|due|value|payment|type|note"; a failed query
// gives the single entry "erro".
QStringList linhasDoMes(AmbienteTeste& a, const QString& anoMes) {
  auto rs = a.ctx->consulta(
      QStringLiteral("SELECT CodDespesa, ItemDesp, DespPrevista, DataDespesa, DiaVenc, "
                     "ValorDespesa, DataPgto, CodTipo, ObsMovimento FROM tbMovDesp WHERE "
                     "AnoMes = ? ORDER BY CodDespesa, ItemDesp"),
      {anoMes});
  QStringList r;
  if (!rs) return {QStringLiteral("erro")};
  for (int l = 0; l < rs->quantidadeLinhas(); ++l) {
    QStringList c;
    for (int i = 0; i < rs->quantidadeColunas(); ++i) c << rs->valor(l, i).toString();
    r << c.join(QLatin1Char('|'));
  }
  return r;
}

// Every request is for Telefone-003 at "1.234,5"; the first date is parsed from dd/MM/yyyy and the
// count passed as text.
PedidoParcelas pedido(const QString& primeira, int n, const QString& anoMes,
                      const QString& obs = QStringLiteral("Geladeira")) {
  PedidoParcelas p;
  p.despesa = QStringLiteral("Telefone-003");
  p.primeiraParcela = QDate::fromString(primeira, QStringLiteral("dd/MM/yyyy"));
  p.valor = QStringLiteral("1.234,5");
  p.quantidade = QString::number(n);
  p.anoMes = anoMes;
  p.observacao = obs;
  return p;
}

}  // namespace

void TstVuvovize::init() {
  // 01/02/2007 14:35: the generation stamp reads 391141435.
  a_ = std::make_unique<AmbienteTeste>(QDateTime(QDate(2007, 2, 1), QTime(14, 35)));
  QVERIFY(a_->inicia());
}

void TstVuvovize::cleanup() { a_.reset(); }

void TstVuvovize::despesa(const QString& anoMes, int cod, int item, const char* valor, int venc,
                          int tipo) {
  QVERIFY(a_->sql(QStringLiteral("Insert INTO tbMovDesp (AnoMes, CodDespesa, ItemDesp, "
                                 "DespPrevista, DataDespesa, DiaVenc, ValorDespesa, DataPgto, "
                                 "CodTipo, ObsMovimento) VALUES (?,?,?,0,0,?,?,0,?,' ')"),
                  {anoMes, cod, item, venc, QString::fromLatin1(valor), tipo})
              .ok());
}

void TstVuvovize::parcelasDatasEMeses_data() {
  QTest::addColumn<QString>("primeira");
  QTest::addColumn<int>("quantidade");
  QTest::addColumn<QString>("inicio");
  QTest::addColumn<QStringList>("vencimentos");
  QTest::addColumn<QStringList>("meses");
  // Counted from the first date each time: 31/03 after 28/02, not 28/03.
  QTest::newRow("dez a partir de 31/01/2007")
      << "31/01/2007" << 10 << "200702"
      << QStringList{"31/01/2007", "28/02/2007", "31/03/2007", "30/04/2007", "31/05/2007",
                     "30/06/2007", "31/07/2007", "31/08/2007", "30/09/2007", "31/10/2007"}
      << QStringList{"200702", "200703", "200704", "200705", "200706",
                     "200707", "200708", "200709", "200710", "200711"};
  // Across the year, into a leap February; the ledger months go on their own.
  QTest::newRow("três a partir de 31/12/2007")
      << "31/12/2007" << 3 << "200711" << QStringList{"31/12/2007", "31/01/2008", "29/02/2008"}
      << QStringList{"200711", "200712", "200801"};
}

void TstVuvovize::parcelasDatasEMeses() {
  QFETCH(QString, primeira);
  QFETCH(int, quantidade);
  QFETCH(QString, inicio);
  QFETCH(QStringList, vencimentos);
  QFETCH(QStringList, meses);
  const PreviaParcelas p =
      MontarSpreadVuvovize(pedido(primeira, quantidade, inicio), a_->relogio.agora());
  // An empty mensagem means the request passed validation.
  QVERIFY(p.mensagem.isEmpty());
  QStringList venc, anoMes;
  for (const auto& l : p.parcelas) {
    venc << l.diaVenc.toString(QStringLiteral("dd/MM/yyyy"));
    anoMes << l.anoMes;
    // "1.234,5" becomes 1.234,50 on every installment, and the code 3 comes from "Telefone-003".
    QCOMPARE(l.valor, m("1.234,50"));
    QCOMPARE(l.codDespesa, 3);
  }
  QCOMPARE(venc, vencimentos);
  QCOMPARE(anoMes, meses);
}

void TstVuvovize::parcelasObservacaoECarimbo() {
  QCOMPARE(carimboGeracao(QDateTime(QDate(2007, 2, 1), QTime(14, 35))),
           QStringLiteral("391141435"));
  // No leading zeros in the hour and the minute.
  QCOMPARE(carimboGeracao(QDateTime(QDate(2007, 2, 1), QTime(9, 5))), QStringLiteral("3911495"));

  // Several installments are noted "Parc.n/total - " before the note, with the stamp in brackets;
  // a single one drops the count but keeps the leading " - ".
  const auto varias = MontarSpreadVuvovize(pedido("10/02/2007", 3, "200702"), a_->relogio.agora());
  QCOMPARE(varias.parcelas.at(0).observacao, QStringLiteral("Parc.1/3 - Geladeira [391141435]"));
  QCOMPARE(varias.parcelas.at(2).observacao, QStringLiteral("Parc.3/3 - Geladeira [391141435]"));
  const auto uma = MontarSpreadVuvovize(pedido("10/02/2007", 1, "200702"), a_->relogio.agora());
  QCOMPARE(uma.parcelas.size(), 1);
  QCOMPARE(uma.parcelas.at(0).observacao, QStringLiteral(" - Geladeira [391141435]"));

  // The month key and its year/month-name text convert both ways; the name must carry its accent,
  // so "Marco" gives an empty key.
  QCOMPARE(itemAnoMes(QStringLiteral("200703")), QStringLiteral("2007/Março"));
  QCOMPARE(anoMesDoItem(QStringLiteral("2007/Março")), QStringLiteral("200703"));
  QCOMPARE(anoMesDoItem(QStringLiteral("2006/Janeiro")), QStringLiteral("200601"));
  QVERIFY(anoMesDoItem(QStringLiteral("2007/Marco")).isEmpty());
}

// Each row blanks or spoils one field of an otherwise valid request; every row must give the same
// message and no preview.
void TstVuvovize::parcelasFaltaPreencher_data() {
  QTest::addColumn<int>("campo");
  QTest::newRow("sem despesa") << 0;
  QTest::newRow("sem data") << 1;
  QTest::newRow("sem valor") << 2;
  QTest::newRow("valor que não é número") << 3;
  QTest::newRow("sem quantidade") << 4;
  QTest::newRow("sem mês") << 5;
}

void TstVuvovize::parcelasFaltaPreencher() {
  QFETCH(int, campo);
  PedidoParcelas p = pedido("31/01/2007", 2, "200702");
  // Whitespace-only despesa and quantidade count as missing, like the empty fields.
  switch (campo) {
    case 0:
      p.despesa = QStringLiteral("  ");
      break;
    case 1:
      p.primeiraParcela = QDate();
      break;
    case 2:
      p.valor = QString();
      break;
    case 3:
      p.valor = QStringLiteral("abc");
      break;
    case 4:
      p.quantidade = QStringLiteral(" ");
      break;
    case 5:
      p.anoMes = QString();
      break;
  }
  const auto r = MontarSpreadVuvovize(p, a_->relogio.agora());
  QCOMPARE(r.mensagem, MensagemPreenchaParcelas);
  QVERIFY(r.parcelas.isEmpty());
}

void TstVuvovize::parcelasGravadasAposItensGuardados() {
  // February already holds items 1 and 2 of the expense, March nothing.
  despesa(QStringLiteral("200702"), 3, 1, "10,00");
  despesa(QStringLiteral("200702"), 3, 2, "20,00");
  // The preview puts the three installments in 200702, 200703 and 200704.
  auto previa = MontarSpreadVuvovize(pedido("31/01/2007", 3, "200702"), a_->relogio.agora());
  // Edited before writing: the second lands in February too, with its own
  // date and value.
  previa.parcelas[1].anoMes = QStringLiteral("200702");
  previa.parcelas[1].diaVenc = QDate(2007, 2, 15);
  previa.parcelas[1].valor = m("99,99");
  // The expense date 20/01/2007 and the type "002-Cartão Visa" apply to every installment; the
  // code 2 lands in CodTipo.
  const auto r = GravaParcelas(*a_->ctx, previa.parcelas, QDate(2007, 1, 20),
                               QStringLiteral("002-Cartão Visa"));
  QVERIFY2(r.ok, qPrintable(r.mensagem));
  // Items continue per month and expense: February already holds 1 and 2, so the first installment
  // gets 3 and the edited second 4; April had nothing, so the third gets 1.
  QCOMPARE(r.parcelas.at(0).item, 3);
  QCOMPARE(r.parcelas.at(1).item, 4);
  QCOMPARE(r.parcelas.at(2).item, 1);
  const int dataDesp = DiaSerial::deData(QDate(2007, 1, 20));
  // DataDespesa holds the serial of 20/01/2007 and DiaVenc that of each due date; the rows stored
  // before keep their blank note.
  QCOMPARE(linhasDoMes(*a_, QStringLiteral("200702")),
           (QStringList{
               QStringLiteral("3|1|false|0|0|10,00|0|1| "),
               QStringLiteral("3|2|false|0|0|20,00|0|1| "),
               QStringLiteral("3|3|false|%1|%2|1.234,50|0|2|Parc.1/3 - Geladeira [391141435]")
                   .arg(dataDesp)
                   .arg(DiaSerial::deData(QDate(2007, 1, 31))),
               QStringLiteral("3|4|false|%1|%2|99,99|0|2|Parc.2/3 - Geladeira [391141435]")
                   .arg(dataDesp)
                   .arg(DiaSerial::deData(QDate(2007, 2, 15))),
           }));
  // March is left empty by the edit; April holds the third installment.
  QCOMPARE(linhasDoMes(*a_, QStringLiteral("200704")).size(), 1);
  // The next free item is one past the highest, 4 + 1 = 5 for code 3, and 1 for a code without
  // rows.
  QCOMPARE(RetornaProxItemMovVuvovize(*a_->ctx, QStringLiteral("200702"), 3), 5);
  QCOMPARE(RetornaProxItemMovVuvovize(*a_->ctx, QStringLiteral("200702"), 4), 1);
}

void TstVuvovize::parcelasSemTipoOuComFalhaNaoGravamNada() {
  const auto previa = MontarSpreadVuvovize(pedido("31/01/2007", 3, "200702"), a_->relogio.agora());
  // A type of only whitespace is refused before anything is written; an empty preview gets its own
  // message.
  auto r = GravaParcelas(*a_->ctx, previa.parcelas, QDate(2007, 1, 20), QStringLiteral(" "));
  QVERIFY(!r.ok && r.validacao);
  QCOMPARE(r.mensagem, MensagemInformeTipoPgto);
  r = GravaParcelas(*a_->ctx, {}, QDate(2007, 1, 20), QStringLiteral("001-Cartão Amex"));
  QCOMPARE(r.mensagem, MensagemSemParcelas);

  // The third insert is refused: the first two are not left behind.
  QVERIFY(sqlite3_exec(a_->ctx->cnConexao->handle(),
                       "CREATE TEMP TRIGGER recusa BEFORE INSERT ON tbMovDesp WHEN "
                       "NEW.AnoMes = '200704' BEGIN SELECT RAISE(ABORT, 'recusado'); END",
                       nullptr, nullptr, nullptr) == SQLITE_OK);
  r = GravaParcelas(*a_->ctx, previa.parcelas, QDate(2007, 1, 20), QStringLiteral("001-X"), false);
  // validacao false marks a database failure; both months checked below must be empty, so the
  // inserts made before the refused one are undone.
  QVERIFY(!r.ok && !r.validacao);
  QVERIFY(r.mensagem.contains(QStringLiteral("recusado")));
  QCOMPARE(linhasDoMes(*a_, QStringLiteral("200702")), QStringList());
  QCOMPARE(linhasDoMes(*a_, QStringLiteral("200703")), QStringList());
}

void TstVuvovize::mesAlteradoDepoisDeCarregado() {
  despesa(QStringLiteral("200702"), 1, 1, "500,00");
  auto mes = carregaMes(*a_->ctx, QStringLiteral("200702"));
  QVERIFY(mes);
  bool ok = false;
  // ok is an out flag reporting that the check could run; it is true right after the load.
  QVERIFY(!despesasAlteradasDesdeCarga(*a_->ctx, *mes, &ok));
  QVERIFY(ok);

  // The generator writes into the month the ledger still shows.
  const auto previa = MontarSpreadVuvovize(pedido("31/01/2007", 1, "200702"), a_->relogio.agora());
  QVERIFY(GravaParcelas(*a_->ctx, previa.parcelas, QDate(2007, 1, 20), QStringLiteral("001-X")).ok);
  QVERIFY(despesasAlteradasDesdeCarga(*a_->ctx, *mes, &ok));

  // Saving anyway replaces the month; the ledger's own save is no change.
  QVERIFY(gravaDespesasMes(*a_->ctx, *mes).ok);
  QVERIFY(!despesasAlteradasDesdeCarga(*a_->ctx, *mes));
  mes->despesas[0].valor = m("600");
  // A value changed and saved through the ledger still counts as no change since the load.
  QVERIFY(gravaDespesasMes(*a_->ctx, *mes).ok);
  QVERIFY(!despesasAlteradasDesdeCarga(*a_->ctx, *mes));

  // A receipt changed elsewhere counts too.
  QVERIFY(a_->sql(QStringLiteral("UPDATE tbMovDesp SET NomeImgComprovante = 'x', "
                                 "imgComprovante = ? WHERE AnoMes = '200702'"),
                  {QByteArray("zip")})
              .ok());
  // Only the receipt columns differ here, and the check still sees the change.
  QVERIFY(despesasAlteradasDesdeCarga(*a_->ctx, *mes));
}

void TstVuvovize::recorrentesSecoesEPrevisao() {
  // January 2008 compares with December 2007. Telefone (3) and Condominio
  // (1) were paid in December; Condominio is already in January; the
  // inactive Pós-FGV (12) was used in December only; Academia (14) only in
  // November.
  despesa(QStringLiteral("200712"), 3, 1, "60,00");
  despesa(QStringLiteral("200712"), 3, 2, "40,00");
  despesa(QStringLiteral("200712"), 1, 1, "500,00");
  despesa(QStringLiteral("200712"), 12, 1, "300,00");
  despesa(QStringLiteral("200711"), 14, 1, "90,00");
  despesa(QStringLiteral("200801"), 1, 1, "510,00");
  // The clock moves to 05/01/2008 for this test only; that date goes to PreencherCadVuvovize as
  // today.
  a_->relogio.define(QDateTime(QDate(2008, 1, 5), QTime(9, 0)));
  // Forecasts are the previous month's total per expense plus the 10 % given: Telefone 60 + 40 =
  // 100 gives 110,00, Condominio 500 gives 550,00. Expenses not yet in January come in the first
  // section, marked; those already there in the second, unmarked. The inactive Pós-FGV and the
  // November-only Academia do not appear.
  const auto linhas =
      PreencherCadVuvovize(*a_->ctx, QStringLiteral("200801"), m("10"), a_->relogio.hoje());
  QVERIFY(linhas);
  QStringList vistas;
  for (const auto& l : *linhas)
    vistas << QStringLiteral("%1|%2|%3|%4|%5")
                  .arg(l.secao ? QStringLiteral("secao")
                               : (l.marcada ? QStringLiteral("1") : QStringLiteral("0")),
                       l.despesa, l.categoria, l.previsao.formata(2), l.valor.formata(2));
  QCOMPARE(vistas, (QStringList{"secao|Vuvovize Não Cadastrada||0,00|0,00",
                                "1|Telefone-003|001-Casa/Apto|110,00|0,00",
                                "secao|Vuvovize Já Cadastrada||0,00|0,00",
                                "0|Condominio-001|001-Casa/Apto|550,00|0,00"}));

  QList<LinhaAddDesp> marcadas = *linhas;
  // MarcaDesmarcaDesp with false clears every row; with true it marks the expense rows and leaves
  // the section rows unmarked.
  MarcaDesmarcaDesp(marcadas, false);
  for (const auto& l : marcadas) QVERIFY(l.secao || !l.marcada);
  MarcaDesmarcaDesp(marcadas, true);
  for (const auto& l : marcadas) QVERIFY(l.secao ? !l.marcada : l.marcada);

  // The percentage raises the value, 100 × 1,025 = 102,50, or lowers it when negative, 33,33 × 0,9
  // = 29,997, kept without rounding.
  QCOMPARE(previsaoComPercentual(m("100"), m("2,5")), m("102,5"));
  QCOMPARE(previsaoComPercentual(m("33,33"), m("-10")), m("29,997"));
  // A blank percentage reads as zero; a text that is not a number gives no value.
  QCOMPARE(lePercentual(QStringLiteral(" ")), Moeda());
  QVERIFY(!lePercentual(QStringLiteral("dez")));
}

void TstVuvovize::recorrentesVencimento_data() {
  QTest::addColumn<int>("dia");
  QTest::addColumn<QDate>("hoje");
  QTest::addColumn<QDate>("vencimento");
  // The catalogue due day is fitted to the month, so 31 in April becomes 30/04. If that date is
  // before today it moves a month on, 30/04 to 30/05, keeping the fitted day. A date equal to
  // today stays, and day 0 gives no date.
  QTest::newRow("31 em abril") << 31 << QDate(2007, 4, 1) << QDate(2007, 4, 30);
  QTest::newRow("30/04 já passou") << 31 << QDate(2007, 5, 2) << QDate(2007, 5, 30);
  QTest::newRow("hoje não passou") << 30 << QDate(2007, 4, 30) << QDate(2007, 4, 30);
  QTest::newRow("sem dia") << 0 << QDate(2007, 4, 1) << QDate();
}

void TstVuvovize::recorrentesVencimento() {
  QFETCH(int, dia);
  QFETCH(QDate, hoje);
  QFETCH(QDate, vencimento);
  QVERIFY(
      a_->sql(QStringLiteral("UPDATE tbCadVuvovize SET DiaVenc = ? WHERE CodDespesa = 3"), {dia})
          .ok());
  despesa(QStringLiteral("200703"), 3, 1, "10,00");
  const auto linhas = PreencherCadVuvovize(*a_->ctx, QStringLiteral("200704"), Moeda(), hoje);
  // Index 1 is the Telefone row, after the first section header.
  QVERIFY(linhas && linhas->size() == 3);
  QCOMPARE(DiaSerial::paraData(linhas->at(1).diaVenc), vencimento);
}

void TstVuvovize::recorrentesAdicionadosAoMes() {
  despesa(QStringLiteral("200712"), 3, 1, "100,00", 0);
  despesa(QStringLiteral("200712"), 1, 1, "500,00");
  // January's stored Condominio row has type 0; Telefone was in December with due day 0.
  despesa(QStringLiteral("200801"), 1, 1, "510,00", 0, 0);
  auto mes = carregaMes(*a_->ctx, QStringLiteral("200801"));
  QVERIFY(mes);
  // An unsaved line of Condominio in the ledger: the added one numbers after it.
  const int nova = AddVuvovize(mes->despesas);
  mes->despesas[nova].defineDespesa(QStringLiteral("Condominio-001"));
  AlteraitemDespesa(mes->despesas, nova);
  // The unsaved Condominio line gets 2, after the stored item 1.
  QCOMPARE(mes->despesas[nova].item, 2);

  // Today is 01/12/2007 here, before any January due date, so the due dates stay in January.
  auto linhas =
      PreencherCadVuvovize(*a_->ctx, QStringLiteral("200801"), m("10"), QDate(2007, 12, 1));
  QVERIFY(linhas && linhas->size() == 4);
  (*linhas)[1].valor = m("123,456");  // Telefone, typed
  (*linhas)[3].marcada = true;        // Condominio, already in the month
  // Two marked rows are added, Telefone and the Condominio marked here, giving four lines: the
  // stored one, the blank new one and the two added. The added Condominio takes item 3, after the
  // unsaved 2, and Telefone's typed 123,456 shows as 123,46 with two decimals.
  QCOMPARE(AdicionaVuvovizeMarcadas(mes->despesas, *linhas), 2);
  QCOMPARE(mes->despesas.size(), 4);
  QStringList vistas;
  // Only forecast lines are listed, so the stored Condominio row is left out.
  for (const auto& l : mes->despesas)
    if (l.prevista)
      vistas << QStringLiteral("%1|%2|%3|%4|%5")
                    .arg(l.despesa)
                    .arg(l.item)
                    .arg(l.valor.formata(2),
                         DiaSerial::paraData(l.dataVenc).toString(QStringLiteral("dd/MM/yyyy")),
                         l.tipo);
  // Display order: unpaid by due date; the value typed, never the forecast.
  QCOMPARE(vistas, (QStringList{"Condominio-001|2|0,00||", "Condominio-001|3|0,00|10/01/2008|",
                                "Telefone-003|1|123,46|27/01/2008|"}));
  // The month is saved as the ledger saves it.
  QVERIFY(gravaDespesasMes(*a_->ctx, *mes).ok);
  // All four lines are written, the blank new one included.
  QCOMPARE(linhasDoMes(*a_, QStringLiteral("200801")).size(), 4);
}

void TstVuvovize::resumoAnualMarco2008() {
  // Two expenses share the description "Luz" (case differs); Inglês only in
  // the previous year; April 2007 is outside the window.
  QVERIFY(
      a_->sql(QStringLiteral("UPDATE tbCadVuvovize SET DescDespesa = 'Luz' WHERE CodDespesa = 4"))
          .ok());
  QVERIFY(
      a_->sql(QStringLiteral("UPDATE tbCadVuvovize SET DescDespesa = 'LUZ' WHERE CodDespesa = 5"))
          .ok());
  // Expenses 4 and 5 now share the description Luz, so their rows merge.
  despesa(QStringLiteral("200801"), 4, 1, "100,00");
  despesa(QStringLiteral("200801"), 5, 1, "1.000,50");
  despesa(QStringLiteral("200803"), 4, 1, "10,00");
  despesa(QStringLiteral("200803"), 4, 2, "5,25");
  despesa(QStringLiteral("200712"), 4, 1, "7,00");
  despesa(QStringLiteral("200704"), 11, 1, "200,00");
  despesa(QStringLiteral("200703"), 11, 1, "999,00");
  despesa(QStringLiteral("200804"), 4, 1, "999,00");
  // For March 2008 the window runs from April 2007 to March 2008; meses holds one entry per
  // calendar month at index month − 1, and anoDoMes gives each month's year. March 2007 and April
  // 2008 fall outside.
  const auto r = PreencherResumoAnualDesp(*a_->ctx, QStringLiteral("200803"));
  QVERIFY(r);
  QCOMPARE(r->anoDoMes(3), 2008);
  QCOMPARE(r->anoDoMes(4), 2007);
  QCOMPARE(r->colunaDoMes(), 7);
  QCOMPARE(r->colunaInicial(), 1);
  QCOMPARE(r->linhas.size(), 3);

  // The totals row comes first. Worked: this year, January 100 + 1.000,50 and March 10 + 5,25 give
  // 1.115,75; adding December's 7 and April 2007's 200 gives 1.322,75 over twelve months.
  const LinhaResumoAnual& total = r->linhas.at(0);
  QVERIFY(total.total);
  QCOMPARE(total.despesa, QStringLiteral("Total"));
  QCOMPARE(total.esteAno, m("1.115,75"));
  QCOMPARE(total.dozeMeses, m("1.322,75"));
  QCOMPARE(total.meses[1], Moeda());  // a month without lines: 0,00

  // The other rows sort by description, so Inglês comes before Luz.
  const LinhaResumoAnual& ingles = r->linhas.at(1);
  QCOMPARE(ingles.despesa, QStringLiteral("Inglês"));
  QCOMPARE(ingles.esteAno, Moeda());
  QCOMPARE(ingles.dozeMeses, m("200"));
  QCOMPARE(ingles.meses[3], m("200"));

  // January 100 + 1.000,50 = 1.100,50, March 10 + 5,25 = 15,25, December 2007 7,00; twelve months
  // 1.115,75 + 7 = 1.122,75.
  const LinhaResumoAnual& luz = r->linhas.at(2);
  QCOMPARE(luz.despesa.toLower(), QStringLiteral("luz"));
  QCOMPARE(luz.meses[0], m("1.100,50"));
  QCOMPARE(luz.meses[2], m("15,25"));
  QCOMPARE(luz.meses[11], m("7"));
  QCOMPARE(luz.esteAno, m("1.115,75"));
  QCOMPARE(luz.dozeMeses, m("1.122,75"));

  // Colours: grid rows 3 (odd) and 4 (even); the chosen month's column
  // carries the description colour; later months grey text.
  QCOMPARE(ingles.fundo[0], std::optional<CorRgb>(CorResumoDescricaoImpar));
  QCOMPARE(ingles.fundo[4], std::optional<CorRgb>(CorResumoMesImpar));
  QCOMPARE(ingles.fundo[6], std::optional<CorRgb>(CorResumoDescricaoImpar));
  QCOMPARE(luz.fundo[3], std::optional<CorRgb>(CorResumoDescricaoPar));
  QCOMPARE(luz.fundo[7], std::optional<CorRgb>(CorResumoMesPar));
  // fundo and texto are indexed by grid column minus one, so texto[6] is March's column 7 and
  // texto[7] is column 8, a later month.
  QCOMPARE(luz.texto[6], TextoResumoAnual::Preto);
  QCOMPARE(luz.texto[7], TextoResumoAnual::Cinza);
  QCOMPARE(luz.texto[15], TextoResumoAnual::Cinza);
  // The totals row has no background of its own in column 5; it highlights the text of column 4
  // and of the chosen column 7, with columns 3 and 8 black.
  QVERIFY(!total.fundo[4]);
  QCOMPARE(total.texto[2], TextoResumoAnual::Preto);
  QCOMPARE(total.texto[3], TextoResumoAnual::Destaque);
  QCOMPARE(total.texto[6], TextoResumoAnual::Destaque);
  QCOMPARE(total.texto[7], TextoResumoAnual::Preto);
  // Only the chosen month's header is highlighted.
  QCOMPARE(r->textoTitulo(7), TextoResumoAnual::Destaque);
  QCOMPARE(r->textoTitulo(8), TextoResumoAnual::Preto);
}

void TstVuvovize::resumoAnualDezembro() {
  despesa(QStringLiteral("200701"), 3, 1, "10,00");
  despesa(QStringLiteral("200712"), 3, 1, "20,00");
  despesa(QStringLiteral("200612"), 3, 1, "40,00");
  const auto r = PreencherResumoAnualDesp(*a_->ctx, QStringLiteral("200712"));
  QVERIFY(r);
  for (int mes = 1; mes <= 12; ++mes) QCOMPARE(r->anoDoMes(mes), 2007);
  QCOMPARE(r->colunaInicial(), 6);
  // December 2006 is outside the window, so this year and the twelve months both give 10 + 20 =
  // 30.
  QCOMPARE(r->linhas.at(1).esteAno, m("30"));
  QCOMPARE(r->linhas.at(1).dozeMeses, m("30"));
  // December is the window's last month, so no later month exists and no text is grey.
  for (int c = 1; c <= 16; ++c) QVERIFY(r->linhas.at(1).texto[c - 1] != TextoResumoAnual::Cinza);
  // November also starts at column 6; an empty window has only its total.
  const auto vazio = PreencherResumoAnualDesp(*a_->ctx, QStringLiteral("201011"));
  QVERIFY(vazio && vazio->linhas.size() == 1);
  QCOMPARE(vazio->colunaInicial(), 6);
}

void TstVuvovize::resumoAnualOrdenado() {
  despesa(QStringLiteral("200703"), 3, 1, "30,00");   // Telefone
  despesa(QStringLiteral("200703"), 1, 1, "500,00");  // Condominio
  despesa(QStringLiteral("200703"), 7, 1, "8,00");    // Celular
  auto r = PreencherResumoAnualDesp(*a_->ctx, QStringLiteral("200703"));
  QVERIFY(r);
  auto ordem = [&] {
    QStringList o;
    for (const auto& l : r->linhas) o << l.despesa;
    return o;
  };
  // By default the totals row comes first, then the descriptions in alphabetical order.
  QCOMPARE(ordem(), (QStringList{"Total", "Celular", "Condominio", "Telefone"}));
  // By March's column, the totals row among the others; colours travel with
  // their rows.
  const auto fundoCondominio = r->linhas.at(2).fundo;
  // Sorting by March's column orders the rows by value, the totals row among them: Celular 8,
  // Telefone 30, Condominio 500, Total 538.
  ordenaResumoAnual(*r, 7);
  QCOMPARE(ordem(), (QStringList{"Celular", "Telefone", "Condominio", "Total"}));
  QCOMPARE(r->linhas.at(2).fundo, fundoCondominio);
  // Column 1 sorts by description, and "Total" falls where its text puts it, after Telefone.
  ordenaResumoAnual(*r, 1);
  QCOMPARE(ordem(), (QStringList{"Celular", "Condominio", "Telefone", "Total"}));
}

QTEST_GUILESS_MAIN(TstVuvovize)
#include "tst_vuvovize.moc"
