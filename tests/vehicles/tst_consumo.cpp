// The fuel ledger's logic: a line's figures, the sheet's order, the month
// loaded and saved on a real database, the strip, the previous-month
// odometer, the vehicle registry and the ledger's XML backup.
#include "AmbienteTeste.h"
#include "context/EstadoAlteracao.h"
#include "util/DiaSerial.h"
#include "util/ZUQUtil.h"
#include "vehicles/BackupConsumo.h"
#include "vehicles/CadastroVeiculo.h"
#include "vehicles/CalculoConsumo.h"
#include "vehicles/ConsumoMes.h"

#include <sqlcipher/sqlite3.h>
#include <QTest>

using namespace zuq;

// Registers the type so that it can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(zuq::LinhaConsumo)

class TstConsumo : public QObject {
  Q_OBJECT
 private slots:
  // Runs after every test function; dropping the environment means the next test that calls amb()
  // starts from a fresh seeded database holding vehicle 1 only.
  void cleanup();

  void figurasDaLinha_data();
  void figurasDaLinha();
  void figurasNaPlanilha();
  void numeroArmazenado_data();
  void numeroArmazenado();
  void ordemEExclusao();
  void linhaNovaESelecao();
  void geradorDeParcelas();
  void anosDaSelecao();

  void mesCarregado();
  void kmUltimoMes();
  void resumoDozeMeses();
  void gravaSobASelecaoCarregada();
  void gravacaoRecusada_data();
  void gravacaoRecusada();
  void gravacaoFalhaDesfazTudo();
  void incluiAbastecimento();

  void cadastroDeVeiculos();
  void localizaVeiculo();
  void backupIdaEVolta();

 private:
  void abastece(int veiculo, const QString& anoMes, const QDate& data, const QString& valor,
                double km, double litros, double hodometro, const QString& posto);
  QStringList tbConsumo();
  AmbienteTeste* amb();
  // Stays null until the first amb() call, so tests that only exercise calculations never build a
  // database.
  std::unique_ptr<AmbienteTeste> a_;
};

namespace {

// Fills only the five cells a person types; posto and the two ratio fields stay empty.
LinhaConsumo linha(const QString& data, const QString& valor, const QString& km,
                   const QString& litros, const QString& hodometro = QString()) {
  LinhaConsumo l;
  l.data = data;
  l.valor = valor;
  l.km = km;
  l.litros = litros;
  l.hodometro = hodometro;
  return l;
}

}  // namespace

// The database is made only for the tests that use it.
AmbienteTeste* TstConsumo::amb() {
  if (a_) return a_.get();
  a_ = std::make_unique<AmbienteTeste>(QDateTime(QDate(2007, 3, 20), QTime(9, 0)));
  // Nothing that follows can run without the environment, so the whole run stops.
  if (!a_->inicia()) qFatal("o ambiente de teste não iniciou");
  return a_.get();
}

void TstConsumo::cleanup() { a_.reset(); }

void TstConsumo::abastece(int veiculo, const QString& anoMes, const QDate& data,
                          const QString& valor, double km, double litros, double hodometro,
                          const QString& posto) {
  // Parameters are bound in column order, and the date is stored as the DiaSerial serial. A
  // failing QVERIFY here returns only from this helper, but the calling test is already marked
  // failed.
  QVERIFY(amb()
              ->sql(QStringLiteral("INSERT INTO tbConsumo (AnoMes, CodVeiculo, Data, Valor, KM, "
                                   "LtsGas, Posto, Hodometro) VALUES (?,?,?,?,?,?,?,?)"),
                    {anoMes, veiculo, DiaSerial::deData(data), valor, km, litros, posto, hodometro})
              .ok());
}

QStringList TstConsumo::tbConsumo() {
  // Sorting by vehicle, date and odometer makes the comparisons independent of insertion order.
  auto rs = amb()->ctx->consulta(QStringLiteral(
      "SELECT AnoMes, CodVeiculo, Data, Valor, KM, LtsGas, Posto, Hodometro FROM tbConsumo "
      "ORDER BY CodVeiculo, Data, Hodometro"));
  QStringList r;
  // A null result set gives an empty list.
  for (int i = 0; rs && i < rs->quantidadeLinhas(); ++i) {
    QStringList c;
    // Each value is rendered with toString, so a number stored as 12450 prints as "12450".
    for (int j = 0; j < rs->quantidadeColunas(); ++j) c << rs->valor(i, j).toString();
    r << c.join(QLatin1Char('|'));
  }
  return r;
}

