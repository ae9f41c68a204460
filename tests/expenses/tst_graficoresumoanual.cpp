// The annual summary's chart: the twelve months of the chosen row in the
// order they happened, the previous year's months in their own series.
#include "expenses/GraficoResumoAnual.h"

#include <QTest>

using namespace zuq;

namespace {

Moeda m(const char* t) { return *Moeda::deTexto(QString::fromUtf8(t)); }

// Every month of a row holds its month number in reais.
LinhaResumoAnual linha(const QString& despesa, bool total, int fator) {
  LinhaResumoAnual l;
  l.total = total;
  l.despesa = despesa;
  for (int i = 0; i < 12; ++i) l.meses[i] = Moeda::deCentavos(int64_t(i + 1) * fator * 100);
  return l;
}

TabelaResumoAnual tabela(int ano, int mes) {
  TabelaResumoAnual t;
  t.ano = ano;
  t.mes = mes;
  t.linhas = {linha(QStringLiteral("Total"), true, 100),
              linha(QStringLiteral("Telefone"), false, 1)};
  return t;
}

}  // namespace

class TstGraficoResumoAnual : public QObject {
  Q_OBJECT

 private slots:
  void marcoDe2008MesesNaOrdem();
  void dezembroUmaSerie();
  void linhaEscolhidaOuTotal_data();
  void linhaEscolhidaOuTotal();
};

// March 2008: April 2007 .. March 2008, the 2007 months in the first series.
void TstGraficoResumoAnual::marcoDe2008MesesNaOrdem() {
  const DadosGrafico d = graficoResumoAnual(tabela(2008, 3));
  QCOMPARE(d.tipo, DadosGrafico::Tipo::Barras);
  QCOMPARE(d.categorias, (QStringList{"Abr/07", "Mai/07", "Jun/07", "Jul/07", "Ago/07", "Set/07",
                                      "Out/07", "Nov/07", "Dez/07", "Jan/08", "Fev/08", "Mar/08"}));
  QCOMPARE(d.series.size(), 2);
  QCOMPARE(d.series[0].nome, QStringLiteral("2007"));
  QCOMPARE(d.series[1].nome, QStringLiteral("2008"));
  QCOMPARE(d.series[0].valores.size(), 12);
  QCOMPARE(d.series[0].valores.first(), m("400,00"));  // April 2007
  QCOMPARE(d.series[0].valores.at(8), m("1.200,00"));  // December 2007
  QCOMPARE(d.series[0].valores.at(9), Moeda());        // January belongs to 2008
  QCOMPARE(d.series[1].valores.at(8), Moeda());
  QCOMPARE(d.series[1].valores.at(9), m("100,00"));
  QCOMPARE(d.series[1].valores.last(), m("300,00"));
  QCOMPARE(d.titulo, QStringLiteral("Total - 12 meses até Mar/2008"));
}

// December: the twelve months of one year, one series.
void TstGraficoResumoAnual::dezembroUmaSerie() {
  const DadosGrafico d = graficoResumoAnual(tabela(2026, 12));
  QCOMPARE(d.categorias.first(), QStringLiteral("Jan/26"));
  QCOMPARE(d.categorias.last(), QStringLiteral("Dez/26"));
  QCOMPARE(d.series.size(), 1);
  QCOMPARE(d.series[0].nome, QStringLiteral("2026"));
  QCOMPARE(d.series[0].valores.last(), m("1.200,00"));
}

void TstGraficoResumoAnual::linhaEscolhidaOuTotal_data() {
  QTest::addColumn<int>("linha");
  QTest::addColumn<QString>("titulo");
  QTest::addColumn<QString>("janeiro");
  QTest::newRow("nenhuma") << -1 << "Total - 12 meses até Mar/2008"
                           << "100,00";
  QTest::newRow("fora da tabela") << 7 << "Total - 12 meses até Mar/2008"
                                  << "100,00";
  QTest::newRow("despesa") << 1 << "Telefone - 12 meses até Mar/2008"
                           << "1,00";
}

// Nothing selected shows the totals row; a selected expense its own months.
void TstGraficoResumoAnual::linhaEscolhidaOuTotal() {
  QFETCH(int, linha);
  QFETCH(QString, titulo);
  QFETCH(QString, janeiro);
  const DadosGrafico d = graficoResumoAnual(tabela(2008, 3), linha);
  QCOMPARE(d.titulo, titulo);
  QCOMPARE(d.series[1].valores.at(9).formata(), janeiro);
}

QTEST_MAIN(TstGraficoResumoAnual)
#include "tst_graficoresumoanual.moc"
