/*
 * Builds and runs the contacts window: a toolbar, a tab with the search box, the contact list and
 * the contact's fields, and a tab with the formatted note. All reading and writing goes through
 * cad_. The list is refilled from the search text and the group, choosing an item loads that
 * contact into the controls, and Gravar collects the controls into a Contato, with the note
 * written by NotaRtf. The flag preenchendo_ is set while code fills the controls, so Alterado
 * marks cad_'s state as changed only for the user's edits. The first show loads everything once.
 */
#include "contacts/ui/frmCadContato.h"

#include "access/ui/sysfrmSenha.h"
#include "contacts/NotaRtf.h"
#include "context/ContextoSistema.h"
#include "kit/BarraFerramentasZuq.h"
#include "kit/FuncoesForm.h"
#include "kit/IconesZuq.h"
#include "kit/JanelaPrincipal.h"
#include "kit/sysfrmMensagem.h"
#include "services/ServicoMensagens.h"
#include "shell/AvisosInicio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zuq {

namespace {

// The window's size when it opens, and the most it may grow to.
constexpr int Largura = 8070 / 15;
constexpr int Altura = 9765 / 15;
// The phone, e-mail, address and remark boxes take this many characters.
constexpr int TamanhoTexto = 255;
// Width of each column of the list.
constexpr int LarguraColunaLista = 2350 / 15;

// Column 0 of each list item keeps the contact's group and its untrimmed name; the pair identifies
// the contact, while the shown text is trimmed.
constexpr int PapelGrupo = Qt::UserRole;
constexpr int PapelNome = Qt::UserRole + 1;

// Built on first use and shared by every list item.
const QIcon& iconeProtegido() {
  static const QIcon icone = IconesZuq::iconeMenu(QStringLiteral("senha"));
  return icone;
}

const QIcon& iconeContato() {
  static const QIcon icone = IconesZuq::iconeMenu(QStringLiteral("contato"));
  return icone;
}

// A multi-line box that keeps at most `maximo` characters, as a one-line box
// with a maximum length does.
void limitaTexto(QPlainTextEdit* caixa, int maximo) {
  // Runs after every change, typed or pasted. Over the limit, the text is cut to maximo characters
  // and the cursor put back where it was, or at the end if it was past it. With maximo 255,
  // pasting to 260 characters with the cursor at 258 leaves 255 characters and the cursor at 255.
  // setPlainText raises textChanged again, but then the size fits and the slot returns at once.
  QObject::connect(caixa, &QPlainTextEdit::textChanged, caixa, [caixa, maximo] {
    const QString t = caixa->toPlainText();
    if (t.size() <= maximo) return;
    QTextCursor c = caixa->textCursor();
    const int posicao = qMin(c.position(), maximo);
    caixa->setPlainText(t.left(maximo));
    c = caixa->textCursor();
    c.setPosition(posicao);
    caixa->setTextCursor(c);
  });
}

// The number an answer starts with ("12", "10,5", "9.5 pt"); 0 when none.
double valorNumerico(const QString& texto) {
  // An optional sign, digits, then an optional part after '.' or ','. A text with no number
  // captures nothing and converts to 0; '10,5 pt' captures '10,5', read as 10.5.
  static const QRegularExpression re(QStringLiteral("^\\s*([-+]?\\d*(?:[.,]\\d+)?)"));
  QString n = re.match(texto).captured(1);
  n.replace(QLatin1Char(','), QLatin1Char('.'));
  return n.toDouble();
}

// Two decimals, trailing zeros dropped, and the point too when nothing follows it, with a comma as
// the decimal mark: 12.0 gives '12.00', then '12.', then '12'; 10.5 gives '10,5'. The point stops
// the zero loop, so 10.0 keeps the zero of its whole part.
QString textoTamanho(qreal pontos) {
  QString t = QString::number(pontos, 'f', 2);
  while (t.endsWith(QLatin1Char('0'))) t.chop(1);
  if (t.endsWith(QLatin1Char('.'))) t.chop(1);
  return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

QLabel* rotulo(const QString& texto, QWidget* buddy) {
  auto* l = new QLabel(texto);
  l->setBuddy(buddy);
  return l;
}

}  // namespace

frmCadContato::frmCadContato(ContextoSistema& ctx, JanelaPrincipal* principal)
    : JanelaZuq(ctx, principal, QStringLiteral("frmCadContato"), QStringLiteral("Contatos")),
      cad_(ctx),
      util_(*ctx.servicos().arquivos) {
  // The keys are what counts; the buttons are grouped by what they do.
  BarraFerramentasZuq* b = criaBarra({});
  b->adiciona(QStringLiteral("novo"));
  b->adiciona(QStringLiteral("salvar"));
  b->adiciona(QStringLiteral("excluir"));
  b->addSeparator();
  b->adiciona(QStringLiteral("exportar"), QStringLiteral("Exportar Contatos"));
  b->adiciona(QStringLiteral("importar"), QStringLiteral("Importar Contato"));
  b->addSeparator();
  b->adiciona(QStringLiteral("exporta"), QStringLiteral("Exporta todos contatos para XML"));
  b->adiciona(QStringLiteral("importa"), QStringLiteral("Importar todos os contatos do xml"));
  b->addSeparator();
  b->adiciona(QStringLiteral("sair"));
  // The save button and Gravar are both tied to cad_'s state, which Alterado marks and
  // mostraContato and Novo clear.
  defineLados({{&cad_.estado(), [this] { return Gravar(); }}});
  b->segueEstado(QStringLiteral("salvar"), cad_.estado());

  tabCadastro = new QTabWidget(this);
  tabCadastro->setObjectName(QStringLiteral("tabCadastro"));
  tabCadastro->addTab(criaAbaContato(), QStringLiteral("CONTATO"));
  tabCadastro->addTab(criaAbaNota(), QStringLiteral("NOTA"));

  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  raiz->setSpacing(0);
  raiz->addWidget(b);
  auto* corpo = new QVBoxLayout;
  corpo->setContentsMargins(6, 6, 6, 6);
  corpo->addWidget(tabCadastro);
  raiz->addLayout(corpo, 1);

  // Integer division makes this 538 by 651 pixels; CarregaForm sets the same size again on the
  // first show.
  setMaximumSize(Largura, Altura);
  resize(Largura, Altura);
}

QWidget* frmCadContato::criaAbaContato() {
  auto* aba = new QWidget;

  lblPesquisar = new QLabel(QStringLiteral("Pesquisar"));
  txtProcuraNome = new QLineEdit;
  txtProcuraNome->setObjectName(QStringLiteral("txtProcuraNome"));
  txtProcuraNome->setMaxLength(100);
  lblPesquisar->setBuddy(txtProcuraNome);
  // The list follows every key released in the search box.
  txtProcuraNome->installEventFilter(this);

  lvwAgenda = new QTreeWidget;
  lvwAgenda->setObjectName(QStringLiteral("lvwAgenda"));
  lvwAgenda->setRootIsDecorated(false);
  lvwAgenda->setIconSize(QSize(16, 16));
  lvwAgenda->setUniformRowHeights(true);
  lvwAgenda->setSelectionMode(QAbstractItemView::SingleSelection);
  lvwAgenda->header()->setStretchLastSection(false);
  // Wide enough for the name column; the other columns scroll into view.
  lvwAgenda->setFixedWidth(LarguraColunaLista + 2 * lvwAgenda->frameWidth() +
                           style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  // A change of selection, not of current item, loads a contact; every refill blocks the list's
  // signals, so rebuilding it loads nothing.
  connect(lvwAgenda, &QTreeWidget::itemSelectionChanged, this, &frmCadContato::lvwAgenda_Mudou);

  auto* esquerda = new QVBoxLayout;
  esquerda->setSpacing(4);
  esquerda->addWidget(lblPesquisar);
  esquerda->addWidget(txtProcuraNome);
  esquerda->addWidget(lvwAgenda, 1);

  cboGrupo = new QComboBox;
  cboGrupo->setObjectName(QStringLiteral("cboGrupo"));
  // Editable without inserting: a typed group stays only as the edit text, which Gravar reads, and
  // appears as an item once the groups are read again after saving.
  cboGrupo->setEditable(true);
  cboGrupo->setInsertPolicy(QComboBox::NoInsert);
  cboGrupo->lineEdit()->setMaxLength(50);
  // activated comes only from the user's choice and refilters the list by the chosen group;
  // textEdited likewise comes only from typing, so setEditText in defineGrupo marks nothing.
  connect(cboGrupo, &QComboBox::activated, this, [this] { CarregarcboTituloPorString(); });
  connect(cboGrupo->lineEdit(), &QLineEdit::textEdited, this, [this] { Alterado(); });

  // The one-line boxes report changes through textEdited, which setText does not raise, so filling
  // them from code marks nothing.
  const auto caixa = [this](const QString& nome, int maximo) {
    auto* t = new QLineEdit;
    t->setObjectName(nome);
    t->setMaxLength(maximo);
    connect(t, &QLineEdit::textEdited, this, [this] { Alterado(); });
    return t;
  };
  txtNomeContato = caixa(QStringLiteral("txtNomeContato"), 100);

  chkSolicitaSenha = new QCheckBox(QStringLiteral("Solicita senha para acessar este contato"));
  chkSolicitaSenha->setObjectName(QStringLiteral("chkSolicitaSenha"));
  // clicked, not toggled: setChecked from code leaves the state unmarked.
  connect(chkSolicitaSenha, &QCheckBox::clicked, this, [this] { Alterado(); });
  imgCadeado = new QLabel;
  imgCadeado->setObjectName(QStringLiteral("imgCadeado"));
  imgCadeado->setPixmap(IconesZuq::imagem(QStringLiteral("senha"), 16));
  imgCadeado->setToolTip(QStringLiteral("Contato protegido por senha"));
  auto* linhaSenha = new QHBoxLayout;
  linhaSenha->setSpacing(4);
  linhaSenha->addStretch(1);
  linhaSenha->addWidget(imgCadeado);
  linhaSenha->addWidget(chkSolicitaSenha);

  txtTelCelFax = caixa(QStringLiteral("txtTelCelFax"), TamanhoTexto);
  txtTelCasa = caixa(QStringLiteral("txtTelCasa"), TamanhoTexto);
  txtTelCom = caixa(QStringLiteral("txtTelCom"), TamanhoTexto);
  txtTelFax = caixa(QStringLiteral("txtTelFax"), TamanhoTexto);
  txtTelOutros = caixa(QStringLiteral("txtTelOutros"), TamanhoTexto);
  dtpDataNasc = new QLineEdit;
  dtpDataNasc->setObjectName(QStringLiteral("dtpDataNasc"));
  // Unfilled places show as '_'. Gravar passes displayText, so an empty date reaches cad_ as
  // '__/__/____'.
  dtpDataNasc->setInputMask(QStringLiteral("99/99/9999;_"));
  dtpDataNasc->setToolTip(QStringLiteral("Data de nascimento (DD/MM/AAAA)"));
  connect(dtpDataNasc, &QLineEdit::textEdited, this, [this] { Alterado(); });

  fraTelefone = new QGroupBox(QStringLiteral("Telefone"));
  fraTelefone->setObjectName(QStringLiteral("fraTelefone"));
  auto* tel = new QGridLayout(fraTelefone);
  tel->setHorizontalSpacing(6);
  tel->setVerticalSpacing(4);
  tel->addWidget(rotulo(QStringLiteral("Cel"), txtTelCelFax), 0, 0, Qt::AlignRight);
  tel->addWidget(txtTelCelFax, 0, 1);
  tel->addWidget(rotulo(QStringLiteral("Casa"), txtTelCasa), 0, 2, Qt::AlignRight);
  tel->addWidget(txtTelCasa, 0, 3);
  tel->addWidget(rotulo(QStringLiteral("Com"), txtTelCom), 1, 0, Qt::AlignRight);
  tel->addWidget(txtTelCom, 1, 1);
  tel->addWidget(rotulo(QStringLiteral("Fax"), txtTelFax), 1, 2, Qt::AlignRight);
  tel->addWidget(txtTelFax, 1, 3);
  tel->addWidget(rotulo(QStringLiteral("Outros"), txtTelOutros), 2, 0, Qt::AlignRight);
  tel->addWidget(txtTelOutros, 2, 1);
  tel->addWidget(rotulo(QStringLiteral("Nascimento"), dtpDataNasc), 3, 0, Qt::AlignRight);
  tel->addWidget(dtpDataNasc, 3, 1);
  tel->setColumnStretch(1, 1);
  tel->setColumnStretch(3, 1);

  // textChanged fires on setPlainText and clear as well, which is why the filling code sets
  // preenchendo_. The limit is connected first, so its slot runs before the change is marked.
  const auto area = [this](const QString& nome) {
    auto* t = new QPlainTextEdit;
    t->setObjectName(nome);
    t->setTabChangesFocus(true);
    limitaTexto(t, TamanhoTexto);
    connect(t, &QPlainTextEdit::textChanged, this, [this] { Alterado(); });
    return t;
  };
  txtEndereco = area(QStringLiteral("txtEndereco"));
  txtEmail = caixa(QStringLiteral("txtEmail"), TamanhoTexto);
  txtObs = area(QStringLiteral("txtObs"));

  auto* direita = new QFormLayout;
  direita->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  direita->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  direita->setVerticalSpacing(6);
  direita->addRow(rotulo(QStringLiteral("Grupo"), cboGrupo), cboGrupo);
  direita->addRow(rotulo(QStringLiteral("Nome"), txtNomeContato), txtNomeContato);
  direita->addRow(linhaSenha);
  direita->addRow(fraTelefone);
  direita->addRow(rotulo(QStringLiteral("Endereço"), txtEndereco), txtEndereco);
  direita->addRow(rotulo(QStringLiteral("Email"), txtEmail), txtEmail);
  direita->addRow(rotulo(QStringLiteral("Observação"), txtObs), txtObs);

  auto* l = new QHBoxLayout(aba);
  l->setContentsMargins(8, 8, 8, 8);
  l->setSpacing(10);
  l->addLayout(esquerda, 0);
  l->addLayout(direita, 1);
  return aba;
}

// A colour button: an 18-pixel rounded swatch of the colour with a darker border. A click merges
// only the foreground into the note, leaving font, size, weight and slant as they are.
QToolButton* frmCadContato::criaCor(const QString& nome, const QColor& cor, const QString& dica) {
  auto* b = new QToolButton;
  b->setObjectName(nome);
  b->setToolTip(dica);
  QPixmap amostra(18, 18);
  amostra.fill(Qt::transparent);
  {
    QPainter p(&amostra);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(cor.darker(140), 1));
    p.setBrush(cor);
    p.drawRoundedRect(QRectF(1.5, 1.5, 15, 15), 3, 3);
  }
  b->setIcon(QIcon(amostra));
  b->setIconSize(QSize(18, 18));
  connect(b, &QToolButton::clicked, this, [this, cor] {
    QTextCharFormat f;
    f.setForeground(cor);
    aplicaFormato(f);
  });
  return b;
}

QWidget* frmCadContato::criaAbaNota() {
  auto* aba = new QWidget;

  cboFont = new QComboBox;
  cboFont->setObjectName(QStringLiteral("cboFont"));
  cboFont->setToolTip(QStringLiteral("Fonte"));
  cboFont->setMinimumContentsLength(14);
  cboFont->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // Only a choice made by the user applies a family; blank text is ignored.
  connect(cboFont, &QComboBox::activated, this, [this] {
    const QString familia = cboFont->currentText().trimmed();
    if (familia.isEmpty()) return;
    QTextCharFormat f;
    f.setFontFamilies(QStringList{familia});
    aplicaFormato(f);
  });

  cmdSizeFonte = new QPushButton(QStringLiteral("Tamanho Fonte"));
  cmdSizeFonte->setObjectName(QStringLiteral("cmdSizeFonte"));
  cmdSizeFonte->setMinimumWidth(cmdSizeFonte->sizeHint().width() + 16);
  connect(cmdSizeFonte, &QPushButton::clicked, this, &frmCadContato::cmdSizeFonte_Click);

  const auto estilo = [this](const QString& nome, const QString& texto, const QString& dica) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setCheckable(true);
    b->setFixedWidth(30);
    return b;
  };
  bold = estilo(QStringLiteral("bold"), QStringLiteral("B"), QStringLiteral("Negrito"));
  QFont negrito = bold->font();
  negrito.setBold(true);
  bold->setFont(negrito);
  // Toggles from the weight at the cursor, not from the button's own checked state: DemiBold or
  // heavier counts as bold and becomes Normal, anything lighter becomes Bold.
  connect(bold, &QPushButton::clicked, this, [this] {
    QTextCharFormat f;
    f.setFontWeight(rchNota->fontWeight() >= QFont::DemiBold ? QFont::Normal : QFont::Bold);
    aplicaFormato(f);
  });
  italic = estilo(QStringLiteral("italic"), QStringLiteral("I"), QStringLiteral("Itálico"));
  QFont italico = italic->font();
  italico.setItalic(true);
  italic->setFont(italico);
  connect(italic, &QPushButton::clicked, this, [this] {
    QTextCharFormat f;
    f.setFontItalic(!rchNota->fontItalic());
    aplicaFormato(f);
  });

