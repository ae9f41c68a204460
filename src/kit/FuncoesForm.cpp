/*
 * Free helpers that the windows call directly. The grid helpers act only through PlanilhaZuq's
 * public calls and count columns and rows from 1. The combo helpers keep each item's code as a
 * padded string in its item data, which chaveItemCombo writes and LocalizaValorCombo reads back as
 * a number. The window helpers change the placement, contents, flags or opacity of the given
 * window and hold no state of their own, apart from the notification icon, which is found again by
 * its object name.
 */
#include "kit/FuncoesForm.h"

#include "kit/EstiloZuq.h"
#include "kit/PlanilhaZuq.h"
#include "util/FuncoesZuq.h"
#include "util/TextoUtil.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QSystemTrayIcon>
#include <QTextEdit>

namespace zuq {

void limitaComprimento(QLineEdit& caixa, int tamanho) {
  caixa.setMaxLength(tamanho);
  // The box is the connection's context, so the handler is dropped when the box is destroyed.
  // textEdited fires only for a person's edits, not for setText, so the handler's own setText does
  // not call it again.
  QObject::connect(&caixa, &QLineEdit::textEdited, &caixa, [&caixa](const QString& texto) {
    const QString inteiro = semMeiosCaracteres(texto);
    // An unchanged length means nothing was dropped, so the text and caret are left alone.
    if (inteiro.size() == texto.size()) return;
    // The caret stays where it was, less the halves dropped before it.
    const int antes = int(semMeiosCaracteres(texto.left(caixa.cursorPosition())).size());
    caixa.setText(inteiro);
    caixa.setCursorPosition(antes);
  });
}

QColor corDeNumero(quint32 bgr) {
  // The low byte is red, the next green and the third blue, so 0x00FF0000 gives blue (0, 0, 255).
  return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

void PrencheComboComAnoMes(QComboBox& combo, const QDate& hoje) {
  combo.clear();
  combo.addItems(itensAnoMes(hoje));
  // When today's entry is absent, findText gives -1 and nothing is selected.
  combo.setCurrentIndex(combo.findText(textoAnoMes(hoje)));
}

void Preenche_Spread_Cor(PlanilhaZuq& grade, int linha, int estilo, quint32 cor, int col,
                         int col2) {
  const PlanilhaZuq::Bloco bloco{col, linha, col2, linha};
  // Rows below 1 are left untouched.
  if (linha < 1) return;
  // Zero means no extra background, so pure black cannot be asked for through cor. A style
  // background below then paints over this one.
  if (cor != 0) grade.coloreBloco(bloco, corDeNumero(cor));
  switch (estilo) {
    case 0:
      grade.coloreBloco(bloco, QColor(240, 255, 240));
      break;
    case 1:
      grade.coloreBloco(bloco, QColor(255, 50, 50));
      break;
    case 2:
      grade.coloreBloco(bloco, QColor(Qt::white));
      break;
    case 3:
      grade.coloreBloco(bloco, QColor(255, 255, 230));
      break;
    case 4:
      grade.coloreBloco(bloco, corDeNumero(8438015));
      break;
    case 5:
      // Styles 5 and 6 pass no valid background, only a text colour.
      grade.coloreBloco(bloco, QColor(), QColor(128, 128, 128));
      break;
    case 6:
      grade.coloreBloco(bloco, QColor(), QColor(Qt::black));
      break;
    case 7:
      grade.coloreBloco(bloco, QColor(230, 242, 255));
      break;
    default:
      break;
  }
}

void OrdenaSpread(PlanilhaZuq& grade, const std::array<int, 5>& chaves, int lin1, int lin2,
                  const std::array<bool, 5>& crescente) {
  if (lin2 == 0) lin2 = grade.MaxRows();
  if (lin2 < lin1) return;
  QList<PlanilhaZuq::ChaveOrdem> ordem;
  for (size_t i = 0; i < chaves.size(); ++i)
    if (chaves[i] > 0) ordem.append({chaves[i], crescente[i]});
  // Columns -1 to -1 span every column, so whole rows move together.
  grade.ordena({-1, lin1, -1, lin2}, ordem);
}

void SelecionaItemComboSpread(PlanilhaZuq& grade, int lin, int col, const QString& texto) {
  // The cell becomes active first; then each item is chosen in turn until the cell's text matches.
  grade.defineCelulaAtiva(col, lin);
  const int n = int(grade.formato(col, lin).itens.size());
  for (int i = 0; i < n; ++i) {
    grade.defineIndiceLista(col, lin, i);
    if (grade.texto(col, lin).trimmed() == texto.trimmed()) return;
  }
  // With no match the second item (index 1) is chosen, so the cell does not stay on the last item
  // tried.
  grade.defineIndiceLista(col, lin, 1);
}

int LocalizaLinhaSpread(const PlanilhaZuq& grade, const QString& codigo, int lin, int col) {
  const QString alvo = codigo.trimmed();
  // Searches run from the first row or column, so the first match wins.
  if (lin == -1) {
    for (int l = 1; l <= grade.MaxRows(); ++l)
      if (grade.texto(col, l).trimmed() == alvo) return l;
    return -1;
  }
  for (int c = 1; c <= grade.MaxCols(); ++c)
    if (grade.texto(c, lin).trimmed() == alvo) return c;
  return -1;
}

// Code 42 gives "  0042", which LocalizaValorCombo trims and reads back as 42.
QString chaveItemCombo(qint64 codigo) { return QStringLiteral("  00") + QString::number(codigo); }

void adicionaItemComChave(QComboBox& combo, const QString& texto, qint64 codigo,
                          const QIcon& icone) {
  combo.addItem(icone, texto, chaveItemCombo(codigo));
}

int LocalizaValorCombo(QComboBox& combo, qint64 valor) {
  for (int i = 0; i < combo.count(); ++i) {
    bool ok = false;
    // Items whose data is not a number are skipped.
    const qint64 chave = combo.itemData(i).toString().trimmed().toLongLong(&ok);
    if (ok && chave == valor) {
      combo.setCurrentIndex(i);
      return i + 1;
    }
  }
  return -1;
}

void PreencheListaFontes(QListWidget& lista) {
  lista.clear();
  lista.addItems(QFontDatabase::families());
}

void PreencheListaFontes(QComboBox& lista) {
  lista.clear();
  lista.addItems(QFontDatabase::families());
}

void zuqFormCentraliza(QWidget& formulario, QWidget* principal) {
  const QSize tamanho = formulario.frameGeometry().size();
  if (principal) {
    // Inside a main window, a little up and to the left as the program always
    // placed its child windows (100 and 550 twips).
    const QRect area = principal->geometry();
    // Twips become pixels at 15 per pixel: 100 gives 7 and 550 gives 37.
    const int dx = qRound(100 / 15.0), dy = qRound(550 / 15.0);
    formulario.move(area.x() + (area.width() - tamanho.width()) / 2 - dx,
                    area.y() + (area.height() - tamanho.height()) / 2 - dy);
    return;
  }
  // Without a main window, the window is centred in the usable area of its screen.
  QScreen* tela = formulario.screen() ? formulario.screen() : QGuiApplication::primaryScreen();
  // With no screen at all, the window stays where it is.
  if (!tela) return;
  const QRect area = tela->availableGeometry();
  formulario.move(area.x() + (area.width() - tamanho.width()) / 2,
                  area.y() + (area.height() - tamanho.height()) / 2);
}

void zuqLimparCampos(QWidget& formulario) {
  for (QLineEdit* c : formulario.findChildren<QLineEdit*>()) {
    // The line inside an editable combo or a spin box belongs to it; each is
    // cleared by its own kind below.
    if (qobject_cast<QComboBox*>(c->parentWidget()) ||
        qobject_cast<QAbstractSpinBox*>(c->parentWidget()))
      continue;
    c->clear();
  }
  // A number box goes to zero (its minimum when zero is out of range).
  for (QSpinBox* c : formulario.findChildren<QSpinBox*>())
    c->setValue(qBound(c->minimum(), 0, c->maximum()));
  for (QDoubleSpinBox* c : formulario.findChildren<QDoubleSpinBox*>())
    c->setValue(qBound(c->minimum(), 0.0, c->maximum()));
  for (QTextEdit* c : formulario.findChildren<QTextEdit*>()) c->clear();
  for (QPlainTextEdit* c : formulario.findChildren<QPlainTextEdit*>()) c->clear();
  for (QComboBox* c : formulario.findChildren<QComboBox*>()) {
    // Index -1 leaves no item chosen; an editable combo also needs its edit text cleared.
    c->setCurrentIndex(-1);
    if (c->isEditable()) c->clearEditText();
  }
  for (QListWidget* c : formulario.findChildren<QListWidget*>()) {
    c->clearSelection();
    c->setCurrentRow(-1);
  }
  for (QCheckBox* c : formulario.findChildren<QCheckBox*>()) c->setCheckState(Qt::Unchecked);
  for (QRadioButton* c : formulario.findChildren<QRadioButton*>()) {
    // An exclusive group never lets its last button go unticked by itself.
    const bool exclusivo = c->autoExclusive();
    c->setAutoExclusive(false);
    c->setChecked(false);
    c->setAutoExclusive(exclusivo);
  }
}

void zuqFormSempreVisivel(QWidget& formulario) {
  const QRect onde = formulario.geometry();
  const bool visivel = formulario.isVisible();
  // Changing a window flag hides the window and may move it, so the place and the visibility are
  // restored afterwards.
  formulario.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  formulario.setGeometry(onde);
  if (visivel) formulario.show();
}

QSystemTrayIcon* zuqTaskBarIcon(const QString& titulo, QWidget& formulario, int IncluiExclui) {
  // The icon is looked up by object name among direct children only, so repeated calls reuse one
  // icon rather than stacking new ones.
  auto* atual = formulario.findChild<QSystemTrayIcon*>(QStringLiteral("zuqTaskBarIcon"),
                                                       Qt::FindDirectChildrenOnly);
  if (IncluiExclui == 1) {
    // Deleting the icon removes it from the notification area; with no icon this is a no-op.
    delete atual;
    return nullptr;
  }
  if (!QSystemTrayIcon::isSystemTrayAvailable()) return nullptr;
  if (!atual) {
    atual = new QSystemTrayIcon(&formulario);
    atual->setObjectName(QStringLiteral("zuqTaskBarIcon"));
  }
  // A window without an icon of its own shows the program's resource icon.
  atual->setIcon(formulario.windowIcon().isNull() ? QIcon(QStringLiteral(":/kit/icone.png"))
                                                  : formulario.windowIcon());
  atual->setToolTip(titulo.left(64));
  atual->show();
  return atual;
}

void zuqZoomCloseToFrom(QWidget& formulario, int direcao) {
  // The fade runs only for the appearing direction, only for top-level windows and only with
  // animations on; otherwise the window simply appears.
  if (direcao != 0 || !formulario.isWindow() || !animacoesAtivas()) return;
  auto* efeito = new QPropertyAnimation(&formulario, "windowOpacity", &formulario);
  efeito->setDuration(180);
  efeito->setStartValue(0.0);
  efeito->setEndValue(1.0);
  // The animation is a child of the window and deletes itself when it stops.
  efeito->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace zuq
