#pragma once
// Helpers the windows share for their grids, combos, lists and placement:
// grid colour styles and sorting, grid and combo look-ups, the year-month
// combo, the font list, centring, clearing, always-on-top, the notification
// area icon and the opening effect.
#include <QString>
#include <array>

class QComboBox;
class QIcon;
class QLineEdit;
class QListWidget;
class QSystemTrayIcon;
class QWidget;
class QDate;
class QColor;

namespace zuq {

class PlanilhaZuq;

// The box takes at most `tamanho` UTF-16 units and never keeps half a
// character: a box cuts what is typed or pasted at its length, and cut there
// an emoji (two units) would leave its first half behind.
void limitaComprimento(QLineEdit& caixa, int tamanho);

// A colour written as the number 0x00BBGGRR (8438015 is 255, 192, 128).
QColor corDeNumero(quint32 bgr);

// Fills the combo with "2006/Janeiro" .. "<year+5>/Dezembro" and shows the
// entry of `hoje`.
void PrencheComboComAnoMes(QComboBox& combo, const QDate& hoje);

// Colours one row from column `col` to `col2` (-1 for both: every column):
// first the background `cor` when not 0, then the style:
// 0 pale green, 1 red, 2 white, 3 pale yellow, 4 light orange backgrounds,
// 5 grey text, 6 black text, 7 pale blue background; others add nothing.
void Preenche_Spread_Cor(PlanilhaZuq& grade, int linha, int estilo, quint32 cor, int col, int col2);

// Sorts rows lin1..lin2 (lin2 0 = the last row; nothing when lin2 < lin1) by
// up to five key columns (0 = unused), each ascending when its flag is set.
void OrdenaSpread(PlanilhaZuq& grade, const std::array<int, 5>& chaves, int lin1, int lin2,
                  const std::array<bool, 5>& crescente);

// Chooses the item of the cell's list whose text (trimmed) equals `texto`;
// when none does, the second item.
void SelecionaItemComboSpread(PlanilhaZuq& grade, int lin, int col, const QString& texto);

// With lin -1: the row of column `col` holding `codigo`; otherwise the column
// of row `lin` holding it. -1 when not found. Texts are compared trimmed.
int LocalizaLinhaSpread(const PlanilhaZuq& grade, const QString& codigo, int lin, int col);

// Combo items keyed by code: the key ("  00" + code) lives in the item's
// Qt::UserRole data.
QString chaveItemCombo(qint64 codigo);
void adicionaItemComChave(QComboBox& combo, const QString& texto, qint64 codigo,
                          const QIcon& icone);
// Selects the first item whose key has the numeric value `valor` and returns
// its position counted from 1; -1 (selection unchanged) when none has.
int LocalizaValorCombo(QComboBox& combo, qint64 valor);

// The installed font families, in the system's order.
void PreencheListaFontes(QListWidget& lista);
void PreencheListaFontes(QComboBox& lista);

// Centres the window on its screen or, given a main window, inside it.
void zuqFormCentraliza(QWidget& formulario, QWidget* principal = nullptr);
// Empties every text field, deselects every combo and list, unticks every
// check box and option button of the window.
void zuqLimparCampos(QWidget& formulario);
// Keeps the window above all others at its place and size.
void zuqFormSempreVisivel(QWidget& formulario);
// Adds (IncluiExclui other than 1) or removes (1) the window's icon in the
// notification area, with the title as its tip (64 characters at most). The
// icon is a child of the window; returns it (nullptr when removed or when the
// system has no notification area).
QSystemTrayIcon* zuqTaskBarIcon(const QString& titulo, QWidget& formulario, int IncluiExclui);
// A short fade of the window: direction 0 when it appears. Never waits.
void zuqZoomCloseToFrom(QWidget& formulario, int direcao);

}  // namespace zuq
