/*
 * Spreadsheet-style grid over QTableWidget, addressed by 1-based column and row, where row 0 is
 * the column header and column 0 the row header. Each cell's kind (text, number or amount, date,
 * list, tick box, button) is an entry in a shared list of formats; items point to it by index in a
 * custom data role, next to a list-index role, and per-column prototype items seed new cells.
 * Program writes pass through normaliza without range checks, while typed, pasted and cleared
 * input goes through entradaDaPessoa, which checks the value and refuses with a beep and a
 * tooltip. Silencio counts program-made changes, Lote folds model signals into one repaint, and
 * edit, closeEditor and move turn Qt's editing into EditMode, Change and keyboard movement.
 */
#include "kit/PlanilhaZuq.h"

#include "kit/DelegadoPlanilha.h"
#include "util/Formato.h"
#include "util/Moeda.h"
#include "util/TextoUtil.h"

#include <QApplication>
#include <QClipboard>
#include <QCollator>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QToolTip>
#include <algorithm>

namespace zuq {

namespace {

// Custom item roles: the index into formatos_ of the cell's kind, and the chosen list entry, -1
// when there is none.
constexpr int kPapelFormato = Qt::UserRole + 1;
constexpr int kPapelIndice = Qt::UserRole + 2;

// Display pattern for Formato::numero: 2 decimals give "#,0.00", 0 gives "#,0" with no decimal
// point.
QString padraoNumero(int casas) {
  return casas > 0 ? QStringLiteral("#,0.") + QString(casas, QLatin1Char('0'))
                   : QStringLiteral("#,0");
}

// A person writes "1.500" for one thousand five hundred: points followed by
// groups of three digits and no comma are thousands, not decimals.
std::optional<double> leNumeroDigitado(const QString& texto) {
  // "1.500" and "-12.345.678" match and lose their points, reading 1500 and -12345678; "1.5" and
  // "1.5000" do not match and go to leNumero as written.
  static const QRegularExpression milhares(QStringLiteral(R"(^\s*-?\d{1,3}(\.\d{3})+\s*$)"));
  if (milhares.match(texto).hasMatch()) {
    QString t = texto;
    return Formato::leNumero(t.remove(QLatin1Char('.')));
  }
  return Formato::leNumero(texto);
}

// The same for an amount, read exactly.
std::optional<Moeda> leMoedaDigitada(const QString& texto, bool daPessoa) {
  static const QRegularExpression milhares(QStringLiteral(R"(^\s*-?\d{1,3}(\.\d{3})+\s*$)"));
  // Only typed input gets the thousands reading; text written by the program goes straight to
  // Moeda::deTexto.
  if (daPessoa && milhares.match(texto).hasMatch()) {
    QString t = texto;
    return Moeda::deTexto(t.remove(QLatin1Char('.')));
  }
  return Moeda::deTexto(texto);
}

// Empty, "0", "false", "não" and "nao" clear a tick box; "1", "-1", "true", "sim" and "x" set it,
// case ignored. Any other number counts as set when nonzero, but only for program writes, so a
// person typing "2" gets nullopt.
std::optional<bool> leMarca(const QString& texto, bool daPessoa) {
  const QString t = texto.trimmed().toLower();
  if (t.isEmpty() || t == u"0" || t == u"false" || t == u"não" || t == u"nao") return false;
  if (t == u"1" || t == u"-1" || t == u"true" || t == u"sim" || t == u"x") return true;
  bool ok = false;
  const double n = t.toDouble(&ok);
  if (ok && !daPessoa) return n != 0;
  return std::nullopt;
}

}  // namespace

// Raises silencio_ for its scope and lowers it on exit; counting lets nested calls, such as
// defineTexto inside defineFormato, stack without one ending another's silence.
struct PlanilhaZuq::Silencio {
  explicit Silencio(PlanilhaZuq* p) : p_(p) { ++p_->silencio_; }
  ~Silencio() { --p_->silencio_; }
  PlanilhaZuq* p_;
};

PlanilhaZuq::PlanilhaZuq(QWidget* pai) : QTableWidget(pai) {
  // Entry 0 is the plain text format; formatoDe falls back to it for missing items and bad
  // indices, so formatos_ must never be empty.
  formatos_.append(FormatoCelula{});
  setItemDelegate(new DelegadoPlanilha(this));
  setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
  // One rectangular selection at a time, which copia and blocoSelecionado read as the first range.
  setSelectionMode(ContiguousSelection);
  // Tab is handled in keyPressEvent instead, which wraps to the next row.
  setTabKeyNavigation(false);
  setWordWrap(false);
  setAlternatingRowColors(false);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  verticalHeader()->setDefaultSectionSize(22);
  verticalHeader()->setMinimumSectionSize(18);
  verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
  horizontalHeader()->setMinimumSectionSize(0);
  // The headers are filtered so that fonteDosCabecalhos runs when they are polished or their font
  // or style changes.
  horizontalHeader()->installEventFilter(this);
  verticalHeader()->installEventFilter(this);

  // Qt's 0-based row and column become the signals' 1-based column and row; a header click sends 0
  // for the other coordinate.
  connect(this, &QTableWidget::cellClicked, this,
          [this](int l, int c) { emit Click(c + 1, l + 1); });
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int c) { emit Click(c + 1, 0); });
  connect(verticalHeader(), &QHeaderView::sectionClicked, this,
          [this](int l) { emit Click(0, l + 1); });
  // LeaveCell fires only when a previous cell existed (both -1 on first focus), carrying the cell
  // left and the cell entered.
  connect(this, &QTableWidget::currentCellChanged, this, [this](int l, int c, int lAnt, int cAnt) {
    if (lAnt >= 0 && cAnt >= 0) emit LeaveCell(cAnt + 1, lAnt + 1, c + 1, l + 1);
  });
}

// Prototype items are never placed in the table, so the grid deletes them itself.
PlanilhaZuq::~PlanilhaZuq() { qDeleteAll(prototipos_); }