  Picture1 = criaCor(QStringLiteral("Picture1"), QColor(255, 0, 0), QStringLiteral("Vermelho"));
  Picture2 = criaCor(QStringLiteral("Picture2"), QColor(0, 192, 0), QStringLiteral("Verde"));
  Picture3 = criaCor(QStringLiteral("Picture3"), QColor(0, 0, 192), QStringLiteral("Azul"));
  Picture4 = criaCor(QStringLiteral("Picture4"), QColor(0, 0, 0), QStringLiteral("Preto"));

  rchNota = new QTextEdit;
  rchNota->setObjectName(QStringLiteral("rchNota"));
  rchNota->setAcceptRichText(true);
  // Tab types a tab into the note, which NotaRtf reads and writes, instead of moving the focus.
  rchNota->setTabChangesFocus(false);
  // contentsChanged also fires when NotaRtf::carrega or clear refills the document, which
  // preenchendo_ covers.
  connect(rchNota->document(), &QTextDocument::contentsChanged, this, [this] { Alterado(); });
  connect(rchNota, &QTextEdit::currentCharFormatChanged, this, &frmCadContato::formatoMudou);

  auto* barraNota = new QHBoxLayout;
  barraNota->setSpacing(4);
  barraNota->addWidget(cboFont, 1);
  barraNota->addWidget(cmdSizeFonte);
  barraNota->addSpacing(6);
  barraNota->addWidget(bold);
  barraNota->addWidget(italic);
  barraNota->addSpacing(6);
  for (QToolButton* cor : {Picture1, Picture2, Picture3, Picture4}) barraNota->addWidget(cor);

