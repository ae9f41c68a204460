#pragma once
// What a chart shows, without drawing it: the categories along the bottom
// (months, in the order they happened) and one or more series of amounts.
// Feature logic fills it from its figures; the window kit draws it on screen,
// into a PNG or onto paper, so the window and the command line show the same
// chart.
#include "util/Moeda.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace zuq {

struct SerieGrafico {
  QString nome;          // the legend's text
  QColor cor;            // invalid: the chart's own colour for the series
  QList<Moeda> valores;  // one per category
};

struct DadosGrafico {
  // Barras: the series stand on each other in one bar per category (two
  // series that never both hold a value give bars of two colours, e.g. the
  // previous year's months and this year's). Linhas: one line per series.
  enum class Tipo { Barras, Linhas };
  Tipo tipo = Tipo::Barras;
  QString titulo;
  QStringList categorias;
  QList<SerieGrafico> series;

  bool vazio() const { return categorias.isEmpty() || series.isEmpty(); }
};

}  // namespace zuq
