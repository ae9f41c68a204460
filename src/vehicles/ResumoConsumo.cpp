/*
 * Builds the fuel ledger's twelve-month strip. It maps the twelve months ending at the chosen one
 * onto the January-to-December slots of ResumoConsumo::meses, sums tbConsumo per AnoMes, and fills
 * each month's figures and its five display texts. The static label helpers and ordemCronologica
 * serve the strip widget.
 */
#include "vehicles/ResumoConsumo.h"

#include "data/BancoDados.h"
#include "util/Formato.h"
#include "util/TextoUtil.h"
#include "vehicles/CalculoConsumo.h"

#include <QDate>

namespace zuq {

QStringList ResumoConsumo::rotulosLinhas() {
  return {QStringLiteral("Valor"), QStringLiteral("KM"), QStringLiteral("Litros"),
          QStringLiteral("KM/Litro"), QStringLiteral("R$/Litro")};
}

QString ResumoConsumo::cabecalhoColuna(int mes) { return zuqMesporExtenso(mes); }

QString ResumoConsumo::rotuloMes(int mes) { return zuqMesporExtenso(mes).left(3); }

QList<int> ResumoConsumo::ordemCronologica() const {
  QList<int> ordem;
  // Chosen month 3 gives indices 3, 4, …, 11, 0, 1, 2: April of the previous year through March,
  // so the chosen month comes last. An unset month is treated as 12, giving 0 to 11.
  const int escolhido = selecao.mes >= 1 && selecao.mes <= 12 ? selecao.mes : 12;
  for (int k = 1; k <= 12; ++k) ordem << (escolhido + k - 1) % 12;
  return ordem;
}

ResumoConsumo PreencheSomatoriaAnualconsumo(BancoDados& banco, const SelecaoConsumo& selecao) {
  ResumoConsumo r;
  r.selecao = selecao;
  // Every cell starts as a single space, so months without fill-ups show blank.
  for (auto& m : r.meses) m.textos.fill(QStringLiteral(" "));
  if (!selecao.completa()) return r;

  // Twelve consecutive months hit each calendar month once. For example, chosen month 3 starts at
  // month 4 of the previous year, and each slot's anoMes names its own year.
  const QDate inicio = QDate(selecao.ano, selecao.mes, 1).addMonths(-11);
  r.anoMesInicial = inicio.toString(QStringLiteral("yyyyMM"));
  for (int k = 0; k < 12; ++k) {
    const QDate d = inicio.addMonths(k);
    r.meses[d.month() - 1].anoMes = d.toString(QStringLiteral("yyyyMM"));
  }

  auto rs = banco.consulta(
      QStringLiteral("SELECT AnoMes, Sum(Valor) AS SomaDeValor, Sum(KM) AS SomaDeKM, "
                     "Sum(LtsGas) AS SomaDeLtsGas From tbConsumo "
                     "WHERE AnoMes BETWEEN ? AND ? AND CodVeiculo = ? GROUP BY AnoMes"),
      {r.anoMesInicial, selecao.anoMes(), selecao.codVeiculo});
  if (!rs) return r;
  const int cAnoMes = rs->indiceColuna(QStringLiteral("AnoMes"));
  const int cValor = rs->indiceColuna(QStringLiteral("SomaDeValor"));
  const int cKm = rs->indiceColuna(QStringLiteral("SomaDeKM"));
  const int cLitros = rs->indiceColuna(QStringLiteral("SomaDeLtsGas"));
  for (int i = 0; i < rs->quantidadeLinhas(); ++i) {
    // Characters 4 and 5 of "AAAAMM" are the month, which picks its slot. Any other text is
    // skipped.
    const int mes = rs->valor(i, cAnoMes).toString().mid(4, 2).toInt();
    if (mes < 1 || mes > 12) continue;
    ResumoConsumo::Mes& m = r.meses[mes - 1];
    m.temDados = true;
    m.valor = Moeda::deDouble(rs->valor(i, cValor).toDouble());
    m.km = rs->valor(i, cKm).toDouble();
    m.litros = rs->valor(i, cLitros).toDouble();
    // Zero litres divide by 1, so the rates show the plain KM and amount instead of dividing by
    // zero.
    const double divisor = m.litros == 0 ? 1.0 : m.litros;
    m.textos[0] = m.valor.formata(2);
    m.textos[1] = Formato::numero(m.km, QStringLiteral("#,0.00"));
    m.textos[2] = textoNumeroArmazenado(m.litros);
    m.textos[3] = Formato::numero(m.km / divisor, QStringLiteral("#,0.000"));
    m.textos[4] = Formato::numero(m.valor.toDouble() / divisor, QStringLiteral("#,0.000"));
  }
  return r;
}

}  // namespace zuq
