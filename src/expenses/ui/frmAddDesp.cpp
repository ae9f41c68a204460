/*
 * Builds the "Adiciona Vuvovize" window: a toolbar, radio buttons to tick or untick every row, a
 * percentage box and a six-column grid of offered expenses. defineValores takes the month key, and
 * CarregaForm clears the state and fills the grid through PreencherCadVuvovize, which asks the
 * expense module for rows using the percentage and today's date. From then on the grid is the
 * working copy: linhas() reads ticks, due dates and values back over the cached linhas_, and the
 * tick-all handler and PreencherMovDesp both start from it. PreencherMovDesp keeps the ticked
 * non-section rows, sets result 1 and closes, and valoresDeRetorno hands them back.
 */
#include "expenses/ui/frmAddDesp.h"

#include "context/ContextoSistema.h"
#include "expenses/ChaveMes.h"
#include "kit/BarraFerramentasZuq.h"
#include "kit/FuncoesForm.h"
#include "kit/PlanilhaZuq.h"
#include "services/Relogio.h"
#include "services/ServicoMensagens.h"
#include "util/DiaSerial.h"
#include "util/Formato.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zuq {

namespace {

// Converts the module's colour triple into a QColor for painting section rows.
QColor cor(const CorRgb& c) { return QColor(c.r, c.g, c.b); }

}  // namespace

frmAddDesp::frmAddDesp(ContextoSistema& ctx, JanelaPrincipal* principal)
    : JanelaZuq(ctx, principal, QStringLiteral("frmAddDesp"), QStringLiteral("Adiciona Vuvovize")) {
  criaBarra({});
  BarraFerramentasZuq* b = barra();
  // botaoBarra handles "novo", shown as "Refazer", by computing the offer again, and
  // "adicdespesas" by handing back the ticked rows; any other key, "sair" among them, goes to
  // JanelaZuq::botaoBarra.
  b->adiciona(QStringLiteral("novo"), QStringLiteral("Refazer"), QStringLiteral("refaz"));
  b->adiciona(QStringLiteral("adicdespesas"), QStringLiteral("Adicionar Vuvovize"));
  b->addSeparator();
  b->adiciona(QStringLiteral("sair"));

  OptMarca = new QRadioButton(QStringLiteral("Marca todas Vuvovize"), this);
  OptMarca->setObjectName(QStringLiteral("OptMarcaDesmarc1"));
  OptDesmarca = new QRadioButton(QStringLiteral("Desmarca todas Vuvovize"), this);
  OptDesmarca->setObjectName(QStringLiteral("OptMarcaDesmarc0"));
  auto* grupo = new QButtonGroup(this);
  // The group ids are the argument MarcaDesmarcaDesp receives: 1 ticks every row and 0 unticks
  // them.
  grupo->addButton(OptMarca, 1);
  grupo->addButton(OptDesmarca, 0);
  connect(grupo, &QButtonGroup::idClicked, this, &frmAddDesp::MarcaDesmarcaDesp);

  txtPerc = new QLineEdit(QStringLiteral("0"), this);
  txtPerc->setObjectName(QStringLiteral("txtPerc"));
  txtPerc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  limitaComprimento(*txtPerc, 8);
  // The box is as wide as the text "-000,00" plus 16 pixels of padding, and input is capped at 8
  // characters.
  txtPerc->setFixedWidth(txtPerc->fontMetrics().horizontalAdvance(QStringLiteral("-000,00")) + 16);
  txtPerc->setToolTip(QStringLiteral("\"Refazer\" calcula a previsão com este percentual"));
  auto* rotuloPerc = new QLabel(QStringLiteral("Previsão Média com"), this);
  rotuloPerc->setBuddy(txtPerc);

  auto* opcoes = new QHBoxLayout;
  opcoes->setSpacing(12);
  opcoes->addWidget(OptMarca);
  opcoes->addWidget(OptDesmarca);
  opcoes->addStretch(1);
  opcoes->addWidget(rotuloPerc);
  opcoes->addWidget(txtPerc);
  opcoes->addWidget(new QLabel(QStringLiteral("%"), this));

  auto* g = SprAddDesp = new PlanilhaZuq(this);
  g->setObjectName(QStringLiteral("SprAddDesp"));
  g->defineColunas(6);
  const QStringList titulos{QStringLiteral("Add"),      QStringLiteral("Descrição"),
                            QStringLiteral("Dia Venc"), QStringLiteral("Categoria"),
                            QStringLiteral("Previsão"), QStringLiteral("Valor")};
  for (int c = 1; c <= 6; ++c) g->defineTexto(c, 0, titulos.at(c - 1));
  // Column arguments are 1-based, row 0 holds the titles and -1 applies the setting to the whole
  // column; the Add column's checkbox holds the text "1" or "0", which linhas() reads back.
  g->defineTipoCaixa(ColAdd, -1);
  g->defineTipoData(ColDiaVenc, -1, QDate(1990, 1, 1), QDate(2100, 12, 31));
  g->defineTipoNumero(ColValor, -1, 2, -99999999.99, 99999999.99);
  for (int c : {int(ColPrevisao), int(ColValor)})
    g->defineAlinhamento(c, -1, Qt::AlignRight | Qt::AlignVCenter);
  g->defineLarguraColuna(ColAdd, 40);
  g->defineLarguraColuna(ColDescricao, 200);
  g->defineLarguraColuna(ColDiaVenc, 90);
  g->defineLarguraColuna(ColCategoria, 150);
  g->defineLarguraColuna(ColPrevisao, 85);
  g->defineLarguraColuna(ColValor, 85);
  // Header sections count from 0, so ColDescricao - 1 is the description column, which takes up
  // the spare width.
  g->horizontalHeader()->setSectionResizeMode(ColDescricao - 1, QHeaderView::Stretch);
  g->verticalHeader()->hide();

  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(6, 6, 6, 6);
  l->setSpacing(6);
  l->addWidget(b);
  auto* corpo = new QVBoxLayout;
  corpo->setContentsMargins(6, 0, 6, 6);
  corpo->setSpacing(6);
  corpo->addLayout(opcoes);
  corpo->addWidget(g, 1);
  l->addLayout(corpo, 1);

  resize(720, 420);
  setMinimumSize(520, 300);
}