void TstConsumo::figurasDaLinha_data() {
  QTest::addColumn<LinhaConsumo>("entrada");
  QTest::addColumn<QString>("anterior");
  QTest::addColumn<bool>("calcula");
  // "anterior" is the odometer the line starts from, as shown on screen.
  QTest::addColumn<QStringList>("figuras");  // odometer, R$/litre, km/litre
  const QString d = QStringLiteral("15/03/2007");
  // The odometer is 12000 + 450 = 12.450,00, the price per litre is 150/30 = 5,000, and the km per
  // litre is 450/30 = 15,000.
  QTest::newRow("exemplo") << linha(d, "150,00", "450", "30") << "12.000" << true
                           << QStringList{"12.450,00", "5,000", "15,000"};
  // The previous odometer is rounded to a whole number before the KM is added: 12.000,50 becomes
  // 12000, 12.001,50 becomes 12002 (12.452,00), and 12.000,51 becomes 12001 (12.451,00).
  QTest::newRow("hodometro anterior arredonda para baixo")
      << linha(d, "150,00", "450", "30") << "12.000,50" << true
      << QStringList{"12.450,00", "5,000", "15,000"};
  QTest::newRow("meio arredonda para o par") << linha(d, "150,00", "450", "30") << "12.001,50"
                                             << true << QStringList{"12.452,00", "5,000", "15,000"};
  QTest::newRow("acima do meio sobe") << linha(d, "150,00", "450", "30") << "12.000,51" << true
                                      << QStringList{"12.451,00", "5,000", "15,000"};
  // A previous odometer without the thousands separator reads the same as one with it.
  QTest::newRow("hodometro carregado sem milhar")
      << linha(d, "150,00", "450", "30") << "12000,00" << true
      << QStringList{"12.450,00", "5,000", "15,000"};
  // With 0 litres the divisor becomes 1: 120,5/1 and 400/1. The placeholder 00.000,00 starts the
  // odometer from 0.
  QTest::newRow("zero litros divide por 1") << linha(d, "120,50", "400", "0") << "00.000,00" << true
                                            << QStringList{"400,00", "120,500", "400,000"};
  // 150/30,5 = 4,918 and 450,5/30,5 = 14,770, rounded to three decimals.
  QTest::newRow("sem abastecimento anterior") << linha(d, "150,00", "450,5", "30,5") << "00.000,00"
                                              << true << QStringList{"450,50", "4,918", "14,770"};
  QTest::newRow("celulas em branco valem 0")
      << linha(d, "", "", "") << "12.000" << true << QStringList{"12.000,00", "0,000", "0,000"};
  // When the date is missing or the amount unreadable, the call returns false and leaves every
  // field as it was, including the odometer "1,00".
  QTest::newRow("sem data nada muda") << linha("", "150,00", "450", "30", "1,00") << "12.000"
                                      << false << QStringList{"1,00", "", ""};
  QTest::newRow("valor ilegivel nada muda")
      << linha(d, "abc", "450", "30", "1,00") << "12.000" << false << QStringList{"1,00", "", ""};
}

void TstConsumo::figurasDaLinha() {
  QFETCH(LinhaConsumo, entrada);
  QFETCH(QString, anterior);
  QFETCH(bool, calcula);
  QFETCH(QStringList, figuras);
  LinhaConsumo l = entrada;
  QCOMPARE(CalcularValoresMes(l, anterior), calcula);
  QCOMPARE((QStringList{l.hodometro, l.reaisPorLitro, l.kmPorLitro}), figuras);
  // The typed cells must come back unrewritten; only the computed fields change.
  QCOMPARE(l.data, entrada.data);
  QCOMPARE(l.valor, entrada.valor);
}

// The previous odometer is the label for the oldest line and the line below
// for the others; only KM, litres and amount recompute.
void TstConsumo::figurasNaPlanilha() {
  QList<LinhaConsumo> p = {
      linha("20/03/2007", "100,00", "300", "20"),
      linha("10/03/2007", "150,00", "450", "30", "12450,00"),
      linha("02/03/2007", "90,00", "200", "18", "12000,00"),
  };
  QVERIFY(CalcularValoresMes(p, 0, 3, QStringLiteral("11.800,00")));
  QCOMPARE(p[0].hodometro, QStringLiteral("12.750,00"));
  QVERIFY(CalcularValoresMes(p, 2, 2, QStringLiteral("11.800,00")));
  QCOMPARE(p[2].hodometro, QStringLiteral("12.000,00"));
  QCOMPARE(p[2].reaisPorLitro, QStringLiteral("5,000"));
  // Editing the odometer or the date recomputes nothing.
  const auto antes = p;
  QVERIFY(!CalcularValoresMes(p, 1, 7, QStringLiteral("11.800,00")));
  QVERIFY(!CalcularValoresMes(p, 1, 1, QStringLiteral("11.800,00")));
  // Row 3 is past the end of this three-line sheet, and the call refuses it without touching the
  // list.
  QVERIFY(!CalcularValoresMes(p, 3, 3, QStringLiteral("11.800,00")));
  QCOMPARE(p, antes);
}

