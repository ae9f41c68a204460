#pragma once
// The spreadsheet grid every window uses: cells addressed 1-based by column
// and row (row 0 is the header row, column 0 the row-header column), cell
// kinds with their ranges, colours, blocks, a multi-key sort and the events
// Change, Click, EditMode and LeaveCell. Windows talk to the grid only through
// this class, never to the QTableWidget underneath.
#include <QDate>
#include <QTableWidget>
#include <functional>
#include <optional>

namespace zuq {

class Moeda;

class PlanilhaZuq : public QTableWidget {
  Q_OBJECT

 public:
  enum class TipoCelula { Texto, Numero, Data, Lista, Caixa, Botao };

  // What a cell accepts. Cells of one column share the column's format unless
  // a cell was given one of its own.
  struct FormatoCelula {
    TipoCelula tipo = TipoCelula::Texto;
    int tamanhoMaximo = 0;  // text: 0 = no limit
    int casas = 2;          // number
    double minimo = -99999999999.0, maximo = 99999999999.0;
    QDate dataMinima{1900, 1, 1}, dataMaxima{2199, 12, 31};
    bool moeda = false;     // number: an amount, read and shown exactly (Moeda)
    QStringList itens;      // drop-down list
    bool editavel = false;  // drop-down list accepts text not in the list
    QColor corBotao;
    bool operator==(const FormatoCelula&) const = default;
  };

  // A block of cells; -1 in a column or row pair means every column or row.
  struct Bloco {
    int col1 = -1, lin1 = -1, col2 = -1, lin2 = -1;
    bool operator==(const Bloco&) const = default;
  };

  struct ChaveOrdem {
    int coluna = 0;  // 0 = not used
    bool crescente = true;
  };

  explicit PlanilhaZuq(QWidget* pai = nullptr);
  ~PlanilhaZuq() override;

  // Many cells written at once (a whole month drawn, every line coloured):
  // while a batch lives, cell texts, kinds and looks change without telling
  // the view cell by cell; it is told once, for the whole grid, when the
  // outermost batch ends. Row and column counts may change inside it.
  class Lote {
   public:
    explicit Lote(PlanilhaZuq& planilha);
    ~Lote();
    Lote(const Lote&) = delete;
    Lote& operator=(const Lote&) = delete;

   private:
    PlanilhaZuq& p_;
  };

  // Counts. Setting the row count to 0 empties the grid.
  int MaxCols() const { return columnCount(); }
  int MaxRows() const { return rowCount(); }
  void defineColunas(int n);
  void defineLinhas(int n);

  // Appends `quantidade` rows whose cells take the texts texto(col, i) (col
  // from 1, i from 0 for the first new row) as they are: nothing is checked
  // against the cells' kinds and no event fires. The cells start as their
  // column's format (kind, lock, alignment). For grids that show values made
  // elsewhere, such as a report's rows: far faster than defineLinhas and
  // defineTexto cell by cell on large grids.
  void adicionaLinhasTexto(int quantidade, const std::function<QString(int col, int i)>& texto);

  // Cell text as shown ("1.234,56", "13/12/2026", "1" for a ticked box).
  // Row 0 is the header, column 0 the row header. defineTexto normalises
  // numbers and dates and returns false (cell unchanged) for text that is not
  // a number or a date in such a cell. It fires no Change event.
  QString texto(int col, int lin) const;
  bool defineTexto(int col, int lin, const QString& texto);
  // Number of a number cell (0 when empty).
  double valor(int col, int lin) const;
  // The amount a cell shows ("1.234,56"; without a comma the point is the
  // decimal mark); 0 when the cell is empty or holds no amount.
  Moeda moeda(int col, int lin) const;
  // Shows an amount with the given decimals ("1.234,56"). Fires no Change.
  bool defineMoeda(int col, int lin, const Moeda& valor, int casas = 2);
  // Shows a date ("13/12/2026"; empty for an invalid date). Fires no Change.
  bool defineData(int col, int lin, const QDate& data);

  // Cell kinds; col or lin -1 applies to a whole column, row or grid (a
  // whole column's format also reaches rows added later).
  void defineTipoTexto(int col, int lin, int tamanhoMaximo = 0);
  void defineTipoNumero(int col, int lin, int casas, double minimo, double maximo);
  // A number cell holding an amount: what is typed is read as `Moeda` (never
  // through a double) and shown with `casas` decimals, halves rounded away
  // from zero ("1234,565" shows "1.234,57").
  void defineTipoMoeda(int col, int lin, int casas, double minimo, double maximo);
  void defineTipoData(int col, int lin, const QDate& minima = QDate(1900, 1, 1),
                      const QDate& maxima = QDate(2199, 12, 31));
  // Items separated by tabs ("Dinheiro\tCheque\tCartão").
  void defineTipoLista(int col, int lin, const QString& itensTab, bool editavel = false);
  // Items as they are: for names kept by the person, which may hold a tab.
  void defineTipoLista(int col, int lin, const QStringList& itens, bool editavel = false);
  void defineTipoCaixa(int col, int lin);
  void defineTipoBotao(int col, int lin, const QString& rotulo, const QColor& face = QColor());
  void defineFormato(int col, int lin, const FormatoCelula& formato);
  FormatoCelula formato(int col, int lin) const;
  TipoCelula tipo(int col, int lin) const { return formato(col, lin).tipo; }