// The headers always speak in the grid's own font. Left to inherit it, a
// header keeps the font the style sheet resolved when it was polished, which
// may be the application's when the grid's font was set before that.
void PlanilhaZuq::changeEvent(QEvent* evento) {
  QTableWidget::changeEvent(evento);
  if (evento->type() == QEvent::FontChange) fonteDosCabecalhos();
}

bool PlanilhaZuq::eventFilter(QObject* objeto, QEvent* evento) {
  if ((objeto == horizontalHeader() || objeto == verticalHeader()) &&
      (evento->type() == QEvent::Polish || evento->type() == QEvent::FontChange ||
       evento->type() == QEvent::StyleChange))
    fonteDosCabecalhos();
  return QTableWidget::eventFilter(objeto, evento);
}

void PlanilhaZuq::fonteDosCabecalhos() {
  // Sets the font when it differs or was never set explicitly; WA_SetFont marks it as explicit, so
  // the header stops taking a resolved or inherited font.
  for (QHeaderView* h : {horizontalHeader(), verticalHeader()})
    if (h->font() != font() || !h->testAttribute(Qt::WA_SetFont)) h->setFont(font());
}

PlanilhaZuq::Lote::Lote(PlanilhaZuq& planilha) : p_(planilha) {
  // Only the outermost batch blocks the model's signals; nested Lote objects just count.
  if (p_.lote_++ == 0) p_.model()->blockSignals(true);
}

PlanilhaZuq::Lote::~Lote() {
  // Inner batches end without effect. The last one unblocks the model and, because the signals
  // blocked in between are lost, announces every cell and both headers as changed at once, then
  // repaints.
  if (--p_.lote_ > 0) return;
  QAbstractItemModel* m = p_.model();
  m->blockSignals(false);
  if (m->rowCount() > 0 && m->columnCount() > 0)
    emit m->dataChanged(m->index(0, 0), m->index(m->rowCount() - 1, m->columnCount() - 1));
  if (m->columnCount() > 0) emit m->headerDataChanged(Qt::Horizontal, 0, m->columnCount() - 1);
  if (m->rowCount() > 0) emit m->headerDataChanged(Qt::Vertical, 0, m->rowCount() - 1);
  p_.viewport()->update();
}

// Rows and columns added or removed are always announced, batch or not.
struct PlanilhaZuq::MudancaEstrutura {
  explicit MudancaEstrutura(PlanilhaZuq* p) : p_(p), bloqueado_(p->model()->signalsBlocked()) {
    // Inside a batch the model is muted, yet the view must hear of rows and columns inserted or
    // removed to keep its sections in step. The block is lifted for that change alone and put back
    // afterwards; outside a batch nothing is touched.
    if (bloqueado_ && p_->lote_ > 0) p_->model()->blockSignals(false);
  }
  ~MudancaEstrutura() {
    if (bloqueado_ && p_->lote_ > 0) p_->model()->blockSignals(true);
  }
  PlanilhaZuq* p_;
  bool bloqueado_;
};

// --- counts and cells ----------------------------------------------------

void PlanilhaZuq::defineColunas(int n) {
  n = qMax(0, n);
  Silencio s(this);
  {
    MudancaEstrutura e(this);
    setColumnCount(n);
  }
  while (prototipos_.size() > n) delete prototipos_.takeLast();
  while (prototipos_.size() < n) {
    auto* p = new QTableWidgetItem;
    p->setData(kPapelFormato, 0);
    p->setData(kPapelIndice, -1);
    prototipos_.append(p);
  }
  // New rows or columns have no items; every empty cell is filled here, so celula() finds an item
  // anywhere inside the grid.
  completaCelulas();
}

void PlanilhaZuq::defineLinhas(int n) {
  Silencio s(this);
  {
    MudancaEstrutura e(this);
    setRowCount(qMax(0, n));
  }
  completaCelulas();
}

void PlanilhaZuq::adicionaLinhasTexto(int quantidade,
                                      const std::function<QString(int col, int i)>& texto) {
  if (quantidade <= 0) return;
  Silencio s(this);
  const int primeira = rowCount();
  const int colunas = columnCount();
  // Cells are clones of the column prototypes and keep their kind and looks; texto gets the
  // 1-based column and the 0-based index among the new rows. With 3 rows present and quantidade 2,
  // i = 0 and 1 fill rows 4 and 5. The text is stored as given, without normaliza.
  setRowCount(primeira + quantidade);
  {
    // The view learnt of the rows above; one repaint follows instead of a
    // change signal per cell.
    const QSignalBlocker calado(model());
    for (int i = 0; i < quantidade; ++i)
      for (int c = 1; c <= colunas; ++c) {
        QTableWidgetItem* item =
            prototipos_.value(c - 1) ? prototipos_[c - 1]->clone() : new QTableWidgetItem;
        item->setText(texto(c, i));
        setItem(primeira + i, c - 1, item);
      }
  }
  viewport()->update();
}

// A fresh cell copies the prototype's format, flags and looks, then takes its kind's empty value:
// "0" for a tick box, the prototype's caption for a button, nothing otherwise.
QTableWidgetItem* PlanilhaZuq::novaCelula(int col) const {
  QTableWidgetItem* item =
      prototipos_.value(col - 1) ? prototipos_[col - 1]->clone() : new QTableWidgetItem;
  item->setText(QString());
  if (formatoDe(item).tipo == TipoCelula::Caixa) item->setText(QStringLiteral("0"));
  if (formatoDe(item).tipo == TipoCelula::Botao)
    item->setText(prototipos_.value(col - 1) ? prototipos_[col - 1]->text() : QString());
  return item;
}

void PlanilhaZuq::completaCelulas() {
  Silencio s(this);
  for (int l = 0; l < rowCount(); ++l)
    for (int c = 0; c < columnCount(); ++c)
      if (!item(l, c)) setItem(l, c, novaCelula(c + 1));
}

