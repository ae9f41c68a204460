/*
 * Shows the miscellaneous payroll table for one date as a single row of four cells under two title
 * rows. JanelaTabelaDatada drives it and calls the hooks with the chosen day: preencheTabela
 * writes the stored values into the row, limpaTabela empties it, and gravaTabela reads the four
 * cells back. The conversion of those cells returns an error text, which turns into a refusal,
 * while a failed write reports the data layer's last error. Dates, deletion, the title and the
 * search request all go to the payroll-table module with the kind Diversas.
 */
#include "expenses/ui/frmCadTabDivFolPgto.h"

#include "context/ContextoSistema.h"
#include "expenses/CadastroTabelaFolha.h"
#include "kit/PlanilhaZuq.h"
#include "services/Relogio.h"

#include <QVBoxLayout>

namespace zuq {

namespace {

// The single data row sits at row 3, so the grid has exactly three rows.
constexpr int kLinha = 3;  // rows 1 and 2 hold the titles

}  // namespace

frmCadTabDivFolPgto::frmCadTabDivFolPgto(ContextoSistema& ctx, JanelaPrincipal* principal)
    : JanelaTabelaDatada(ctx, principal, QStringLiteral("frmCadTabDivFolPgto"),
                         QStringLiteral("Cadastro tabela Diversas")) {
  sprDiv = new PlanilhaZuq;
  sprDiv->setObjectName(QStringLiteral("sprDiv"));
  sprDiv->defineColunas(4);
  sprDiv->defineLinhas(kLinha);
  sprDiv->defineAlinhamento(-1, -1, Qt::AlignRight);
  // The main title spans all four columns of row 1.
  defineTitulo(*sprDiv, 1, 1, QStringLiteral("Cadastros Diversos"), 4, true);
  const QStringList titulos = {QStringLiteral("FGTS (%)"), QStringLiteral("Qtd Depend."),
                               QStringLiteral("Deduz Depend."), QStringLiteral("PGBL (%)")};
  for (int c = 1; c <= 4; ++c) {
    sprDiv->defineLarguraColuna(c, 92);
    defineTitulo(*sprDiv, c, 2, titulos[c - 1]);
  }
  corpo()->addWidget(sprDiv);
  // The grid is handed to the base class only after it is fully built.
  defineGrade(sprDiv);
}

int frmCadTabDivFolPgto::RetornaUltimaDataCadastrada() {
  return zuq::RetornaUltimaDataCadastrada(ctx(), TipoTabelaFolha::Diversas, ctx().relogio().hoje());
}

void frmCadTabDivFolPgto::limpaTabela() { sprDiv->limpaTextoBloco({1, kLinha, 4, kLinha}); }

void frmCadTabDivFolPgto::preencheTabela(int dia) {
  const auto tabela = leTabelaDiversas(ctx(), dia);
  // When the day has no stored table, the cells keep whatever they held.
  if (!tabela) return;
  const QStringList celulas = celulasDiversas(*tabela);
  // The cells come in title order: FGTS, dependants, deduction per dependant and PGBL.
  for (int c = 0; c < 4; ++c) sprDiv->defineTexto(c + 1, kLinha, celulas[c]);
}

ResultadoCadastro frmCadTabDivFolPgto::gravaTabela(int dia) {
  QStringList celulas;
  for (int c = 1; c <= 4; ++c) celulas << sprDiv->texto(c, kLinha);
  TabelaDiversas tabela;
  const QString erro = tabelaDiversasDasCelulas(dia, celulas, tabela);
  // A conversion error comes back as a refusal carrying its text, and nothing is written.
  if (!erro.isEmpty()) return ResultadoCadastro::recusa(erro);
  if (!gravaTabelaDiversas(ctx(), tabela))
    return ResultadoCadastro::falha(ctx().dados().ultimoErro(), ctx().dados().ultimaMensagem());
  return ResultadoCadastro::gravado();
}

int frmCadTabDivFolPgto::excluiTabela(int dia) {
  return excluiTabelaFolha(ctx(), TipoTabelaFolha::Diversas, dia);
}

QString frmCadTabDivFolPgto::tituloTabela() const {
  return tituloTabelaFolha(TipoTabelaFolha::Diversas);
}

VetorLocalizar frmCadTabDivFolPgto::pedidoLocalizar() const {
  return vetorLocalizarTabelaFolha(TipoTabelaFolha::Diversas);
}

}  // namespace zuq