  auto* l = new QVBoxLayout(aba);
  l->setContentsMargins(8, 8, 8, 8);
  l->setSpacing(6);
  l->addLayout(barraNota);
  l->addWidget(rchNota, 1);
  return aba;
}

// --- loading ------------------------------------------------------------------

void frmCadContato::showEvent(QShowEvent* evento) {
  // Loads only on the first show; later shows keep the form as it was. XmlExportacaoImportacao
  // calls CarregaForm directly after an import or export.
  if (!carregado_) {
    carregado_ = true;
    CarregaForm();
  }
  JanelaZuq::showEvent(evento);
}

void frmCadContato::CarregaForm() {
  setMaximumSize(Largura, Altura);
  resize(Largura, Altura);
  CarregaGrupoNota();
  // ExibirColunas clears the list, so it has to come before Novo fills it; the form is sized
  // before it is centred.
  ExibirColunas();
  Novo();
  zuqFormCentraliza(*this);
  const QString aniversarios = textoAniversarios(ctx());
  if (!aniversarios.trimmed().isEmpty())
    ExibeMensagem(aviso_, TituloAniversarios, aniversarios, false, true);
  // The font box is filled last, with its signals blocked so that choosing the current entry
  // applies no font to the note. On the first load the note's own font family is looked for, and a
  // family missing from the list leaves no entry chosen.
  const QString atual = cboFont->currentText();
  {
    QSignalBlocker b(cboFont);
    PreencheListaFontes(*cboFont);
    const int i = cboFont->findText(atual.isEmpty() ? rchNota->font().family() : atual);
    cboFont->setCurrentIndex(i);
  }
}

