/*
 * Builds the import window over ImportacaoContatos, which keeps the file's columns, the preview
 * rows and their marks. "Verificar Colunas" reads the file through imp_ and fills each field's
 * check-box list with the file's columns, marking the selection remembered for the file's title.
 * "Visualizar Dados" gathers the checked columns of every field into a SelecaoColunas. When imp_
 * accepts it, preencheGrade draws imp_.linhas() into the grid. The person edits only the mark in
 * the first grid column, and SprContatos_Change passes it to imp_.defineMarca or puts the stored
 * mark back. "Salvar Dados" saves through imp_.Gravar for the typed group and redraws the grid.
 */
#include "contacts/ui/frmImportContato.h"

#include "contacts/ui/ListaMarcavel.h"
#include "context/ContextoSistema.h"
#include "kit/FuncoesForm.h"
#include "kit/IconesZuq.h"
#include "kit/PlanilhaZuq.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zuq {

namespace {

// One entry per field tab, twelve in all. listas_ is indexed by each enum value, so this order
// only sets the order of the tabs.
constexpr ListaColuna Listas[QuantidadeListasColuna] = {
    ListaColuna::Nome,      ListaColuna::Endereco, ListaColuna::Email,  ListaColuna::TelCelFax,
    ListaColuna::Nota,      ListaColuna::TelRes,   ListaColuna::TelCom, ListaColuna::TelFax,
    ListaColuna::TelOutros, ListaColuna::DtNasc,   ListaColuna::Obs,    ListaColuna::Protegido,
};

// The grid's columns: caption and width in pixels.
struct ColunaGrade {
  const char* titulo;
  int largura;
};
// Grid column c (from 1) takes entry c-1. preencheGrade puts cell c of LinhaImportacao::celulas in
// column c+1, so the cells must come in this order with the mark first. The grid order differs
// from the tab order: Nascimento follows Nota here.
constexpr ColunaGrade ColunasGrade[] = {
    {"Marca", 46},   {"Nome", 170},       {"Endereço", 190}, {"Email", 160}, {"Cel", 105},
    {"Nota", 190},   {"Nascimento", 82},  {"Casa", 105},     {"Com", 105},   {"Fax", 105},
    {"Outros", 105}, {"Observação", 190}, {"Protegido", 70},
};

// A cell shows a value on one line.
QString umaLinha(QString t) {
  // "\r\n" goes first so it becomes one space, not two.
  t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  t.replace(QLatin1Char('\n'), QLatin1Char(' '));
  t.replace(QLatin1Char('\r'), QLatin1Char(' '));
  return t;
}

}  // namespace

