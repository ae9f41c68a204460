/*
 * Builds the export window and hands the work to ExportacaoContatos. The constructor asks once
 * whether protected contacts exist and, only then, for the login, keeping the answer in incluir_.
 * Every list load passes that answer to exp_. CarregarcboTituloPorString stores exp_'s result in
 * lista_ and draws it in the list. Gravar writes that same lista_ with the checked columns and the
 * delimiter, so the file holds what was last loaded for the shown group, not a fresh read.
 * Choosing a group in the combo reloads the list.
 */
#include "contacts/ui/frmExportaContato.h"

#include "access/ui/sysfrmSenha.h"
#include "contacts/CadastroContato.h"
#include "contacts/NotaRtf.h"
#include "contacts/ui/ListaMarcavel.h"
#include "context/ContextoSistema.h"
#include "kit/FuncoesForm.h"
#include "kit/IconesZuq.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zuq {

namespace {

// A value shown on one line of the list.
QString umaLinha(QString t) {
  // "\r\n" is replaced before the single characters so a Windows line end becomes one space:
  // "a\r\nb" gives "a b", where doing '\n' first would give "a  b".
  t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  t.replace(QLatin1Char('\n'), QLatin1Char(' '));
  t.replace(QLatin1Char('\r'), QLatin1Char(' '));
  return t;
}

}  // namespace

// The widgets are built and laid out before the login and the first load, because CarregaForm
// fills them.
frmExportaContato::frmExportaContato(ContextoSistema& ctx, JanelaPrincipal* principal)
    : JanelaZuq(ctx, principal, QStringLiteral("frmExportaContato"),
                QStringLiteral("Exporta Contatos")),
      exp_(ctx),
      util_(*ctx.servicos().arquivos) {
  cboGrupo = new QComboBox;
  cboGrupo->setObjectName(QStringLiteral("cboGrupo"));
  cboGrupo->setMinimumWidth(220);
  auto* lblGrupo = new QLabel(QStringLiteral("Grupo"));
  lblGrupo->setBuddy(cboGrupo);
  // activated is emitted only when the person picks an item, not when setCurrentIndex runs in
  // CarregaGrupoNota, so CarregaForm calls the reload itself.
  connect(cboGrupo, &QComboBox::activated, this, [this] { CarregarcboTituloPorString(); });

  lblProtegidos = new QLabel(ExportacaoContatos::textoProtegidosOmitidos());
  lblProtegidos->setObjectName(QStringLiteral("lblProtegidos"));
  auto* cadeado = new QLabel;
  cadeado->setPixmap(IconesZuq::imagem(QStringLiteral("senha"), 16));
  auto* aviso = new QWidget;
  auto* linhaAviso = new QHBoxLayout(aviso);
  linhaAviso->setContentsMargins(0, 0, 0, 0);
  linhaAviso->setSpacing(4);
  linhaAviso->addWidget(cadeado);
  linhaAviso->addWidget(lblProtegidos);

  auto* linhaGrupo = new QHBoxLayout;
  linhaGrupo->setSpacing(6);
  linhaGrupo->addWidget(lblGrupo);
  linhaGrupo->addWidget(cboGrupo);
  linhaGrupo->addSpacing(12);
  linhaGrupo->addWidget(aviso);
  linhaGrupo->addStretch(1);

  lvwAgenda = new QTreeWidget;
  lvwAgenda->setObjectName(QStringLiteral("lvwAgenda"));
  lvwAgenda->setRootIsDecorated(false);
  lvwAgenda->setUniformRowHeights(true);
  lvwAgenda->setAlternatingRowColors(true);
  lvwAgenda->setSelectionMode(QAbstractItemView::SingleSelection);
  // Without a stretching last section the widths set in ExibirColunas hold, and a wide table
  // scrolls sideways instead.
  lvwAgenda->header()->setStretchLastSection(false);

  lstColunas = new ListaMarcavel(5);
  lstColunas->setObjectName(QStringLiteral("lstColunas"));
  // The thirteen columns of the book in three rows of five.
  lstColunas->setFixedHeight(lstColunas->alturaParaLinhas(3));
  txtDelimitador = new QLineEdit(QStringLiteral(";"));
  txtDelimitador->setObjectName(QStringLiteral("txtDelimitador"));
  txtDelimitador->setFixedWidth(56);
  auto* lblDelimitador = new QLabel(QStringLiteral("Delimitador"));
  lblDelimitador->setBuddy(txtDelimitador);
  cmdImportarDados = new QPushButton(QStringLiteral("Exportar"));
  cmdImportarDados->setObjectName(QStringLiteral("cmdImportarDados"));
  cmdImportarDados->setMinimumWidth(cmdImportarDados->sizeHint().width() + 16);
  connect(cmdImportarDados, &QPushButton::clicked, this, [this] { Gravar(); });

  fraColunas = new QGroupBox(QStringLiteral("Definir Colunas para exportar"));
  fraColunas->setObjectName(QStringLiteral("fraColunas"));
  auto* linhaExportar = new QHBoxLayout;
  linhaExportar->setSpacing(6);
  linhaExportar->addStretch(1);
  linhaExportar->addWidget(lblDelimitador);
  linhaExportar->addWidget(txtDelimitador);
  linhaExportar->addSpacing(12);
  linhaExportar->addWidget(cmdImportarDados);
  auto* colunas = new QVBoxLayout(fraColunas);
  colunas->setContentsMargins(8, 8, 8, 8);
  colunas->setSpacing(6);
  colunas->addWidget(lstColunas);
  colunas->addLayout(linhaExportar);

  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(10, 10, 10, 10);
  raiz->setSpacing(8);
  raiz->addLayout(linhaGrupo);
  raiz->addWidget(lvwAgenda, 1);
  raiz->addWidget(fraColunas);

  setMinimumSize(560, 420);
  resize(780, 540);

  // Protected contacts only after the password, asked once.
  const bool haProtegidos = CadastroContato::existeContatoProtegido(ctx);
  // incluir_ stays false when no contact is protected, and false when the login is not confirmed.
  if (haProtegidos) incluir_ = SolicitaLogin(ctx, principal, QStringLiteral("-1"));
  // The warning shows only when protected contacts exist and are being left out. With none, there
  // is nothing to warn about.
  aviso->setVisible(haProtegidos && !incluir_);
  // Loaded after incluir_ is settled, since every list load passes it on.
  CarregaForm();
}

