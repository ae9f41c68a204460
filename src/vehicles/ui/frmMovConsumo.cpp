/*
 * Keeps the fill-ups of one vehicle and month on a sheet, with the strip of the last twelve months
 * below. The constructor builds the selection frame, toolbar, sheet and summary frame, then
 * CarregaForm lists the vehicles and picks today's year and month. PreencherConsumo loads the
 * chosen selection into selecao_, linhas_ and kmUltimoMes_, and every later step works on these
 * rather than on the boxes. SprMoviment_Change copies each edited cell into linhas_ and recomputes
 * its line, and Gravar saves linhas_ under selecao_. Choosing in a box, or reaching one by focus,
 * first passes through VerificaAlteracao with perguntando_ set, so pending edits are settled
 * before the month changes.
 */
#include "vehicles/ui/frmMovConsumo.h"

#include "context/ContextoSistema.h"
#include "data/AuxiliaresDados.h"
#include "data/DiarioGravacao.h"
#include "expenses/GeraMovDesp.h"
#include "kit/BarraFerramentasZuq.h"
#include "kit/EstiloZuq.h"
#include "kit/FuncoesForm.h"
#include "kit/JanelaPrincipal.h"
#include "kit/PlanilhaZuq.h"
#include "services/Relogio.h"
#include "services/ServicoMensagens.h"
#include "util/TextoUtil.h"
#include "vehicles/BackupConsumo.h"
#include "vehicles/CadastroVeiculo.h"
#include "vehicles/CalculoConsumo.h"
#include "vehicles/ui/QuadroResumoConsumo.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace zuq {

namespace {

QLabel* rotuloDe(QWidget* campo, const QString& texto, QWidget* pai) {
  auto* r = new QLabel(texto, pai);
  // The buddy makes the label's & mnemonic (Alt+A, Alt+M, Alt+V) move focus to its box.
  r->setBuddy(campo);
  return r;
}

}  // namespace

