/*
 * Shows the IRF brackets for one date in a four-column grid whose number of bracket rows can grow
 * and shrink between kMinimoFaixas and MaximoFaixasIRF. Every count change goes through
 * defineFaixas, which resizes the grid, applies the fixed cells again through celulasFixas and
 * enables or disables the two buttons. The fixed cells are the first bracket's lower bound, rate
 * and deduction, and the last bracket's upper bound; they are locked and shown in grey.
 * JanelaTabelaDatada calls the load, clear and save hooks with the chosen day.
 */
#include "expenses/ui/frmCadTabIRF.h"

#include "context/ContextoSistema.h"
#include "expenses/CadastroTabelaFolha.h"
#include "kit/PlanilhaZuq.h"
#include "services/Relogio.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuq {

namespace {

constexpr int kPrimeiraLinha = 4;  // rows 1 to 3 hold the titles
// A table is never shown with fewer than three brackets.
constexpr int kMinimoFaixas = 3;
const QString kTraco = QStringLiteral("-");

}  // namespace

frmCadTabIRF::frmCadTabIRF(ContextoSistema& ctx, JanelaPrincipal* principal)
    : JanelaTabelaDatada(ctx, principal, QStringLiteral("frmCadTabIRF"),
                         QStringLiteral("Cadastro tabela IRF")) {
  sprIRF = new PlanilhaZuq;
  sprIRF->setObjectName(QStringLiteral("sprIRF"));
  sprIRF->defineColunas(4);
  // The grid starts with only the title rows; defineFaixas adds the bracket rows.
  sprIRF->defineLinhas(kPrimeiraLinha - 1);
  sprIRF->defineAlinhamento(-1, -1, Qt::AlignRight);
  sprIRF->defineLarguraColuna(1, 100);
  sprIRF->defineLarguraColuna(2, 100);
  sprIRF->defineLarguraColuna(3, 80);
  sprIRF->defineLarguraColuna(4, 120);
  defineTitulo(*sprIRF, 1, 1, QStringLiteral("IRF - Imposto de Renda na Fonte"), 4, true);
  defineTitulo(*sprIRF, 1, 2, QStringLiteral("Base de Calculo mensal (R$)"), 2);
  defineTitulo(*sprIRF, 3, 2, QStringLiteral("Alíquota"));
  defineTitulo(*sprIRF, 4, 2, QStringLiteral("Parcela a deduzir "));
  defineTitulo(*sprIRF, 1, 3, QStringLiteral("Acima de"));
  defineTitulo(*sprIRF, 2, 3, QStringLiteral("Até"));
  defineTitulo(*sprIRF, 3, 3, QStringLiteral("(%)"));
  defineTitulo(*sprIRF, 4, 3, QStringLiteral("do impos em R$"));
  corpo()->addWidget(sprIRF);

  cmdAdicionaFaixa = new QPushButton(QStringLiteral("Adicionar faixa"));
  cmdAdicionaFaixa->setObjectName(QStringLiteral("cmdAdicionaFaixa"));
  cmdRemoveFaixa = new QPushButton(QStringLiteral("Remover faixa"));
  cmdRemoveFaixa->setObjectName(QStringLiteral("cmdRemoveFaixa"));
  for (QPushButton* b : {cmdAdicionaFaixa, cmdRemoveFaixa}) b->setAutoDefault(false);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  botoes->addWidget(cmdAdicionaFaixa);
  botoes->addWidget(cmdRemoveFaixa);
  corpo()->addLayout(botoes);
  connect(cmdAdicionaFaixa, &QPushButton::clicked, this, &frmCadTabIRF::AdicionaFaixa);
  connect(cmdRemoveFaixa, &QPushButton::clicked, this, &frmCadTabIRF::RemoveFaixa);

  defineFaixas(kMinimoFaixas);
  defineGrade(sprIRF);
}

// Bracket rows start at row 4, so a grid with 6 rows holds 6 - 4 + 1 = 3 brackets.
int frmCadTabIRF::faixas() const { return sprIRF->MaxRows() - kPrimeiraLinha + 1; }

// The grid's bracket rows, every cell editable but the fixed ones.
void frmCadTabIRF::defineFaixas(int n) {
  // The count is clamped, so a stored table with one bracket is still shown with three rows and a
  // request beyond MaximoFaixasIRF is capped.
  n = qBound(kMinimoFaixas, n, MaximoFaixasIRF);
  sprIRF->defineLinhas(kPrimeiraLinha + n - 1);
  celulasFixas();
  cmdAdicionaFaixa->setEnabled(n < MaximoFaixasIRF);
  cmdRemoveFaixa->setEnabled(n > kMinimoFaixas);
  encaixaGrade();
}

