/*
 * The dated custody-table window: two boxes (emolument and monthly custody) are placed in the date
 * row, and a four-column sheet holds the brokerage brackets from row 3 down. The dated-table hooks
 * load, clear, save and delete the table of a day number through the gateway. `mostraFaixas`
 * writes a list of brackets into the sheet, resizing it, and `leFaixas` reads every bracket row
 * back, with blank cells kept apart from zero.
 */
#include "investments/ui/frmCadTabCustodia.h"

#include "context/ContextoSistema.h"
#include "kit/PlanilhaZuq.h"
#include "util/DiaSerial.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zuq {

namespace {

// Bracket i sits on sheet row i + 3.
constexpr int kPrimeiraLinha = 3;  // rows 1 and 2 hold the titles
// The highest value a cell accepts.
constexpr double kMaior = 99999999999.0;

std::optional<Moeda> celula(const PlanilhaZuq& g, int col, int lin) {
  // A blank cell becomes nullopt, so an empty bound is not read as 0.
  if (g.texto(col, lin).trimmed().isEmpty()) return std::nullopt;
  return g.moeda(col, lin);
}

}  // namespace

frmCadTabCustodia::frmCadTabCustodia(ContextoSistema& ctx, JanelaPrincipal* principal)
    : JanelaTabelaDatada(ctx, principal, QStringLiteral("frmCadTabCustodia"),
                         QStringLiteral("Cadastro tabela Custódia ações")) {
  salvarSegueEstado();
  // Each box goes in with a gap and its label just before the date row's last item, so that item
  // stays at the end and the boxes follow each other in call order.
  auto caixa = [this](const QString& nome, const QString& rotulo) {
    auto* t = new QLineEdit(QStringLiteral("0,00"));
    t->setObjectName(nome);
    t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setFixedWidth(t->fontMetrics().horizontalAdvance(QStringLiteral("99.999,999")) + 16);
    auto* r = new QLabel(rotulo);
    r->setBuddy(t);
    linhaData()->insertSpacing(linhaData()->count() - 1, 14);
    linhaData()->insertWidget(linhaData()->count() - 1, r);
    linhaData()->insertWidget(linhaData()->count() - 1, t);
    // `textEdited` fires only for typing, so the `setText` calls when loading or clearing do not
    // mark the table as changed.
    connect(t, &QLineEdit::textEdited, this, [this] { alteracao().marca(); });
    return t;
  };
  txtEmolumPer = caixa(QStringLiteral("txtEmolumPer"), QStringLiteral("Emolumento(%)"));
  txtCustodiaMensal = caixa(QStringLiteral("txtCustodiaMensal"), QStringLiteral("Custódia Mensal"));
  // Leaving a box shows its number as the table keeps it.
  connect(txtEmolumPer, &QLineEdit::editingFinished, this,
          [this] { txtEmolumPer->setText(reformataEmolumento(txtEmolumPer->text())); });
  connect(txtCustodiaMensal, &QLineEdit::editingFinished, this,
          [this] { txtCustodiaMensal->setText(reformataCustodia(txtCustodiaMensal->text())); });

  sprTab = new PlanilhaZuq;
  sprTab->setObjectName(QStringLiteral("sprTab"));
  sprTab->defineColunas(4);
  // The column width fits "9.999.999,99" plus a margin.
  const int largura = sprTab->fontMetrics().horizontalAdvance(QStringLiteral("9.999.999,99")) + 18;
  for (int c = 1; c <= 4; ++c) sprTab->defineLarguraColuna(c, largura);
  sprTab->defineLinhas(kPrimeiraLinha + kLinhasFaixaCustodia - 1);
  defineTitulo(*sprTab, 1, 1, QStringLiteral("Corretagem Ações"), 4, true);
  defineTitulo(*sprTab, 1, 2, QStringLiteral("De (R$)"));
  defineTitulo(*sprTab, 2, 2, QStringLiteral("Até (R$)"));
  defineTitulo(*sprTab, 3, 2, QStringLiteral("Corretagem(%)"));
  defineTitulo(*sprTab, 4, 2, QStringLiteral("Corretagem (R$)"));
  // The sheet starts with the bracket rows of a new, empty table.
  mostraFaixas(NovaTabelaCustodia(0).linhasDaPlanilha());
  corpo()->addWidget(sprTab);
  defineGrade(sprTab);
}

