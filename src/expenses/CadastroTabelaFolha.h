#pragma once
// The registry side of the payroll rate tables: the dates present, one date's
// set, the set in force on a day, the check of what a person typed into the
// grid, and the save (delete and insert in one transaction) and delete of a
// date. The registry windows and zuq-cli share these.
#include "context/VetorLocalizar.h"
#include "expenses/TabelaFolha.h"

#include <QDate>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace zuq {

class BancoDados;

// Sets read from a table, with an optional condition (the program's text with
// "?" for the values, for example "WHERE Data = ?"), ascending by date with
// the rows of each date in stored order. `ok` is false when the read failed.
QList<TabelaINSS> leConjuntosINSS(BancoDados& banco, const QString& condicao,
                                  const QVariantList& valores, bool exibeErro, bool* ok);
QList<TabelaIRF> leConjuntosIRF(BancoDados& banco, const QString& condicao,
                                const QVariantList& valores, bool exibeErro, bool* ok);
QList<TabelaDiversas> leConjuntosDiversas(BancoDados& banco, const QString& condicao,
                                          const QVariantList& valores, bool exibeErro, bool* ok);

// One date's set; no rows when the date has none.
TabelaINSS leTabelaINSS(BancoDados& banco, int data, bool exibeErro = true, bool* ok = nullptr);
TabelaIRF leTabelaIRF(BancoDados& banco, int data, bool exibeErro = true, bool* ok = nullptr);
// The first row of the date; nothing when the date has none.
std::optional<TabelaDiversas> leTabelaDiversas(BancoDados& banco, int data, bool exibeErro = true,
                                               bool* ok = nullptr);

// The set in force on a day (the greatest date not after it); nothing when
// the day is before every date.
std::optional<TabelaINSS> tabelaINSSVigente(BancoDados& banco, int dia, bool exibeErro = true);
std::optional<TabelaIRF> tabelaIRFVigente(BancoDados& banco, int dia, bool exibeErro = true);
std::optional<TabelaDiversas> tabelaDiversasVigente(BancoDados& banco, int dia,
                                                    bool exibeErro = true);

// Every date of a table, ascending, each once.
QList<int> datasTabelaFolha(BancoDados& banco, TipoTabelaFolha tipo, bool exibeErro = true,
                            bool* ok = nullptr);
// The latest date of a table, or today's when it has none.
int RetornaUltimaDataCadastrada(BancoDados& banco, TipoTabelaFolha tipo, const QDate& hoje);

// A grid cell: blank is 0; with a comma it is Brazilian ("1.500,00"),
// without one a point is the decimal mark ("1500.00"). Nothing when it is no
// number.
std::optional<Moeda> leCelulaTabela(const QString& texto);

// From the grid's data rows (rows from 1, cells from column 1) to the set to
// store. Every cell is checked first; the result is an empty text, or the
// message to show ("Valor inválido na linha L, coluna C: TEXTO", "Informe a
// Data") with nothing filled.
// INSS: up to four rows of De, Até, Alíquota, and the ceiling box; every row
// is stored, blank cells as 0.
QString tabelaINSSDasCelulas(int data, const QList<QStringList>& linhas, const QString& teto,
                             TabelaINSS& saida);
// IRF: up to five rows of Acima de, Até, Alíquota, Dedução. The first row is
// the exempt bracket (only its upper bound is read; lower bound, rate and
// deduction are 0); the upper bound of the last row kept is 9999999999;
// rows after the first with no cell filled ("-" and "Isento" count as empty)
// are not stored.
QString tabelaIRFDasCelulas(int data, const QList<QStringList>& linhas, TabelaIRF& saida);
// Miscellaneous: FGTS, dependants, deduction per dependant, PGBL.
QString tabelaDiversasDasCelulas(int data, const QStringList& celulas, TabelaDiversas& saida);

// Saves a date's set: its rows are deleted and the set inserted in one
// transaction; on failure nothing changes. False on failure (the gateway's
// message shown when asked).
bool gravaTabelaINSS(BancoDados& banco, const TabelaINSS& tabela, bool exibeErro = true);
bool gravaTabelaIRF(BancoDados& banco, const TabelaIRF& tabela, bool exibeErro = true);
bool gravaTabelaDiversas(BancoDados& banco, const TabelaDiversas& tabela, bool exibeErro = true);
// Deletes a date's rows: how many, or -1 on failure.
int excluiTabelaFolha(BancoDados& banco, TipoTabelaFolha tipo, int data, bool exibeErro = true);

// The cells as the registry grids show them: INSS bounds "#,0.00" and rate
// "#,0.000" (the ceiling box "#,0.000", see textoTetoINSS); IRF bounds
// "#,0.00", rate and deduction "#,0.000", with the fixed cells ("-", "Isento"
// in the first row, "-" as the last row's upper bound); miscellaneous FGTS,
// deduction and PGBL "#,0.00", dependants as a plain number.
QList<QStringList> celulasINSS(const TabelaINSS& tabela);
QString textoTetoINSS(const TabelaINSS& tabela);
QList<QStringList> celulasIRF(const TabelaIRF& tabela);
QStringList celulasDiversas(const TabelaDiversas& tabela);
// The finder's request of a table's registry: its title ("Tabela INSS"),
// the rate (INSS, IRF) or the date (Diversas) as code and the date as
// description and answer; each date is listed once.
VetorLocalizar vetorLocalizarTabelaFolha(TipoTabelaFolha tipo);

// A number without thousands points and without trailing zeros ("2", "2,5").
QString textoNumeroSimples(Moeda valor);

}  // namespace zuq