void TstConsumo::numeroArmazenado_data() {
  QTest::addColumn<double>("valor");
  QTest::addColumn<QString>("texto");
  QTest::newRow("inteiro") << 450.0 << "450";
  QTest::newRow("decimal") << 30.5 << "30,5";
  QTest::newRow("zero") << 0.0 << "0";
  QTest::newRow("sem milhar") << 12450.75 << "12450,75";
  // The binary sum is 0.30000000000000004, yet the stored text is "0,3", so the value is rounded
  // before it is printed. Whole numbers drop the decimals and no thousands separator is added.
  QTest::newRow("soma binaria") << 0.1 + 0.2 << "0,3";
  QTest::newRow("negativo") << -2.25 << "-2,25";
}

void TstConsumo::numeroArmazenado() {
  QFETCH(double, valor);
  QFETCH(QString, texto);
  QCOMPARE(textoNumeroArmazenado(valor), texto);
}

void TstConsumo::ordemEExclusao() {
  QList<LinhaConsumo> p = {
      linha("02/03/2007", "1", "1", "1"),
      linha("", "", "", ""),
      linha("20/03/2007", "2", "2", "2"),
      linha("02/03/2007", "3", "3", "3"),
  };
  // The blank line goes first, then dates newest first; the two lines dated 02/03 keep their input
  // order ("1" before "3").
  ordenaPlanilhaConsumo(p);
  QStringList ordem;
  for (const auto& l : p) ordem << l.data + QLatin1Char(':') + l.valor;
  QCOMPARE(ordem, (QStringList{":", "20/03/2007:2", "02/03/2007:1", "02/03/2007:3"}));

  // Indexes outside 0..size-1 return the prompt and leave the list alone; a valid index removes
  // the line and returns an empty string.
  QCOMPARE(ExcluirLinhaConsumo(p, -1),
           QStringLiteral("Para excluir deverá selecionar a linha desejada!"));
  QCOMPARE(ExcluirLinhaConsumo(p, 4),
           QStringLiteral("Para excluir deverá selecionar a linha desejada!"));
  QCOMPARE(p.size(), 4);
  QCOMPARE(ExcluirLinhaConsumo(p, 1), QString());
  QCOMPARE(p.size(), 3);
  // Removing index 1 (the 20/03 line) moves the first 02/03 line up to index 1.
  QCOMPARE(p[1].valor, QStringLiteral("1"));
}

void TstConsumo::linhaNovaESelecao() {
  QList<LinhaConsumo> p;
  // A blank line is added at the top only when the top line is not already blank; the return value
  // says whether one was added.
  QVERIFY(NovoConsumo(p));
  QCOMPARE(p.size(), 1);
  QVERIFY(!NovoConsumo(p));  // the top line is already blank
  p[0] = linha("05/03/2007", "1", "1", "1");
  QVERIFY(NovoConsumo(p));
  QCOMPARE(p.size(), 2);
  QVERIFY(!p[0].temData());

  // The month name is matched without regard to case. An empty year or month gives 0, and completa
  // is false whenever a part is 0. anoMes pads the month to two digits.
  QCOMPARE(selecaoConsumo("2007", "Março", 2), (SelecaoConsumo{2007, 3, 2}));
  QCOMPARE(selecaoConsumo("", "MARÇO", 2), (SelecaoConsumo{0, 3, 2}));
  QCOMPARE(selecaoConsumo("2007", "", 0), (SelecaoConsumo{2007, 0, 0}));
  QVERIFY(!selecaoConsumo("2007", "Março", 0).completa());
  QCOMPARE(selecaoConsumo("2007", "Março", 2).anoMes(), QStringLiteral("200703"));
}

void TstConsumo::geradorDeParcelas() {
  LinhaConsumo l = linha("15/03/2007", "1234,5", "450", "30");
  l.posto = QStringLiteral("  Posto D'Ávila  ");
  // The expense is built from the parsed date, with the amount rewritten with thousands and two
  // decimals (1234,5 becomes 1.234,50), one instalment, and the trimmed station as the note. A
  // line without a date gives no value.
  const auto p = dadosGeraMovDesp(l);
  QVERIFY(p);
  QCOMPARE(p->dataDespesa, QDate(2007, 3, 15));
  QCOMPARE(p->valorPrimeiraParcela, QStringLiteral("1.234,50"));
  QCOMPARE(p->quantidadeParcelas, 1);
  QCOMPARE(p->observacao, QStringLiteral("Posto D'Ávila"));
  QVERIFY(!dadosGeraMovDesp(linha("", "1,00", "1", "1")));
}

void TstConsumo::anosDaSelecao() {
  // For a date in 2026 the list runs from 2006 to 2031, that is, 26 years.
  const QStringList anos = anosConsumo(QDate(2026, 12, 13));
  QCOMPARE(anos.first(), QStringLiteral("2006"));
  QCOMPARE(anos.last(), QStringLiteral("2031"));
  QCOMPARE(anos.size(), 26);
}