void frmCadTabCustodia::mostraFaixas(const QList<FaixaCustodia>& faixas) {
  PlanilhaZuq& g = *sprTab;
  // The two title rows plus one per bracket: 5 brackets make 7 rows.
  const int linhas = kPrimeiraLinha - 1 + int(faixas.size());
  // Compared before resizing, so the grid is refitted only when the row count actually changes.
  const bool mudou = g.MaxRows() != linhas;
  {
    // The inner block ends the batch before `encaixaGrade` runs.
    PlanilhaZuq::Lote lote(g);
    g.defineLinhas(linhas);
    for (int i = 0; i < faixas.size(); ++i) {
      const int l = kPrimeiraLinha + i;
      // Amounts with two decimals; the rates with three (0,025 %).
      g.defineTipoMoeda(1, l, 2, 0, kMaior);
      g.defineTipoMoeda(2, l, 2, 0, kMaior);
      g.defineTipoMoeda(3, l, 3, 0, kMaior);
      g.defineTipoMoeda(4, l, 3, 0, kMaior);
      const FaixaCustodia& f = faixas.at(i);
      g.defineTexto(1, l, textoFaixaValor(f.de));
      g.defineTexto(2, l, textoFaixaValor(f.ate));
      g.defineTexto(3, l, textoFaixaTaxa(f.corretPer));
      g.defineTexto(4, l, textoFaixaTaxa(f.corretValor));
    }
  }
  if (mudou) encaixaGrade();
}

QList<FaixaCustodia> frmCadTabCustodia::leFaixas() const {
  QList<FaixaCustodia> faixas;
  // Every bracket row is read, blank ones too, as brackets with all values empty; judging them is
  // left to `GravarTabelaCustodia`.
  for (int l = kPrimeiraLinha; l <= sprTab->MaxRows(); ++l)
    faixas.append({celula(*sprTab, 1, l), celula(*sprTab, 2, l), celula(*sprTab, 3, l),
                   celula(*sprTab, 4, l)});
  return faixas;
}

int frmCadTabCustodia::RetornaUltimaDataCadastrada() { return RetornaUltimaDataCustodia(ctx()); }

void frmCadTabCustodia::limpaTabela() {
  const TabelaCustodia nova = NovaTabelaCustodia(0);
  // Clearing writes the boxes' "0,00" directly rather than formatting the new table's values.
  txtEmolumPer->setText(QStringLiteral("0,00"));
  txtCustodiaMensal->setText(QStringLiteral("0,00"));
  mostraFaixas(nova.linhasDaPlanilha());
}

void frmCadTabCustodia::preencheTabela(int dia) {
  const auto tabela = PreencherTabelaCustodia(ctx(), dia);
  // A failed query or a table without brackets leaves the window as it was.
  if (!tabela || tabela->faixas.isEmpty()) return;
  txtEmolumPer->setText(textoEmolumento(tabela->emolumPer));
  txtCustodiaMensal->setText(textoCustodia(tabela->custodiaMensal));
  mostraFaixas(tabela->linhasDaPlanilha());
}

ResultadoCadastro frmCadTabCustodia::gravaTabela(int dia) {
  // The boxes' texts go as typed; the day number is turned back into a date for the gateway.
  const ResultadoInvestimento r = GravarTabelaCustodia(
      ctx(), DiaSerial::paraData(dia), txtEmolumPer->text(), txtCustodiaMensal->text(), leFaixas());
  // A refusal is tested first, since `ok()` is also false for it.
  if (r.recusado()) return ResultadoCadastro::recusa(r.mensagem);
  if (!r.ok()) return ResultadoCadastro::falha(r.erro, r.mensagem);
  return ResultadoCadastro::gravado();
}

// Returns the gateway's answer unchanged.
int frmCadTabCustodia::excluiTabela(int dia) { return ExcluiDiaCustodia(ctx(), dia); }

QString frmCadTabCustodia::tituloTabela() const { return QStringLiteral("Tabela Custodia"); }

VetorLocalizar frmCadTabCustodia::pedidoLocalizar() const { return vetorLocalizarCustodia(); }

}  // namespace zuq