void frmCadContato::ExibirColunas() {
  QSignalBlocker b(lvwAgenda);
  lvwAgenda->clear();
  const QStringList colunas = cad_.ExibirColunas();
  // There is at least one column even when cad_ gives no headers; every column gets the same
  // width, 156 pixels (2350 / 15 by integer division).
  lvwAgenda->setColumnCount(qMax(1, int(colunas.size())));
  lvwAgenda->setHeaderLabels(colunas);
  for (int c = 0; c < colunas.size(); ++c) lvwAgenda->setColumnWidth(c, LarguraColunaLista);
}

void frmCadContato::CarregaGrupoNota() {
  QSignalBlocker b(cboGrupo);
  cboGrupo->clear();
  cboGrupo->addItems(cad_.CarregaGrupoNota());
  // "--Todos--" when there is any group; nothing chosen on an empty book.
  cboGrupo->setCurrentIndex(cboGrupo->count() > 1 ? 0 : -1);
}

void frmCadContato::recarregaGrupos(const QString& manter) {
  CarregaGrupoNota();
  // The kept group is trimmed; a blank one leaves whatever CarregaGrupoNota chose, the first entry
  // or none.
  if (!manter.trimmed().isEmpty()) defineGrupo(manter.trimmed());
}

void frmCadContato::defineGrupo(const QString& grupo) {
  QSignalBlocker b(cboGrupo);
  // MatchFixedString compares the whole text, ignoring case. A group not in the list is put in as
  // edit text, so it still shows when no entry matches.
  const int i = cboGrupo->findText(grupo, Qt::MatchFixedString);
  if (i >= 0)
    cboGrupo->setCurrentIndex(i);
  else
    cboGrupo->setEditText(grupo);
}

