/*
 * Item delegate that asks PlanilhaZuq for each cell's format and builds, fills, saves and paints
 * the cell accordingly. Model indexes are 0-based while the grid's own calls count columns and
 * rows from 1, so every method adds 1 first. Text, number, date and list cells use real editors,
 * whose value goes to entradaDaPessoa in setModelData. Tick boxes and buttons get no editor and
 * are driven from editorEvent instead, which toggles the box through entradaDaPessoa or emits
 * BotaoClicado.
 */
#include "kit/DelegadoPlanilha.h"

#include "kit/FuncoesForm.h"
#include "kit/PlanilhaZuq.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>

namespace zuq {

using Tipo = PlanilhaZuq::TipoCelula;

DelegadoPlanilha::DelegadoPlanilha(PlanilhaZuq* planilha)
    : QStyledItemDelegate(planilha), planilha_(planilha) {}

QWidget* DelegadoPlanilha::createEditor(QWidget* pai, const QStyleOptionViewItem&,
                                        const QModelIndex& indice) const {
  const auto f = planilha_->formato(indice.column() + 1, indice.row() + 1);
  switch (f.tipo) {
    // These kinds get no editor; they react to clicks and keys in editorEvent instead.
    case Tipo::Caixa:
    case Tipo::Botao:
      return nullptr;
    case Tipo::Lista: {
      auto* combo = new QComboBox(pai);
      combo->addItems(f.itens);
      combo->setEditable(f.editavel);
      combo->setFrame(false);
      // Choosing an item ends the edit, as a person expects from a list.
      auto* self = const_cast<DelegadoPlanilha*>(this);
      connect(combo, &QComboBox::activated, self, [self, combo] {
        emit self->commitData(combo);
        emit self->closeEditor(combo, QAbstractItemDelegate::NoHint);
      });
      return combo;
    }
    default:
      break;
  }
  auto* linha = new QLineEdit(pai);
  linha->setFrame(false);
  // Only text cells with a positive maximum are limited.
  if (f.tipo == Tipo::Texto && f.tamanhoMaximo > 0) limitaComprimento(*linha, f.tamanhoMaximo);
  if (f.tipo == Tipo::Numero) {
    linha->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The pattern accepts optional spaces, an optional minus, then digits, dots and commas in any
    // order, so both "-1.234,5" and "1,2,3" pass. It only filters keystrokes; the value itself is
    // checked in entradaDaPessoa.
    linha->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(R"(\s*-?[0-9.,]*\s*)")), linha));
  } else if (f.tipo == Tipo::Data) {
    linha->setAlignment(Qt::AlignCenter);
    // Ten characters is the length of the DD/MM/AAAA form, and the validator below admits only
    // digits and slashes.
    linha->setMaxLength(10);
    linha->setPlaceholderText(QStringLiteral("DD/MM/AAAA"));
    linha->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(R"(\s*[0-9/]*\s*)")), linha));
  }
  return linha;
}

void DelegadoPlanilha::setEditorData(QWidget* editor, const QModelIndex& indice) const {
  const int col = indice.column() + 1, lin = indice.row() + 1;
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    const int i = planilha_->indiceLista(col, lin);
    // A negative index clears the selection. An editable combo then shows the cell's stored text,
    // so a value typed earlier that is not in the list survives reopening.
    combo->setCurrentIndex(i);
    if (combo->isEditable() && i < 0) combo->setEditText(planilha_->texto(col, lin));
  } else if (auto* linha = qobject_cast<QLineEdit*>(editor)) {
    linha->setText(planilha_->texto(col, lin));
  }
}

void DelegadoPlanilha::setModelData(QWidget* editor, QAbstractItemModel*,
                                    const QModelIndex& indice) const {
  const int col = indice.column() + 1, lin = indice.row() + 1;
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    // The choice counts as taken from the list only when an item is current and, in an editable
    // combo, the edit text still equals that item. With items "A" and "B", "B" current but "Bx"
    // typed, the text is passed with -2 instead of an index.
    const bool escolheuDaLista =
        combo->currentIndex() >= 0 &&
        (!combo->isEditable() || combo->currentText() == combo->itemText(combo->currentIndex()));
    planilha_->entradaDaPessoa(col, lin, combo->currentText(),
                               escolheuDaLista ? combo->currentIndex() : -2);
  } else if (auto* linha = qobject_cast<QLineEdit*>(editor)) {
    planilha_->entradaDaPessoa(col, lin, linha->text());
  }
}