void TstConsumo::mesCarregado() {
  // Only vehicle 1's March rows load. Vehicle 2 and the February row are left out, though February
  // supplies the previous odometer.
  abastece(1, "200703", QDate(2007, 3, 5), "150,00", 450, 30, 12450, "Posto D'Ávila");
  abastece(1, "200703", QDate(2007, 3, 18), "1.234,56", 400, 0, 12850.256, " ");
  abastece(1, "200703", QDate(2007, 3, 5), "80,00", 100, 10.5, 12550, "Outro");
  abastece(2, "200703", QDate(2007, 3, 6), "99,00", 1, 1, 1, "Outro veículo");
  abastece(1, "200702", QDate(2007, 2, 25), "50,00", 300, 10, 12000, "Fevereiro");

  const MesConsumo m = PreencherConsumo(*amb()->ctx, {2007, 3, 1});
  QCOMPARE(m.linhas.size(), 3);
  const LinhaConsumo& zero = m.linhas.at(0);
  // Newest first. The odometer 12850.256 shows with two decimals and no thousands separator, the
  // station " " loads as empty, and with 0 litres both ratios divide by 1.
  QCOMPARE(
      (QStringList{zero.data, zero.valor, zero.km, zero.litros, zero.reaisPorLitro, zero.kmPorLitro,
                   zero.hodometro, zero.posto}),
      (QStringList{"18/03/2007", "1.234,56", "400", "0", "1234,560", "400,000", "12850,26", ""}));
  // Two fill-ups of one day: the one that drove further is the later.
  QCOMPARE(m.linhas.at(1).hodometro, QStringLiteral("12550,00"));
  QCOMPARE(m.linhas.at(1).litros, QStringLiteral("10,5"));
  // 100 / 10,5 = 9,524.
  QCOMPARE(m.linhas.at(1).kmPorLitro, QStringLiteral("9,524"));
  QCOMPARE(m.linhas.at(2).posto, QStringLiteral("Posto D'Ávila"));
  QCOMPARE(m.linhas.at(2).reaisPorLitro, QStringLiteral("5,000"));
  QCOMPARE(m.kmUltimoMes.valor(), QStringLiteral("12.000,00"));
  // meses is indexed by month minus one, so [2] is March: 150 + 1234,56 + 80 = 1.464,56.
  QCOMPARE(m.resumo.meses[2].textos[0], QStringLiteral("1.464,56"));

  // An incomplete selection loads nothing.
  const MesConsumo vazio = PreencherConsumo(*amb()->ctx, {2007, 3, 0});
  QVERIFY(vazio.linhas.isEmpty());
  QVERIFY(!vazio.kmUltimoMes.localizado);
}

void TstConsumo::kmUltimoMes() {
  // With no fill-ups the label and value are the placeholders.
  KmUltimoMes k = LeKmUltimoMes(*amb()->ctx, {2007, 3, 1});
  QCOMPARE(k.rotulo(), QStringLiteral("Último KM não localizado"));
  QCOMPARE(k.valor(), QStringLiteral("00.000,00"));
  abastece(1, "200701", QDate(2007, 1, 10), "1", 1, 1, 9000, "");
  abastece(1, "200702", QDate(2007, 2, 28), "1", 1, 1, 12000.5, "");
  abastece(1, "200703", QDate(2007, 3, 1), "1", 1, 1, 13000, "");
  abastece(2, "200702", QDate(2007, 2, 28), "1", 1, 1, 99999, "");
  // The latest fill-up of the month before, for the same vehicle, is chosen: 28/02 over January.
  // The March row and vehicle 2's 99999 are ignored.
  k = LeKmUltimoMes(*amb()->ctx, {2007, 3, 1});
  QCOMPARE(k.rotulo(), QStringLiteral("KM último mês (28/02/2007):"));
  QCOMPARE(k.valor(), QStringLiteral("12.000,50"));
  // ... and the month's oldest fill-up starts from it rounded to 12.000.
  LinhaConsumo l = linha("01/03/2007", "150,00", "450", "30");
  QVERIFY(CalcularValoresMes(l, k.valor()));
  QCOMPARE(l.hodometro, QStringLiteral("12.450,00"));
}