frmMovConsumo::frmMovConsumo(ContextoSistema& ctx, JanelaPrincipal* principal)
    : JanelaZuq(ctx, principal, QStringLiteral("frmMovConsumo"),
                QStringLiteral("Consumo de Veiculos")),
      util_(*ctx.servicos().arquivos) {
  setFont(fonteZuq(QStringLiteral("Arial"), 9));

  // --- the selection and the previous-month odometer ----------------------
  auto* selecao = new QFrame(this);
  selecao->setObjectName(QStringLiteral("fraSelecao"));
  selecao->setFrameShape(QFrame::StyledPanel);
  cboAno = new QComboBox(selecao);
  cboAno->setObjectName(QStringLiteral("cboAno"));
  cboAno->addItems(anosConsumo(ctx.relogio().hoje()));
  cboMes = new QComboBox(selecao);
  cboMes->setObjectName(QStringLiteral("cboMes"));
  // The month box index is the month minus one; mostraSelecao relies on this.
  for (int m = 1; m <= 12; ++m) cboMes->addItem(zuqMesporExtenso(m));
  cboMes->setMaxVisibleItems(12);
  cboVeiculo = new QComboBox(selecao);
  cboVeiculo->setObjectName(QStringLiteral("cboVeiculo"));
  cboVeiculo->setMinimumContentsLength(12);
  cboVeiculo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // activated fires only on a user's choice, not on setCurrentIndex. So resetting the boxes in
  // code never calls escolhe again.
  for (QComboBox* c : {cboAno, cboMes, cboVeiculo}) {
    c->installEventFilter(this);
    connect(c, &QComboBox::activated, this, [this] { escolhe(); });
  }
  lblUltimoMesConsumo = new QLabel(QStringLiteral("KM último mês (99/99/9999):"), selecao);
  lblUltimoMesConsumo->setObjectName(QStringLiteral("lblUltimoMesConsumo"));
  lblUltimoMesConsumo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblKMUltMes = new QLabel(QStringLiteral("000.000,00"), selecao);
  lblKMUltMes->setObjectName(QStringLiteral("lblKMUltMes"));
  lblKMUltMes->setFont(fonteZuq(QStringLiteral("Arial"), 10, true));
  lblKMUltMes->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The label is sized for the widest figure plus 4 px, so it does not resize as figures change.
  lblKMUltMes->setMinimumWidth(
      QFontMetrics(lblKMUltMes->font()).horizontalAdvance(QStringLiteral("000.000,00")) + 4);
  lblKMUltMes->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* ls = new QHBoxLayout(selecao);
  ls->setContentsMargins(10, 6, 10, 6);
  ls->setSpacing(6);
  ls->addWidget(rotuloDe(cboAno, QStringLiteral("&Ano"), selecao));
  ls->addWidget(cboAno);
  ls->addSpacing(6);
  ls->addWidget(rotuloDe(cboMes, QStringLiteral("&Mês"), selecao));
  ls->addWidget(cboMes);
  ls->addSpacing(6);
  ls->addWidget(rotuloDe(cboVeiculo, QStringLiteral("&Veículo"), selecao));
  ls->addWidget(cboVeiculo, 1);
  ls->addSpacing(14);
  // The odometer under its caption, so the caption's date is never cut.
  auto* odometro = new QVBoxLayout;
  odometro->setSpacing(0);
  odometro->addWidget(lblUltimoMesConsumo);
  odometro->addWidget(lblKMUltMes, 0, Qt::AlignRight);
  ls->addLayout(odometro);

  // --- the toolbar --------------------------------------------------------
  criaBarra({});
  BarraFerramentasZuq* b = barra();
  b->adiciona(QStringLiteral("novo"));
  b->adiciona(QStringLiteral("salvar"));
  b->adiciona(QStringLiteral("excluir"));
  b->adiciona(QStringLiteral("desfazer"), QStringLiteral("Desfazer última gravação"));
  b->addSeparator();
  b->adiciona(QStringLiteral("exporta"), QStringLiteral("Exportar consumo para arquivo (xml)"));
  b->adiciona(QStringLiteral("importa"), QStringLiteral("importa arquivo (XML)"));
  b->addSeparator();
  b->adiciona(QStringLiteral("sair"));

  // --- the month's fill-ups -----------------------------------------------
  auto* g = SprMoviment = new PlanilhaZuq(this);
  g->setObjectName(QStringLiteral("SprMoviment"));
  g->setFont(fonteZuq(QStringLiteral("Arial"), 8.25));
  // Nine columns, the last being the "$$" button column.
  g->defineColunas(ColGeraDespesa);
  const QStringList titulos{"Data",       "Valor",     "KM",    "Litros", "R$ / Litro",
                            "KM / Litro", "Hodometro", "Posto", ""};
  // Titles go in row 0, so fill-ups start at row 1.
  for (int c = 1; c <= titulos.size(); ++c) g->defineTexto(c, 0, titulos.at(c - 1));
  g->defineTipoData(ColData, -1, QDate(1990, 1, 1), QDate(2100, 12, 31));
  g->defineTipoMoeda(ColValor, -1, 2, 0, 99999.99);
  // KM, litres and the odometer keep what was stored or typed ("450",
  // "30,5"); the window checks that they read as numbers.
  for (int c : {int(ColKM), int(ColLitros), int(ColHodometro)}) g->defineTipoTexto(c, -1, 14);
  // Price per litre and KM per litre are computed, so they are locked and written only by
  // SprMoviment_Change.
  for (int c : {int(ColReaisPorLitro), int(ColKMPorLitro)}) {
    g->defineTipoTexto(c, -1);
    g->defineBloqueada(c, -1, true);
  }
  for (int c = ColKM; c <= ColHodometro; ++c)
    g->defineAlinhamento(c, -1, Qt::AlignRight | Qt::AlignVCenter);
  g->defineTipoTexto(ColPosto, -1, 50);
  g->defineTipoBotao(ColGeraDespesa, -1, QStringLiteral("$$"));
  g->defineDica(ColGeraDespesa, -1, QStringLiteral("Gerar despesa deste abastecimento"));
  const QFontMetrics fm(g->font());
  const int data = fm.horizontalAdvance(QStringLiteral("00/00/0000")) + 14;
  const int numero = fm.horizontalAdvance(QStringLiteral("0.000,00")) + 14;
  // Posto's width is 0, so the loop below skips it and esticaColuna gives it the remaining width.
  const int larguras[] = {data,
                          fm.horizontalAdvance(QStringLiteral("00.000,00")) + 14,
                          numero,
                          numero,
                          fm.horizontalAdvance(QStringLiteral("R$ / Litro")) + 14,
                          fm.horizontalAdvance(QStringLiteral("KM / Litro")) + 14,
                          fm.horizontalAdvance(QStringLiteral("000.000,00")) + 14,
                          0,
                          fm.horizontalAdvance(QStringLiteral("$$")) + 20};
  for (int c = 1; c <= ColGeraDespesa; ++c)
    if (larguras[c - 1] > 0) g->defineLarguraColuna(c, larguras[c - 1]);
  g->esticaColuna(ColPosto);
  connect(g, &PlanilhaZuq::Change, this, &frmMovConsumo::SprMoviment_Change);
  connect(g, &PlanilhaZuq::EditMode, this, [this](int, int, int modo, bool) {
    if (modo == 1) alteracao().marca();
  });
  // Only the button column opens an expense.
  connect(g, &PlanilhaZuq::BotaoClicado, this, [this](int col, int lin) {
    if (col == ColGeraDespesa) GeraDespesa(lin);
  });

  frmResumo = new QuadroResumoConsumo(this);

  auto* corpo = new QVBoxLayout;
  corpo->setContentsMargins(6, 4, 6, 6);
  corpo->setSpacing(6);
  corpo->addWidget(selecao);
  corpo->addWidget(SprMoviment, 1);
  corpo->addWidget(frmResumo);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  l->addWidget(b);
  l->addLayout(corpo, 1);

  // 9645 twips wide.
  resize(qRound(9645 / 15.0), qRound(7200 / 15.0));
  setMinimumSize(560, 380);

  // Each change of the edit state re-decides whether undo is enabled.
  connect(&alteracao(), &EstadoAlteracao::mudou, this, [this] { atualizaDesfazer(); });
  // Comes last because it fills widgets built above.
  CarregaForm();
}

