/*
 * Builds the window that spreads one expense over several monthly installments and writes them
 * into the monthly ledger. CarregaForm puts today's dates, the month list, fresh expense and
 * payment-type lists and an empty preview in place, and clears the change mark.
 * MontarSpreadVuvovize turns the typed fields into preview rows, which stay editable. Gravar reads
 * the rows back from the grid, validates them, asks for confirmation and writes them. It then
 * counts the lines for the caller and starts over with CarregaForm.
 */
#include "expenses/ui/frmGeraMovDesp.h"

#include "context/ContextoSistema.h"
#include "kit/BarraFerramentasZuq.h"
#include "kit/FuncoesForm.h"
#include "kit/PlanilhaZuq.h"
#include "services/Relogio.h"
#include "services/ServicoMensagens.h"
#include "util/Formato.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuq {

namespace {

// Both date boxes share one setup: the dd/MM/yyyy format, a calendar popup, and a range from
// 1990-01-01 to 2100-12-31, which matches the preview's date column.
QDateEdit* novaData(QWidget* pai, const char* nome) {
  auto* d = new QDateEdit(pai);
  d->setObjectName(QString::fromLatin1(nome));
  d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  d->setCalendarPopup(true);
  d->setDateRange(QDate(1990, 1, 1), QDate(2100, 12, 31));
  return d;
}

}  // namespace

