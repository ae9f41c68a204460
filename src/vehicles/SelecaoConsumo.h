#pragma once
// What the fuel ledger shows: a year, a month and a vehicle. A window keeps
// the selection its sheet was loaded for and saves under it, whatever the
// combos show by then.
#include <QString>

namespace zuq {

struct SelecaoConsumo {
  int ano = 0;         // 0: no year chosen
  int mes = 0;         // 1..12; 0: no month chosen
  int codVeiculo = 0;  // 0: no vehicle chosen

  bool completa() const { return ano > 0 && mes >= 1 && mes <= 12 && codVeiculo > 0; }
  // "AAAAMM"
  QString anoMes() const {
    return QStringLiteral("%1%2")
        .arg(ano, 4, 10, QLatin1Char('0'))
        .arg(mes, 2, 10, QLatin1Char('0'));
  }
  bool operator==(const SelecaoConsumo&) const = default;
};

}  // namespace zuq