void frmMovConsumo::showEvent(QShowEvent* evento) {
  JanelaZuq::showEvent(evento);
  // Centres only on the first show, so later shows keep where the window was moved.
  if (centralizada_) return;
  centralizada_ = true;
  zuqFormCentraliza(*this);
}

// --- selection -----------------------------------------------------------

SelecaoConsumo frmMovConsumo::selecaoEscolhida() const {
  // With no vehicle chosen (index -1), code 0 is passed.
  return selecaoConsumo(cboAno->currentText(), cboMes->currentText(),
                        cboVeiculo->currentIndex() < 0 ? 0 : cboVeiculo->currentData().toInt());
}

void frmMovConsumo::mostraSelecao(const SelecaoConsumo& s) {
  // A year or vehicle not in its box gives index -1, which leaves the box with no choice.
  cboAno->setCurrentIndex(cboAno->findText(QString::number(s.ano)));
  cboMes->setCurrentIndex(s.mes - 1);
  cboVeiculo->setCurrentIndex(cboVeiculo->findData(s.codVeiculo));
}

void frmMovConsumo::CarregaForm() {
  alteracao().limpa();
  cboVeiculo->clear();
  for (const ItemVeiculo& v : PreencheVeiculos(ctx())) cboVeiculo->addItem(v.nome, v.codigo);
  // Picks the first vehicle, or none when the list is empty.
  cboVeiculo->setCurrentIndex(cboVeiculo->count() > 0 ? 0 : -1);
  const QDate hoje = ctx().relogio().hoje();
  QStringList anos, meses;
  for (int i = 0; i < cboAno->count(); ++i) anos << cboAno->itemText(i);
  for (int i = 0; i < cboMes->count(); ++i) meses << cboMes->itemText(i);
  cboAno->setCurrentIndex(ProcuraEmObjeto(anos, QString::number(hoje.year())));
  cboMes->setCurrentIndex(ProcuraEmObjeto(meses, zuqMesporExtenso(hoje.month())));
  PreencherConsumo();
}