// The toolbar is built first, then the fields, then the preview grid. CarregaForm comes last, once
// every widget it fills exists.
frmGeraMovDesp::frmGeraMovDesp(ContextoSistema& ctx, JanelaPrincipal* principal)
    : JanelaZuq(ctx, principal, QStringLiteral("frmGeraMovDesp"),
                QStringLiteral("Gera Movimento de Vuvovize")) {
  // The bar starts empty and gets three keys, "novo", "adicdespesas" and "sair", which botaoBarra
  // routes.
  criaBarra({});
  BarraFerramentasZuq* b = barra();
  b->adiciona(QStringLiteral("novo"), QStringLiteral("Refazer despesas"));
  b->adiciona(QStringLiteral("adicdespesas"),
              QStringLiteral("Gravar despesas no Movimento de despesas"));
  b->addSeparator();
  b->adiciona(QStringLiteral("sair"));

  cboVuvovize = new QComboBox(this);
  cboVuvovize->setObjectName(QStringLiteral("cboVuvovize"));
  cboVuvovize->setMinimumContentsLength(22);
  cboTipoPgto = new QComboBox(this);
  cboTipoPgto->setObjectName(QStringLiteral("cboTipoPgto"));
  cboTipoPgto->setMinimumContentsLength(18);
  DtPrimParc = novaData(this, "DtPrimParc");
  dtDataDespesa = novaData(this, "dtDataDespesa");
  txtValor1Parc = new QLineEdit(this);
  txtValor1Parc->setObjectName(QStringLiteral("txtValor1Parc"));
  txtValor1Parc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The installment value takes at most 14 characters.
  limitaComprimento(*txtValor1Parc, 14);
  txtQtdPar = new QLineEdit(this);
  txtQtdPar->setObjectName(QStringLiteral("txtQtdPar"));
  txtQtdPar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Only whole numbers from 0 to 999 can be typed. The text is still handed on as text and checked
  // by the preview builder.
  txtQtdPar->setValidator(new QIntValidator(0, 999, txtQtdPar));
  cboAnoMes = new QComboBox(this);
  cboAnoMes->setObjectName(QStringLiteral("cboAnoMes"));
  cboAnoMes->setMaxVisibleItems(12);
  txtObs = new QLineEdit(this);
  txtObs->setObjectName(QStringLiteral("txtObs"));
  limitaComprimento(*txtObs, 200);
  cmdMontarSpread = new QPushButton(QStringLiteral("Visualizar Vuvovize"), this);
  cmdMontarSpread->setObjectName(QStringLiteral("cmdMontarSpread"));

  // The value box shows "#,0.00" once left.
  connect(txtValor1Parc, &QLineEdit::editingFinished, this, [this] {
    // Text that does not parse as an amount is left as typed.
    if (const auto v = Moeda::deTexto(txtValor1Parc->text())) txtValor1Parc->setText(v->formata(2));
  });
  connect(cmdMontarSpread, &QPushButton::clicked, this, &frmGeraMovDesp::MontarSpreadVuvovize);

  auto* campos = new QGridLayout;
  campos->setHorizontalSpacing(8);
  campos->setVerticalSpacing(6);
  // Places a caption at the given cell and its field in the next column, with the caption as the
  // field's buddy.
  auto rotulo = [&](const QString& texto, QWidget* campo, int linha, int coluna) {
    auto* r = new QLabel(texto, this);
    r->setBuddy(campo);
    campos->addWidget(r, linha, coluna);
    campos->addWidget(campo, linha, coluna + 1);
  };
  rotulo(QStringLiteral("Despesa"), cboVuvovize, 0, 0);
  rotulo(QStringLiteral("Tipo Pagto"), cboTipoPgto, 0, 2);
  rotulo(QStringLiteral("Data Primeira Parcela"), DtPrimParc, 1, 0);
  rotulo(QStringLiteral("Data Despesa"), dtDataDespesa, 1, 2);
  rotulo(QStringLiteral("Valor Parcela"), txtValor1Parc, 2, 0);
  rotulo(QStringLiteral("Qtd Parc."), txtQtdPar, 2, 2);
  rotulo(QStringLiteral("Iniciar despesas a partir de:"), cboAnoMes, 3, 0);
  rotulo(QStringLiteral("Observação"), txtObs, 4, 0);
  // The note was placed in column 1 alone; it is put back spanning columns 1 to 3 so that it runs
  // the full width.
  campos->removeWidget(txtObs);
  campos->addWidget(txtObs, 4, 1, 1, 3);
  // The preview button sits in row 3, column 3, right-aligned beside the month choice.
  campos->addWidget(cmdMontarSpread, 3, 3, Qt::AlignRight);
  // Only the field columns 1 and 3 grow, so the captions keep their natural width.
  campos->setColumnStretch(1, 1);
  campos->setColumnStretch(3, 1);

  auto* g = SprAddDesp = new PlanilhaZuq(this);
  g->setObjectName(QStringLiteral("SprAddDesp"));
  g->defineColunas(5);
  const QStringList titulos{QStringLiteral("Vuvovize"), QStringLiteral("Dia Venc"),
                            QStringLiteral("Valor Desp"), QStringLiteral("Observação"),
                            QStringLiteral("AnoMes")};
  for (int c = 1; c <= 5; ++c) g->defineTexto(c, 0, titulos.at(c - 1));
  // The "Dia Venc" column holds full dates, limited to the same range as the date boxes.
  g->defineTipoData(ColDiaVenc, -1, QDate(1990, 1, 1), QDate(2100, 12, 31));
  // Values take two decimals, from -99,999,999.99 to 99,999,999.99.
  g->defineTipoNumero(ColValor, -1, 2, -99999999.99, 99999999.99);
  g->defineTipoTexto(ColObservacao, -1, 255);
  g->defineAlinhamento(ColValor, -1, Qt::AlignRight | Qt::AlignVCenter);
  g->defineAlinhamento(ColAnoMes, -1, Qt::AlignCenter);
  g->defineLarguraColuna(ColVuvovize, 170);
  g->defineLarguraColuna(ColDiaVenc, 90);
  g->defineLarguraColuna(ColValor, 90);
  g->defineLarguraColuna(ColObservacao, 280);
  g->defineLarguraColuna(ColAnoMes, 70);
  // Header sections count from 0 while columns count from 1. The note is column 4, so it is
  // section 3, and it stretches to fill the width.
  g->horizontalHeader()->setSectionResizeMode(ColObservacao - 1, QHeaderView::Stretch);
  // Any edit to a preview cell marks the window changed, so leaving or starting over asks first.
  connect(g, &PlanilhaZuq::Change, this, [this](int, int) { alteracao().marca(); });

  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(6, 6, 6, 6);
  l->setSpacing(8);
  l->addWidget(b);
  auto* corpo = new QVBoxLayout;
  corpo->setContentsMargins(6, 0, 6, 6);
  corpo->setSpacing(8);
  corpo->addLayout(campos);
  corpo->addWidget(g, 1);
  l->addLayout(corpo, 1);

  resize(740, 460);
  setMinimumSize(560, 360);
  CarregaForm();
}