void TstConsumo::resumoDozeMeses() {
  abastece(1, "200604", QDate(2006, 4, 2), "100,00", 300, 20, 1, "");
  abastece(1, "200603", QDate(2006, 3, 2), "999,00", 999, 99, 1, "");  // before the strip
  abastece(1, "200612", QDate(2006, 12, 2), "60,10", 200, 0, 1, "");
  abastece(1, "200703", QDate(2007, 3, 2), "0,10", 100.25, 10.5, 1, "");
  abastece(1, "200703", QDate(2007, 3, 9), "0,20", 50, 0.25, 1, "");
  abastece(1, "200704", QDate(2007, 4, 2), "999,00", 999, 99, 1, "");  // after it
  abastece(2, "200703", QDate(2007, 3, 2), "999,00", 999, 99, 1, "");  // another vehicle

  // The strip for 200703 runs from 200604 to 200703; the 200603 and 200704 rows and vehicle 2 fall
  // outside it.
  const ResumoConsumo r = PreencheSomatoriaAnualconsumo(*amb()->ctx, {2007, 3, 1});
  QCOMPARE(r.anoMesInicial, QStringLiteral("200604"));
  // Each textos array holds amount, KM, litres, KM/L and R$/L; April 2006 gives 300/20 = 15,000
  // and 100/20 = 5,000.
  QCOMPARE(r.meses[3].textos,
           (std::array<QString, 5>{"100,00", "300,00", "20", "15,000", "5,000"}));
  // December 2006 has 0 litres, so it divides by 1: 200,000 and 60,100.
  QCOMPARE(r.meses[11].textos,
           (std::array<QString, 5>{"60,10", "200,00", "0", "200,000", "60,100"}));
  // Amounts stored as text add to the centavo; litres show their sum as stored.
  QCOMPARE(r.meses[2].textos,
           (std::array<QString, 5>{"0,30", "150,25", "10,75", "13,977", "0,028"}));
  // A month without data shows a single space in each cell and has temDados false; index 0 is
  // January 2007, while index 4 falls in the previous year.
  QCOMPARE(r.meses[0].textos, (std::array<QString, 5>{" ", " ", " ", " ", " "}));
  QVERIFY(!r.meses[0].temDados);
  QCOMPARE(r.meses[0].anoMes, QStringLiteral("200701"));
  QCOMPARE(r.meses[4].anoMes, QStringLiteral("200605"));

  // Colours and legends: months up to March belong to the chosen year.
  QCOMPARE(r.corRotuloMes(3), qRgb(128, 128, 255));
  QCOMPARE(r.corRotuloMes(4), qRgb(128, 128, 128));
  QCOMPARE(ResumoConsumo::corFundo, qRgb(255, 255, 234));
  QCOMPARE(ResumoConsumo::corMesEscolhido, qRgb(185, 220, 255));
  QCOMPARE(r.legendaAnoAtual(), QStringLiteral("2007"));
  QCOMPARE(r.legendaAnoAnterior(), QStringLiteral("2006"));
  QCOMPARE(ResumoConsumo::rotuloMes(3), QStringLiteral("Mar"));
  QCOMPARE(ResumoConsumo::cabecalhoColuna(3), QStringLiteral("Março"));
  // ordemCronologica walks from the oldest month (April, index 3) to the chosen one (March, index
  // 2).
  QCOMPARE(r.ordemCronologica().first(), 3);
  QCOMPARE(r.ordemCronologica().last(), 2);

  // December: the strip is the calendar year.
  const ResumoConsumo dez = PreencheSomatoriaAnualconsumo(*amb()->ctx, {2006, 12, 1});
  // For December the strip is January to December 2006, so March 2006 now includes the 999,00 row
  // left out above, and month 12 takes the current-year colour.
  QCOMPARE(dez.anoMesInicial, QStringLiteral("200601"));
  QCOMPARE(dez.meses[2].textos[0], QStringLiteral("999,00"));
  QCOMPARE(dez.corRotuloMes(12), qRgb(128, 128, 255));
}

// The save writes under the selection the sheet was loaded for, replaces the
// month as a whole and keeps what it reloads.
void TstConsumo::gravaSobASelecaoCarregada() {
  abastece(1, "200703", QDate(2007, 3, 5), "150,00", 450, 30, 12450, "Posto D'Ávila");
  abastece(1, "200703", QDate(2007, 3, 18), "80,00", 400, 0, 12850.25, "Outro");
  abastece(1, "200702", QDate(2007, 2, 18), "10,00", 1, 1, 1, "Fevereiro");
  // antes is the table before the save, so the reload must write back exactly what it read.
  const QStringList antes = tbConsumo();

  const SelecaoConsumo carregada{2007, 3, 1};
  QList<LinhaConsumo> p = LeLinhasConsumo(*amb()->ctx, carregada);
  p.prepend(LinhaConsumo());  // the blank entry line
  QString msg;
  QVERIFY(GravarConsumo(*amb()->ctx, carregada, p, &msg));
  QCOMPARE(msg, QString());
  QStringList depois = tbConsumo();
  // Unchanged lines come back as they were (the odometer as shown: 2 decimals).
  QCOMPARE(depois, antes);

  // A typed line: blank figures are 0, a blank station a single space.
  p[0] = linha("25/03/2007", "", "", "");
  p.removeAt(1);
  QVERIFY(GravarConsumo(*amb()->ctx, carregada, p, &msg));
  QCOMPARE(tbConsumo(), (QStringList{"200702|1|39131|10,00|1|1|Fevereiro|1",
                                     "200703|1|39146|150,00|450|30|Posto D'Ávila|12450",
                                     "200703|1|39166|0,00|0|0| |0"}));

  // Only the blank entry line: the month is emptied, other months stay.
  QVERIFY(GravarConsumo(*amb()->ctx, carregada, {LinhaConsumo()}, &msg));
  QCOMPARE(tbConsumo(), QStringList{"200702|1|39131|10,00|1|1|Fevereiro|1"});
}

