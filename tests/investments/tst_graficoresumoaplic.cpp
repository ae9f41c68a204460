// The line chart of the investments' annual summary: the chosen row's twelve
// months in the order they happened, named after the row (and its
// investment for the detail rows); the grand total when no row is chosen.
#include "investments/GraficoResumoAplic.h"

#include <QTest>

using namespace zuq;

namespace {

// Month m of a row holds m × fator reais.
LinhaResumoAplic linha(TipoLinhaResumoAplic tipo, const QString& rotulo, int fator) {
  LinhaResumoAplic l;
  l.tipo = tipo;
  l.rotulo = rotulo;
  for (int i = 0; i < 12; ++i) l.meses[i] = Moeda::deCentavos(int64_t(i + 1) * fator * 100);
  return l;
}

// March 2008, with the rows the summary makes: total, then one block.
ResumoAplicAnual resumo() {
  ResumoAplicAnual r;
  r.ano = 2008;
  r.mes = 3;
  r.linhas = {linha(TipoLinhaResumoAplic::TotalGeral, QStringLiteral("+ Total Geral"), 100),
              linha(TipoLinhaResumoAplic::Aplicacao, QStringLiteral("Poupança"), 100),
              linha(TipoLinhaResumoAplic::Aplicado, QStringLiteral("   - Aplicado"), 10),
              linha(TipoLinhaResumoAplic::Resgate, QStringLiteral("   - Resgate"), 1)};
  return r;
}

}  // namespace

class TstGraficoResumoAplic : public QObject {
  Q_OBJECT

 private slots:
  void mesesNaOrdem();
  void linhaEscolhida_data();
  void linhaEscolhida();
  void semMesNadaADesenhar();
};

// April 2007 .. March 2008, one line.
void TstGraficoResumoAplic::mesesNaOrdem() {
  const DadosGrafico d = graficoResumoAplicAnual(resumo(), 1);
  QCOMPARE(d.tipo, DadosGrafico::Tipo::Linhas);
  QCOMPARE(d.categorias, (QStringList{"Abr/07", "Mai/07", "Jun/07", "Jul/07", "Ago/07", "Set/07",
                                      "Out/07", "Nov/07", "Dez/07", "Jan/08", "Fev/08", "Mar/08"}));
  QCOMPARE(d.series.size(), 1);
  QCOMPARE(d.series[0].valores.size(), 12);
  QCOMPARE(d.series[0].valores.first(), Moeda::deCentavos(40000));  // April
  QCOMPARE(d.series[0].valores.at(8), Moeda::deCentavos(120000));   // December 2007
  QCOMPARE(d.series[0].valores.last(), Moeda::deCentavos(30000));   // March 2008
}

void TstGraficoResumoAplic::linhaEscolhida_data() {
  QTest::addColumn<int>("linha");
  QTest::addColumn<QString>("titulo");
  QTest::addColumn<qint64>("marcoEmCentavos");
  QTest::newRow("nenhuma: o total") << -1 << "Total Geral - 12 meses até Mar/2008" << qint64(30000);
  QTest::newRow("além do fim: o total")
      << 9 << "Total Geral - 12 meses até Mar/2008" << qint64(30000);
  QTest::newRow("aplicação") << 1 << "Poupança - 12 meses até Mar/2008" << qint64(30000);
  QTest::newRow("aplicado") << 2 << "Poupança - Aplicado - 12 meses até Mar/2008" << qint64(3000);
  QTest::newRow("resgate") << 3 << "Poupança - Resgate - 12 meses até Mar/2008" << qint64(300);
}

void TstGraficoResumoAplic::linhaEscolhida() {
  QFETCH(int, linha);
  QFETCH(QString, titulo);
  QFETCH(qint64, marcoEmCentavos);
  const DadosGrafico d = graficoResumoAplicAnual(resumo(), linha);
  QCOMPARE(d.titulo, titulo);
  QCOMPARE(d.series.size(), 1);
  QCOMPARE(d.series[0].valores.last(), Moeda::deCentavos(marcoEmCentavos));
}

void TstGraficoResumoAplic::semMesNadaADesenhar() {
  ResumoAplicAnual r = resumo();
  r.linhas.clear();
  QVERIFY(graficoResumoAplicAnual(r).vazio());
  r = resumo();
  r.mes = 0;
  QVERIFY(graficoResumoAplicAnual(r).vazio());
}

QTEST_MAIN(TstGraficoResumoAplic)
#include "tst_graficoresumoaplic.moc"