// The list is left empty when listaDespesasAtivas gives no list. In both cases no item is chosen.
void frmGeraMovDesp::PreencheVuvovize() {
  cboVuvovize->clear();
  if (const auto lista = listaDespesasAtivas(ctx()))
    for (const ItemLista& i : *lista) cboVuvovize->addItem(i.texto, i.codigo);
  cboVuvovize->setCurrentIndex(-1);
}

// Uses the same scheme for the active payment types, with the code as each item's data.
void frmGeraMovDesp::PreencherTipoDesp() {
  cboTipoPgto->clear();
  if (const auto lista = listaTiposPgtoAtivos(ctx()))
    for (const ItemLista& i : *lista) cboTipoPgto->addItem(i.texto, i.codigo);
  cboTipoPgto->setCurrentIndex(-1);
}

// Resets every field to its starting value. The change mark is cleared last, so nothing done above
// leaves the window counted as changed.
void frmGeraMovDesp::CarregaForm() {
  const QDate hoje = ctx().relogio().hoje();
  DtPrimParc->setDate(hoje);
  dtDataDespesa->setDate(hoje);
  // The month list is built around today's date taken from the context's clock.
  PrencheComboComAnoMes(*cboAnoMes, hoje);
  txtValor1Parc->setText(QStringLiteral("0,00"));
  txtQtdPar->clear();
  txtObs->clear();
  PreencheVuvovize();
  PreencherTipoDesp();
  SprAddDesp->defineLinhas(0);
  alteracao().limpa();
}

// Every field is passed as text, including the value and the count. The builder returns either a
// message, in which case the preview stays as it was, or the installment rows.
void frmGeraMovDesp::MontarSpreadVuvovize() {
  PedidoParcelas p;
  // The expense goes by its shown name, not its key. parcelasDaPrevia finds the code again from
  // the grid's text.
  p.despesa = cboVuvovize->currentText();
  p.primeiraParcela = DtPrimParc->date();
  p.valor = txtValor1Parc->text();
  p.quantidade = txtQtdPar->text();
  p.anoMes = anoMesDoItem(cboAnoMes->currentText());
  p.observacao = txtObs->text();
  const PreviaParcelas previa = zuq::MontarSpreadVuvovize(p, ctx().relogio().agora());
  if (!previa.mensagem.isEmpty()) {
    ctx().mensagens().critico(previa.mensagem, windowTitle());
    return;
  }
  PlanilhaZuq* g = SprAddDesp;
  // Clearing to 0 rows before sizing drops every cell of the previous preview, including rows that
  // the new size would keep.
  g->defineLinhas(0);
  g->defineLinhas(int(previa.parcelas.size()));
  for (int i = 0; i < previa.parcelas.size(); ++i) {
    const ParcelaVuvovize& parcela = previa.parcelas.at(i);
    const int lin = i + 1;
    g->defineTexto(ColVuvovize, lin, parcela.despesa);
    g->defineTexto(ColDiaVenc, lin, parcela.diaVenc.toString(QStringLiteral("dd/MM/yyyy")));
    g->defineMoeda(ColValor, lin, parcela.valor);
    g->defineTexto(ColObservacao, lin, parcela.observacao);
    g->defineTexto(ColAnoMes, lin, parcela.anoMes);
    // Only the expense name and the month are locked. The due date, value and note can still be
    // corrected before saving.
    g->defineBloqueada(ColVuvovize, lin, true);
    g->defineBloqueada(ColAnoMes, lin, true);
  }
  // The window is marked changed only when some rows were produced.
  if (!previa.parcelas.isEmpty()) alteracao().marca();
}