void TstConsumo::gravacaoRecusada_data() {
  QTest::addColumn<SelecaoConsumo>("selecao");
  QTest::addColumn<QString>("linhaData");
  QTest::addColumn<QString>("mensagem");
  // The checks run in order: year, month, vehicle, then each line's date, with lines numbered from
  // 1. Nothing is written, not even the valid first line.
  QTest::newRow("ano") << SelecaoConsumo{0, 3, 1} << "05/03/2007"
                       << "Informe o Ano";
  QTest::newRow("mes") << SelecaoConsumo{2007, 0, 1} << "05/03/2007"
                       << "Informe o Mês";
  QTest::newRow("veiculo") << SelecaoConsumo{2007, 3, 0} << "05/03/2007"
                           << "Informe o Veiculo";
  QTest::newRow("data") << SelecaoConsumo{2007, 3, 1} << "31/02/2007"
                        << "Data inválida na linha 2: 31/02/2007";
}

void TstConsumo::gravacaoRecusada() {
  QFETCH(SelecaoConsumo, selecao);
  QFETCH(QString, linhaData);
  QFETCH(QString, mensagem);
  abastece(1, "200703", QDate(2007, 3, 5), "150,00", 450, 30, 12450, "Posto");
  const QStringList antes = tbConsumo();
  QString msg;
  QVERIFY(!GravarConsumo(*amb()->ctx, selecao,
                         {linha("06/03/2007", "1", "1", "1"), linha(linhaData, "1", "1", "1")},
                         &msg));
  QCOMPARE(msg, mensagem);
  QCOMPARE(tbConsumo(), antes);
}

// A line the database refuses rolls the whole month back.
void TstConsumo::gravacaoFalhaDesfazTudo() {
  abastece(1, "200703", QDate(2007, 3, 5), "150,00", 450, 30, 12450, "Posto");
  const QStringList antes = tbConsumo();
  // The trigger is installed directly on the connection's handle and aborts any insert whose
  // station is "FALHA", so the second line fails after the first has gone in.
  QCOMPARE(sqlite3_exec(amb()->ctx->cnConexao->handle(),
                        "CREATE TRIGGER falha BEFORE INSERT ON tbConsumo WHEN NEW.Posto = 'FALHA' "
                        "BEGIN SELECT RAISE(ABORT, 'recusado'); END",
                        nullptr, nullptr, nullptr),
           SQLITE_OK);
  LinhaConsumo ruim = linha("07/03/2007", "1", "1", "1");
  ruim.posto = QStringLiteral("FALHA");
  QString msg;
  QVERIFY(
      !GravarConsumo(*amb()->ctx, {2007, 3, 1}, {linha("06/03/2007", "1", "1", "1"), ruim}, &msg));
  // msg stays empty because the reason goes through the message gateway instead.
  QCOMPARE(msg, QString());
  QVERIFY(!amb()->mensagens.registros().isEmpty());  // the gateway told why
  // Even the 05/03 row, which the rewrite had deleted, is back.
  QCOMPARE(tbConsumo(), antes);
}

void TstConsumo::incluiAbastecimento() {
  abastece(1, "200702", QDate(2007, 2, 20), "100,00", 300, 20, 12000.5, "");
  LinhaConsumo nova = linha("05/03/2007", "150,00", "450", "30");
  nova.posto = QStringLiteral("D'Ávila");
  QString msg;
  // The month's first fill-up starts from the previous month's odometer...
  QVERIFY(IncluirAbastecimento(*amb()->ctx, {2007, 3, 1}, nova, &msg));
  // ... the next from the month's latest.
  QVERIFY(IncluirAbastecimento(*amb()->ctx, {2007, 3, 1}, linha("15/03/2007", "60,00", "200", "0"),
                               &msg));
  const auto linhas = LeLinhasConsumo(*amb()->ctx, {2007, 3, 1});
  QCOMPARE(linhas.size(), 2);
  // 12000,5 rounds to 12000, plus 450 gives 12450; the second line adds 200 to the month's latest,
  // giving 12650, at 60/1 because its litres are 0. The list is newest first.
  QCOMPARE(linhas[1].hodometro, QStringLiteral("12450,00"));
  QCOMPARE(linhas[1].posto, QStringLiteral("D'Ávila"));
  QCOMPARE(linhas[0].hodometro, QStringLiteral("12650,00"));
  QCOMPARE(linhas[0].reaisPorLitro, QStringLiteral("60,000"));
}