  // Read-only cells: shown, never edited by the person.
  void defineBloqueada(int col, int lin, bool bloqueada);
  bool bloqueada(int col, int lin) const;

  // Drop-down lists: the index of the chosen item (-1 when none).
  int indiceLista(int col, int lin) const;
  void defineIndiceLista(int col, int lin, int indice);

  // Looks.
  void defineCorFundo(int col, int lin, const QColor& cor);
  void defineCorTexto(int col, int lin, const QColor& cor);
  QColor corFundo(int col, int lin) const;
  QColor corTexto(int col, int lin) const;
  void defineAlinhamento(int col, int lin, Qt::Alignment alinhamento);
  void defineNegrito(int col, int lin, bool negrito);
  // The tip shown when the pointer rests on the cells.
  void defineDica(int col, int lin, const QString& dica);
  QString dica(int col, int lin) const;
  // Width in pixels; 0 hides the column.
  void defineLarguraColuna(int col, int pixels);
  void defineAlturaLinha(int lin, int pixels);
  void ocultaColuna(int col, bool oculta);
  void ocultaLinha(int lin, bool oculta);
  bool colunaOculta(int col) const { return isColumnHidden(col - 1); }
  bool linhaOculta(int lin) const { return isRowHidden(lin - 1); }
  // The column takes the width the others leave (it follows the grid's).
  void esticaColuna(int col);
  // Joins a block of cells into one, which shows the first cell's text.
  void defineMescla(int col, int lin, int colunas, int linhas = 1);
  // Shows or hides the header row (column titles) and the row-header column.
  void mostraCabecalhos(bool colunas, bool linhas);
  // Twips (15 per pixel at 96 dpi) in pixels of this screen.
  int pixelsDeTwips(int twips) const;

  // Blocks.
  void selecionaBloco(const Bloco& bloco);
  void limpaTextoBloco(const Bloco& bloco);
  void coloreBloco(const Bloco& bloco, const QColor& fundo, const QColor& texto = QColor());
  // The block the person selected (more than one cell, or whole rows or
  // columns); all -1 when there is none.
  Bloco blocoSelecionado() const;
  bool haBlocoSelecionado() const { return blocoSelecionado() != Bloco{}; }

  // Rows.
  void insereLinha(int lin);
  void excluiLinha(int lin);

  // The active cell (0, 0 when none).
  void defineCelulaAtiva(int col, int lin);
  int colunaAtiva() const { return currentColumn() + 1; }
  int linhaAtiva() const { return currentRow() + 1; }
  // True while a cell editor is open.
  bool editando() const { return state() == EditingState; }
  // Ends an edit in progress as leaving the cell would: what the editor holds
  // is entered (and checked) first, so a save does not miss the cell being
  // typed. Nothing when no editor is open.
  void terminaEdicao();

  // Sorts the rows of a block by up to five keys, each comparing by the kind
  // of its cells: dates as dates, numbers as numbers, ticks as 0/1, other
  // text ignoring case and accents' order as Portuguese does. Equal keys keep
  // their order. The cells move; row heights and hidden flags stay.
  void ordena(const Bloco& bloco, const QList<ChaveOrdem>& chaves);

  // What a person does to one cell: typing, pasting, choosing, ticking. The
  // value is checked against the cell's kind and range; a refused value leaves
  // the cell as it was and fires EntradaRecusada. Returns true when accepted.
  bool entradaDaPessoa(int col, int lin, const QString& texto, int indiceLista = -2);

 signals:
  void Change(int col, int lin);
  void Click(int col, int lin);
  // modo 1 entering edit mode, 0 leaving it.
  void EditMode(int col, int lin, int modo, bool changeMade);
  void LeaveCell(int col, int lin, int novaCol, int novaLin);
  void BotaoClicado(int col, int lin);
  void EntradaRecusada(int col, int lin, const QString& motivo);

 protected:
  bool edit(const QModelIndex& indice, EditTrigger gatilho, QEvent* evento) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint dica) override;
  void changeEvent(QEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  friend class DelegadoPlanilha;
  struct Silencio;

  QTableWidgetItem* celula(int col, int lin) const;
  QTableWidgetItem* novaCelula(int col) const;
  void completaCelulas();
  void paraCada(int col, int lin, const std::function<void(QTableWidgetItem*)>& f);
  Bloco expande(const Bloco& b) const;
  int indiceFormato(const FormatoCelula& f);
  const FormatoCelula& formatoDe(const QTableWidgetItem* item) const;
  // Turns a text into what the cell stores; nullopt with the reason when the
  // text does not fit the cell.
  std::optional<QString> normaliza(const FormatoCelula& f, const QString& texto, bool daPessoa,
                                   int* indice, QString* motivo) const;
  void gravaCelula(QTableWidgetItem* item, const QString& texto, int indice);
  void recusa(int col, int lin, const QString& motivo);
  void move(int dCol, int dLin, bool quebraLinha);
  void limpaSelecao();
  void copia() const;
  void cola();

  QList<FormatoCelula> formatos_;
  QList<QTableWidgetItem*> prototipos_;  // one per column, owned
  int silencio_ = 0;
  int lote_ = 0;
  // Lets the model announce a change of counts inside a batch.
  struct MudancaEstrutura;
  void fonteDosCabecalhos();
  QPersistentModelIndex editando_;
  bool mudouNaEdicao_ = false;
};

}  // namespace zuq
