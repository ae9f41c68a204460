/*
 * A dialog for editing records as rows of a PlanilhaZuq grid. Rows are read through leLinhas, a
 * new row's contents come from linhaNova and saving goes through gravaLinhas. Excluir only marks a
 * row with "1" in a hidden last column and hides it, so the deleted rows still reach the save. The
 * alteracao state records unsaved edits and drives the toolbar's "salvar" key. botaoBarra sends
 * each toolbar key to its action.
 */
#include "kit/JanelaCadastroGrade.h"

#include "context/ContextoSistema.h"
#include "kit/BarraFerramentasZuq.h"
#include "kit/FuncoesForm.h"
#include "kit/PlanilhaZuq.h"
#include "services/ServicoMensagens.h"

#include <QVBoxLayout>

namespace zuq {

JanelaCadastroGrade::JanelaCadastroGrade(ContextoSistema& ctx, JanelaPrincipal* principal,
                                         const QString& nome, const QString& titulo, int colunas,
                                         int larguraTwips)
    : JanelaZuq(ctx, principal, nome, titulo), colunas_(colunas) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  criaBarra({QStringLiteral("novo"), QStringLiteral("salvar"), QStringLiteral("excluir"),
             QStringLiteral("refaz")});
  // The "salvar" key follows the alteration state, so it reflects whether there are unsaved edits.
  barra()->segueEstado(QStringLiteral("salvar"), alteracao());

  sprMoviment = new PlanilhaZuq;
  sprMoviment->setObjectName(QStringLiteral("sprMoviment"));
  sprMoviment->defineColunas(colunaExclusao());
  sprMoviment->defineLinhas(0);
  sprMoviment->defineBloqueada(1, -1, true);
  // The deletion column holds "1" or "0" as text and is never shown; grid rows start at 1, with
  // row 0 as the header.
  sprMoviment->defineTipoTexto(colunaExclusao(), -1, 1);
  // Only "Excluir" marks a row: a paste of several cells must not reach it.
  sprMoviment->defineBloqueada(colunaExclusao(), -1, true);
  sprMoviment->ocultaColuna(colunaExclusao(), true);
  sprMoviment->defineTexto(colunaExclusao(), 0, QStringLiteral("Excluir"));
  sprMoviment->setSelectionBehavior(QAbstractItemView::SelectItems);