void frmAddDesp::defineValores(const QVariantMap& valores) {
  iAnoMesMovDesp = valores.value(ChaveAnoMes).toString().trimmed();
  CarregaForm();
}

void frmAddDesp::CarregaForm() {
  // marcadas_ is emptied so that a selection from an earlier fill is never handed back for the new
  // month.
  alteracao().limpa();
  marcadas_.clear();
  PreencherCadVuvovize();
}

void frmAddDesp::PreencherCadVuvovize() {
  const auto percentual = lePercentual(txtPerc->text());
  // An unreadable percentage shows an error and returns before anything is cleared, so the grid
  // and linhas_ keep their previous rows.
  if (!percentual) {
    ctx().mensagens().critico(QStringLiteral("Percentual inválido: %1").arg(txtPerc->text()),
                              windowTitle());
    return;
  }
  linhas_.clear();
  // With an invalid month key, or when the module returns nothing, linhas_ stays empty and the
  // grid is shown with no rows.
  if (ChaveMes::valida(iAnoMesMovDesp)) {
    CursorEspera espera;
    if (auto r =
            zuq::PreencherCadVuvovize(ctx(), iAnoMesMovDesp, *percentual, ctx().relogio().hoje()))
      linhas_ = *r;
  }
  mostraLinhas();
}