// Reads every grid row back, including corrections typed after the preview. An expense name with
// no known code gives code 0, and an unreadable date gives an invalid QDate. Judging such rows is
// left to validaParcelas.
QList<ParcelaVuvovize> frmGeraMovDesp::parcelasDaPrevia() const {
  QList<ParcelaVuvovize> parcelas;
  const PlanilhaZuq* g = SprAddDesp;
  for (int lin = 1; lin <= g->MaxRows(); ++lin) {
    ParcelaVuvovize p;
    p.despesa = g->texto(ColVuvovize, lin).trimmed();
    p.codDespesa = codigoDaDespesa(p.despesa).value_or(0);
    p.diaVenc = Formato::leData(g->texto(ColDiaVenc, lin)).value_or(QDate());
    p.valor = g->moeda(ColValor, lin);
    p.observacao = g->texto(ColObservacao, lin);
    p.anoMes = g->texto(ColAnoMes, lin).trimmed();
    parcelas.append(p);
  }
  return parcelas;
}

// Runs in this order: validate, confirm (Ok is the default answer), write, then reset. Any stop
// before the write leaves the preview untouched for another try.
bool frmGeraMovDesp::Gravar() {
  ServicoMensagens& msg = ctx().mensagens();
  const QList<ParcelaVuvovize> parcelas = parcelasDaPrevia();
  // With no payment type chosen, the type is an empty string, which validaParcelas checks.
  const QString tipo = cboTipoPgto->currentIndex() >= 0 ? cboTipoPgto->currentText() : QString();
  if (const QString m = validaParcelas(parcelas, tipo); !m.isEmpty()) {
    msg.critico(m, windowTitle());
    return false;
  }
  if (msg.mensagem(PerguntaGerarParcelas, IconeMensagem::Critico, BotoesMensagem::OkCancelar,
                   windowTitle(), RespostaMensagem::Ok) != RespostaMensagem::Ok)
    return false;
  ResultadoParcelas r;
  {
    // The braces end the wait cursor before any message below is shown.
    CursorEspera espera;
    r = GravaParcelas(ctx(), parcelas, dtDataDespesa->date(), tipo, false);
  }
  if (!r.ok) {
    // Validation problems get a plain message. Other failures are shown with their error number.
    if (r.validacao)
      msg.critico(r.mensagem, windowTitle());
    else
      mostraErro(QStringLiteral("Gravar"), r.numeroErro, r.mensagem);
    return false;
  }
  // The count adds up over every successful save while the window is open, and valoresDeRetorno
  // hands it back.
  linhasGeradas_ += int(r.parcelas.size());
  msg.aviso(MensagemParcelasGeradas, windowTitle());
  alteracao().limpa();
  CarregaForm();
  return true;
}

void frmGeraMovDesp::botaoBarra(const QString& chave) {
  if (chave == QLatin1String("novo")) {
    // Starting over happens only when VerificaAlteracao lets pending changes go.
    if (VerificaAlteracao()) CarregaForm();
  } else if (chave == QLatin1String("adicdespesas")) {
    Gravar();
  } else {
    JanelaZuq::botaoBarra(chave);
  }
}

// Each key is applied only when present. An invalid date is ignored. A value that parses is shown
// with two decimals; otherwise it is shown as given. A count that is not a number becomes "0"
// through toInt.
void frmGeraMovDesp::defineValores(const QVariantMap& valores) {
  if (const QVariant v = valores.value(ChaveGeraMovDesp::DataDespesa); v.isValid()) {
    const QDate d = v.toDate();
    if (d.isValid()) dtDataDespesa->setDate(d);
  }
  if (const QVariant v = valores.value(ChaveGeraMovDesp::Valor); v.isValid()) {
    const auto m = Moeda::deTexto(v.toString());
    txtValor1Parc->setText(m ? m->formata(2) : v.toString());
  }
  if (const QVariant v = valores.value(ChaveGeraMovDesp::QuantidadeParcelas); v.isValid())
    txtQtdPar->setText(QString::number(v.toInt()));
  if (const QVariant v = valores.value(ChaveGeraMovDesp::Observacao); v.isValid())
    txtObs->setText(v.toString());
}

QVariantMap frmGeraMovDesp::valoresDeRetorno() const {
  return {{ChaveGeraMovDesp::LinhasGeradas, linhasGeradas_}};
}

}  // namespace zuq