// Null for headers (0) and for anything outside the grid; the other methods rely on it to guard
// their 1-based coordinates.
QTableWidgetItem* PlanilhaZuq::celula(int col, int lin) const {
  if (col < 1 || lin < 1 || col > columnCount() || lin > rowCount()) return nullptr;
  return item(lin - 1, col - 1);
}

QString PlanilhaZuq::texto(int col, int lin) const {
  // Row 0 reads the column header, which is empty if it was never named.
  if (lin == 0 && col >= 1 && col <= columnCount()) {
    const QTableWidgetItem* h = horizontalHeaderItem(col - 1);
    return h ? h->text() : QString();
  }
  if (col == 0 && lin >= 1 && lin <= rowCount()) {
    const QTableWidgetItem* h = verticalHeaderItem(lin - 1);
    // A row header that was never named reads as its row number.
    return h ? h->text() : QString::number(lin);
  }
  const QTableWidgetItem* c = celula(col, lin);
  return c ? c->text() : QString();
}

Moeda PlanilhaZuq::moeda(int col, int lin) const {
  // Text that is not an amount reads as a default Moeda{}.
  return Moeda::deTexto(texto(col, lin)).value_or(Moeda{});
}

bool PlanilhaZuq::defineMoeda(int col, int lin, const Moeda& valor, int casas) {
  QTableWidgetItem* c = celula(col, lin);
  const FormatoCelula& f = formatoDe(c);
  // A number cell of these decimals shows the amount as it is formatted.
  if (!c || f.tipo != TipoCelula::Numero || f.casas != casas)
    return defineTexto(col, lin, valor.formata(casas));
  // The text is already formatted for this cell, so it is stored directly and the list index is
  // cleared; any other cell goes through defineTexto, which checks the text against the cell's
  // kind.
  gravaCelula(c, valor.formata(casas), -1);
  return true;
}

bool PlanilhaZuq::defineData(int col, int lin, const QDate& data) {
  QString t;
  // An invalid date writes empty text.
  if (data.isValid()) {
    // "dd/MM/yyyy" without a format to read.
    t = QStringLiteral("%1/%2/%3")
            .arg(data.day(), 2, 10, QLatin1Char('0'))
            .arg(data.month(), 2, 10, QLatin1Char('0'))
            .arg(data.year(), 4, 10, QLatin1Char('0'));
  }
  QTableWidgetItem* c = celula(col, lin);
  if (!c || formatoDe(c).tipo != TipoCelula::Data) return defineTexto(col, lin, t);
  gravaCelula(c, t, -1);
  return true;
}

double PlanilhaZuq::valor(int col, int lin) const {
  // Empty or unreadable text gives 0.0.
  return Formato::leNumero(texto(col, lin)).value_or(0.0);
}

bool PlanilhaZuq::defineTexto(int col, int lin, const QString& t) {
  Silencio s(this);
  // Headers get a new item holding t as given. Cells take t through normaliza without range
  // checks; false means the cell is outside the grid or its kind cannot read the text, and the
  // cell is left unchanged.
  if (lin == 0 && col >= 1 && col <= columnCount()) {
    setHorizontalHeaderItem(col - 1, new QTableWidgetItem(t));
    return true;
  }
  if (col == 0 && lin >= 1 && lin <= rowCount()) {
    setVerticalHeaderItem(lin - 1, new QTableWidgetItem(t));
    return true;
  }
  QTableWidgetItem* c = celula(col, lin);
  if (!c) return false;
  int indice = -1;
  QString motivo;
  const auto norm = normaliza(formatoDe(c), t, false, &indice, &motivo);
  if (!norm) return false;
  gravaCelula(c, *norm, indice);
  return true;
}

void PlanilhaZuq::gravaCelula(QTableWidgetItem* item, const QString& t, int indice) {
  Silencio s(this);
  item->setText(t);
  // Text and list index are written together so that they always agree; -1 means no list entry.
  item->setData(kPapelIndice, indice);
}

// --- formats ------------------------------------------------------------

// Cells of one kind share one entry, so a window that sets a cell's kind on
// every redraw (a button's face colour) does not grow the list.
int PlanilhaZuq::indiceFormato(const FormatoCelula& f) {
  // Relies on FormatoCelula's equality: two identical button formats give the same index.
  if (const qsizetype i = formatos_.indexOf(f); i >= 0) return int(i);
  formatos_.append(f);
  return int(formatos_.size() - 1);
}

const PlanilhaZuq::FormatoCelula& PlanilhaZuq::formatoDe(const QTableWidgetItem* item) const {
  const int i = item ? item->data(kPapelFormato).toInt() : 0;
  // An index outside the list resolves to entry 0, and so does an item that never had the role
  // set, since its toInt is 0.
  return formatos_[i >= 0 && i < formatos_.size() ? i : 0];
}

PlanilhaZuq::FormatoCelula PlanilhaZuq::formato(int col, int lin) const {
  // Rows below 1 ask the column's prototype, which holds the format that new cells will get.
  if (lin < 1) return formatoDe(prototipos_.value(col - 1));
  return formatoDe(celula(col, lin));
}

void PlanilhaZuq::paraCada(int col, int lin, const std::function<void(QTableWidgetItem*)>& f) {
  // With a positive col and lin this visits one cell; -1 stands for the whole column, row or grid,
  // and lin -1 also visits the column prototypes so cells added later keep the setting. Row 0
  // leaves an empty row range and column 0 an empty block, so headers are never visited.
  const Bloco b = expande({col, lin, col, lin});
  if (b.col1 < 1) return;
  for (int c = b.col1; c <= b.col2; ++c) {
    if (lin == -1) f(prototipos_[c - 1]);
    for (int l = b.lin1; l <= b.lin2 && l >= 1; ++l)
      if (QTableWidgetItem* it = celula(c, l)) f(it);
  }
}