// Reaching a selection box asks about pending changes first, as a person is
// about to leave the month. Focus coming back after a dialog does not ask
// again.
bool frmMovConsumo::eventFilter(QObject* objeto, QEvent* evento) {
  if ((objeto == cboAno || objeto == cboMes || objeto == cboVeiculo) &&
      evento->type() == QEvent::FocusIn && !perguntando_) {
    // Focus returning after a dialog or a closed popup list does not ask again.
    const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
    if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
      // Ends the cell edit first, so what is being typed counts as pending.
      SprMoviment->terminaEdicao();
      // The flag stops the focus changes caused by the question's own dialog from asking again.
      perguntando_ = true;
      VerificaAlteracao();
      perguntando_ = false;
    }
  }
  // The event is always passed on; the filter never consumes it.
  return JanelaZuq::eventFilter(objeto, evento);
}

void frmMovConsumo::escolhe() {
  // A month is never left with changes pending: a save that stopped keeps
  // the loaded selection.
  SprMoviment->terminaEdicao();
  perguntando_ = true;
  const bool livre = VerificaAlteracao();
  perguntando_ = false;
  if (!livre) {
    // Puts the boxes back on the loaded selection. This does not emit activated, so no loop.
    mostraSelecao(selecao_);
    return;
  }
  PreencherConsumo();
}

void frmMovConsumo::PreencherConsumo() {
  // The wait cursor lasts for the whole load.
  CursorEspera espera;
  const SelecaoConsumo s = selecaoEscolhida();
  const MesConsumo m = zuq::PreencherConsumo(ctx(), s);
  // Fixes the selection at load time; saves and undo use it even if the boxes change later.
  selecao_ = s;
  linhas_ = m.linhas;
  // The blank entry line is added only for a complete selection.
  if (s.completa()) NovoConsumo(linhas_);
  // Kept as text; it is the odometer base handed to CalcularValoresMes.
  kmUltimoMes_ = m.kmUltimoMes.valor();
  lblUltimoMesConsumo->setText(m.kmUltimoMes.rotulo());
  lblKMUltMes->setText(kmUltimoMes_);
  mostraPlanilha();
  frmResumo->mostra(m.resumo);
  // The freshly loaded month counts as unchanged.
  alteracao().limpa();
  atualizaDesfazer();
}

// --- the sheet -------------------------------------------------------------

void frmMovConsumo::mostraPlanilha() {
  PlanilhaZuq::Lote lote(*SprMoviment);
  SprMoviment->clearSelection();
  SprMoviment->defineLinhas(int(linhas_.size()));
  // Sheet row lin shows linhas_[lin - 1], because row 0 holds the titles.
  for (int lin = 1; lin <= linhas_.size(); ++lin) mostraLinha(lin);
}

void frmMovConsumo::mostraLinha(int lin) {
  const LinhaConsumo& l = linhas_.at(lin - 1);
  PlanilhaZuq& g = *SprMoviment;
  g.defineTexto(ColData, lin, l.data);
  g.defineTexto(ColValor, lin, l.valor);
  g.defineTexto(ColKM, lin, l.km);
  g.defineTexto(ColLitros, lin, l.litros);
  g.defineTexto(ColReaisPorLitro, lin, l.reaisPorLitro);
  g.defineTexto(ColKMPorLitro, lin, l.kmPorLitro);
  g.defineTexto(ColHodometro, lin, l.hodometro);
  g.defineTexto(ColPosto, lin, l.posto);
}

