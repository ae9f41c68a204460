#pragma once
// The supermarket price comparison of one event as a table: one row per
// product (the lowest price and where it is found), one column per
// supermarket and survey date. The computations here need no window and no
// database: the lowest price of a row, the rows' order, a new column, the
// checks of an edited column and of a save, the widening of a column.
#include "util/Moeda.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zuq {

struct CotacaoMercado {
  // A supermarket column (sheet column 6 on).
  struct Mercado {
    QString nome;       // row 1, typed
    QStringList datas;  // row 2's drop-down: the dates recorded, newest first
    QString data;       // row 2 as shown, "DD/MM/AAAA"
    bool operator==(const Mercado&) const = default;
  };
  // A product row (sheet row 4 on).
  struct Produto {
    QString ordenar;          // column 1, the sort key (not shown)
    int codProd = 0;          // column 2 (hidden)
    QString estabelecimento;  // column 3, where the lowest price is
    Moeda valor;              // column 4, the lowest price, "#,0.00"
    QString produto;          // column 5
    QList<Moeda> precos;      // columns 6 on: one per supermarket column, 0 = none
  };

  QString evento;  // the event the table was loaded for (its saves go there)
  QList<Mercado> mercados;
  QList<Produto> produtos;

  int indiceProduto(int codProd) const;
  QStringList nomesMercados() const;
  // "NOME (DD/MM/AAAA)" of a column.
  QString tituloMercado(int coluna) const;
};

// The caption rows of the fixed columns: row 3 of columns 1..5, row 2 over
// columns 3 and 4, rows 1 and 2 of column 5; the event box's caption and
// the event of an empty list.
QStringList
titulosColunasCotacao();  // "Ordenar", "Cod Prod", "Estabelecimento", "Valor", "Produto"
inline QString tituloMelhorPreco() { return QStringLiteral("   Melhor     Preço"); }
inline QString tituloLinhaEstabelecimento() { return QStringLiteral("Estabelecimento"); }
inline QString tituloLinhaDataConsulta() { return QStringLiteral("Data consulta"); }
inline QString eventoPadrao() { return QStringLiteral("Compra Mercado"); }

// The survey date of a column (row 2), as a person may type it.
std::optional<QDate> dataMercado(const QString& texto);

// CalculaMenorPreco: the lowest price above 0 (the leftmost on equal
// prices), the supermarket offering it, and the sort key: the product's name,
// followed by "z" when no supermarket has a price.
struct MenorPreco {
  Moeda valor;
  QString estabelecimento;
  QString ordenar;
  bool operator==(const MenorPreco&) const = default;
};
MenorPreco CalculaMenorPreco(const QString& produto, const QList<Moeda>& precos,
                             const QStringList& nomesMercados);
// The same written into a row of the table.
void CalculaMenorPreco(CotacaoMercado& cotacao, int indiceProduto);

// The rows' order: by sort key (as the database orders text), equal keys
// keeping their order.
void ordenaProdutosCotacao(QList<CotacaoMercado::Produto>& produtos);

// A new supermarket column (Novo): no name yet, row 2 listing today and
// showing it; every product's price 0. Its width fits this text.
CotacaoMercado::Mercado novoMercado(const QDate& hoje);
QString textoLarguraNovoMercado(const QDate& hoje);  // "DD/MM/AAAA-v-"
void adicionaMercado(CotacaoMercado& cotacao, const CotacaoMercado::Mercado& mercado);

// Widening a column to fit a text (widths in characters): when the width is
// below 0.9 x the trimmed text's length, it becomes 0.9 x the number of its
// characters other than points; otherwise it stays.
double larguraParaTexto(double largura, const QString& texto);

// An edited column's check (a cell left edit mode with a change): row 2
// must be a date ("Existe data inválida!"), row 1 must not be blank ("Nome
// estabelecimento inválido!"). Empty when it is fine.
QString verificaMercadoEditado(const CotacaoMercado::Mercado& mercado);

// The save's check of every column, before anything is written: "Existe
// data inválida. Alterações não foram salvas!", "Nome estabelecimento
// inválido. Alterações não foram salvas!", and two columns of one
// supermarket (names compared as the database compares them) and date: "Há
// duas colunas de NOME em DD/MM/AAAA.". Empty when the table may be saved.
QString verificaGravacaoCotacao(const CotacaoMercado& cotacao);

// The prices read for one column (PreencherItens).
struct PrecosColuna {
  bool valida = false;              // false: row 2 is no date or row 1 is blank; nothing changes
  QList<QPair<int, Moeda>> precos;  // (product code, price above 0)
};
// Writes them: with no price at all every product of the column becomes 0;
// otherwise each price goes to its product's row (unknown products are
// skipped) and the other rows keep theirs.
void aplicaPrecosColuna(CotacaoMercado& cotacao, int coluna, const PrecosColuna& precos);

}  // namespace zuq