void TstConsumo::cadastroDeVeiculos() {
  ContextoSistema& ctx = *amb()->ctx;
  QCOMPARE(RetornaProxCodVeiculo(ctx), 2);  // the seed holds vehicle 1
  QString msg;
  bool incluido = false;
  FichaVeiculo f;
  // The code is checked first, then the description; a code that is not a number is also refused.
  QVERIFY(!GravarVeiculo(ctx, f, &msg));
  QCOMPARE(msg, QStringLiteral("Informe o Cód do Produto"));
  f.codigo = QStringLiteral("2");
  QVERIFY(!GravarVeiculo(ctx, f, &msg));
  QCOMPARE(msg, QStringLiteral("Informe a Descrição"));
  f.codigo = QStringLiteral("x");
  f.descricao = QStringLiteral("Carro");
  QVERIFY(!GravarVeiculo(ctx, f, &msg));
  QVERIFY(!msg.isEmpty());

  // Code and description are trimmed when saved, and the apostrophe is kept.
  f = {QStringLiteral(" 2 "),      QStringLiteral(" Fusca D'Ávila "),
       QStringLiteral("ABC-1234"), QStringLiteral("00123"),
       QStringLiteral("1974"),     QStringLiteral("1975"),
       QStringLiteral("9BW"),      true};
  // incluido is true for a code not yet stored; saving the same code again reports an alteration.
  QVERIFY(GravarVeiculo(ctx, f, &msg, &incluido));
  QVERIFY(incluido);
  QCOMPARE(mensagemGravacaoVeiculo(incluido), QStringLiteral("Incluido com sucesso !"));
  auto lida = PreencherVeiculo(ctx, QStringLiteral("2"));
  QVERIFY(lida);
  QCOMPARE(*lida,
           (FichaVeiculo{"2", "Fusca D'Ávila", "ABC-1234", "00123", "1974", "1975", "9BW", true}));
  f.ativo = false;
  f.placa = QStringLiteral("XYZ-9999");
  QVERIFY(GravarVeiculo(ctx, f, &msg, &incluido));
  QVERIFY(!incluido);
  QCOMPARE(mensagemGravacaoVeiculo(incluido), QStringLiteral("Alterado com sucesso !"));
  QCOMPARE(PreencherVeiculo(ctx, QStringLiteral("2"))->placa, QStringLiteral("XYZ-9999"));
  QVERIFY(!PreencherVeiculo(ctx, QStringLiteral("7")));
  // The next code follows the vehicles now stored, 1 and 2.
  QCOMPARE(RetornaProxCodVeiculo(ctx), 3);

  // Only active vehicles, by name, are offered in the ledger.
  f = {QStringLiteral("3"), QStringLiteral("Amarok"), {}, {}, {}, {}, {}, true};
  QVERIFY(GravarVeiculo(ctx, f, &msg));
  // Only active vehicles are listed, sorted by name, so the inactive vehicle 2 is left out.
  const auto ativos = PreencheVeiculos(ctx);
  QCOMPARE(ativos.size(), 2);
  QCOMPARE(ativos[0].nome, QStringLiteral("Amarok"));
  QCOMPARE(ativos[1].nome, QStringLiteral("Veiculo 1"));

  // Deleting asks, and leaves the fill-ups.
  abastece(2, "200703", QDate(2007, 3, 5), "1", 1, 1, 1, "");
  EstadoAlteracao estado;
  // The form is marked as changed; a confirmed delete clears that mark.
  estado.marca();
  // The first confirmation is answered No, so the vehicle stays.
  amb()->mensagens.responde(RespostaMensagem::Nao);
  QVERIFY(!ExcluirVeiculo(ctx, QStringLiteral("2"), QStringLiteral("Fusca D'Ávila"), &estado));
  QVERIFY(PreencherVeiculo(ctx, QStringLiteral("2")));
  amb()->mensagens.responde(RespostaMensagem::Sim);
  QVERIFY(ExcluirVeiculo(ctx, QStringLiteral("2"), QStringLiteral("Fusca D'Ávila"), &estado));
  QCOMPARE(amb()->mensagens.ultimo().texto, QStringLiteral("Deseja excluir 2 - Fusca D'Ávila ?"));
  QVERIFY(!PreencherVeiculo(ctx, QStringLiteral("2")));
  QVERIFY(!estado.alterou());
  QCOMPARE(tbConsumo().size(), 1);

  const VetorLocalizar v = vetorLocalizarVeiculo();
  QCOMPARE(v.Tabela, QStringLiteral("tbCadVeiculo"));
  QCOMPARE(v.TextoProcura, QStringLiteral("Veiculo"));
  QCOMPARE(v.CampoCodigo, QStringLiteral("CodVeiculo"));
  QCOMPARE(v.CampoDescricao, QStringLiteral("DescVeiculo"));
}

