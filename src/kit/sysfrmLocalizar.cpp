/*
 * Runs the record search dialog. cmdLocalizar_Click puts the typed word into the shared
 * VetorLocalizar, and LocalizaPorDesc passes that vector to the free function
 * zuq::LocalizaPorDesc. It then fills lstLoc with description, code and a hidden key column. A
 * double click on a real row copies its key into vetor_.Retorno and accepts. Until the first
 * search, the list and status bar stay hidden and the dialog stays short.
 */
#include "kit/sysfrmLocalizar.h"

#include "context/ContextoSistema.h"
#include "kit/FuncoesForm.h"
#include "services/ServicoMensagens.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zuq {

namespace {

// kNada tags the placeholder row shown when nothing matches, under role kPapelChave, so a double
// click on it is ignored; rows built from search results never set that role.
const QString kNada = QStringLiteral("NADA");
constexpr int kPapelChave = Qt::UserRole + 1;

// A magnifying glass, drawn once.
QPixmap lupa() {
  QPixmap p(32, 32);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(QColor(47, 111, 196), 3));
  g.setBrush(QColor(220, 234, 252));
  g.drawEllipse(QPointF(13, 13), 8.5, 8.5);
  g.setPen(QPen(QColor(22, 63, 120), 4, Qt::SolidLine, Qt::RoundCap));
  g.drawLine(QPointF(19.5, 19.5), QPointF(28, 28));
  return p;
}

}  // namespace

sysfrmLocalizar::sysfrmLocalizar(ContextoSistema& ctx, VetorLocalizar& vetor, QWidget* pai)
    : QDialog(pai), ctx_(ctx), vetor_(vetor) {
  setObjectName(QStringLiteral("sysfrmLocalizar"));
  setWindowTitle(QStringLiteral("Localizar no Navegador"));
  setModal(true);

  auto* aba = new QTabWidget(this);
  auto* pagina = new QWidget;
  auto* rotulo = new QLabel(QStringLiteral("Localizar a Palavra:"));
  // The field starts as "*", the all-records word, and the constructor's last step selects it so
  // that typing replaces it.
  txtLoc = new QLineEdit(QStringLiteral("*"));
  txtLoc->setObjectName(QStringLiteral("txtLoc"));
  txtLoc->setClearButtonEnabled(true);
  rotulo->setBuddy(txtLoc);
  aniLoc = new QLabel;
  aniLoc->setObjectName(QStringLiteral("aniLoc"));
  aniLoc->setPixmap(lupa());
  auto* linhaPalavra = new QHBoxLayout(pagina);
  linhaPalavra->setContentsMargins(10, 10, 10, 10);
  linhaPalavra->addWidget(aniLoc);
  auto* campo = new QVBoxLayout;
  campo->addWidget(rotulo);
  campo->addWidget(txtLoc);
  linhaPalavra->addLayout(campo, 1);
  aba->addTab(pagina, QStringLiteral("Descrição"));

  cmdLocalizar = new QPushButton(QStringLiteral("Localizar &Agora"));
  cmdLocalizar->setObjectName(QStringLiteral("cmdLocalizar"));
  cmdLocalizar->setDefault(true);
  cmdFechar = new QPushButton(QStringLiteral("&Fechar"));
  cmdFechar->setObjectName(QStringLiteral("cmdFechar"));
  auto* botoes = new QVBoxLayout;
  botoes->addWidget(cmdLocalizar);
  botoes->addWidget(cmdFechar);
  botoes->addStretch();

  lstLoc = new QTreeWidget;
  lstLoc->setObjectName(QStringLiteral("lstLoc"));
  lstLoc->setRootIsDecorated(false);
  lstLoc->setAlternatingRowColors(true);
  lstLoc->setUniformRowHeights(true);
  // Column 2 holds the key handed back on double click and is hidden; column 0 stretches while
  // column 1 stays at 90 px.
  lstLoc->setHeaderLabels({QStringLiteral("Descrição"), QStringLiteral("Códigol"), QString()});
  lstLoc->setColumnHidden(2, true);
  lstLoc->header()->setStretchLastSection(false);
  lstLoc->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  lstLoc->setColumnWidth(1, 90);
  lstLoc->setToolTip(QStringLiteral("Clique duas vezes no código desejado"));
  // lstLoc and stbLoc start hidden; LocalizaPorDesc shows them and then calls ajustaTamanho to
  // grow the dialog.
  lstLoc->hide();

  stbLoc = new QStatusBar;
  stbLoc->setObjectName(QStringLiteral("stbLoc"));
  stbLoc->setSizeGripEnabled(false);
  stbLoc->hide();

  auto* topo = new QHBoxLayout;
  topo->addWidget(aba, 1);
  topo->addLayout(botoes);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 0);
  layout->addLayout(topo);
  layout->addWidget(lstLoc, 1);
  layout->addWidget(stbLoc);

  connect(cmdLocalizar, &QPushButton::clicked, this, &sysfrmLocalizar::cmdLocalizar_Click);
  connect(cmdFechar, &QPushButton::clicked, this, &QDialog::reject);
  connect(lstLoc, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { lstLoc_DblClick(item); });
  ajustaTamanho();
  txtLoc->selectAll();
}