// The list is rebuilt from the search text and the group with its signals blocked, so the rebuild
// loads no contact. The loaded contact, if any, is chosen again when it is among the results.
void frmCadContato::CarregarcboTituloPorString() {
  const auto itens =
      cad_.CarregarcboTituloPorString(txtProcuraNome->text(), cboGrupo->currentText());
  QSignalBlocker b(lvwAgenda);
  lvwAgenda->clear();
  for (const ItemAgenda& i : itens) {
    auto* item = new QTreeWidgetItem(lvwAgenda, {i.Nome.trimmed()});
    item->setIcon(0, i.SolicitaSenha ? iconeProtegido() : iconeContato());
    item->setData(0, PapelGrupo, i.Grupo);
    item->setData(0, PapelNome, i.Nome);
    // Escaped: a group written like markup shows as written.
    item->setToolTip(0, Qt::convertFromPlainText(QStringLiteral("Grupo: ") + i.Grupo.trimmed()));
  }
  if (cad_.temContatoCarregado()) selecionaItem(cad_.grupoCarregado(), cad_.nomeCarregado());
}

// Compares the untrimmed group and name exactly and takes the first match; with no match the
// current item is cleared.
void frmCadContato::selecionaItem(const QString& grupo, const QString& nome) {
  QSignalBlocker b(lvwAgenda);
  for (int i = 0; i < lvwAgenda->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = lvwAgenda->topLevelItem(i);
    if (item->data(0, PapelGrupo).toString() == grupo &&
        item->data(0, PapelNome).toString() == nome) {
      lvwAgenda->setCurrentItem(item);
      lvwAgenda->scrollToItem(item);
      return;
    }
  }
  lvwAgenda->setCurrentItem(nullptr);
}