void PlanilhaZuq::defineFormato(int col, int lin, const FormatoCelula& formato) {
  Silencio s(this);
  const int i = indiceFormato(formato);
  // The cell's current text is renormalized for the new kind, and text the kind cannot read
  // becomes empty: "abc" under a number format is cleared, while "3" under two decimals is
  // rewritten with two decimals.
  paraCada(col, lin, [&](QTableWidgetItem* it) {
    const QString anterior = it->text();
    it->setData(kPapelFormato, i);
    switch (formato.tipo) {
      case TipoCelula::Numero:
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        break;
      case TipoCelula::Data:
      case TipoCelula::Caixa:
      case TipoCelula::Botao:
        it->setTextAlignment(Qt::AlignCenter);
        break;
      default:
        it->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // What the cell held is kept when it fits the new kind.
    int indice = -1;
    QString motivo;
    const auto norm = normaliza(formato, anterior, false, &indice, &motivo);
    gravaCelula(it, norm.value_or(QString()), indice);
  });
}

void PlanilhaZuq::defineTipoTexto(int col, int lin, int tamanhoMaximo) {
  FormatoCelula f;
  f.tamanhoMaximo = qMax(0, tamanhoMaximo);
  defineFormato(col, lin, f);
}

void PlanilhaZuq::defineTipoNumero(int col, int lin, int casas, double minimo, double maximo) {
  FormatoCelula f;
  f.tipo = TipoCelula::Numero;
  // Decimals are clamped to 0..8, and swapped bounds are put in order.
  f.casas = qBound(0, casas, 8);
  f.minimo = qMin(minimo, maximo);
  f.maximo = qMax(minimo, maximo);
  defineFormato(col, lin, f);
}

void PlanilhaZuq::defineTipoMoeda(int col, int lin, int casas, double minimo, double maximo) {
  FormatoCelula f;
  f.tipo = TipoCelula::Numero;
  f.moeda = true;
  // Amounts allow at most 4 decimals.
  f.casas = qBound(0, casas, 4);
  f.minimo = qMin(minimo, maximo);
  f.maximo = qMax(minimo, maximo);
  defineFormato(col, lin, f);
}

void PlanilhaZuq::defineTipoData(int col, int lin, const QDate& minima, const QDate& maxima) {
  FormatoCelula f;
  f.tipo = TipoCelula::Data;
  f.dataMinima = minima;
  f.dataMaxima = maxima;
  defineFormato(col, lin, f);
}

void PlanilhaZuq::defineTipoLista(int col, int lin, const QString& itensTab, bool editavel) {
  // Items arrive as one tab-separated string; an empty one gives no items rather than a single
  // empty item.
  defineTipoLista(col, lin, itensTab.isEmpty() ? QStringList() : itensTab.split(QLatin1Char('\t')),
                  editavel);
}

void PlanilhaZuq::defineTipoLista(int col, int lin, const QStringList& itens, bool editavel) {
  FormatoCelula f;
  f.tipo = TipoCelula::Lista;
  f.itens = itens;
  f.editavel = editavel;
  defineFormato(col, lin, f);
}

void PlanilhaZuq::defineTipoCaixa(int col, int lin) {
  FormatoCelula f;
  f.tipo = TipoCelula::Caixa;
  defineFormato(col, lin, f);
}

void PlanilhaZuq::defineTipoBotao(int col, int lin, const QString& rotulo, const QColor& face) {
  FormatoCelula f;
  f.tipo = TipoCelula::Botao;
  f.corBotao = face;
  defineFormato(col, lin, f);
  // The caption is written afterwards because defineFormato keeps a button's old text as it was.
  Silencio s(this);
  paraCada(col, lin, [&](QTableWidgetItem* it) { it->setText(rotulo); });
}

void PlanilhaZuq::defineBloqueada(int col, int lin, bool bloq) {
  Silencio s(this);
  paraCada(col, lin, [&](QTableWidgetItem* it) {
    // Only the editable flag changes; the selectable and enabled flags stay as they are.
    it->setFlags(bloq ? it->flags() & ~Qt::ItemIsEditable : it->flags() | Qt::ItemIsEditable);
  });
}

bool PlanilhaZuq::bloqueada(int col, int lin) const {
  const QTableWidgetItem* it = celula(col, lin);
  // A cell outside the grid counts as locked.
  return !it || !(it->flags() & Qt::ItemIsEditable);
}

int PlanilhaZuq::indiceLista(int col, int lin) const {
  const QTableWidgetItem* it = celula(col, lin);
  return it ? it->data(kPapelIndice).toInt() : -1;
}

void PlanilhaZuq::defineIndiceLista(int col, int lin, int indice) {
  QTableWidgetItem* it = celula(col, lin);
  if (!it) return;
  const FormatoCelula& f = formatoDe(it);
  if (f.tipo != TipoCelula::Lista) return;
  // An index outside the items clears both the text and the index; cells that are not lists are
  // left alone.
  if (indice >= 0 && indice < f.itens.size())
    gravaCelula(it, f.itens[indice], indice);
  else
    gravaCelula(it, QString(), -1);
}

// --- looks --------------------------------------------------------------

void PlanilhaZuq::defineCorFundo(int col, int lin, const QColor& cor) {
  Silencio s(this);
  paraCada(col, lin, [&](QTableWidgetItem* it) {
    // An invalid colour resets the cell to the default brush.
    it->setBackground(cor.isValid() ? QBrush(cor) : QBrush());
  });
}

void PlanilhaZuq::defineCorTexto(int col, int lin, const QColor& cor) {
  Silencio s(this);
  paraCada(col, lin, [&](QTableWidgetItem* it) {
    it->setForeground(cor.isValid() ? QBrush(cor) : QBrush());
  });
}

QColor PlanilhaZuq::corFundo(int col, int lin) const {
  const QTableWidgetItem* it = celula(col, lin);
  // An unset brush reads as an invalid QColor, the same value that resets it in defineCorFundo.
  return it && it->background().style() != Qt::NoBrush ? it->background().color() : QColor();
}

QColor PlanilhaZuq::corTexto(int col, int lin) const {
  const QTableWidgetItem* it = celula(col, lin);
  return it && it->foreground().style() != Qt::NoBrush ? it->foreground().color() : QColor();
}

void PlanilhaZuq::defineAlinhamento(int col, int lin, Qt::Alignment a) {
  Silencio s(this);
  // An alignment given only horizontally gets vertical centring, as defineFormato gives every
  // kind.
  if (!(a & Qt::AlignVertical_Mask)) a |= Qt::AlignVCenter;
  paraCada(col, lin, [&](QTableWidgetItem* it) { it->setTextAlignment(a); });
}

void PlanilhaZuq::defineNegrito(int col, int lin, bool negrito) {
  Silencio s(this);
  paraCada(col, lin, [&](QTableWidgetItem* it) {
    QFont f = it->font();
    f.setBold(negrito);
    it->setFont(f);
  });
}

void PlanilhaZuq::defineDica(int col, int lin, const QString& dica) {
  Silencio s(this);
  paraCada(col, lin, [&](QTableWidgetItem* it) { it->setToolTip(dica); });
}

QString PlanilhaZuq::dica(int col, int lin) const {
  const QTableWidgetItem* it = celula(col, lin);
  return it ? it->toolTip() : QString();
}

void PlanilhaZuq::defineLarguraColuna(int col, int pixels) {
  if (col < 1 || col > columnCount()) return;
  // A width of 0 or less hides the column instead of sizing it; a positive width shows it again.
  if (pixels <= 0) {
    setColumnHidden(col - 1, true);
    return;
  }
  setColumnHidden(col - 1, false);
  setColumnWidth(col - 1, pixels);
}

void PlanilhaZuq::defineAlturaLinha(int lin, int pixels) {
  if (lin < 1 || lin > rowCount()) return;
  if (pixels <= 0) {
    setRowHidden(lin - 1, true);
    return;
  }
  setRowHidden(lin - 1, false);
  setRowHeight(lin - 1, pixels);
}

void PlanilhaZuq::ocultaColuna(int col, bool oculta) {
  if (col >= 1 && col <= columnCount()) setColumnHidden(col - 1, oculta);
}

void PlanilhaZuq::ocultaLinha(int lin, bool oculta) {
  if (lin >= 1 && lin <= rowCount()) setRowHidden(lin - 1, oculta);
}

void PlanilhaZuq::esticaColuna(int col) {
  if (col < 1 || col > columnCount()) return;
  horizontalHeader()->setSectionResizeMode(col - 1, QHeaderView::Stretch);
}

void PlanilhaZuq::defineMescla(int col, int lin, int colunas, int linhas) {
  if (col < 1 || lin < 1 || col > columnCount() || lin > rowCount()) return;
  // The span is clamped to end inside the grid: at column 4 of 5, colunas 3 becomes 2, and values
  // below 1 become 1.
  setSpan(lin - 1, col - 1, qBound(1, linhas, rowCount() - lin + 1),
          qBound(1, colunas, columnCount() - col + 1));
}

void PlanilhaZuq::mostraCabecalhos(bool colunas, bool linhas) {
  horizontalHeader()->setVisible(colunas);
  verticalHeader()->setVisible(linhas);
}

int PlanilhaZuq::pixelsDeTwips(int twips) const {
  const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  // 15 twips per pixel at 96 dpi, scaled to the screen: 1440 twips give 96 pixels at 96 dpi and
  // 144 at 144 dpi.
  return qRound(twips / 15.0 * dpi / 96.0);
}

// --- blocks and rows ----------------------------------------------------

// -1 as a first column or row means the first one, as a last one the last;
// a block whose end comes before its start stays empty.
PlanilhaZuq::Bloco PlanilhaZuq::expande(const Bloco& b) const {
  Bloco r = b;
  if (r.col1 == -1) r.col1 = 1;
  if (r.col2 == -1) r.col2 = columnCount();
  if (r.lin1 == -1) r.lin1 = 1;
  if (r.lin2 == -1) r.lin2 = rowCount();
  r.col1 = qMax(1, r.col1);
  r.lin1 = qMax(1, r.lin1);
  r.col2 = qMin(columnCount(), r.col2);
  r.lin2 = qMin(rowCount(), r.lin2);
  // With 5 columns, {-1, 2, -1, 9} becomes columns 1..5 and rows 2..min(rowCount, 9). Only an
  // empty column range is marked by col1 = 0; an empty row range shows as lin1 > lin2, which
  // callers check themselves.
  if (r.col1 > r.col2) r.col1 = r.col2 = 0;
  return r;
}

void PlanilhaZuq::selecionaBloco(const Bloco& bloco) {
  const Bloco b = expande(bloco);
  clearSelection();
  if (b.col1 < 1 || b.lin1 > b.lin2) return;
  setRangeSelected(QTableWidgetSelectionRange(b.lin1 - 1, b.col1 - 1, b.lin2 - 1, b.col2 - 1),
                   true);
}

void PlanilhaZuq::limpaTextoBloco(const Bloco& bloco) {
  const Bloco b = expande(bloco);
  // Buttons keep their caption and tick boxes go back to "0"; this is a program write, so it does
  // not pass through normaliza and emits no Change.
  for (int l = b.lin1; l <= b.lin2 && b.col1 >= 1; ++l)
    for (int c = b.col1; c <= b.col2; ++c)
      if (QTableWidgetItem* it = celula(c, l)) {
        const TipoCelula t = formatoDe(it).tipo;
        if (t == TipoCelula::Botao) continue;
        gravaCelula(it, t == TipoCelula::Caixa ? QStringLiteral("0") : QString(), -1);
      }
}

void PlanilhaZuq::coloreBloco(const Bloco& bloco, const QColor& fundo, const QColor& texto) {
  const Bloco b = expande(bloco);
  if (b.col1 < 1) return;
  Silencio s(this);
  const QBrush pincelFundo(fundo), pincelTexto(texto);
  for (int l = b.lin1; l <= b.lin2; ++l)
    for (int c = b.col1; c <= b.col2; ++c)
      if (QTableWidgetItem* it = item(l - 1, c - 1)) {
        // Only valid colours are applied, so an invalid one leaves that side unchanged, whereas
        // defineCorFundo resets it.
        if (fundo.isValid()) it->setBackground(pincelFundo);
        if (texto.isValid()) it->setForeground(pincelTexto);
      }
}

PlanilhaZuq::Bloco PlanilhaZuq::blocoSelecionado() const {
  const auto faixas = selectedRanges();
  if (faixas.isEmpty()) return {};
  const QTableWidgetSelectionRange& f = faixas.first();
  // A single selected cell is just the current cell, so it reads as no block, except in a one-cell
  // grid. Rows or columns covering the whole grid come back as -1, which expande turns into the
  // full range.
  if (f.rowCount() * f.columnCount() <= 1 && rowCount() * columnCount() > 1) return {};
  Bloco b{f.leftColumn() + 1, f.topRow() + 1, f.rightColumn() + 1, f.bottomRow() + 1};
  if (f.topRow() == 0 && f.bottomRow() == rowCount() - 1 && rowCount() > 1) b.lin1 = b.lin2 = -1;
  if (f.leftColumn() == 0 && f.rightColumn() == columnCount() - 1 && columnCount() > 1)
    b.col1 = b.col2 = -1;
  return b;
}

void PlanilhaZuq::insereLinha(int lin) {
  // The position is clamped to 1..rowCount+1, where the last value appends; cells are then filled
  // from the prototypes.
  lin = qBound(1, lin, rowCount() + 1);
  Silencio s(this);
  {
    MudancaEstrutura e(this);
    insertRow(lin - 1);
  }
  for (int c = 1; c <= columnCount(); ++c) setItem(lin - 1, c - 1, novaCelula(c));
}

void PlanilhaZuq::excluiLinha(int lin) {
  if (lin < 1 || lin > rowCount()) return;
  Silencio s(this);
  MudancaEstrutura e(this);
  removeRow(lin - 1);
}

void PlanilhaZuq::defineCelulaAtiva(int col, int lin) {
  // Ignored outside the grid and on headers.
  if (celula(col, lin)) setCurrentCell(lin - 1, col - 1);
}

// --- sorting ------------------------------------------------------------

void PlanilhaZuq::ordena(const Bloco& bloco, const QList<ChaveOrdem>& chavesPedidas) {
  const Bloco b = expande(bloco);
  // At least two rows are needed. Keys outside the grid are dropped and at most five are kept, in
  // priority order.
  if (b.col1 < 1 || b.lin1 >= b.lin2) return;
  QList<ChaveOrdem> chaves;
  for (const ChaveOrdem& k : chavesPedidas)
    if (k.coluna >= 1 && k.coluna <= columnCount() && chaves.size() < 5) chaves << k;
  if (chaves.isEmpty()) return;

  const int n = b.lin2 - b.lin1 + 1;
  // Text compares in Brazilian Portuguese collation, ignoring case.
  QCollator colador{QLocale(QLocale::Portuguese, QLocale::Brazil)};
  colador.setCaseSensitivity(Qt::CaseInsensitive);

  // -1, 0 or 1 comparing the key cells of two rows by the kind of the cell.
  auto compara = [&](int la, int lb, int col) {
    const QTableWidgetItem* a = item(la - 1, col - 1);
    const QTableWidgetItem* c = item(lb - 1, col - 1);
    const QString ta = a ? a->text() : QString();
    const QString tb = c ? c->text() : QString();
    // The kind of the first row's cell decides how both texts are read. Unreadable numbers or
    // dates come before readable ones and count as equal to each other.
    switch (formatoDe(a).tipo) {
      case TipoCelula::Numero:
      case TipoCelula::Caixa: {
        const auto na = Formato::leNumero(ta), nb = Formato::leNumero(tb);
        if (na.has_value() != nb.has_value()) return na ? 1 : -1;  // empty first
        if (!na) return 0;
        return *na < *nb ? -1 : (*na > *nb ? 1 : 0);
      }
      case TipoCelula::Data: {
        const auto da = Formato::leData(ta), db = Formato::leData(tb);
        if (da.has_value() != db.has_value()) return da ? 1 : -1;
        if (!da) return 0;
        return *da < *db ? -1 : (*da > *db ? 1 : 0);
      }
      default: {
        const int r = colador.compare(ta, tb);
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
      }
    }
  };

  QList<int> ordem(n);
  for (int i = 0; i < n; ++i) ordem[i] = b.lin1 + i;
  // stable_sort keeps rows that tie on every key in their former order; a descending key reverses
  // only that key's result.
  std::stable_sort(ordem.begin(), ordem.end(), [&](int la, int lb) {
    for (const ChaveOrdem& k : chaves) {
      const int r = compara(la, lb, k.coluna);
      if (r != 0) return k.crescente ? r < 0 : r > 0;
    }
    return false;
  });

  Silencio s(this);
  // Items are taken out of the block and set back in the new order, so each cell moves with its
  // format, colours and list index; columns outside the block stay where they were.
  QList<QList<QTableWidgetItem*>> linhas(n);
  for (int i = 0; i < n; ++i)
    for (int c = b.col1; c <= b.col2; ++c) linhas[i] << takeItem(b.lin1 + i - 1, c - 1);
  for (int i = 0; i < n; ++i) {
    const QList<QTableWidgetItem*>& origem = linhas[ordem[i] - b.lin1];
    for (int c = b.col1; c <= b.col2; ++c) setItem(b.lin1 + i - 1, c - 1, origem[c - b.col1]);
  }
}

// --- what a person does -------------------------------------------------

std::optional<QString> PlanilhaZuq::normaliza(const FormatoCelula& f, const QString& texto,
                                              bool daPessoa, int* indice, QString* motivo) const {
  *indice = -1;
  // Returns the text to store, or nullopt with motivo set. daPessoa adds the thousands reading and
  // the range and list checks, while program writes are only reformatted. Text kinds keep the
  // untrimmed value, cut to tamanhoMaximo.
  const QString t = texto.trimmed();
  switch (f.tipo) {
    case TipoCelula::Texto:
      return cortaTexto(texto, f.tamanhoMaximo);
    case TipoCelula::Numero: {
      if (t.isEmpty()) return QString();
      if (f.moeda) {
        const auto m = leMoedaDigitada(t, daPessoa);
        if (!m) {
          *motivo = QStringLiteral("\"%1\" não é um valor.").arg(t);
          return std::nullopt;
        }
        // The double bounds are converted to Moeda, so both sides of the check compare as amounts.
        if (daPessoa && (*m < Moeda::deDouble(f.minimo) || *m > Moeda::deDouble(f.maximo))) {
          *motivo = QStringLiteral("O valor deve estar entre %1 e %2.")
                        .arg(Moeda::deDouble(f.minimo).formata(f.casas),
                             Moeda::deDouble(f.maximo).formata(f.casas));
          return std::nullopt;
        }
        return m->formata(f.casas);
      }
      const auto n = daPessoa ? leNumeroDigitado(t) : Formato::leNumero(t);
      if (!n) {
        *motivo = QStringLiteral("\"%1\" não é um número.").arg(t);
        return std::nullopt;
      }
      if (daPessoa && (*n < f.minimo || *n > f.maximo)) {
        *motivo = QStringLiteral("O valor deve estar entre %1 e %2.")
                      .arg(Formato::numero(f.minimo, padraoNumero(f.casas)),
                           Formato::numero(f.maximo, padraoNumero(f.casas)));
        return std::nullopt;
      }
      return Formato::numero(*n, padraoNumero(f.casas));
    }
    case TipoCelula::Data: {
      if (t.isEmpty()) return QString();
      const auto d = Formato::leData(t);
      if (!d) {
        *motivo = QStringLiteral("\"%1\" não é uma data (use DD/MM/AAAA).").arg(t);
        return std::nullopt;
      }
      if (daPessoa && (*d < f.dataMinima || *d > f.dataMaxima)) {
        *motivo = QStringLiteral("A data deve estar entre %1 e %2.")
                      .arg(f.dataMinima.toString(QStringLiteral("dd/MM/yyyy")),
                           f.dataMaxima.toString(QStringLiteral("dd/MM/yyyy")));
        return std::nullopt;
      }
      return d->toString(QStringLiteral("dd/MM/yyyy"));
    }
    case TipoCelula::Lista: {
      if (t.isEmpty()) return QString();
      // An exact match is tried first, then a trimmed, case-insensitive one: " sim " finds the
      // item "Sim" and stores the item's own spelling with its index.
      qsizetype i = f.itens.indexOf(texto);
      if (i < 0)
        for (qsizetype k = 0; k < f.itens.size() && i < 0; ++k)
          if (f.itens[k].trimmed().compare(t, Qt::CaseInsensitive) == 0) i = k;
      if (i >= 0) {
        *indice = int(i);
        return f.itens[i];
      }
      // Text that is not in the list stays as written, with no index, when the list is editable or
      // the program wrote it.
      if (daPessoa && !f.editavel) {
        *motivo = QStringLiteral("\"%1\" não está na lista.").arg(t);
        return std::nullopt;
      }
      return texto;
    }
    case TipoCelula::Caixa: {
      const auto m = leMarca(t, daPessoa);
      if (!m) {
        *motivo = QStringLiteral("Use 1 para marcar ou 0 para desmarcar.");
        return std::nullopt;
      }
      return *m ? QStringLiteral("1") : QStringLiteral("0");
    }
    case TipoCelula::Botao:
      // A person cannot type into a button; the program may still set its caption.
      if (daPessoa) return std::nullopt;
      return texto;
  }
  return texto;
}

bool PlanilhaZuq::entradaDaPessoa(int col, int lin, const QString& texto, int indiceLista) {
  QTableWidgetItem* it = celula(col, lin);
  // Locked, disabled, out-of-grid and button cells refuse silently, with no beep or tooltip.
  if (!it || !(it->flags() & Qt::ItemIsEditable) || !(it->flags() & Qt::ItemIsEnabled))
    return false;
  const FormatoCelula& f = formatoDe(it);
  if (f.tipo == TipoCelula::Botao) return false;
  int indice = -1;
  QString motivo;
  std::optional<QString> norm;
  // A valid index chosen in a list editor takes precedence over the text.
  if (f.tipo == TipoCelula::Lista && indiceLista >= 0 && indiceLista < f.itens.size()) {
    norm = f.itens[indiceLista];
    indice = indiceLista;
  } else {
    norm = normaliza(f, texto, true, &indice, &motivo);
  }
  if (!norm) {
    recusa(col, lin, motivo);
    return false;
  }
  // An unchanged value and index count as accepted, with no write, no Change and no
  // mudouNaEdicao_.
  if (*norm == it->text() && indice == it->data(kPapelIndice).toInt()) return true;
  gravaCelula(it, *norm, indice);
  // mudouNaEdicao_ is reported by EditMode when the editor closes; Change carries the 1-based
  // cell.
  mudouNaEdicao_ = true;
  emit Change(col, lin);
  return true;
}

void PlanilhaZuq::recusa(int col, int lin, const QString& motivo) {
  QApplication::beep();
  // The tooltip stays for four seconds, or until the pointer leaves the cell's rectangle.
  const QRect r = visualRect(model()->index(lin - 1, col - 1));
  // The reason quotes what was typed or pasted: escaped, so markup in it
  // shows as written.
  QToolTip::showText(viewport()->mapToGlobal(r.bottomLeft()), Qt::convertFromPlainText(motivo),
                     viewport(), r, 4000);
  emit EntradaRecusada(col, lin, motivo);
}

bool PlanilhaZuq::edit(const QModelIndex& indice, EditTrigger gatilho, QEvent* evento) {
  const bool jaEditando = state() == EditingState;
  const bool abriu = QTableWidget::edit(indice, gatilho, evento);
  // EditMode with 1 is sent only for a newly opened editor: edit may be called again while one is
  // open, and a failed open sends nothing.
  if (abriu && !jaEditando && state() == EditingState && indice.isValid()) {
    editando_ = indice;
    mudouNaEdicao_ = false;
    emit EditMode(indice.column() + 1, indice.row() + 1, 1, false);
  }
  return abriu;
}

void PlanilhaZuq::terminaEdicao() {
  if (state() != EditingState) return;
  QWidget* editor = editando_.isValid() ? indexWidget(editando_) : nullptr;
  if (editor) {
    // The data is committed before the editor closes, so the typed value reaches the cell through
    // the delegate.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return;
  }
  // Otherwise the open editor is the viewport's child that the delegate made.
  for (QWidget* w : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!w->isVisible()) continue;
    commitData(w);
    closeEditor(w, QAbstractItemDelegate::NoHint);
  }
}

