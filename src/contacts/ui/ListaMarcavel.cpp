/*
 * Lays a QListWidget's checkable items out as a grid with a fixed number of columns. The
 * constructor sets a wrapping left-to-right flow. ajustaGrade then works out the cell size from
 * the viewport width: after construction, after each refill and on every resize, so the column
 * count holds as the width changes. Items are read and set only by their index.
 */
#include "contacts/ui/ListaMarcavel.h"

#include <QResizeEvent>
#include <QStyle>
#include <QTextDocument>

namespace zuq {

// At least one column, so the width division in ajustaGrade never divides by zero.
ListaMarcavel::ListaMarcavel(int colunas, QWidget* pai)
    : QListWidget(pai), colunas_(qMax(1, colunas)) {
  setViewMode(QListView::ListMode);
  setFlow(QListView::LeftToRight);
  setWrapping(true);
  setResizeMode(QListView::Adjust);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // The width is split among the columns, so only the vertical bar is ever needed.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTextElideMode(Qt::ElideRight);
  ajustaGrade();
}

void ListaMarcavel::defineItens(const QStringList& textos) {
  clear();
  for (const QString& t : textos) {
    // The list owns the item, and clear() in the next refill deletes it.
    auto* item = new QListWidgetItem(t, this);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    // The names may come from a file's first line: escaped, so markup in
    // them shows as written.
    item->setToolTip(Qt::convertFromPlainText(t));
  }
  ajustaGrade();
}

void ListaMarcavel::defineMarcados(const QList<int>& indices) {
  // Only existing items are visited, so indexes out of range or repeated have no effect.
  for (int i = 0; i < count(); ++i)
    item(i)->setCheckState(indices.contains(i) ? Qt::Checked : Qt::Unchecked);
}

void ListaMarcavel::marcaTodos() {
  for (int i = 0; i < count(); ++i) item(i)->setCheckState(Qt::Checked);
}

QList<int> ListaMarcavel::marcados() const {
  QList<int> r;
  for (int i = 0; i < count(); ++i)
    if (item(i)->checkState() == Qt::Checked) r << i;
  return r;
}

int ListaMarcavel::alturaParaLinhas(int linhas) const {
  // Same row height as ajustaGrade's cells, plus both frames and a margin: font height 16, frame 1
  // and 3 rows give 3 × 24 + 2 + 10 = 84.
  return linhas * (fontMetrics().height() + 8) + 2 * frameWidth() + 10;
}

void ListaMarcavel::resizeEvent(QResizeEvent* evento) {
  QListWidget::resizeEvent(evento);
  ajustaGrade();
}

void ListaMarcavel::ajustaGrade() {
  // The layout keeps room for the scroll bar that more rows would bring.
  const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  // Viewport 400, bar 16 and 3 columns give (400 − 16 − 1) / 3 = 127 pixels per cell; narrow
  // widths never go under 40.
  const int largura = qMax(40, (maximumViewportSize().width() - barra - 1) / colunas_);
  const int altura = fontMetrics().height() + 8;
  if (gridSize() != QSize(largura, altura)) setGridSize(QSize(largura, altura));
}

}  // namespace zuq
