#pragma once
// The income-kind registry without its window (frmCadReceitas "Cadastro de
// Receitas", a grid registry on tbCadReceita): the grid's rows are code,
// description and the kind shown as "Crédito" or "Débito". Kind 4
// ("Resgates") is the program's own: never shown, written or given as a new
// code here.
#include "context/CadastroGrade.h"

#include <QList>

namespace zuq {

inline constexpr qint64 CodigoReceitaResgates = 4;
inline const QString TextoCredito = QStringLiteral("Crédito");
inline const QString TextoDebito = QStringLiteral("Débito");
// The first two rows of the grid can never be marked for deletion.
inline constexpr int PrimeiraLinhaExcluivelReceitas = 3;

// PreencherPlanilha: every kind but 4, by description.
QList<LinhaGrade> leTiposReceita(BancoDados& banco, bool exibeErro = true, bool* ok = nullptr);
// Novo: one more than every stored code (kind 4 and rows marked included)
// and every code of the grid, and never 4.
qint64 proximoCodigoReceita(BancoDados& banco, const QList<LinhaGrade>& linhas);
// The new row: that code, an empty description, shown "Crédito" (which is
// what a save stores for it).
LinhaGrade novaLinhaReceita(qint64 codigo);
// Gravar: every row in one transaction; "C" when the kind cell reads exactly
// "Crédito", otherwise "D". A row with code 4 is refused.
ResultadoCadastro gravaTiposReceita(BancoDados& banco, const QList<LinhaGrade>& linhas);

// The code "novo" gives with the whole catalogue in the grid.
qint64 proximoCodigoReceita(BancoDados& banco);
// One row written as the grid's save writes it: Incluido or Alterado.
ResultadoCadastro gravaTipoReceita(BancoDados& banco, const QString& codigo,
                                   const QString& descricao, bool credito);

}  // namespace zuq