frmImportContato::frmImportContato(ContextoSistema& ctx, JanelaPrincipal* principal)
    : JanelaZuq(ctx, principal, QStringLiteral("frmImportContato"),
                QStringLiteral("Importa Contatos")),
      imp_(ctx),
      util_(*ctx.servicos().arquivos) {
  // The file, its delimiter and its columns.
  txtPathFile = new QLineEdit;
  txtPathFile->setObjectName(QStringLiteral("txtPathFile"));
  auto* lblArquivo = new QLabel(QStringLiteral("Arquivo"));
  lblArquivo->setBuddy(txtPathFile);
  Image1 = new QToolButton;
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setIcon(IconesZuq::iconeBarra(QStringLiteral("exp")));
  Image1->setIconSize(QSize(22, 22));
  Image1->setAutoRaise(true);
  Image1->setToolTip(QStringLiteral("Escolher o arquivo"));
  // The chosen path goes into the box only when imp_ reports a choice; a cancel leaves the old
  // path.
  connect(Image1, &QToolButton::clicked, this, &frmImportContato::LocalizarArquivo);
  txtDelimitador = new QLineEdit(QStringLiteral(";"));
  txtDelimitador->setObjectName(QStringLiteral("txtDelimitador"));
  txtDelimitador->setFixedWidth(56);
  auto* lblDelimitador = new QLabel(QStringLiteral("Delimitador"));
  lblDelimitador->setBuddy(txtDelimitador);
  cmdDefColuna = new QPushButton(QStringLiteral("Verificar Colunas"));
  cmdDefColuna->setObjectName(QStringLiteral("cmdDefColuna"));
  cmdDefColuna->setMinimumWidth(cmdDefColuna->sizeHint().width() + 16);
  connect(cmdDefColuna, &QPushButton::clicked, this, &frmImportContato::VerificarColunas);

  auto* linhaArquivo = new QHBoxLayout;
  linhaArquivo->setSpacing(6);
  linhaArquivo->addWidget(lblArquivo);
  linhaArquivo->addWidget(txtPathFile, 1);
  linhaArquivo->addWidget(Image1);
  linhaArquivo->addSpacing(8);
  linhaArquivo->addWidget(lblDelimitador);
  linhaArquivo->addWidget(txtDelimitador);
  linhaArquivo->addSpacing(8);
  linhaArquivo->addWidget(cmdDefColuna);

  tabColunas = new QTabWidget;
  tabColunas->setObjectName(QStringLiteral("tabColunas"));
  // Each list is stored at its enum's index, so lista(l) finds it whatever the tab order.
  for (ListaColuna l : Listas) {
    auto* lista = new ListaMarcavel(3);
    lista->setObjectName(ImportacaoContatos::nomeLista(l));
    listas_[size_t(l)] = lista;
    tabColunas->addTab(lista, ImportacaoContatos::legendaLista(l));
  }
  // These names point at the same lists as listas_, not at copies.
  lstNome = lista(ListaColuna::Nome);
  lstEndereco = lista(ListaColuna::Endereco);
  lstEmail = lista(ListaColuna::Email);
  lstTelCelFax = lista(ListaColuna::TelCelFax);
  lstNota = lista(ListaColuna::Nota);
  lstTelRes = lista(ListaColuna::TelRes);
  lstTelCom = lista(ListaColuna::TelCom);
  lstTelFax = lista(ListaColuna::TelFax);
  lstTelOutros = lista(ListaColuna::TelOutros);
  lstDtNasc = lista(ListaColuna::DtNasc);
  lstObs = lista(ListaColuna::Obs);
  lstProtegido = lista(ListaColuna::Protegido);
  // Room for the tab bar plus four rows of a list and 8 pixels.
  tabColunas->setFixedHeight(tabColunas->tabBar()->sizeHint().height() +
                             lstNome->alturaParaLinhas(4) + 8);

  fraDefinirColunas =
      new QGroupBox(QStringLiteral("Definir Colunas ( A partir da primeira linha do arquivo )"));
  fraDefinirColunas->setObjectName(QStringLiteral("fraDefinirColunas"));
  auto* colunas = new QVBoxLayout(fraDefinirColunas);
  colunas->setContentsMargins(8, 8, 8, 8);
  colunas->addWidget(tabColunas);

  // The group, the preview and the save.
  cboGrupo = new QComboBox;
  cboGrupo->setObjectName(QStringLiteral("cboGrupo"));
  // Editable with NoInsert, so a new group name can be typed without being added to the combo. The
  // name is capped at 50 characters.
  cboGrupo->setEditable(true);
  cboGrupo->setInsertPolicy(QComboBox::NoInsert);
  cboGrupo->lineEdit()->setMaxLength(50);
  cboGrupo->setMinimumWidth(220);
  auto* lblGrupo = new QLabel(QStringLiteral("Grupo"));
  lblGrupo->setBuddy(cboGrupo);
  cmdVisualizarDados = new QPushButton(QStringLiteral("Visualizar Dados"));
  cmdVisualizarDados->setObjectName(QStringLiteral("cmdVisualizarDados"));
  cmdVisualizarDados->setMinimumWidth(cmdVisualizarDados->sizeHint().width() + 16);
  connect(cmdVisualizarDados, &QPushButton::clicked, this, &frmImportContato::VisualizarDados);

  SprContatos = new PlanilhaZuq;
  SprContatos->setObjectName(QStringLiteral("SprContatos"));
  SprContatos->defineColunas(int(std::size(ColunasGrade)));
  for (int c = 1; c <= SprContatos->MaxCols(); ++c) {
    SprContatos->defineTexto(c, 0, QString::fromUtf8(ColunasGrade[c - 1].titulo));
    SprContatos->defineLarguraColuna(c, ColunasGrade[c - 1].largura);
    // Columns after the first are locked, which leaves only the mark open to typing.
    if (c > 1) SprContatos->defineBloqueada(c, -1, true);
  }
  // Only the mark is the person's: 1 saves the line.
  SprContatos->defineTipoNumero(1, -1, 0, 0, 2);
  SprContatos->defineAlinhamento(1, -1, Qt::AlignCenter);
  connect(SprContatos, &PlanilhaZuq::Change, this, &frmImportContato::SprContatos_Change);

  cmdImportarDados = new QPushButton(QStringLiteral("Salvar Dados"));
  cmdImportarDados->setObjectName(QStringLiteral("cmdImportarDados"));
  cmdImportarDados->setMinimumWidth(cmdImportarDados->sizeHint().width() + 16);
  connect(cmdImportarDados, &QPushButton::clicked, this, [this] { Gravar(); });

  fraImportar = new QGroupBox(QStringLiteral("Importar Dados"));
  fraImportar->setObjectName(QStringLiteral("fraImportar"));
  auto* linhaGrupo = new QHBoxLayout;
  linhaGrupo->setSpacing(6);
  linhaGrupo->addWidget(lblGrupo);
  linhaGrupo->addWidget(cboGrupo);
  linhaGrupo->addSpacing(8);
  linhaGrupo->addWidget(cmdVisualizarDados);
  linhaGrupo->addStretch(1);
  auto* linhaSalvar = new QHBoxLayout;
  linhaSalvar->addStretch(1);
  linhaSalvar->addWidget(cmdImportarDados);
  auto* importar = new QVBoxLayout(fraImportar);
  importar->setContentsMargins(8, 8, 8, 8);
  importar->setSpacing(6);
  importar->addLayout(linhaGrupo);
  importar->addWidget(SprContatos, 1);
  importar->addLayout(linhaSalvar);

  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(10, 10, 10, 10);
  raiz->setSpacing(8);
  raiz->addLayout(linhaArquivo);
  raiz->addWidget(fraDefinirColunas);
  raiz->addWidget(fraImportar, 1);

  setMinimumSize(620, 500);
  resize(860, 620);
  // Runs last, once the grid and the combo exist.
  CarregaForm();
}

