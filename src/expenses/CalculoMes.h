#pragma once
// The month figures: the six header figures with their tooltips, the income
// summary row and the colour of every expense line, computed from the month
// in memory and the database terms it holds. Nothing here reads the
// database, so the window recomputes them on every cell change.
#include "expenses/MovimentoMes.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zuq {

// Background of an expense line, by payment state.
enum class FundoLinha { Vermelho, Laranja, Branco, Verde, Amarelo };

struct CorRgb {
  int r = 0;
  int g = 0;
  int b = 0;
  bool operator==(const CorRgb&) const = default;
};

struct CorLinha {
  FundoLinha fundo = FundoLinha::Branco;
  bool cinza = false;  // grey text: a forecast line
  bool operator==(const CorLinha&) const = default;
};

// Red when due today or earlier (or without a due date), light orange when
// due in one or two days, white later, pale green when paid; pale yellow over
// any of these when the value is 0 or the type blank. Grey text for
// forecasts.
CorLinha corDaLinha(const LinhaDespesa& linha, const QDate& hoje);
CorRgb rgbDoFundo(FundoLinha fundo);
CorRgb rgbDoTexto(bool cinza);
// "vermelho", "laranja", "branco", "verde", "amarelo"; "preto", "cinza".
QString nomeDoFundo(FundoLinha fundo);
QString nomeDoTexto(bool cinza);

// The receipt button of a line: the normal face when it has no receipt,
// orange for a picture, dark orange for a file that is not a picture (its
// name holds "ArqBinario-").
enum class BotaoComprovante { Normal, Imagem, Arquivo };
BotaoComprovante botaoComprovante(const LinhaDespesa& linha);
CorRgb rgbDoBotao(BotaoComprovante botao);  // Normal: {} (the face colour)

struct ValoresMes {
  Moeda despAPagar;      // "Desp à Pagar"
  Moeda despPaga;        // "Desp. Paga"
  Moeda despTotalMes;    // "Desp. Total Mês"
  Moeda previstoInvest;  // "Previsto p/ Invest."
  Moeda saldoCC;         // "Saldo C/C"
  Moeda saldoMenosPend;  // "Saldo - Desp. Pend."
  Moeda pgtoAtual;       // net pay of the payroll rows
  Moeda creditos;
  Moeda debitos;  // zero or negative
  Moeda saldoMesAnterior;
  Moeda vuvovizeTodas;
  // The income summary's third column.
  QString tituloExtrato;  // "Saldo C/C importado em DD/MM/YYYY" or "... ..."
  Moeda extratoSaldo;
  int extratoData = 0;
  QString dicaPrevistoInvest;
  QString dicaSaldoCC;
  QString dicaSaldoMenosPend;
  QList<CorLinha> cores;  // one per expense line, in the month's order
};

ValoresMes CalcularValoresMes(const MovimentoMes& mes, const QDate& hoje);

// Captions, colours and fixed tooltips of the header labels.
inline const QString LegendaDespAPagar = QStringLiteral("Desp à Pagar");
inline const QString LegendaDespPaga = QStringLiteral("Desp. Paga");
inline const QString LegendaDespTotalMes = QStringLiteral("Desp. Total Mês");
inline const QString LegendaPrevistoInvest = QStringLiteral("Previsto p/ Invest.");
inline const QString LegendaSaldoCC = QStringLiteral("Saldo C/C");
inline const QString LegendaSaldoMenosPend = QStringLiteral("Saldo - Desp. Pend.");
inline const QString DicaLegendaPrevistoInvest =
    QStringLiteral("(Pgto atual + Saldo mês anterior) - Vuvovize atual (Todas)");
inline constexpr CorRgb CorDespAPagar{192, 0, 0};
inline constexpr CorRgb CorDespPaga{0, 128, 0};
inline constexpr CorRgb CorAzulMarinho{0, 0, 128};  // total and balance after pending
inline constexpr CorRgb CorPreta{0, 0, 0};
// The income summary's titles.
inline const QString TituloDataSaldo = QStringLiteral("Data Saldo");
inline const QString TituloSaldoCC = QStringLiteral("Saldo C/C");
inline const QString TituloTotalFolha = QStringLiteral("Total Folha Pagto");

}  // namespace zuq