void PlanilhaZuq::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint dica) {
  // The base class always gets NoHint, so Qt neither moves nor reopens an editor; the hint becomes
  // this class's own move, which skips hidden cells. EditMode 0 then reports whether this edit
  // changed the cell.
  QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
  if (editando_.isValid()) {
    const QModelIndex i = editando_;
    editando_ = QPersistentModelIndex();
    emit EditMode(i.column() + 1, i.row() + 1, 0, mudouNaEdicao_);
  }
  switch (dica) {
    // Enter moves down; Tab moves right and Shift+Tab left, both wrapping across rows.
    case QAbstractItemDelegate::SubmitModelCache:
      move(0, 1, false);
      break;
    case QAbstractItemDelegate::EditNextItem:
      move(1, 0, true);
      break;
    case QAbstractItemDelegate::EditPreviousItem:
      move(-1, 0, true);
      break;
    default:
      break;
  }
}

// Moves the active cell over visible cells; Tab past the last column goes on
// at the first column of the next row, as spreadsheets do.
void PlanilhaZuq::move(int dCol, int dLin, bool quebraLinha) {
  int c = currentColumn(), l = currentRow();
  if (c < 0 || l < 0) {
    if (rowCount() && columnCount()) setCurrentCell(0, 0);
    return;
  }
  const int c0 = c, l0 = l;
  // The loop runs at most once per cell plus once more, so it ends even when every cell is hidden.
  // Stepping out of the grid returns to the starting cell: Tab from the last column of row 2 in a
  // 4-column grid lands on column 1 of row 3, but from the last cell it stays put.
  for (int passos = 0; passos < rowCount() * columnCount() + 1; ++passos) {
    c += dCol;
    l += dLin;
    if (quebraLinha && c >= columnCount()) {
      c = 0;
      ++l;
    }
    if (quebraLinha && c < 0) {
      c = columnCount() - 1;
      --l;
    }
    if (c < 0 || l < 0 || c >= columnCount() || l >= rowCount()) {
      c = c0;
      l = l0;
      break;
    }
    if (!isColumnHidden(c) && !isRowHidden(l)) break;
  }
  setCurrentCell(l, c);
}

