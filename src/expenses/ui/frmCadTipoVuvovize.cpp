/*
 * Sets up the payment-type grid window. The constructor titles and formats three columns: a
 * right-aligned code, a description and a tick box. The read, new-row and save overrides pass the
 * grid's rows to the payment-type functions, together with the window's context.
 */
#include "expenses/ui/frmCadTipoVuvovize.h"

#include "context/ContextoSistema.h"
#include "expenses/CadTipoVuvovize.h"
#include "kit/PlanilhaZuq.h"

namespace zuq {

frmCadTipoVuvovize::frmCadTipoVuvovize(ContextoSistema& ctx, JanelaPrincipal* principal)
    : JanelaCadastroGrade(ctx, principal, QStringLiteral("frmCadTipoVuvovize"),
                          QStringLiteral("Cadastro de tipo de despesas"), 3, 6045) {
  // Columns are numbered from 1, and row 0 holds the titles.
  sprMoviment->defineTexto(1, 0, QStringLiteral("Cód"));
  sprMoviment->defineTexto(2, 0, QStringLiteral("Descrição"));
  sprMoviment->defineTexto(3, 0, QStringLiteral("Ativo"));
  // Row -1 applies the format to the whole column, so the description cells take text up to
  // MaximoDescricaoGrade.
  sprMoviment->defineTipoTexto(2, -1, MaximoDescricaoGrade);
  sprMoviment->defineTipoCaixa(3, -1);
  sprMoviment->defineAlinhamento(1, -1, Qt::AlignRight);
  sprMoviment->defineLarguraColuna(1, 56);
  sprMoviment->defineLarguraColuna(3, 52);
  // The description column takes whatever width the fixed code and tick columns leave.
  sprMoviment->esticaColuna(2);
}

QList<LinhaGrade> frmCadTipoVuvovize::leLinhas() { return leTiposPagamento(ctx()); }

LinhaGrade frmCadTipoVuvovize::linhaNova(const QList<LinhaGrade>& linhas) {
  return novaLinhaTipoPagamento(linhas);
}

ResultadoCadastro frmCadTipoVuvovize::gravaLinhas(const QList<LinhaGrade>& linhas) {
  return gravaTiposPagamento(ctx(), linhas);
}

// 16.4 points.
void frmCadTipoVuvovize::formataLinha(int linha) {
  // Points become pixels through the screen's logical DPI over 72. For example, at 96 DPI, 16.4 ×
  // 96 / 72 = 21.87, which rounds to 22 pixels.
  sprMoviment->defineAlturaLinha(linha, qRound(16.4 * sprMoviment->logicalDpiY() / 72.0));
}

}  // namespace zuq
