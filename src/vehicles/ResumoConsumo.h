#pragma once
// The last-twelve-months strip of the fuel ledger: for each month from 11
// months before the chosen one up to it, the sums of amount, KM and litres
// and the two rates, with the strip's colours and legends.
#include "util/Moeda.h"
#include "vehicles/SelecaoConsumo.h"

#include <QRgb>
#include <QString>
#include <QStringList>
#include <array>

namespace zuq {

class BancoDados;

struct ResumoConsumo {
  // One month of the strip (column mes + 1 of the sheet).
  struct Mes {
    QString anoMes;  // "AAAAMM"
    bool temDados = false;
    Moeda valor;
    double km = 0;
    double litros = 0;
    // Rows 1..5: "#,0.00", "#,0.00", the stored sum, "#,0.000", "#,0.000";
    // a single space each when the month has no fill-up.
    std::array<QString, 5> textos;
  };

  SelecaoConsumo selecao;
  QString anoMesInicial;      // "AAAAMM", 11 months before the chosen month
  std::array<Mes, 12> meses;  // index 0 = January .. 11 = December

  // Row labels (column 1), column headers, the labels above the strip.
  static QStringList rotulosLinhas();       // "Valor", "KM", "Litros", "KM/Litro", "R$/Litro"
  static QString cabecalhoColuna(int mes);  // "Janeiro" .. "Dezembro"
  static QString rotuloMes(int mes);        // lblPC(1..12): "Jan" .. "Dez"
  static QString titulo() { return QStringLiteral("Consumo do Mês"); }  // lblPC(13)
  static QString dicaTela() { return QStringLiteral("Últimos 12 meses"); }
  static QString legendaQuadro() { return QStringLiteral("Resumo   >>>"); }

  // Colours: the whole strip, the chosen month's column, the legend swatches
  // of the chosen year and of the year before.
  static constexpr QRgb corFundo = 0xFFFFFFEA;         // RGB(255,255,234)
  static constexpr QRgb corMesEscolhido = 0xFFB9DCFF;  // RGB(185,220,255)
  static constexpr QRgb corAnoAtual = 0xFF8080FF;      // RGB(128,128,255)
  static constexpr QRgb corAnoAnterior = 0xFF808080;   // RGB(128,128,128)

  // Text colour of lblPC(mes): the chosen year's for months up to the chosen
  // one, the previous year's after it.
  QRgb corRotuloMes(int mes) const { return mes <= selecao.mes ? corAnoAtual : corAnoAnterior; }
  QString legendaAnoAtual() const { return QString::number(selecao.ano); }
  QString legendaAnoAnterior() const { return QString::number(selecao.ano - 1); }
  // The twelve months oldest first (as index 0..11 of `meses`).
  QList<int> ordemCronologica() const;
};

// The strip for a selection; an incomplete selection gives an empty strip.
// Sums come from the database; the rates divide by 1 when the litres sum 0.
ResumoConsumo PreencheSomatoriaAnualconsumo(BancoDados& banco, const SelecaoConsumo& selecao);

}  // namespace zuq