void frmImportContato::CarregaForm() {
  // The grid starts empty until a preview is drawn.
  SprContatos->defineLinhas(0);
  CarregaGrupoNota();
  setWindowState(Qt::WindowNoState);
}

void frmImportContato::CarregaGrupoNota() {
  cboGrupo->clear();
  cboGrupo->addItems(imp_.CarregaGrupoNota());
  cboGrupo->setCurrentIndex(cboGrupo->count() > 0 ? 0 : -1);
}

void frmImportContato::LocalizarArquivo() {
  QString caminho;
  if (imp_.LocalizarArquivo(util_, &caminho)) txtPathFile->setText(caminho);
}

void frmImportContato::VerificarColunas() {
  // The typed group is read before the combo is reloaded and put back afterwards, unless it is
  // blank. Typing "Amigos" keeps "Amigos"; typing "   " falls back to the first group.
  const QString grupo = cboGrupo->currentText();
  CarregaGrupoNota();
  if (!grupo.trimmed().isEmpty()) cboGrupo->setEditText(grupo);
  // On failure with lines read, the lists and the grid are left as they were. Only a read of zero
  // lines clears them.
  if (!imp_.VerificarColunas(txtPathFile->text(), txtDelimitador->text())) {
    // A file that could not be read leaves nothing to choose from.
    if (imp_.quantidadeLinhasLidas() == 0) {
      limpaListas();
      SprContatos->defineLinhas(0);
    }
    return;
  }
  // Every list gets the file's columns, each with the marks remembered for this file's title.
  const SelecaoColunas lembrada = imp_.selecaoLembrada(imp_.tituloArquivo());
  for (ListaColuna l : Listas) {
    lista(l)->defineItens(imp_.colunas());
    lista(l)->defineMarcados(lembrada[size_t(l)]);
  }
  // A preview made with the old columns no longer fits, so the grid is emptied.
  SprContatos->defineLinhas(0);
}