void frmAddDesp::mostraLinhas() {
  PlanilhaZuq* g = SprAddDesp;
  // The row count is set to zero first, so no row from an earlier fill keeps its old state under
  // the new count.
  g->defineLinhas(0);
  g->defineLinhas(int(linhas_.size()));
  PlanilhaZuq::FormatoCelula texto;
  for (int i = 0; i < linhas_.size(); ++i) {
    const LinhaAddDesp& d = linhas_.at(i);
    // Element i of linhas_ is grid row i + 1 because row 0 holds the titles; linhas() and
    // MarcaDesmarcaDesp rely on the same mapping.
    const int lin = i + 1;
    // A section row becomes a bold heading across a coloured row: the checkbox, date and value
    // cells become plain empty text and every cell is locked, so a section can be neither ticked
    // nor edited.
    if (d.secao) {
      for (int c : {int(ColAdd), int(ColDiaVenc), int(ColValor)}) {
        g->defineFormato(c, lin, texto);
        g->defineTexto(c, lin, QString());
      }
      g->defineTexto(ColDescricao, lin, d.despesa);
      g->defineNegrito(ColDescricao, lin, true);
      g->coloreBloco({-1, lin, -1, lin}, cor(CorSecaoAddDesp));
      for (int c = ColAdd; c <= ColValor; ++c) g->defineBloqueada(c, lin, true);
      continue;
    }
    // On an expense row only the tick, the due date and the value stay editable. A due day of 0
    // shows a blank date, and linhas() turns a blank or unreadable date back into 0.
    g->defineTexto(ColAdd, lin, d.marcada ? QStringLiteral("1") : QStringLiteral("0"));
    g->defineTexto(ColDescricao, lin, d.despesa);
    g->defineTexto(ColDiaVenc, lin,
                   d.diaVenc ? DiaSerial::paraData(d.diaVenc).toString(QStringLiteral("dd/MM/yyyy"))
                             : QString());
    g->defineTexto(ColCategoria, lin, d.categoria);
    g->defineTexto(ColPrevisao, lin, d.previsao.formata(2));
    g->defineMoeda(ColValor, lin, d.valor);
    for (int c : {int(ColDescricao), int(ColCategoria), int(ColPrevisao)})
      g->defineBloqueada(c, lin, true);
  }
}

QList<LinhaAddDesp> frmAddDesp::linhas() const {
  QList<LinhaAddDesp> r = linhas_;
  const PlanilhaZuq* g = SprAddDesp;
  // The copy is bounded by the grid's row count as well, so a grid with fewer rows than linhas_
  // returns those extra rows exactly as they were cached.
  for (int i = 0; i < r.size() && i < g->MaxRows(); ++i) {
    LinhaAddDesp& d = r[i];
    if (d.secao) continue;
    const int lin = i + 1;
    // Only the exact text "1" counts as ticked.
    d.marcada = g->texto(ColAdd, lin) == QLatin1String("1");
    const auto venc = Formato::leData(g->texto(ColDiaVenc, lin));
    d.diaVenc = venc ? DiaSerial::deData(*venc) : 0;
    d.valor = g->moeda(ColValor, lin);
  }
  return r;
}

void frmAddDesp::MarcaDesmarcaDesp(int iDesmarcaMarca) {
  // The module decides each row's tick from the rows as they stand now; only the Add cells are
  // written back, so typed dates and values are left as they are, and section rows are skipped.
  QList<LinhaAddDesp> atuais = linhas();
  zuq::MarcaDesmarcaDesp(atuais, iDesmarcaMarca == 1);
  for (int i = 0; i < atuais.size(); ++i)
    if (!atuais.at(i).secao)
      SprAddDesp->defineTexto(ColAdd, i + 1,
                              atuais.at(i).marcada ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmAddDesp::PreencherMovDesp() {
  // The list is rebuilt from scratch on each call, so pressing the button again never hands back a
  // row twice.
  marcadas_.clear();
  for (const LinhaAddDesp& d : linhas())
    if (!d.secao && d.marcada) marcadas_.append(d);
  // Result 1 tells the opener to read the "marcadas" value.
  defineResultado(1);
  close();
}

void frmAddDesp::botaoBarra(const QString& chave) {
  if (chave == QLatin1String("novo"))
    PreencherCadVuvovize();
  else if (chave == QLatin1String("adicdespesas"))
    PreencherMovDesp();
  else
    JanelaZuq::botaoBarra(chave);
}

QVariantMap frmAddDesp::valoresDeRetorno() const {
  // marcadas_ stays empty unless PreencherMovDesp ran after the last CarregaForm, so closing the
  // window any other way hands back no rows.
  return {{ChaveMarcadas, QVariant::fromValue(marcadas_)}};
}

}  // namespace zuq