// Groups come first because the list load reads cboGrupo's current text. The columns come before
// the list so the headers exist when the rows are added.
void frmExportaContato::CarregaForm() {
  CarregaGrupoNota();
  ExibirColunas();
  CarregarcboTituloPorString();
  setWindowState(Qt::WindowNoState);
}

void frmExportaContato::CarregaGrupoNota() {
  cboGrupo->clear();
  cboGrupo->addItems(exp_.CarregaGrupoNota());
  // With no groups the index is -1 and the list load gets an empty group text.
  cboGrupo->setCurrentIndex(cboGrupo->count() > 0 ? 0 : -1);
}

void frmExportaContato::ExibirColunas() {
  const QStringList colunas = exp_.ExibirColunas();
  lstColunas->defineItens(colunas);
  // Every column starts checked. The list is cleared because its column count is about to change.
  lstColunas->marcaTodos();
  lvwAgenda->clear();
  lvwAgenda->setColumnCount(int(colunas.size()));
  lvwAgenda->setHeaderLabels(colunas);
  for (int c = 0; c < colunas.size(); ++c) {
    const QString& nome = colunas.at(c);
    // Widths by caption, case-insensitive: Nota and Endereco 220, Nome 160, any other 110.
    const bool largo = nome.compare(QLatin1String("Nota"), Qt::CaseInsensitive) == 0 ||
                       nome.compare(QLatin1String("Endereco"), Qt::CaseInsensitive) == 0;
    lvwAgenda->setColumnWidth(c, largo ? 220
                                 : nome.compare(QLatin1String("Nome"), Qt::CaseInsensitive) == 0
                                     ? 160
                                     : 110);
  }
}

void frmExportaContato::CarregarcboTituloPorString() {
  lista_ = exp_.CarregarcboTituloPorString(cboGrupo->currentText(), incluir_);
  // -1 when lista_ has no "Nota" column; then no cell matches and no tooltip is set.
  const int nota = int(lista_.colunas.indexOf(QStringLiteral("Nota")));
  QList<QTreeWidgetItem*> itens;
  itens.reserve(lista_.contatos.size());
  for (const QStringList& contato : std::as_const(lista_.contatos)) {
    QStringList textos;
    textos.reserve(contato.size());
    for (int c = 0; c < contato.size(); ++c)
      textos << (c == nota ? umaLinha(NotaRtf::textoSimples(contato.at(c))).trimmed()
                           : umaLinha(contato.at(c)));
    auto* item = new QTreeWidgetItem(textos);
    // A tooltip that looks like markup is drawn as such: the note's text goes
    // in escaped, so "<b>" in a note shows as written.
    if (nota >= 0 && nota < contato.size())
      item->setToolTip(nota,
                       Qt::convertFromPlainText(NotaRtf::textoSimples(contato.at(nota)).trimmed()));
    itens << item;
  }
  // The old rows go only after the new ones are built, and the new ones are added in one call.
  lvwAgenda->clear();
  lvwAgenda->addTopLevelItems(itens);
}

bool frmExportaContato::Gravar() {
  // The checked columns and the delimiter are read at the moment of the click. The button's lambda
  // ignores the result.
  return exp_.Gravar(util_, lista_, lstColunas->marcados(), txtDelimitador->text());
}

void frmExportaContato::changeEvent(QEvent* evento) {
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