void TstConsumo::localizaVeiculo() {
  QVERIFY(amb()
              ->sql(QStringLiteral("INSERT INTO tbCadVeiculo (CodVeiculo, DescVeiculo, Placa, "
                                   "Ativo) VALUES (5, 'Moto', ' abc-1234 ', 0)"))
              .ok());
  // The text is tried as a code and as a plate. The plate match ignores case and the stored
  // surrounding spaces, inactive vehicles are found too, and an unknown or empty text gives
  // nothing.
  QCOMPARE(LocalizaVeiculo(*amb()->ctx, QStringLiteral("5"))->nome, QStringLiteral("Moto"));
  QCOMPARE(LocalizaVeiculo(*amb()->ctx, QStringLiteral("ABC-1234"))->codigo, 5);
  QCOMPARE(LocalizaVeiculo(*amb()->ctx, QStringLiteral("placa"))->codigo, 1);
  QVERIFY(!LocalizaVeiculo(*amb()->ctx, QStringLiteral("9")));
  QVERIFY(!LocalizaVeiculo(*amb()->ctx, QStringLiteral("")));
}

// Both tables go out in one file and come back in place of what is there.
void TstConsumo::backupIdaEVolta() {
  ContextoSistema& ctx = *amb()->ctx;
  abastece(1, "200703", QDate(2007, 3, 5), "150,00", 450, 30.5, 12450.25, "Posto D'Ávila");
  abastece(1, "200703", QDate(2007, 3, 18), "1.234,56", 400, 0, 12850, " ");
  const QStringList consumo = tbConsumo();
  // Each vehicle becomes one string of its four columns, for comparison before and after the
  // import.
  auto veiculos = [&] {
    auto rs =
        ctx.consulta(QStringLiteral("SELECT CodVeiculo, DescVeiculo, Placa, Ativo FROM "
                                    "tbCadVeiculo ORDER BY CodVeiculo"));
    QStringList r;
    for (int i = 0; rs && i < rs->quantidadeLinhas(); ++i)
      r << rs->valor(i, 0).toString() + rs->valor(i, 1).toString() + rs->valor(i, 2).toString() +
               rs->valor(i, 3).toString();
    return r;
  };
  const QStringList cadastro = veiculos();

  const QString arquivo = amb()->pasta.filePath(QStringLiteral("consumo"));
  QString gravado;
  // The path is given without an extension, and the name actually written, ending in ".XML", comes
  // back in gravado.
  QVERIFY(exportaConsumoXml(ctx, arquivo, &gravado));
  QVERIFY(gravado.endsWith(QStringLiteral(".XML")));

  // Both tables are altered and an unrelated row is added, so the comparisons below show that the
  // import replaces their contents instead of merging.
  QVERIFY(amb()->sql(QStringLiteral("Delete * from tbConsumo")).ok());
  QVERIFY(amb()->sql(QStringLiteral("UPDATE tbCadVeiculo SET DescVeiculo = 'Outro'")).ok());
  abastece(2, "200801", QDate(2008, 1, 5), "1", 1, 1, 1, "");
  QString backup;
  QVERIFY(importaConsumoXml(ctx, gravado, &backup));
  QCOMPARE(tbConsumo(), consumo);
  QCOMPARE(veiculos(), cadastro);
  // The import reports the path of a file it wrote, and that file must exist.
  QVERIFY(QFile::exists(backup));

  // Through the toolbar's call with its dialogs: exported, then imported after Yes.
  ZUQUtil util(amb()->arquivos);
  const QString viaJanela = amb()->pasta.filePath(QStringLiteral("janela.XML"));
  // The file dialog answers are queued in advance; mode 1 exports and mode 2 imports after the Yes
  // answer.
  amb()->arquivos.responde(viaJanela);
  QVERIFY(XmlExportacaoImportacaoConsumo(ctx, util, 1));
  QVERIFY(amb()->sql(QStringLiteral("Delete * from tbConsumo")).ok());
  amb()->mensagens.responde(RespostaMensagem::Sim);
  amb()->arquivos.responde(viaJanela);
  QVERIFY(XmlExportacaoImportacaoConsumo(ctx, util, 2));
  QCOMPARE(tbConsumo(), consumo);

  // A file of another table is refused and nothing changes.
  QVERIFY(
      exportaXml(ctx, {QStringLiteral(" Select * from tbCadVeiculo")}, arquivo + "2", &gravado));
  QVERIFY(!importaConsumoXml(ctx, gravado));
  QVERIFY(amb()->mensagens.ultimo().texto.contains(QStringLiteral("Parâmetro : rs:name")));
  QCOMPARE(tbConsumo(), consumo);
}

QTEST_GUILESS_MAIN(TstConsumo)
#include "tst_consumo.moc"