void frmMovConsumo::SprMoviment_Change(int col, int lin) {
  // The title row and any row outside linhas_ are ignored.
  if (lin < 1 || lin > linhas_.size()) return;
  LinhaConsumo& l = linhas_[lin - 1];
  const QString texto = SprMoviment->texto(col, lin);
  switch (col) {
    case ColData:
      l.data = texto;
      break;
    case ColValor:
      l.valor = texto;
      break;
    case ColKM:
    case ColLitros:
    case ColHodometro: {
      QString& campo = col == ColKM ? l.km : col == ColLitros ? l.litros : l.hodometro;
      // A figure that is no number is refused: the cell shows what it had.
      if (!leFiguraConsumo(texto)) {
        QApplication::beep();
        SprMoviment->defineTexto(col, lin, campo);
        return;
      }
      // Stored trimmed: " 30,5 " becomes "30,5".
      campo = texto.trimmed();
      break;
    }
    case ColPosto:
      l.posto = texto;
      break;
    // Computed and button columns change nothing.
    default:
      return;
  }
  alteracao().marca();
  // The three cells are rewritten only for a complete selection, and only when CalcularValoresMes
  // reports the line recomputed.
  if (!selecao_.completa() || !zuq::CalcularValoresMes(linhas_, lin - 1, col, kmUltimoMes_)) return;
  SprMoviment->defineTexto(ColReaisPorLitro, lin, l.reaisPorLitro);
  SprMoviment->defineTexto(ColKMPorLitro, lin, l.kmPorLitro);
  SprMoviment->defineTexto(ColHodometro, lin, l.hodometro);
}

void frmMovConsumo::GeraDespesa(int lin) {
  // Without a main window, or for a row outside the lines, nothing opens.
  if (!principal() || lin < 1 || lin > linhas_.size()) return;
  SprMoviment->terminaEdicao();
  const auto d = dadosGeraMovDesp(linhas_.at(lin - 1));
  // When dadosGeraMovDesp yields nothing for the line, no window opens.
  if (!d) return;
  principal()->abreModal(QStringLiteral("frmGeraMovDesp"),
                         {{ChaveGeraMovDesp::DataDespesa, d->dataDespesa},
                          {ChaveGeraMovDesp::Valor, d->valorPrimeiraParcela},
                          {ChaveGeraMovDesp::QuantidadeParcelas, d->quantidadeParcelas},
                          {ChaveGeraMovDesp::Observacao, d->observacao}},
                         this);
}

// --- the toolbar -------------------------------------------------------------

void frmMovConsumo::botaoBarra(const QString& chave) {
  // Keys not handled here go to the base window.
  if (chave == QLatin1String("novo"))
    Novo();
  else if (chave == QLatin1String("salvar"))
    Gravar();
  else if (chave == QLatin1String("excluir"))
    Excluir();
  else if (chave == QLatin1String("desfazer"))
    DesfazerGravacao();
  else if (chave == QLatin1String("exporta"))
    XmlExportacaoImportacao(1);
  else if (chave == QLatin1String("importa"))
    XmlExportacaoImportacao(2);
  else
    JanelaZuq::botaoBarra(chave);
}

void frmMovConsumo::Novo() {
  SprMoviment->terminaEdicao();
  // Pending lines are offered for saving first; declining keeps them on the
  // sheet and still unsaved, so they are asked about again before the month
  // is left.
  if (alteracao().alterou() &&
      ctx().mensagens().pergunta(QStringLiteral("Deseja salvar as alterações ?"), windowTitle(),
                                 IconeMensagem::Critico) &&
      !Gravar())
    return;
  // The sheet is redrawn only when NovoConsumo reports it changed the lines.
  if (NovoConsumo(linhas_)) mostraPlanilha();
  // The cursor goes to the Data cell of row 1, the entry line.
  SprMoviment->defineCelulaAtiva(ColData, 1);
  SprMoviment->setFocus();
}