void PlanilhaZuq::keyPressEvent(QKeyEvent* e) {
  // These keys apply only outside editing; while an editor is open they belong to the editor and
  // the delegate.
  if (state() != EditingState) {
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    switch (e->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        // Enter moves down and Shift+Enter up, without wrapping.
        move(0, shift ? -1 : 1, false);
        return;
      case Qt::Key_Tab:
        move(1, 0, true);
        return;
      case Qt::Key_Backtab:
        move(-1, 0, true);
        return;
      case Qt::Key_Delete:
        limpaSelecao();
        return;
      default:
        break;
    }
    if (e->matches(QKeySequence::Paste)) {
      cola();
      return;
    }
    if (e->matches(QKeySequence::Copy)) {
      copia();
      return;
    }
  }
  QTableWidget::keyPressEvent(e);
}

void PlanilhaZuq::limpaSelecao() {
  // Clears the selection, or the current cell when nothing is selected, through entradaDaPessoa,
  // so each cell is checked, refused or reported with Change like typed input; buttons and tick
  // boxes are skipped.
  QList<QTableWidgetItem*> itens = selectedItems();
  if (itens.isEmpty() && currentItem()) itens << currentItem();
  for (QTableWidgetItem* it : itens) {
    const TipoCelula t = formatoDe(it).tipo;
    if (t == TipoCelula::Botao || t == TipoCelula::Caixa) continue;
    entradaDaPessoa(it->column() + 1, it->row() + 1, QString());
  }
}

