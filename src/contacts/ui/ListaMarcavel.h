#pragma once
// A list of check boxes shown in a fixed number of columns, the items running
// along each row and on into the next (a scroll bar down the side when they
// do not all fit): the column choices of the contacts' import and export,
// where item i stands for column i of a file or a table.
#include <QListWidget>

namespace zuq {

class ListaMarcavel : public QListWidget {
  Q_OBJECT

 public:
  explicit ListaMarcavel(int colunas, QWidget* pai = nullptr);

  // Replaces the items by these texts, none checked.
  void defineItens(const QStringList& textos);
  // Checks exactly these items (indexes past the end are ignored).
  void defineMarcados(const QList<int>& indices);
  void marcaTodos();
  // The indexes of the checked items, ascending.
  QList<int> marcados() const;
  // The height that shows this many rows of items whole.
  int alturaParaLinhas(int linhas) const;

 protected:
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void ajustaGrade();

  int colunas_;
};

}  // namespace zuq