void frmCadTabIRF::celulasFixas() {
  const int ultima = sprIRF->MaxRows();
  // Every bracket cell is unlocked first, so a row that was the last one but is no longer gets its
  // upper bound back as an editable cell.
  for (int l = kPrimeiraLinha; l <= ultima; ++l)
    for (int c = 1; c <= 4; ++c) sprIRF->defineBloqueada(c, l, false);
  sprIRF->defineTexto(1, kPrimeiraLinha, kTraco);
  sprIRF->defineTexto(3, kPrimeiraLinha, QStringLiteral("Isento"));
  sprIRF->defineTexto(4, kPrimeiraLinha, kTraco);
  // The upper bound of whatever row is last now becomes a dash, replacing any value typed there.
  sprIRF->defineTexto(2, ultima, kTraco);
  for (const auto& [c, l] : {std::pair{1, kPrimeiraLinha}, std::pair{3, kPrimeiraLinha},
                             std::pair{4, kPrimeiraLinha}, std::pair{2, ultima}}) {
    sprIRF->defineBloqueada(c, l, true);
    sprIRF->defineCorTexto(c, l, QColor(110, 110, 110));
  }
  // Unlocked cells go back to the default text colour, so a cell that was fixed before loses its
  // grey.
  for (int l = kPrimeiraLinha; l <= ultima; ++l)
    for (int c = 1; c <= 4; ++c)
      if (!sprIRF->bloqueada(c, l)) sprIRF->defineCorTexto(c, l, QColor());
}

void frmCadTabIRF::AdicionaFaixa() {
  if (faixas() >= MaximoFaixasIRF) return;
  const int antiga = sprIRF->MaxRows();
  // celulasFixas puts the dash only on the new last row, so the former last row keeps its old dash
  // until it is removed below.
  defineFaixas(faixas() + 1);
  // The former last bracket now needs its upper bound.
  if (sprIRF->texto(2, antiga).trimmed() == kTraco) sprIRF->defineTexto(2, antiga, QString());
  // The cursor moves to the former last row's upper bound, the cell that now needs a value.
  sprIRF->defineCelulaAtiva(2, antiga);
  alteracao().marca();
}

void frmCadTabIRF::RemoveFaixa() {
  if (faixas() <= kMinimoFaixas) return;
  // Removing the last row leaves faixas() one lower, and defineFaixas then makes the new last
  // row's upper bound a fixed dash, replacing its value.
  sprIRF->excluiLinha(sprIRF->MaxRows());
  defineFaixas(faixas());
  alteracao().marca();
}

int frmCadTabIRF::RetornaUltimaDataCadastrada() {
  return zuq::RetornaUltimaDataCadastrada(ctx(), TipoTabelaFolha::IRF, ctx().relogio().hoje());
}

// The grid is always cleared, so a date never shows another date's rows.
void frmCadTabIRF::limpaTabela() {
  // The grid first shrinks to its title rows and then grows back to three brackets, so rows left
  // over from a larger table are dropped.
  sprIRF->defineLinhas(kPrimeiraLinha - 1);
  defineFaixas(kMinimoFaixas);
  sprIRF->limpaTextoBloco({1, kPrimeiraLinha, 4, sprIRF->MaxRows()});
  // Clearing the text also wiped the dashes and "Isento", so the fixed cells are written again.
  celulasFixas();
}

void frmCadTabIRF::preencheTabela(int dia) {
  const QList<QStringList> celulas = celulasIRF(leTabelaIRF(ctx(), dia));
  // The grid takes the stored bracket count, clamped; a day with no stored table still gets three
  // empty brackets.
  defineFaixas(int(celulas.size()));
  for (int i = 0; i < celulas.size() && i < MaximoFaixasIRF; ++i)
    for (int c = 0; c < 4; ++c) sprIRF->defineTexto(c + 1, kPrimeiraLinha + i, celulas[i][c]);
  // The fixed cells are written after the stored values and overwrite those positions.
  celulasFixas();
}

ResultadoCadastro frmCadTabIRF::gravaTabela(int dia) {
  QList<QStringList> linhas;
  // Every bracket row is read, the fixed dashes and "Isento" included, and tabelaIRFDasCelulas
  // decides what each cell means.
  for (int l = kPrimeiraLinha; l <= sprIRF->MaxRows(); ++l)
    linhas.append(
        {sprIRF->texto(1, l), sprIRF->texto(2, l), sprIRF->texto(3, l), sprIRF->texto(4, l)});
  TabelaIRF tabela;
  const QString erro = tabelaIRFDasCelulas(dia, linhas, tabela);
  if (!erro.isEmpty()) return ResultadoCadastro::recusa(erro);
  if (!gravaTabelaIRF(ctx(), tabela))
    return ResultadoCadastro::falha(ctx().dados().ultimoErro(), ctx().dados().ultimaMensagem());
  return ResultadoCadastro::gravado();
}

int frmCadTabIRF::excluiTabela(int dia) {
  return excluiTabelaFolha(ctx(), TipoTabelaFolha::IRF, dia);
}

QString frmCadTabIRF::tituloTabela() const { return tituloTabelaFolha(TipoTabelaFolha::IRF); }

VetorLocalizar frmCadTabIRF::pedidoLocalizar() const {
  return vetorLocalizarTabelaFolha(TipoTabelaFolha::IRF);
}

}  // namespace zuq
