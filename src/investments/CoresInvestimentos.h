#pragma once
// The colours the investment and stock windows paint, as red, green, blue.
// The windows turn them into their own colour type; the command line names
// the text colours of the stock sheet.
#include <QString>
#include <cstdint>

namespace zuq {

struct CorInvestimento {
  uint8_t r = 0, g = 0, b = 0;
  constexpr bool operator==(const CorInvestimento&) const = default;
};

namespace CoresInvestimentos {

// Investment ledger: the last-12-months strip and its legend.
inline constexpr CorInvestimento fundoFaixa{255, 255, 234};
inline constexpr CorInvestimento fundoMesEscolhido{185, 220, 255};
inline constexpr CorInvestimento anoAtual{128, 128, 255};     // picAnoAtual (&H00FF8080)
inline constexpr CorInvestimento anoAnterior{128, 128, 128};  // picAnoAnt (&H00808080)
inline constexpr CorInvestimento textoCalculado{0, 0, 255};   // "Taxa" and "Valor Juros"

// Annual summary.
inline constexpr CorInvestimento resumoTotalMeses{223, 239, 255};
inline constexpr CorInvestimento resumoAplicacaoRotulo{223, 230, 230};
inline constexpr CorInvestimento resumoAplicacaoMeses{224, 224, 224};  // &H00E0E0E0
inline constexpr CorInvestimento resumoDetalheRotulo{235, 249, 255};
inline constexpr CorInvestimento resumoDetalheMeses{255, 255, 255};
inline constexpr CorInvestimento resumoAnoAnterior{128, 128, 128};  // text of the months of Y − 1

// Stock sheet: row backgrounds by status, fixed text colours of FormataSpread.
inline constexpr CorInvestimento linhaAnalise{255, 255, 255};
inline constexpr CorInvestimento linhaComprada{255, 255, 230};
inline constexpr CorInvestimento linhaLiquidada{240, 255, 240};
inline constexpr CorInvestimento textoTotais{128, 128, 128};   // columns 7 and 12
inline constexpr CorInvestimento textoVendaMinima{0, 0, 255};  // column 16
inline constexpr CorInvestimento textoTaxas{255, 0, 0};        // columns 24, 25, 26

}  // namespace CoresInvestimentos

// The text colours the stock figures switch between.
enum class CorAcao { Preto, VerdeEscuro, Vermelho, Verde };

constexpr CorInvestimento rgbCorAcao(CorAcao c) {
  switch (c) {
    case CorAcao::VerdeEscuro:
      return {0, 64, 0};
    case CorAcao::Vermelho:
      return {255, 0, 0};
    case CorAcao::Verde:
      return {0, 255, 0};
    case CorAcao::Preto:
      break;
  }
  return {0, 0, 0};
}

// "preto", "verde-escuro", "vermelho", "verde".
QString nomeCorAcao(CorAcao c);

}  // namespace zuq