void frmCadContato::lvwAgenda_Mudou() {
  // The item the person chose (a click, the arrow keys); the focus alone
  // makes an item current without choosing it.
  const QList<QTreeWidgetItem*> escolhidos = lvwAgenda->selectedItems();
  if (escolhidos.isEmpty()) return;
  const QTreeWidgetItem* atual = escolhidos.first();
  const QString grupo = atual->data(0, PapelGrupo).toString();
  const QString nome = atual->data(0, PapelNome).toString();
  // Refused: the list goes back to the loaded contact with its signals blocked, so this slot is
  // not entered again.
  if (!VerificaAlteracao()) {
    // The changes stay on the form, and so does the contact they belong to.
    selecionaItem(cad_.grupoCarregado(), cad_.nomeCarregado());
    return;
  }
  {
    // The search box shows the chosen name; the list is not refiltered, since that happens only on
    // key release.
    QSignalBlocker b(txtProcuraNome);
    txtProcuraNome->setText(nome.trimmed());
  }
  Preencher(grupo, nome);
}

bool frmCadContato::solicitaLogin() {
  return SolicitaLogin(ctx(), principal(), QStringLiteral("-1"));
}

void frmCadContato::Preencher(const QString& grupo, const QString& nome) {
  Contato c;
  // cad_ may call solicitaLogin while loading; the outcome comes back as a Carga value, and the
  // contact lands in c only when it is Carregado.
  const auto carga = cad_.Preencher(
      grupo, nome, [this] { return solicitaLogin(); }, &c);
  // Novo(false) asks nothing, because lvwAgenda_Mudou, the only caller, has already asked before
  // calling Preencher.
  if (carga != CadastroContato::Carga::Carregado) {
    // A refused login, a contact gone meanwhile or a failed read: nothing of
    // it stays on the form.
    Novo(false);
    return;
  }
  mostraContato(c);
  selecionaItem(c.Grupo, c.Nome);
}

