/*
 * Shows and edits a price survey, with supermarkets as columns and products as rows, loaded for
 * the event in the box into a CotacaoMercado from which the sheet is always drawn. Each typed cell
 * goes into that table first. When the cell is left, the supermarket is checked, the lowest prices
 * are recomputed, the products are sorted and the whole sheet is redrawn from the table. The event
 * box, the toolbar buttons and a save each end the pending cell edit before acting, and every load
 * clears the change state. carregando_ keeps the box's own signals from reloading while it is
 * refilled or put back.
 */
#include "shopping/ui/frmMovMercado.h"

#include "context/ContextoSistema.h"
#include "kit/BarraFerramentasZuq.h"
#include "kit/EstiloZuq.h"
#include "kit/FuncoesForm.h"
#include "kit/JanelaPrincipal.h"
#include "kit/PlanilhaZuq.h"
#include "services/Relogio.h"
#include "services/ServicoMensagens.h"
#include "shopping/CotacaoMercadoBanco.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <utility>

namespace zuq {

namespace {

// The highest price a supermarket cell accepts; price cells take 0 to 99999.99 with two decimals.
constexpr double MaiorPreco = 99999.99;
const QColor CorTitulo(238, 241, 245);

}  // namespace

frmMovMercado::frmMovMercado(ContextoSistema& ctx, JanelaPrincipal* principal)
    : JanelaZuq(ctx, principal, QStringLiteral("frmMovMercado"),
                QStringLiteral("Compras Supermercado")) {
  setFont(fonteZuq(QStringLiteral("Arial"), 9));

  // The save button's state is tied to alteracao(), the change state that edits mark and that
  // loads and saves clear.
  criaBarra({});
  BarraFerramentasZuq* b = barra();
  b->adiciona(QStringLiteral("novo"), QStringLiteral("Adiciona novo Supermercado"));
  b->adiciona(QStringLiteral("salvar"));
  b->adiciona(QStringLiteral("excluir"));
  b->adiciona(QStringLiteral("refaz"), QStringLiteral("Refazer"));
  b->adiciona(QStringLiteral("add"), QStringLiteral("Adicionar Produtos"),
              QStringLiteral("adicdespesas"));
  // Supermarket columns are not removed here: the button is shown, inactive.
  b->habilita(QStringLiteral("excluir"), false);
  b->segueEstado(QStringLiteral("salvar"), alteracao());

  auto* evento = new QFrame(this);
  evento->setObjectName(QStringLiteral("fraEvento"));
  cboEvento = new QComboBox(evento);
  cboEvento->setObjectName(QStringLiteral("cboEvento"));
  cboEvento->setEditable(true);
  cboEvento->setInsertPolicy(QComboBox::NoInsert);
  cboEvento->setMinimumContentsLength(28);
  // Event names take at most 50 characters. A typed name is not added to the list (NoInsert), but
  // editTextChanged still tries to load it as an event.
  limitaComprimento(*cboEvento->lineEdit(), 50);
  connect(cboEvento, &QComboBox::activated, this, [this] { escolheEvento(); });
  connect(cboEvento, &QComboBox::editTextChanged, this, [this] { escolheEvento(); });
  auto* rotulo = new QLabel(QStringLiteral("&Evento"), evento);
  rotulo->setBuddy(cboEvento);
  auto* le = new QHBoxLayout(evento);
  le->setContentsMargins(8, 6, 8, 2);
  le->setSpacing(6);
  le->addWidget(rotulo);
  le->addWidget(cboEvento);
  le->addStretch(1);

  auto* g = sprMoviment = new PlanilhaZuq(this);
  g->setObjectName(QStringLiteral("sprMoviment"));
  g->setFont(fonteZuq(QStringLiteral("Arial"), 8.25));
  g->mostraCabecalhos(false, false);
  connect(g, &PlanilhaZuq::Change, this, &frmMovMercado::sprMoviment_Change);
  // Mode 1 marks the sheet changed as soon as a cell is being edited. Any other mode runs the
  // checks only when the cell's content changed.
  connect(g, &PlanilhaZuq::EditMode, this, [this](int col, int lin, int modo, bool mudou) {
    if (modo == 1)
      alteracao().marca();
    else if (mudou)
      trataCelulaEditada(col, lin);
  });

  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  l->addWidget(b);
  l->addWidget(evento);
  auto* corpo = new QVBoxLayout;
  corpo->setContentsMargins(6, 4, 6, 6);
  corpo->addWidget(sprMoviment, 1);
  l->addLayout(corpo, 1);

  resize(760, 500);
  setMinimumSize(480, 300);
  // Loaded at once: the first event of the list and its survey.
  CarregaForm();
}

void frmMovMercado::showEvent(QShowEvent* evento) {
  JanelaZuq::showEvent(evento);
  // Centred on the first show only, so a later show keeps the place the window was moved to.
  if (centralizada_) return;
  centralizada_ = true;
  zuqFormCentraliza(*this);
}

void frmMovMercado::CarregaForm() {
  PreencheEventos(false);
  CarregaCotacao();
}

void frmMovMercado::PreencheEventos(bool manter) {
  // Clearing and refilling the box raise its signals, so carregando_ is set meanwhile and
  // escolheEvento ignores them. It is then restored to its previous value rather than to false, so
  // a caller that had set it keeps it.
  const bool carregando = std::exchange(carregando_, true);
  const QString texto = cboEvento->currentText();
  cboEvento->clear();
  cboEvento->addItems(zuq::PreencheEventos(ctx()));
  // With manter, the typed text survives the refill even when it is not in the list; otherwise the
  // first event is chosen.
  if (manter)
    cboEvento->setEditText(texto);
  else
    cboEvento->setCurrentIndex(0);
  carregando_ = carregando;
}

void frmMovMercado::CarregaCotacao() {
  CursorEspera espera;
  c_ = zuq::CarregaCotacao(ctx(), cboEvento->currentText());
  mostraCotacao();
  // Cleared after drawing, so a fresh load never counts as a pending change.
  alteracao().limpa();
}

// The event box: choosing or typing another event loads it, after the
// question when the sheet has changes (Yes saves under the event the sheet
// was loaded for). A save that stopped keeps the loaded event in the box.
void frmMovMercado::escolheEvento() {
  // This also returns when the text names the event already loaded, as after the box is put back
  // to c_.evento below.
  if (carregando_ || cboEvento->currentText() == c_.evento) return;
  // The cell still being edited goes into the table before the question, so its value counts among
  // the changes.
  sprMoviment->terminaEdicao();
  // Guarded while the question runs, because putting the box back raises editTextChanged again.
  carregando_ = true;
  const bool livre = VerificaAlteracao();
  if (!livre) {
    cboEvento->setEditText(c_.evento);
    carregando_ = false;
    return;
  }
  carregando_ = false;
  CarregaCotacao();
}

// --- drawing ---------------------------------------------------------------

void frmMovMercado::mostraCotacao() {
  PlanilhaZuq& g = *sprMoviment;
  PlanilhaZuq::Lote lote(g);
  // Emptied first so that no cell or format of the previous layout survives. Then come 5 fixed
  // columns plus one per supermarket, and 3 caption rows plus one per product. With 2 supermarkets
  // and 4 products, that is columns 1 to 7 and product rows 4 to 7.
  g.defineLinhas(0);
  g.defineColunas(0);
  g.defineColunas(ColProduto + int(c_.mercados.size()));
  g.defineLinhas(LinTitulo + int(c_.produtos.size()));
  g.defineTipoTexto(-1, -1);
  // Captions come first: they lock and colour rows 1 to 3, and each supermarket then reopens its
  // own name and date cells as white and editable.
  mostraTitulos();
  for (int i = 0; i < c_.mercados.size(); ++i) mostraMercado(i);
  for (int i = 0; i < c_.produtos.size(); ++i) mostraProduto(i);
  ajustaLarguras();
}

void frmMovMercado::mostraTitulos() {
  PlanilhaZuq& g = *sprMoviment;
  const QStringList titulos = titulosColunasCotacao();
  // Row 3 takes the captions from column 1 on, in the order titulosColunasCotacao gives them.
  for (int c = 1; c <= titulos.size(); ++c) g.defineTexto(c, LinTitulo, titulos.at(c - 1));
  g.defineTexto(ColEstabelecimento, LinData, tituloMelhorPreco());
  // The best-price caption is merged over 2 cells starting at ColEstabelecimento.
  g.defineMescla(ColEstabelecimento, LinData, 2);
  g.defineTexto(ColProduto, LinNome, tituloLinhaEstabelecimento());
  g.defineTexto(ColProduto, LinData, tituloLinhaDataConsulta());
  for (int lin = LinNome; lin <= LinTitulo; ++lin) {
    g.defineBloqueada(-1, lin, true);
    g.defineNegrito(-1, lin, true);
    g.defineCorFundo(-1, lin, CorTitulo);
  }
  g.defineAlinhamento(ColEstabelecimento, LinData, Qt::AlignCenter);
  g.defineAlinhamento(ColProduto, LinNome, Qt::AlignRight | Qt::AlignVCenter);
  g.defineAlinhamento(ColProduto, LinData, Qt::AlignRight | Qt::AlignVCenter);
  // The sort key and the product code stay in the sheet hidden, and each product row locks them.
  g.ocultaColuna(ColOrdenar, true);
  g.ocultaColuna(ColCodProd, true);
}

void frmMovMercado::mostraMercado(int indice) {
  PlanilhaZuq& g = *sprMoviment;
  const CotacaoMercado::Mercado& m = c_.mercados.at(indice);
  const int col = ColMercado + indice;
  // The name takes at most 50 characters. The date cell is a list of this supermarket's recorded
  // dates, joined with tabs.
  g.defineTipoTexto(col, LinNome, 50);
  g.defineBloqueada(col, LinNome, false);
  g.defineCorFundo(col, LinNome, Qt::white);
  g.defineTexto(col, LinNome, m.nome);
  g.defineTipoLista(col, LinData, m.datas.join(QLatin1Char('\t')), true);
  g.defineBloqueada(col, LinData, false);
  g.defineCorFundo(col, LinData, Qt::white);
  g.defineTexto(col, LinData, m.data);
  g.defineAlinhamento(col, LinNome, Qt::AlignCenter);
  g.defineAlinhamento(col, LinData, Qt::AlignCenter);
  if (c_.produtos.isEmpty()) return;
  const int ultima = LinTitulo + int(c_.produtos.size());
  PlanilhaZuq::FormatoCelula preco;
  preco.tipo = PlanilhaZuq::TipoCelula::Numero;
  preco.moeda = true;
  preco.casas = 2;
  preco.minimo = 0;
  preco.maximo = MaiorPreco;
  // Each product row of the column takes prices from 0 to MaiorPreco, shown as currency with 2
  // decimals.
  for (int lin = LinProduto; lin <= ultima; ++lin) g.defineFormato(col, lin, preco);
}

void frmMovMercado::mostraProduto(int indice) {
  PlanilhaZuq& g = *sprMoviment;
  const CotacaoMercado::Produto& p = c_.produtos.at(indice);
  const int lin = LinProduto + indice;
  g.defineTexto(ColOrdenar, lin, p.ordenar);
  g.defineTexto(ColCodProd, lin, QString::number(p.codProd));
  g.defineTexto(ColEstabelecimento, lin, p.estabelecimento);
  g.defineTexto(ColValor, lin, p.valor.formata(2));
  g.defineTexto(ColProduto, lin, p.produto);
  // value() gives an empty price where a product's list is shorter than the number of
  // supermarkets, as after Novo.
  for (int c = 0; c < c_.mercados.size(); ++c)
    g.defineMoeda(ColMercado + c, lin, p.precos.value(c));
  // In a product row only the supermarket prices stay editable.
  g.defineBloqueada(ColOrdenar, lin, true);
  g.defineBloqueada(ColCodProd, lin, true);
  g.defineBloqueada(ColEstabelecimento, lin, true);
  g.defineBloqueada(ColValor, lin, true);
  g.defineBloqueada(ColProduto, lin, true);
  g.defineAlinhamento(ColValor, lin, Qt::AlignRight | Qt::AlignVCenter);
  g.defineNegrito(ColValor, lin, true);
}

// Columns fit their texts: the product names, the names of the
// supermarkets with the lowest prices, and each supermarket's name and date
// (a new column, the width of its date with room to spare).
void frmMovMercado::ajustaLarguras() {
  PlanilhaZuq& g = *sprMoviment;
  QFont negrito = g.font();
  negrito.setBold(true);
  const QFontMetrics fm(g.font()), fmn(negrito);
  const double caractere = fm.averageCharWidth();
  // Returns a width in pixels: the larger of a character count times the average width and the
  // trimmed text's own width, plus 16. At 6 px per character, 10 characters against an 80 px text
  // give 80 + 16 = 96.
  auto pixels = [&](double caracteres, const QString& texto, const QFontMetrics& m) {
    return qMax(qRound(caracteres * caractere), m.horizontalAdvance(texto.trimmed())) + 16;
  };
  int produto = qMax(fmn.horizontalAdvance(tituloLinhaDataConsulta()),
                     fmn.horizontalAdvance(tituloLinhaEstabelecimento())) +
                16;
  int estabelecimento = fmn.horizontalAdvance(QStringLiteral("Estabelecimento")) + 16;
  // Carried from product to product through larguraParaTexto, starting at 10.
  double caracteresProduto = 10;
  for (const auto& p : c_.produtos) {
    caracteresProduto = larguraParaTexto(caracteresProduto, p.produto);
    produto = qMax(produto, pixels(caracteresProduto, p.produto, fm));
    estabelecimento = qMax(estabelecimento, fm.horizontalAdvance(p.estabelecimento) + 16);
  }
  g.defineLarguraColuna(ColEstabelecimento, estabelecimento);
  g.defineLarguraColuna(ColValor, fmn.horizontalAdvance(QStringLiteral("00.000,00")) + 16);
  g.defineLarguraColuna(ColProduto, produto);
  const QDate hoje = ctx().relogio().hoje();
  const int data = fmn.horizontalAdvance(QStringLiteral("00/00/0000")) + 40;
  for (int c = 0; c < c_.mercados.size(); ++c) {
    const QString& nome = c_.mercados.at(c).nome;
    // A blank name is measured with the text textoLarguraNovoMercado gives for today.
    const QString texto = nome.trimmed().isEmpty() ? textoLarguraNovoMercado(hoje) : nome;
    // A supermarket column is never narrower than a bold date plus 40.
    g.defineLarguraColuna(ColMercado + c,
                          qMax(data, pixels(larguraParaTexto(10, texto), texto, fmn)));
  }
}

// --- editing -----------------------------------------------------------------

// Every cell typed goes into the table at once; the checks and the lowest
// prices follow when the cell is left (a pasted cell, at once).
void frmMovMercado::sprMoviment_Change(int col, int lin) {
  // Gives the supermarket index: column 6 is index 0, so column 8 is index 2. Columns before
  // ColMercado or past the last supermarket change nothing.
  const int m = col - ColMercado;
  if (m < 0 || m >= c_.mercados.size()) return;
  const PlanilhaZuq& g = *sprMoviment;
  if (lin == LinNome) {
    c_.mercados[m].nome = g.texto(col, lin);
  } else if (lin == LinData) {
    c_.mercados[m].data = g.texto(col, lin);
  } else if (lin >= LinProduto && lin - LinProduto < c_.produtos.size()) {
    auto& precos = c_.produtos[lin - LinProduto].precos;
    // A product loaded with fewer prices than there are supermarkets is grown first, so that index
    // m exists.
    if (precos.size() < c_.mercados.size()) precos.resize(c_.mercados.size());
    precos[m] = g.moeda(col, lin);
  } else {
    return;
  }
  alteracao().marca();
  // While the cell is still in edit, the checks wait for EditMode; a paste leaves no cell in edit,
  // so they run now.
  if (!sprMoviment->editando()) trataCelulaEditada(col, lin);
}

void frmMovMercado::trataCelulaEditada(int col, int lin) {
  const int m = col - ColMercado;
  if (m < 0 || m >= c_.mercados.size()) return;
  // A column that fails the check keeps its edits in the table, and after the message the sheet is
  // left undrawn as typed.
  const QString problema = verificaMercadoEditado(c_.mercados.at(m));
  if (!problema.isEmpty()) {
    ctx().mensagens().critico(problema, windowTitle());
    return;
  }
  if (lin == LinNome || lin == LinData) {
    // The column shows the prices stored for its supermarket and date.
    aplicaPrecosColuna(c_, m, PreencherItens(ctx(), c_.evento, c_.mercados.at(m)));
    // The column's new prices can change any product's lowest price, so all of them are
    // recomputed.
    for (int i = 0; i < c_.produtos.size(); ++i) CalculaMenorPreco(c_, i);
  } else if (lin >= LinProduto && lin - LinProduto < c_.produtos.size()) {
    CalculaMenorPreco(c_, lin - LinProduto);
  } else {
    return;
  }
  // The products keep their order by name, priced ones first.
  const int codigo = lin >= LinProduto ? c_.produtos.at(lin - LinProduto).codProd : 0;
  // codigo was taken before this sort moves the rows. It is 0 for the name and date rows, where
  // the cursor stays wherever the redraw leaves it.
  ordenaProdutosCotacao(c_.produtos);
  mostraCotacao();
  // The cursor stays with the product it was on.
  if (codigo != 0) sprMoviment->defineCelulaAtiva(col, LinProduto + c_.indiceProduto(codigo));
}

// --- the toolbar -------------------------------------------------------------

void frmMovMercado::botaoBarra(const QString& chave) {
  if (chave == QLatin1String("novo")) {
    Novo();
  } else if (chave == QLatin1String("salvar")) {
    Gravar();
  } else if (chave == QLatin1String("refaz")) {
    // Reloads the event as stored, dropping unsaved edits without asking.
    sprMoviment->terminaEdicao();
    CarregaCotacao();
  } else if (chave == QLatin1String("add")) {
    // Without a main window there is nothing to open the product list in.
    if (!principal()) return;
    sprMoviment->terminaEdicao();
    principal()->abreModal(QStringLiteral("frmCadProdSupermercado"), {}, this);
    // The products just registered show at once unless prices are being
    // typed ("refaz" then brings them, dropping those prices).
    if (!alteracao().alterou()) CarregaCotacao();
  } else {
    JanelaZuq::botaoBarra(chave);
  }
}

void frmMovMercado::Novo() {
  sprMoviment->terminaEdicao();
  // Adds a new column at the end, dated today, and puts the cursor on its name cell. With 2
  // supermarkets before, that is column 6 + 3 - 1 = 8.
  adicionaMercado(c_, novoMercado(ctx().relogio().hoje()));
  mostraCotacao();
  sprMoviment->defineCelulaAtiva(ColMercado + int(c_.mercados.size()) - 1, LinNome);
  sprMoviment->setFocus();
  alteracao().marca();
}

bool frmMovMercado::Gravar() {
  sprMoviment->terminaEdicao();
  QString mensagem;
  bool ok = false;
  {
    // The wait cursor ends with this block, before any message box appears.
    CursorEspera espera;
    ok = GravarCotacao(ctx(), c_, &mensagem);
  }
  if (!ok) {
    // A refusal saved nothing; a failed write was told by the gateway and
    // rolled back. The sheet stays as typed.
    if (!mensagem.isEmpty()) ctx().mensagens().critico(mensagem, windowTitle());
    return false;
  }
  alteracao().limpa();
  // The box keeps the event being typed or chosen; the sheet shows it as
  // stored.
  PreencheEventos(true);
  CarregaCotacao();
  return true;
}

}  // namespace zuq
