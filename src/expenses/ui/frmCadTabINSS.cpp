/*
 * Shows the INSS brackets for one date in a three-column grid under three title rows, with a
 * ceiling box added to the base window's date row. JanelaTabelaDatada calls the hooks with the
 * chosen day: preencheTabela writes the stored brackets and the ceiling, limpaTabela empties both,
 * and gravaTabela collects every bracket row and the ceiling text for the module to check and
 * store. Typing in the ceiling box marks the record as changed, and leaving the box reformats it.
 */
#include "expenses/ui/frmCadTabINSS.h"

#include "context/ContextoSistema.h"
#include "expenses/CadastroTabelaFolha.h"
#include "kit/PlanilhaZuq.h"
#include "services/Relogio.h"
#include "util/Moeda.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zuq {

namespace {

// Bracket i (counted from 0) lives on grid row 4 + i.
constexpr int kPrimeiraLinha = 4;  // rows 1 to 3 hold the titles

}  // namespace

frmCadTabINSS::frmCadTabINSS(ContextoSistema& ctx, JanelaPrincipal* principal)
    : JanelaTabelaDatada(ctx, principal, QStringLiteral("frmCadTabINSS"),
                         QStringLiteral("Cadastro tabela INSS")) {
  txtLimiteContrib = new QLineEdit(QStringLiteral("0,00"));
  txtLimiteContrib->setObjectName(QStringLiteral("txtLimiteContrib"));
  txtLimiteContrib->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  txtLimiteContrib->setFixedWidth(
      txtLimiteContrib->fontMetrics().horizontalAdvance(QStringLiteral("9.999.999,999")) + 16);
  auto* rotulo = new QLabel(QStringLiteral("Valor Limite Contribuição (Teto)"));
  rotulo->setBuddy(txtLimiteContrib);
  // Beside the date picker.
  linhaData()->insertSpacing(linhaData()->count() - 1, 14);
  linhaData()->insertWidget(linhaData()->count() - 1, rotulo);
  linhaData()->insertWidget(linhaData()->count() - 1, txtLimiteContrib);
  // Only typing marks a change; the reformatting on leaving the box uses setText, which does not
  // emit textEdited, so it leaves the change flag alone.
  connect(txtLimiteContrib, &QLineEdit::textEdited, this, [this] { alteracao().marca(); });
  // Leaving the box shows the ceiling as "#,0.000".
  connect(txtLimiteContrib, &QLineEdit::editingFinished, this, [this] {
    // A value the parser rejects stays exactly as typed; a readable one is shown with three
    // decimals.
    if (const auto v = leCelulaTabela(txtLimiteContrib->text()))
      txtLimiteContrib->setText(v->formata(3));
  });

  sprINSS = new PlanilhaZuq;
  sprINSS->setObjectName(QStringLiteral("sprINSS"));
  sprINSS->defineColunas(3);
  // The grid holds the three title rows plus one row per bracket, so four brackets give 4 + 4 - 1
  // = 7 rows.
  sprINSS->defineLinhas(kPrimeiraLinha + FaixasINSS - 1);
  sprINSS->defineAlinhamento(-1, -1, Qt::AlignRight);
  sprINSS->defineLarguraColuna(1, 110);
  sprINSS->defineLarguraColuna(2, 110);
  sprINSS->defineLarguraColuna(3, 140);
  defineTitulo(*sprINSS, 1, 1,
               QStringLiteral("Tabela de Contribuição da Previdência Social (INSS)"), 3, true);
  // "Salário de Contribuição" spans the two bound columns of row 2.
  defineTitulo(*sprINSS, 1, 2, QStringLiteral("Salário de Contribuição R$"), 2);
  defineTitulo(*sprINSS, 3, 2, QStringLiteral("Alíquota Recolhimeto"));
  defineTitulo(*sprINSS, 1, 3, QStringLiteral("De"));
  defineTitulo(*sprINSS, 2, 3, QStringLiteral("Até"));
  defineTitulo(*sprINSS, 3, 3, QStringLiteral("(%)"));
  corpo()->addWidget(sprINSS);
  defineGrade(sprINSS);
}

int frmCadTabINSS::RetornaUltimaDataCadastrada() {
  return zuq::RetornaUltimaDataCadastrada(ctx(), TipoTabelaFolha::INSS, ctx().relogio().hoje());
}

void frmCadTabINSS::limpaTabela() {
  // Only the bracket rows are cleared, never the titles, and the ceiling returns to "0,00".
  sprINSS->limpaTextoBloco({1, kPrimeiraLinha, 3, kPrimeiraLinha + FaixasINSS - 1});
  txtLimiteContrib->setText(QStringLiteral("0,00"));
}

void frmCadTabINSS::preencheTabela(int dia) {
  const TabelaINSS tabela = leTabelaINSS(ctx(), dia);
  const QList<QStringList> celulas = celulasINSS(tabela);
  // Both limits apply, so a table with more rows than FaixasINSS writes no cells past the grid's
  // last bracket.
  for (int i = 0; i < celulas.size() && i < FaixasINSS; ++i)
    for (int c = 0; c < 3; ++c) sprINSS->defineTexto(c + 1, kPrimeiraLinha + i, celulas[i][c]);
  txtLimiteContrib->setText(textoTetoINSS(tabela));
}

ResultadoCadastro frmCadTabINSS::gravaTabela(int dia) {
  QList<QStringList> linhas;
  // Every bracket row is passed, blank ones included; deciding which cells are valid is left to
  // tabelaINSSDasCelulas, which also gets the ceiling text exactly as typed.
  for (int l = kPrimeiraLinha; l < kPrimeiraLinha + FaixasINSS; ++l)
    linhas.append({sprINSS->texto(1, l), sprINSS->texto(2, l), sprINSS->texto(3, l)});
  TabelaINSS tabela;
  const QString erro = tabelaINSSDasCelulas(dia, linhas, txtLimiteContrib->text(), tabela);
  // A conversion error refuses the save with its text and nothing is written.
  if (!erro.isEmpty()) return ResultadoCadastro::recusa(erro);
  if (!gravaTabelaINSS(ctx(), tabela))
    return ResultadoCadastro::falha(ctx().dados().ultimoErro(), ctx().dados().ultimaMensagem());
  return ResultadoCadastro::gravado();
}

int frmCadTabINSS::excluiTabela(int dia) {
  return excluiTabelaFolha(ctx(), TipoTabelaFolha::INSS, dia);
}

QString frmCadTabINSS::tituloTabela() const { return tituloTabelaFolha(TipoTabelaFolha::INSS); }

VetorLocalizar frmCadTabINSS::pedidoLocalizar() const {
  return vetorLocalizarTabelaFolha(TipoTabelaFolha::INSS);
}

}  // namespace zuq