void frmCadContato::mostraContato(const Contato& c) {
  // Every setter below may raise a change signal; preenchendo_ keeps Alterado from marking any of
  // them, and the state is cleared afterwards anyway.
  preenchendo_ = true;
  chkSolicitaSenha->setChecked(c.SolicitaSenha);
  txtNomeContato->setText(c.Nome.trimmed());
  defineGrupo(c.Grupo.trimmed());
  txtTelCelFax->setText(c.TelCelFax);
  txtTelCasa->setText(c.TelCasa);
  txtTelCom->setText(c.TelComercial);
  txtTelFax->setText(c.TelFax);
  txtTelOutros->setText(c.TelOutros);
  txtEmail->setText(c.Email);
  txtEndereco->setPlainText(c.Endereco);
  txtObs->setPlainText(c.Observacao);
  NotaRtf::carrega(c.Nota, *rchNota->document());
  // Putting the cursor at the start makes the format buttons and the font box show the note's
  // opening format.
  rchNota->moveCursor(QTextCursor::Start);
  dtpDataNasc->setText(CadastroContato::textoDataNasc(c.DataNasc));
  preenchendo_ = false;
  cad_.estado().limpa();
}

void frmCadContato::limpaControles() {
  preenchendo_ = true;
  for (QLineEdit* t : {txtProcuraNome, txtNomeContato, txtTelCelFax, txtTelCasa, txtTelCom,
                       txtTelFax, txtTelOutros, txtEmail, dtpDataNasc})
    t->clear();
  txtEndereco->clear();
  txtObs->clear();
  rchNota->clear();
  // An empty format is set so that typing into the new note does not start with the previous
  // note's weight, colour, font or size.
  rchNota->setCurrentCharFormat(QTextCharFormat());
  chkSolicitaSenha->setChecked(false);
  preenchendo_ = false;
}

// Returns false, changing nothing, when the user keeps the edits. Otherwise it clears cad_'s
// contact, the controls (the search box too) and the groups, then the changed state, and refills
// the list under the first group entry with no search text.
bool frmCadContato::Novo(bool pergunta) {
  if (pergunta && !VerificaAlteracao()) return false;
  cad_.Novo();
  limpaControles();
  CarregaGrupoNota();
  cad_.estado().limpa();
  CarregarcboTituloPorString();
  return true;
}

void frmCadContato::Alterado() {
  if (!preenchendo_) cad_.estado().marca();
}

// --- saving and deleting --------------------------------------------------------

bool frmCadContato::Gravar() {
  // The controls go to cad_ untrimmed, and the note is written by NotaRtf on one line. When
  // cad_.Gravar succeeds, the name box shows the trimmed name, the groups are read again keeping
  // the saved one, and the list is refiltered by the saved name.
  Contato c;
  c.Grupo = cboGrupo->currentText();
  c.Nome = txtNomeContato->text();
  c.TelCelFax = txtTelCelFax->text();
  c.TelCasa = txtTelCasa->text();
  c.TelComercial = txtTelCom->text();
  c.TelFax = txtTelFax->text();
  c.TelOutros = txtTelOutros->text();
  c.Email = txtEmail->text();
  c.Endereco = txtEndereco->toPlainText();
  c.Observacao = txtObs->toPlainText();
  c.Nota = NotaRtf::escreve(*rchNota->document());
  c.SolicitaSenha = chkSolicitaSenha->isChecked();
  // displayText keeps the mask, so the date goes with '_' in any unfilled place.
  if (!cad_.Gravar(c, dtpDataNasc->displayText(), [this] { return solicitaLogin(); })) return false;
  const QString nome = c.Nome.trimmed();
  preenchendo_ = true;
  txtNomeContato->setText(nome);
  preenchendo_ = false;
  recarregaGrupos(c.Grupo);
  txtProcuraNome->setText(nome);
  CarregarcboTituloPorString();
  return true;
}

