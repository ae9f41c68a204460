/*
 * Sets up the JanelaCadastroGrade grid for income kinds, with code, description and a two-choice
 * type column, and passes reading, new-row creation and saving to the income module.
 */
#include "expenses/ui/frmCadReceitas.h"

#include "context/ContextoSistema.h"
#include "expenses/CadReceitas.h"
#include "expenses/CadTipoVuvovize.h"
#include "kit/PlanilhaZuq.h"

namespace zuq {

frmCadReceitas::frmCadReceitas(ContextoSistema& ctx, JanelaPrincipal* principal)
    : JanelaCadastroGrade(ctx, principal, QStringLiteral("frmCadReceitas"),
                          QStringLiteral("Cadastro de Receitas"), 3, 7000) {
  sprMoviment->defineTexto(1, 0, QStringLiteral("Cód"));
  sprMoviment->defineTexto(2, 0, QStringLiteral("Descrição"));
  sprMoviment->defineTexto(3, 0, QStringLiteral("Tipo"));
  sprMoviment->defineTipoTexto(2, -1, MaximoDescricaoGrade);
  // The list's choices are the credit and debit texts joined by a tab.
  sprMoviment->defineTipoLista(3, -1, TextoCredito + QLatin1Char('\t') + TextoDebito);
  sprMoviment->defineAlinhamento(1, -1, Qt::AlignRight);
  sprMoviment->defineLarguraColuna(1, 56);
  sprMoviment->defineLarguraColuna(3, 110);
  sprMoviment->esticaColuna(2);
}

QList<LinhaGrade> frmCadReceitas::leLinhas() { return leTiposReceita(ctx()); }

LinhaGrade frmCadReceitas::linhaNova(const QList<LinhaGrade>& linhas) {
  // The next code is computed with the rows already in the grid, so rows added but not yet saved
  // are counted too.
  return novaLinhaReceita(proximoCodigoReceita(ctx(), linhas));
}

ResultadoCadastro frmCadReceitas::gravaLinhas(const QList<LinhaGrade>& linhas) {
  return gravaTiposReceita(ctx(), linhas);
}

// The base class uses this row number to refuse marking earlier rows for deletion.
int frmCadReceitas::primeiraLinhaExcluivel() const { return PrimeiraLinhaExcluivelReceitas; }

}  // namespace zuq
