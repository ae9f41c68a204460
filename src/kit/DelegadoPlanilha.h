#pragma once
// Draws and edits the cells of PlanilhaZuq by their kind: line editors for
// text, numbers and dates, a combo for drop-down lists, a centred tick box and
// a button with its face colour. Every value a person enters goes back through
// PlanilhaZuq::entradaDaPessoa, which checks it.
#include <QStyledItemDelegate>

namespace zuq {

class PlanilhaZuq;

class DelegadoPlanilha : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit DelegadoPlanilha(PlanilhaZuq* planilha);

  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao,
                        const QModelIndex& indice) const override;
  void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* modelo,
                    const QModelIndex& indice) const override;
  void paint(QPainter* pintor, const QStyleOptionViewItem& opcao,
             const QModelIndex& indice) const override;

 protected:
  bool editorEvent(QEvent* evento, QAbstractItemModel* modelo, const QStyleOptionViewItem& opcao,
                   const QModelIndex& indice) override;

 private:
  PlanilhaZuq* planilha_;
};

}  // namespace zuq