void DelegadoPlanilha::paint(QPainter* p, const QStyleOptionViewItem& opcao,
                             const QModelIndex& indice) const {
  const auto f = planilha_->formato(indice.column() + 1, indice.row() + 1);
  if (f.tipo != Tipo::Caixa && f.tipo != Tipo::Botao) {
    QStyledItemDelegate::paint(p, opcao, indice);
    // The arrow is drawn only on list cells that the model lets be edited.
    if (f.tipo == Tipo::Lista && (indice.flags() & Qt::ItemIsEditable)) {
      // A small arrow tells the person that the cell offers a list.
      QStyleOption seta;
      // A 9x9 square placed 14 pixels in from the cell's right edge and centred vertically.
      seta.rect = QRect(opcao.rect.right() - 14, opcao.rect.center().y() - 4, 9, 9);
      seta.palette = opcao.palette;
      seta.state = QStyle::State_Enabled;
      QApplication::style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &seta, p);
    }
    return;
  }
  // The background (colour, selection) without the text.
  QStyleOptionViewItem fundo = opcao;
  // initStyleOption fills in colour and selection from the model; emptying the text lets the style
  // draw only the background.
  initStyleOption(&fundo, indice);
  fundo.text.clear();
  QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &fundo, p, opcao.widget);

  if (f.tipo == Tipo::Caixa) {
    QStyleOptionButton caixa;
    const int lado = 14;
    caixa.rect =
        QRect(opcao.rect.center().x() - lado / 2, opcao.rect.center().y() - lado / 2, lado, lado);
    // A box is ticked when the cell's text is exactly "1"; any other text draws it clear.
    caixa.state =
        QStyle::State_Enabled |
        (indice.data().toString() == QLatin1String("1") ? QStyle::State_On : QStyle::State_Off);
    caixa.palette = opcao.palette;
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &caixa, p, opcao.widget);
    return;
  }
  QStyleOptionButton botao;
  botao.rect = opcao.rect.adjusted(2, 2, -2, -2);
  botao.text = indice.data().toString();
  botao.state = QStyle::State_Enabled | QStyle::State_Raised;
  botao.palette = opcao.palette;
  // An invalid button colour keeps the palette's own face.
  if (f.corBotao.isValid()) {
    botao.palette.setColor(QPalette::Button, f.corBotao);
    botao.palette.setColor(QPalette::Window, f.corBotao);
  }
  // The painter state is saved around the style call, so a style that changes the painter does not
  // carry that change into later cells.
  p->save();
  QApplication::style()->drawControl(QStyle::CE_PushButton, &botao, p, opcao.widget);
  p->restore();
}

bool DelegadoPlanilha::editorEvent(QEvent* evento, QAbstractItemModel* modelo,
                                   const QStyleOptionViewItem& opcao, const QModelIndex& indice) {
  const int col = indice.column() + 1, lin = indice.row() + 1;
  const Tipo tipo = planilha_->tipo(col, lin);
  // Other kinds get the base handling, which opens editors.
  if (tipo != Tipo::Caixa && tipo != Tipo::Botao)
    return QStyledItemDelegate::editorEvent(evento, modelo, opcao, indice);

  bool aciona = false;
  if (evento->type() == QEvent::MouseButtonRelease) {
    auto* m = static_cast<QMouseEvent*>(evento);
    // A release counts only with the left button inside the cell, so a press dragged off the cell
    // does nothing.
    aciona = m->button() == Qt::LeftButton && opcao.rect.contains(m->position().toPoint());
  } else if (evento->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(evento)->key();
    aciona = k == Qt::Key_Space || k == Qt::Key_Select;
  } else if (evento->type() == QEvent::MouseButtonDblClick) {
    return true;  // a double click is two clicks, never an editor
  }
  // Returning false leaves unhandled events to the view.
  if (!aciona) return false;
  if (tipo == Tipo::Botao) {
    // The signal carries the 1-based column and row.
    emit planilha_->BotaoClicado(col, lin);
    return true;
  }
  const bool marcada = planilha_->texto(col, lin) == QLatin1String("1");
  // The toggle goes through entradaDaPessoa as a "0" or "1", the same way typed values do, so the
  // grid checks it like any other entry.
  planilha_->entradaDaPessoa(col, lin, marcada ? QStringLiteral("0") : QStringLiteral("1"));
  return true;
}

}  // namespace zuq
