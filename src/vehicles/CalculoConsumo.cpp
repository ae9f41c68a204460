/*
 * Turns the fuel ledger sheet's texts into figures and back. pt-BR figures are read into Moeda
 * values, and a line's odometer and rates are recomputed from the odometer of the line below it.
 * The sheet is kept newest first, with undated lines on top. The sheet-wide CalcularValoresMes
 * picks the previous odometer text (the next line down, or the previous-month label for the last
 * line) and hands that single line to the one-line overload. No state is shared: each function
 * works only on what it is given.
 */
#include "vehicles/CalculoConsumo.h"

#include "data/AuxiliaresDados.h"
#include "util/Formato.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace zuq {

namespace {

// Both counts share one scale, so their plain quotient is the rate. For example, 180,00 over 30
// litres is 1800000 / 300000 = 6, shown with three decimals. The denominator must not be zero,
// which is why CalcularValoresMes swaps zero litres for one before calling.
QString razao(Moeda numerador, Moeda denominador) {
  // Both in ten-thousandths: their quotient is the rate itself.
  const double r = double(numerador.dezMilesimos()) / double(denominador.dezMilesimos());
  return Formato::numero(r, QStringLiteral("#0.000"));
}

}  // namespace

// Builds the fixed 10-decimal form first and falls back to it only when the 15-digit form uses an
// exponent. For example, 1e-20 gives "0.0000000000", which trims to "0". Trailing zeros and a bare
// point are then cut: 450.0 gives "450" and 30.5 gives "30,5".
QString textoNumeroArmazenado(double valor) {
  if (!std::isfinite(valor)) return QString();
  QString t = QString::number(valor, 'f', 10);
  // 15 significant digits, as the stored number reads back.
  const QString curto = QString::number(valor, 'g', 15);
  if (!curto.contains(QLatin1Char('e'), Qt::CaseInsensitive)) t = curto;
  if (t.contains(QLatin1Char('.'))) {
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
  }
  // A tiny negative value trims to "-0", which would otherwise be shown.
  if (t == QLatin1String("-0")) t = QStringLiteral("0");
  t.replace(QLatin1Char('.'), QLatin1Char(','));
  return t;
}

std::optional<Moeda> leFiguraConsumo(const QString& texto) {
  const QString t = texto.trimmed();
  // Blank reads as a zero Moeda rather than nullopt, so empty cells count as 0 instead of failing
  // the line.
  if (t.isEmpty()) return Moeda();
  // The sheet shows pt-BR numbers: "12.000" is twelve thousand.
  static const QRegularExpression milhares(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+$"));
  // Only a text made wholly of dot-separated three-digit groups loses its dots: "12.000" becomes
  // "12000", while "30.5" does not match and goes to Moeda::deTexto unchanged.
  if (milhares.match(t).hasMatch()) return Moeda::deTexto(QString(t).remove(QLatin1Char('.')));
  return Moeda::deTexto(t);
}

Moeda hodometroInicial(const QString& textoHodometroAnterior) {
  const auto h = leFiguraConsumo(textoHodometroAnterior);
  return h ? h->arredondaPar(0) : Moeda();
}

// The date is checked and all three figures are read before any field is written, so a false
// return leaves the line as it was. For example, a previous odometer "12.000", KM "450", litres
// "30" and amount "180" give odometer 12450, R$/litre 6 and km/litre 15.
bool CalcularValoresMes(LinhaConsumo& linha, const QString& textoHodometroAnterior) {
  if (!Formato::leData(linha.data.trimmed())) return false;
  const auto valor = leFiguraConsumo(linha.valor);
  const auto km = leFiguraConsumo(linha.km);
  auto litros = leFiguraConsumo(linha.litros);
  if (!valor || !km || !litros) return false;
  if (*litros == Moeda()) litros = Moeda::deDezMilesimos(Moeda::Escala);
  linha.hodometro = (hodometroInicial(textoHodometroAnterior) + *km).formata(2);
  linha.reaisPorLitro = razao(*valor, *litros);
  linha.kmPorLitro = razao(*km, *litros);
  return true;
}

bool CalcularValoresMes(QList<LinhaConsumo>& planilha, int indice, int coluna,
                        const QString& kmUltimoMes) {
  if (!colunaRecalcula(coluna) || indice < 0 || indice >= planilha.size()) return false;
  const QString anterior =
      indice == planilha.size() - 1 ? kmUltimoMes : planilha.at(indice + 1).hodometro;
  return CalcularValoresMes(planilha[indice], anterior);
}

bool NovoConsumo(QList<LinhaConsumo>& planilha) {
  // A new line is added only when the top line already has a date, so the sheet never holds two
  // blank entry lines on top.
  if (!planilha.isEmpty() && !planilha.first().temData()) return false;
  planilha.prepend(LinhaConsumo());
  return true;
}

SelecaoConsumo selecaoConsumo(const QString& ano, const QString& nomeMes, int codVeiculo) {
  SelecaoConsumo s;
  bool ok = false;
  const int a = ano.trimmed().toInt(&ok);
  // A year that is not a number, or is not positive, becomes 0, as does a vehicle code of 0 or
  // less.
  s.ano = ok && a > 0 ? a : 0;
  s.mes = RetornaMes(nomeMes.trimmed());
  s.codVeiculo = codVeiculo > 0 ? codVeiculo : 0;
  return s;
}

void ordenaPlanilhaConsumo(QList<LinhaConsumo>& planilha) {
  auto dia = [](const LinhaConsumo& l) {
    const auto d = Formato::leData(l.data.trimmed());
    // Undated lines get the largest day, so the descending comparison below places them first.
    return d ? d->toJulianDay() : std::numeric_limits<qint64>::max();
  };
  // The stable sort keeps same-day lines in their existing order, such as the loaded order of
  // higher odometer first.
  std::stable_sort(planilha.begin(), planilha.end(),
                   [&](const LinhaConsumo& a, const LinhaConsumo& b) { return dia(a) > dia(b); });
}

QString ExcluirLinhaConsumo(QList<LinhaConsumo>& planilha, int indice) {
  if (indice < 0 || indice >= planilha.size())
    return QStringLiteral("Para excluir deverá selecionar a linha desejada!");
  planilha.removeAt(indice);
  // The sheet is re-sorted after the removal so any blank entry line returns to the top.
  ordenaPlanilhaConsumo(planilha);
  return QString();
}

std::optional<PreenchimentoGeraMovDesp> dadosGeraMovDesp(const LinhaConsumo& linha) {
  const auto data = Formato::leData(linha.data.trimmed());
  if (!data) return std::nullopt;
  PreenchimentoGeraMovDesp p;
  p.dataDespesa = *data;
  const auto valor = leFiguraConsumo(linha.valor);
  // An amount that does not read becomes 0 here rather than refusing the fill-up.
  p.valorPrimeiraParcela = (valor ? *valor : Moeda()).formata(2);
  p.observacao = linha.posto.trimmed();
  return p;
}

QStringList anosConsumo(const QDate& hoje) {
  QStringList anos;
  // An invalid QDate reports year 0, so the loop runs zero times and the list is empty.
  for (int a = 2006; a <= hoje.year() + 5; ++a) anos << QString::number(a);
  return anos;
}

}  // namespace zuq
