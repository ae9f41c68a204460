#pragma once
#include <QMetaType>
#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>

namespace zuq {

// Money as a fixed-point number of ten-thousandths (four decimals). Sums and
// products by whole numbers are exact; rounding happens only where asked.
// It travels in a QVariant (QVariant::fromValue) and binds as a SQL value.
class Moeda {
 public:
  static constexpr int64_t Escala = 10000;

  constexpr Moeda() = default;
  static constexpr Moeda deDezMilesimos(int64_t v) {
    Moeda m;
    m.v_ = v;
    return m;
  }
  static constexpr Moeda deCentavos(int64_t c) { return deDezMilesimos(c * 100); }
  // Rounds to four decimals, halves away from zero (the decimal text of the
  // double is rounded, so 2.675 becomes 2,6750 and not 2,6749).
  static Moeda deDouble(double v);
  // Reads what a person or a file wrote: with a comma it is Brazilian
  // ("1.234,56", points group thousands); without one a point is the decimal
  // mark ("-1234.50"). Blanks around it are allowed; nothing else is.
  static std::optional<Moeda> deTexto(QStringView texto);

  constexpr int64_t dezMilesimos() const { return v_; }
  double toDouble() const { return double(v_) / Escala; }

  // Rounds to 0..4 decimals, halves to even (the currency type's rule).
  Moeda arredondaPar(int casas) const;
  // Rounds to 0..4 decimals, halves away from zero (what the display does).
  Moeda arredonda(int casas) const;
  // "1.234,56" with the given number of decimals (rounded half away from zero).
  QString formata(int casas = 2) const;
  // The text the program writes into the database: "1.234,56", with two
  // decimals, or the three or four the value has, so nothing is lost.
  QString textoGravacao() const;

  constexpr Moeda operator+(Moeda o) const { return deDezMilesimos(v_ + o.v_); }
  constexpr Moeda operator-(Moeda o) const { return deDezMilesimos(v_ - o.v_); }
  constexpr Moeda operator-() const { return deDezMilesimos(-v_); }
  constexpr Moeda operator*(int64_t n) const { return deDezMilesimos(v_ * n); }
  Moeda& operator+=(Moeda o) {
    v_ += o.v_;
    return *this;
  }
  Moeda& operator-=(Moeda o) {
    v_ -= o.v_;
    return *this;
  }
  // Product with a factor (a rate, a quantity), rounded to four decimals
  // half to even.
  Moeda multiplica(double fator) const;
  constexpr auto operator<=>(const Moeda&) const = default;

 private:
  int64_t v_ = 0;
};

}  // namespace zuq

// Travels in a QVariant: bound to a statement it is written as the program
// writes an amount (see ComandoSql::vincula).
Q_DECLARE_METATYPE(zuq::Moeda)
