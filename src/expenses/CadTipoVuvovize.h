#pragma once
// The payment-type registry without its window (frmCadTipoVuvovize
// "Cadastro de tipo de despesas", a grid registry on tbTipoPgtoDesp): the
// grid's rows are code, description and the active tick ("1"/"0").
#include "context/CadastroGrade.h"

#include <QList>

namespace zuq {

// A description cell takes at most this many characters.
inline constexpr int MaximoDescricaoGrade = 50;

// PreencherPlanilha: every payment type by description.
QList<LinhaGrade> leTiposPagamento(BancoDados& banco, bool exibeErro = true, bool* ok = nullptr);
// Novo: the next code over every row, an empty description, ticked.
LinhaGrade novaLinhaTipoPagamento(const QList<LinhaGrade>& linhas);
// Gravar: every row in one transaction (marked ones deleted).
ResultadoCadastro gravaTiposPagamento(BancoDados& banco, const QList<LinhaGrade>& linhas);

// The code "novo" gives when the whole catalogue is in the grid.
qint64 proximoCodigoTipoPagamento(BancoDados& banco);
// One row written as the grid's save writes it: Incluido or Alterado.
ResultadoCadastro gravaTipoPagamento(BancoDados& banco, const QString& codigo,
                                     const QString& descricao, bool ativo);

}  // namespace zuq