void sysfrmLocalizar::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  zuqFormCentraliza(*this);
  txtLoc->setFocus();
}

// 5820 twips wide; 2700 high before the first search, 4905 with the list.
void sysfrmLocalizar::ajustaTamanho() {
  // The width never goes below 388 px. Before the first search the height follows the layout hint
  // with a floor of 180; after it, the height is fixed at 327 so the list has room. Recentring
  // happens only when the dialog is visible, and showEvent centres it on first show.
  const int largura = qMax(388, sizeHint().width());
  setFixedSize(largura, pesquisou_ ? 327 : qMax(180, sizeHint().height()));
  if (isVisible()) zuqFormCentraliza(*this);
}

void sysfrmLocalizar::cmdLocalizar_Click() {
  const QString palavra = txtLoc->text().trimmed();
  // An empty or all-blank word stops here with a notice. vetor_ is left unchanged and the list
  // keeps whatever it showed before.
  if (palavra.isEmpty()) {
    ctx_.mensagens().mensagem(
        QStringLiteral("Informe a palavra a ser localizada ou '*' para todos !"),
        IconeMensagem::Informacao, BotoesMensagem::Ok, windowTitle());
    return;
  }
  pesquisou_ = true;
  // Retorno is set back to "0" before each search, so a search that ends without a pick leaves "0"
  // rather than an earlier key.
  vetor_.Retorno = QStringLiteral("0");
  vetor_.TextoProcura = palavra;
  LocalizaPorDesc();
}

void sysfrmLocalizar::LocalizaPorDesc() {
  // The wait cursor pushed here must be popped on both exits below; the error path restores it
  // before the message box appears.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  lstLoc->clear();
  // Sorting is switched off before filling and never switched back on here, so rows keep the order
  // the search returned.
  lstLoc->setSortingEnabled(false);
  lstLoc->show();
  stbLoc->show();
  stbLoc->showMessage(QStringLiteral("Localizando ..."));
  ajustaTamanho();

  const ResultadoLocalizar r = zuq::LocalizaPorDesc(ctx_, vetor_);
  // A non-zero erro leaves the list empty and reports through critico with the method's name, the
  // code and the error text.
  if (r.erro != 0) {
    QApplication::restoreOverrideCursor();
    stbLoc->clearMessage();
    ctx_.mensagens().critico(
        textoErro(windowTitle(), QStringLiteral("sysfrmLocalizar-LocalizaPorDesc"), qint64(r.erro),
                  r.descricaoErro),
        windowTitle());
    return;
  }
  for (const ItemLocalizado& i : r.itens)
    new QTreeWidgetItem(lstLoc, {i.descricao, i.codigo, i.retorno});
  // Shows either a count, such as "12 Itens encontrados.", or a single grey placeholder row tagged
  // with kNada.
  if (!r.itens.isEmpty()) {
    stbLoc->showMessage(QString::number(r.itens.size()) + QStringLiteral(" Itens encontrados."));
  } else {
    auto* nada = new QTreeWidgetItem(lstLoc, {QStringLiteral(" Nenhum item encontrado")});
    nada->setData(0, kPapelChave, kNada);
    nada->setForeground(0, QColor(110, 110, 110));
    stbLoc->showMessage(QStringLiteral(" Nenhum item encontrado"));
  }
  // Selects the first row, which is the placeholder when nothing was found.
  if (lstLoc->topLevelItemCount() > 0) lstLoc->setCurrentItem(lstLoc->topLevelItem(0));
  QApplication::restoreOverrideCursor();
}

void sysfrmLocalizar::lstLoc_DblClick(QTreeWidgetItem* item) {
  // Null items and the placeholder do nothing. For a real row, the trimmed hidden column 2 becomes
  // the answer; for example, a key of " 42 " returns "42".
  if (!item || item->data(0, kPapelChave).toString() == kNada) return;
  vetor_.Retorno = item->text(2).trimmed();
  accept();
}

void sysfrmLocalizar::done(int resultado) {
  // limpa runs before QDialog::done, and therefore before the finished, accepted or rejected
  // signals fire; cmdFechar, Escape and accept all pass through here.
  vetor_.limpa();
  QDialog::done(resultado);
}

}  // namespace zuq