void PlanilhaZuq::copia() const {
  // Only the first selected range is copied: rows are joined by line feeds and cells by tabs, read
  // through texto.
  const auto faixas = selectedRanges();
  if (faixas.isEmpty()) return;
  const QTableWidgetSelectionRange& f = faixas.first();
  QStringList linhas;
  for (int l = f.topRow(); l <= f.bottomRow(); ++l) {
    QStringList cols;
    for (int c = f.leftColumn(); c <= f.rightColumn(); ++c) cols << texto(c + 1, l + 1);
    linhas << cols.join(QLatin1Char('\t'));
  }
  QApplication::clipboard()->setText(linhas.join(QLatin1Char('\n')));
}

// Pastes tab-separated text from the active cell on; each cell checks its own
// value, and a refused one stays as it was.
void PlanilhaZuq::cola() {
  if (currentRow() < 0 || currentColumn() < 0) return;
  QString t = QApplication::clipboard()->text();
  t.remove(QLatin1Char('\r'));
  // Carriage returns are removed and one trailing line feed is dropped, so a copied block does not
  // paste an extra empty row. "a\tb\r\n1\t2\r\n" puts a and b into the active cell and the one to
  // its right, and 1 and 2 into the row below.
  if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
  const QStringList linhas = t.split(QLatin1Char('\n'));
  for (int i = 0; i < linhas.size(); ++i) {
    const QStringList cols = linhas[i].split(QLatin1Char('\t'));
    for (int j = 0; j < cols.size(); ++j)
      entradaDaPessoa(currentColumn() + 1 + j, currentRow() + 1 + i, cols[j]);
  }
}

}  // namespace zuq
