#pragma once
// The fee table window without its window (frmCadTabCustodia "Cadastro
// tabela Custódia ações"): the latest date, one date's table, the save of a
// date in one transaction, the delete, the finder's request and the texts of
// the boxes and the bracket sheet sprTab.
#include "context/VetorLocalizar.h"
#include "investments/ResultadoInvestimento.h"
#include "util/Moeda.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace zuq {

class BancoDados;
class ContextoSistema;
class EstadoAlteracao;

// One bracket row of sprTab (rows 3 on); an empty cell is nullopt.
struct FaixaCustodia {
  std::optional<Moeda> de;           // column 1 "De (R$)", "#,0.00"
  std::optional<Moeda> ate;          // column 2 "Até (R$)", "#,0.00"
  std::optional<Moeda> corretPer;    // column 3 "Corretagem(%)", "#,0.000"
  std::optional<Moeda> corretValor;  // column 4 "Corretagem (R$)", "#,0.000"
  bool vazia() const { return !de && !ate && !corretPer && !corretValor; }
};

// One date's table as the window shows it.
struct TabelaCustodia {
  int dia = 0;                  // the date (day number)
  Moeda emolumPer;              // txtEmolumPer, shown "#,0.000"
  Moeda custodiaMensal;         // txtCustodiaMensal, shown "#,0.00"
  QList<FaixaCustodia> faixas;  // every bracket of the date, by lower bound

  // The sheet's bracket rows: every bracket, then blank rows up to five.
  QList<FaixaCustodia> linhasDaPlanilha() const;
};

// Sheet rows of brackets the window always offers.
inline constexpr int kLinhasFaixaCustodia = 5;

// The texts of the boxes and of the sheet's cells (empty for an empty cell).
QString textoEmolumento(Moeda v);                        // "#,0.000"
QString textoCustodia(Moeda v);                          // "#,0.00"
QString textoFaixaValor(const std::optional<Moeda>& v);  // columns 1 and 2
QString textoFaixaTaxa(const std::optional<Moeda>& v);   // columns 3 and 4
// What leaving a box does to its text: the number reformatted, or the text
// unchanged when it is not a number.
QString reformataEmolumento(const QString& texto);
QString reformataCustodia(const QString& texto);

// The greatest date of the table; today's day number when it is empty.
int RetornaUltimaDataCustodia(BancoDados& banco);

// The table of one date; a date without rows gives a blank table (both boxes
// 0, no bracket). nullopt when the database refused the query.
std::optional<TabelaCustodia> PreencherTabelaCustodia(BancoDados& banco, int dia);

// The window's blank table (Novo): boxes "0,00", five blank rows.
TabelaCustodia NovaTabelaCustodia(int dia);

// Saves the date in one transaction: its rows are deleted and each bracket
// row written (a row left wholly blank is skipped; a blank cell of another
// row is 0; two rows with the same bounds make one). When every row is
// blank, one 0–0 bracket keeps the date with its emolument and custody.
// Refused, nothing written: no date ("Informe a Data"), a box that is not a
// number ("Emolumento inválido", "Custódia inválida").
ResultadoInvestimento GravarTabelaCustodia(BancoDados& banco, const QDate& data,
                                           const QString& emolumento, const QString& custodia,
                                           const QList<FaixaCustodia>& linhas);

// Deletes the date's table after the shared confirmation ("Deseja excluir
// DD/MM/YYYY - Tabela Custodia ?"); nothing for no date. True when deleted.
bool ExcluirTabelaCustodia(
    ContextoSistema& ctx, const QDate& data, EstadoAlteracao* estado,
    const QString& titulo = QStringLiteral("Cadastro tabela Custódia ações"));

// Deletes the date's rows without asking (the window has asked): how many,
// or -1 when the database refused.
int ExcluiDiaCustodia(BancoDados& banco, int dia);

// The finder's request: title "Tabela Custodia", columns EmolumPer and Data,
// returning a Data (a day number, loaded with PreencherTabelaCustodia).
VetorLocalizar vetorLocalizarCustodia();

}  // namespace zuq