void frmImportContato::limpaListas() {
  for (ListaMarcavel* l : listas_) l->clear();
}

void frmImportContato::VisualizarDados() {
  SelecaoColunas selecao;
  // Each field's checked columns go to the slot of its enum. The grid is redrawn only when imp_
  // accepts the preview.
  for (ListaColuna l : Listas) selecao[size_t(l)] = lista(l)->marcados();
  if (imp_.VisualizarDados(txtPathFile->text(), txtDelimitador->text(), cboGrupo->currentText(),
                           selecao))
    preencheGrade();
}

bool frmImportContato::Gravar() {
  // Kept before CarregaGrupoNota clears the combo. On a failed save nothing in the window changes.
  const QString grupo = cboGrupo->currentText();
  if (!imp_.Gravar(grupo)) return false;
  // Redrawn from imp_.linhas(), then the groups are reloaded so a newly saved group shows up, and
  // the trimmed name is put back.
  preencheGrade();
  CarregaGrupoNota();
  cboGrupo->setEditText(grupo.trimmed());
  return true;
}

void frmImportContato::preencheGrade() {
  CursorEspera espera;
  const QList<LinhaImportacao>& linhas = imp_.linhas();
  SprContatos->setUpdatesEnabled(false);
  // The grid goes to zero rows before the new count, so no row of the previous preview is kept.
  // Drawing is off meanwhile and turned back on at the end.
  SprContatos->defineLinhas(0);
  SprContatos->defineLinhas(int(linhas.size()));
  for (int i = 0; i < linhas.size(); ++i) {
    const LinhaImportacao& l = linhas.at(i);
    // Row 0 holds the captions, so line i is drawn in row i+1.
    const int lin = i + 1;
    const QStringList celulas = l.celulas();
    for (int c = 0; c < celulas.size(); ++c)
      SprContatos->defineTexto(c + 1, lin, umaLinha(celulas.at(c)));
    Preenche_Spread_Cor(*SprContatos, lin, l.Estilo, 0, -1, -1);
    // A read-only line's mark cell is locked, so its mark cannot be typed over.
    SprContatos->defineBloqueada(1, lin, l.SomenteLeitura);
    // A tip is set only for lines that have one.
    if (!l.Dica.isEmpty()) SprContatos->defineDica(-1, lin, l.Dica);
  }
  SprContatos->setUpdatesEnabled(true);
}

void frmImportContato::SprContatos_Change(int col, int lin) {
  // Only the mark column counts, and only rows that match a line of imp_: row 1 up to the count of
  // lines.
  if (col != 1 || lin < 1 || lin > imp_.linhas().size()) return;
  bool ok = false;
  const int marca = SprContatos->texto(1, lin).trimmed().toInt(&ok);
  if (ok && imp_.defineMarca(lin - 1, marca)) return;
  // Text that is not a number, or a mark that imp_ refuses, is replaced by the line's stored mark.
  // Typing "x" over a line marked 0 shows 0 again.
  SprContatos->defineTexto(1, lin, QString::number(imp_.linhas().at(lin - 1).Marca));
}

void frmImportContato::changeEvent(QEvent* evento) {
  JanelaZuq::changeEvent(evento);
  // The window keeps its normal size, in the middle of the screen.
  if (evento->type() == QEvent::WindowStateChange &&
      (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
    QTimer::singleShot(0, this, [this] {
      setWindowState(Qt::WindowNoState);
      zuqFormCentraliza(*this);
    });
}

}  // namespace zuq