  // Starting to edit a cell counts as a change, as does any change of a
  // cell (a tick, a choice from a list).
  connect(sprMoviment, &PlanilhaZuq::EditMode, this, [this](int, int, int modo, bool) {
    // Mode 0 means leaving edit mode, so only entering it counts as a change.
    if (modo != 0) Alterado(true);
  });
  connect(sprMoviment, &PlanilhaZuq::Change, this, [this](int, int) { Alterado(true); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(barra());
  layout->addWidget(sprMoviment, 1);

  // Sizes are given in twips and turned into pixels by the grid.
  setFixedWidth(sprMoviment->pixelsDeTwips(larguraTwips));
  setMinimumHeight(sprMoviment->pixelsDeTwips(1900));
  resize(width(), sprMoviment->pixelsDeTwips(5400));
}

void JanelaCadastroGrade::showEvent(QShowEvent* evento) {
  JanelaZuq::showEvent(evento);
  // Only the first show loads the grid, so hiding and showing again keeps the edits.
  if (carregada_) return;
  carregada_ = true;
  CarregaForm();
  zuqFormCentraliza(*this);
}

void JanelaCadastroGrade::CarregaForm() {
  CursorEspera espera;
  alteracao().limpa();
  PreencherPlanilha();
}

void JanelaCadastroGrade::escreveLinha(int linha, const LinhaGrade& dados) {
  for (int c = 1; c <= colunas_; ++c)
    sprMoviment->defineTexto(c, linha, dados.celulas.value(c - 1));
  sprMoviment->defineTexto(colunaExclusao(), linha,
                           dados.excluir ? QStringLiteral("1") : QStringLiteral("0"));
  sprMoviment->ocultaLinha(linha, dados.excluir);
  formataLinha(linha);
}

void JanelaCadastroGrade::PreencherPlanilha() {
  CursorEspera espera;
  const QList<LinhaGrade> dados = leLinhas();
  // Updates are off while the grid is emptied and refilled, so it repaints once; clearing to 0
  // rows first drops every earlier row, hidden ones included.
  sprMoviment->setUpdatesEnabled(false);
  sprMoviment->defineLinhas(0);
  sprMoviment->ocultaColuna(colunaExclusao(), true);
  sprMoviment->defineLinhas(int(dados.size()));
  for (int i = 0; i < dados.size(); ++i) escreveLinha(i + 1, dados.at(i));
  sprMoviment->setUpdatesEnabled(true);
  // A freshly loaded grid counts as unchanged; the "refaz" key also runs this, throwing away
  // unsaved edits.
  Alterado(false);
}

QList<LinhaGrade> JanelaCadastroGrade::linhas() const {
  QList<LinhaGrade> r;
  r.reserve(sprMoviment->MaxRows());
  for (int l = 1; l <= sprMoviment->MaxRows(); ++l) {
    LinhaGrade linha;
    for (int c = 1; c <= colunas_; ++c) linha.celulas << sprMoviment->texto(c, l);
    // Rows marked for deletion are still returned, with excluir set, so the save can act on them.
    linha.excluir = sprMoviment->texto(colunaExclusao(), l).trimmed() == QLatin1String("1");
    r.append(linha);
  }
  return r;
}

void JanelaCadastroGrade::Novo() {
  // linhaNova sees every current row, hidden ones included; the new row goes after the last one
  // and takes the cursor.
  const LinhaGrade nova = linhaNova(linhas());
  const int linha = sprMoviment->MaxRows() + 1;
  sprMoviment->insereLinha(linha);
  escreveLinha(linha, nova);
  sprMoviment->defineCelulaAtiva(1, linha);
  sprMoviment->scrollToItem(sprMoviment->item(linha - 1, 0));
  Alterado(true);
}

void JanelaCadastroGrade::Excluir() {
  const PlanilhaZuq::Bloco bloco = sprMoviment->blocoSelecionado();
  int linha = 0;
  // With no selection the row is 0; a block whose lin1 is -1 becomes row 1.
  if (bloco != PlanilhaZuq::Bloco{}) linha = bloco.lin1 == -1 ? 1 : bloco.lin1;
  // An empty message from recusaExclusaoGrade allows the deletion.
  const QString recusa = recusaExclusaoGrade(linha, primeiraLinhaExcluivel());
  if (!recusa.isEmpty()) {
    ctx().mensagens().critico(recusa, windowTitle());
    return;
  }
  sprMoviment->defineTexto(colunaExclusao(), linha, QStringLiteral("1"));
  sprMoviment->ocultaLinha(linha, true);
  // The selection is cleared so it no longer rests on the hidden row.
  sprMoviment->clearSelection();
  Alterado(true);
}

bool JanelaCadastroGrade::Gravar() {
  sprMoviment->terminaEdicao();  // the cell being typed counts
  CursorEspera espera;
  const ResultadoCadastro r = gravaLinhas(linhas());
  // A refusal gets a plain message; any other failure goes through mostraErro with its error code.
  // Either way the edits stay and stay marked as changed.
  if (r.recusado()) {
    ctx().mensagens().critico(r.mensagem, windowTitle());
    return false;
  }
  if (!r.ok()) {
    mostraErro(QStringLiteral("Gravar"), qint64(r.erro), r.mensagem);
    return false;
  }
  // Only a successful save clears the change flag.
  Alterado(false);
  return true;
}

void JanelaCadastroGrade::Alterado(bool Alterou) { alteracao().define(Alterou); }

void JanelaCadastroGrade::botaoBarra(const QString& chave) {
  if (chave == QLatin1String("novo"))
    Novo();
  else if (chave == QLatin1String("salvar"))
    Gravar();
  else if (chave == QLatin1String("excluir"))
    Excluir();
  else if (chave == QLatin1String("refaz"))
    PreencherPlanilha();
  else
    JanelaZuq::botaoBarra(chave);
}

}  // namespace zuq