void frmMovConsumo::Excluir() {
  SprMoviment->terminaEdicao();
  const PlanilhaZuq::Bloco bloco = SprMoviment->blocoSelecionado();
  // No selected block passes -1. A block starting at row 3 gives index 2. A block starting at row
  // 0 is clamped to row 1, index 0.
  const int indice = bloco == PlanilhaZuq::Bloco{} ? -1 : qMax(1, bloco.lin1) - 1;
  const QString mensagem = ExcluirLinhaConsumo(linhas_, indice);
  // A non-empty message is shown, and the sheet is neither redrawn nor marked.
  if (!mensagem.isEmpty()) {
    ctx().mensagens().critico(mensagem, windowTitle());
    return;
  }
  // The blank entry line stays on top.
  NovoConsumo(linhas_);
  mostraPlanilha();
  // The month changes in the table at the next save.
  alteracao().marca();
}

bool frmMovConsumo::Gravar() {
  SprMoviment->terminaEdicao();
  QString mensagem;
  bool ok = false;
  {
    CursorEspera espera;
    // The wait cursor ends before any message, so the dialog shows the normal cursor.
    ok = GravarConsumo(ctx(), selecao_, linhas_, &mensagem);
  }
  if (!ok) {
    // A refusal names the line; a failed write was told by the gateway and
    // rolled back. The sheet stays as typed, for another try.
    if (!mensagem.isEmpty()) ctx().mensagens().critico(mensagem, windowTitle());
    return false;
  }
  // Clears pending state only after a successful save, which is what enables undo below.
  alteracao().limpa();
  if (NovoConsumo(linhas_)) mostraPlanilha();
  SprMoviment->defineCelulaAtiva(ColData, 1);
  // The strip counts what was just saved.
  frmResumo->mostra(PreencheSomatoriaAnualconsumo(ctx(), selecao_));
  atualizaDesfazer();
  return true;
}

void frmMovConsumo::XmlExportacaoImportacao(int modo) {
  SprMoviment->terminaEdicao();
  // An export must hold what is on screen, and an import replaces the
  // month: pending changes are settled first.
  if (!VerificaAlteracao()) return;
  // Mode 1 exports and mode 2 imports (see botaoBarra). Success reloads the whole form, which goes
  // back to today's month and the first vehicle.
  if (XmlExportacaoImportacaoConsumo(ctx(), util_, modo)) CarregaForm();
}

void frmMovConsumo::atualizaDesfazer() {
  // Enabled only for a complete selection, with nothing pending, and when a save of this month and
  // vehicle is recorded.
  const bool pode =
      selecao_.completa() && !alteracao().alterou() &&
      ultimaGravacao(ctx(), LivroGravacao::Consumo, selecao_.anoMes(), selecao_.codVeiculo)
          .has_value();
  barra()->habilita(QStringLiteral("desfazer"), pode);
}

bool frmMovConsumo::DesfazerGravacao() {
  SprMoviment->terminaEdicao();
  // Repeats the button's conditions, because this public method can be called directly.
  if (alteracao().alterou() || !selecao_.completa()) return false;
  const QString anoMes = selecao_.anoMes();
  if (!perguntaEDesfaz(LivroGravacao::Consumo, anoMes, selecao_.codVeiculo)) {
    // After a declined or failed undo, the button is re-evaluated.
    atualizaDesfazer();
    return false;
  }
  // The month as it is now stored, under the selection it belongs to.
  mostraSelecao(selecao_);
  PreencherConsumo();
  return true;
}

}  // namespace zuq
