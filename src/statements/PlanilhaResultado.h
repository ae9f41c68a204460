#pragma once
// The result sheet as plain data: what the report window shows (caption,
// header names, order entries, column widths, the cell texts), the kind of
// every cell so that sorting compares numbers by value and dates by date,
// the sort by up to three columns and the CSV export. The window only
// copies it into its grid.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zuq {

class Recordset;

class PlanilhaResultado {
 public:
  // Null sorts first, then numbers, dates and texts, each by its own order.
  enum class TipoCelula { Nulo, Numero, Data, Texto };
  struct Celula {
    QString texto;  // as shown
    TipoCelula tipo = TipoCelula::Texto;
    double chave = 0;  // numbers: the value; dates: the serial date
  };

  // Width a column has before any text widens it, in characters.
  static constexpr double LarguraInicial = 8.0;

  // The sheet of a result. Cell texts: "Null" for null; dates DD/MM/YYYY
  // (+ " HH:MM:SS" when timed; day 0 empty); yes/no -1/0; numbers with ","
  // and no grouping ("1234,66"); texts trimmed. A text column whose values
  // are all amounts ("-1234.50", "1.234,56") sorts as numbers.
  static PlanilhaResultado deRecordset(const Recordset& rs);
  // The text and kind a value takes in a cell.
  static Celula celulaDe(const QVariant& valor);
  // The column of an order entry ("2 - DescDespesa" is 2): the number its
  // first three characters start with; 0 when none.
  static int colunaDaEntrada(const QString& entrada);

  QString legenda;            // the window caption
  QString consulta;           // the statement that made it
  QStringList cabecalhos;     // header row: the columns as the gateway names them
  QStringList entradasOrdem;  // "1 - AnoMes", ... for the three order lists
  QList<double> larguras;     // column widths in characters (they only grow)
  QList<QList<Celula>> linhas;

  int quantidadeColunas() const { return int(cabecalhos.size()); }
  int quantidadeLinhas() const { return int(linhas.size()); }
  // 1-based, as the grid counts.
  const Celula& celula(int col, int lin) const { return linhas.at(lin - 1).at(col - 1); }
  // The kind every cell of a column shares, nulls and empty texts aside
  // (numbers, dates); Texto when they differ, Nulo when there is none.
  TipoCelula tipoColuna(int col) const;

  // Sorts the rows by up to three columns (1-based; 0 or out of range is no
  // key), each ascending; equal rows keep their order.
  void ordena(const QList<int>& colunas);

  // The sheet for spreadsheet programs: UTF-8 with a BOM, ";" between
  // cells, CR LF between rows, the header row first; cells quoted when they
  // hold ";", quotes or line breaks. A text cell that a spreadsheet would
  // take for a formula ("=...", "+...", "@...") starts with an apostrophe.
  QByteArray csv() const;
  bool exportaCsv(const QString& caminho, QString* erro = nullptr) const;

 private:
  void alarga(int coluna, const QString& texto);
};

}  // namespace zuq