void frmCadContato::Excluir() {
  // The list is read again without the deleted contact.
  if (cad_.Excluir()) Novo(false);
}

void frmCadContato::XmlExportacaoImportacao(int direcao) {
  // An import replaces the book: what is typed is saved (or dropped) first.
  if (direcao == 2 && !VerificaAlteracao()) return;
  // 1 exports and 2 imports, as the toolbar keys pass them; after a success CarregaForm reads the
  // groups, the columns and the list again.
  if (cad_.XmlExportacaoImportacao(util_, direcao, [this] { return solicitaLogin(); }))
    CarregaForm();
}

void frmCadContato::abreJanelaArquivo(const QString& nome) {
  if (!principal()) return;
  // Back from the window, the groups are read again, keeping the group text shown, and the list is
  // refiltered.
  principal()->abreModal(nome, {}, this);
  // An import may have brought new groups and contacts.
  recarregaGrupos(cboGrupo->currentText());
  CarregarcboTituloPorString();
}

// Keys not handled here, 'sair' among them, go to JanelaZuq.
void frmCadContato::botaoBarra(const QString& chave) {
  if (chave == QLatin1String("novo")) {
    if (Novo()) txtNomeContato->setFocus();
  } else if (chave == QLatin1String("salvar")) {
    Gravar();
  } else if (chave == QLatin1String("excluir")) {
    Excluir();
  } else if (chave == QLatin1String("exportar")) {
    abreJanelaArquivo(QStringLiteral("frmExportaContato"));
  } else if (chave == QLatin1String("importar")) {
    abreJanelaArquivo(QStringLiteral("frmImportContato"));
  } else if (chave == QLatin1String("exporta")) {
    XmlExportacaoImportacao(1);
  } else if (chave == QLatin1String("importa")) {
    XmlExportacaoImportacao(2);
  } else {
    JanelaZuq::botaoBarra(chave);
  }
}

bool frmCadContato::eventFilter(QObject* objeto, QEvent* evento) {
  // Every released key, arrows and modifiers included, refilters. The event is passed on, not
  // consumed.
  if (objeto == txtProcuraNome && evento->type() == QEvent::KeyRelease)
    CarregarcboTituloPorString();
  return JanelaZuq::eventFilter(objeto, evento);
}

// --- the note -------------------------------------------------------------------

void frmCadContato::aplicaFormato(const QTextCharFormat& formato) {
  // Merging changes only the properties set in the format, on the selection or at the cursor; the
  // focus goes back to the note so typing continues there.
  rchNota->mergeCurrentCharFormat(formato);
  rchNota->setFocus();
}

// Keeps the buttons and the font box in step with the cursor. setChecked raises no clicked, and
// the font box's signals are blocked, so nothing here changes the note; a family missing from the
// list leaves no entry chosen.
void frmCadContato::formatoMudou(const QTextCharFormat& formato) {
  bold->setChecked(formato.fontWeight() >= QFont::DemiBold);
  italic->setChecked(formato.fontItalic());
  const QStringList familias = formato.fontFamilies().toStringList();
  const QString familia = familias.isEmpty() ? rchNota->font().family() : familias.first();
  QSignalBlocker b(cboFont);
  cboFont->setCurrentIndex(cboFont->findText(familia, Qt::MatchFixedString));
}

void frmCadContato::cmdSizeFonte_Click() {
  // A format with no size of its own reports 0 or less; the document's default size is offered
  // then, so a default of 9 shows as '9'.
  qreal atual = rchNota->currentCharFormat().fontPointSize();
  if (atual <= 0) atual = rchNota->document()->defaultFont().pointSizeF();
  QString valor = textoTamanho(atual);
  if (!ctx().mensagens().entrada(QStringLiteral("Informe o tamanho da fonte"), QString(), valor))
    return;
  const double tamanho = valorNumerico(valor);
  // Zero (or no number) leaves the size; the rich-edit box took no more than
  // 1638 points.
  if (tamanho <= 0 || tamanho > 1638) return;
  QTextCharFormat f;
  f.setFontPointSize(tamanho);
  aplicaFormato(f);
}

}  // namespace zuq
