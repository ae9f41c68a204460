#pragma once
// One line of the fuel ledger sheet as the sheet shows it: the texts of its
// eight columns. Loaded lines keep the stored figures as they were written
// (odometer "12450,00"); a line recomputed after an edit shows them computed
// ("12.450,00"). The ninth column, the "$$" button, holds no value.
#include <QString>

namespace zuq {

struct LinhaConsumo {
  QString data;           // 1 "DD/MM/AAAA", empty on the blank entry line
  QString valor;          // 2 amount paid, "1.234,56"
  QString km;             // 3 kilometres driven since the previous fill-up
  QString litros;         // 4 litres
  QString reaisPorLitro;  // 5 "#0.000"
  QString kmPorLitro;     // 6 "#0.000"
  QString hodometro;      // 7 odometer after this fill-up
  QString posto;          // 8 filling station

  bool temData() const { return !data.trimmed().isEmpty(); }
  bool operator==(const LinhaConsumo&) const = default;
};

}  // namespace zuq
