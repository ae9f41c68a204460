// The contact book as a person uses it: searching, the padlock and the two
// "Ana", the login cancelled or wrong, renaming with the question answered
// both ways, deleting answered No, a bad birth date, and a note formatted
// with the buttons, saved and read back with the same formats; and "Ana
// D'Ávila" through the book, the export and the import windows.
#include "ContatosTeste.h"
#include "contacts/ui/ListaMarcavel.h"
#include "contacts/ui/frmCadContato.h"
#include "contacts/ui/frmExportaContato.h"
#include "contacts/ui/frmImportContato.h"
#include "kit/BarraFerramentasZuq.h"
#include "kit/IconesZuq.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

using namespace zuq;
using namespace zuq::JanelaTeste;
using namespace zuq::ContatosTeste;

namespace {

// The text of an item's tooltip as shown ("Grupo: ...", escaped).
QString dica(const QTreeWidgetItem* it) {
  QTextDocument d;
  d.setHtml(it->toolTip(0));
  return d.toPlainText();
}

// The list's items as "name(group)" with a "*" for the padlock.
QString itens(const QTreeWidget* lista) {
  const QImage cadeado = IconesZuq::iconeMenu(QStringLiteral("senha")).pixmap(16).toImage();
  QStringList l;
  for (int i = 0; i < lista->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* it = lista->topLevelItem(i);
    const QString grupo = dica(it).mid(QStringLiteral("Grupo: ").size());
    const bool protegido = it->icon(0).pixmap(16).toImage() == cadeado;
    l << it->text(0) + QLatin1Char('(') + grupo + QLatin1Char(')') +
             (protegido ? QStringLiteral("*") : QString());
  }
  return l.join(QStringLiteral(", "));
}

QTreeWidgetItem* item(QTreeWidget* lista, const QString& nome, const QString& grupo) {
  for (int i = 0; i < lista->topLevelItemCount(); ++i)
    if (lista->topLevelItem(i)->text(0) == nome &&
        dica(lista->topLevelItem(i)) == QStringLiteral("Grupo: ") + grupo)
      return lista->topLevelItem(i);
  return nullptr;
}

void clicaItem(QTreeWidget* lista, QTreeWidgetItem* it) {
  QVERIFY(it);
  lista->scrollToItem(it);
  // On the name: the row runs on under the other columns, out of view.
  const QRect r = lista->visualItemRect(it);
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 40, r.center().y()));
  processa();
}

// Types into a multi-line box, replacing what it holds.
void digitaTexto(QPlainTextEdit* caixa, const QString& texto) {
  caixa->setFocus();
  caixa->selectAll();
  QTest::keyClick(caixa, Qt::Key_Delete);
  const QStringList linhas = texto.split(QLatin1Char('\n'));
  for (int i = 0; i < linhas.size(); ++i) {
    if (i > 0) QTest::keyClick(caixa, Qt::Key_Return);
    teclas(caixa, linhas.at(i));
  }
  processa();
}

// The formats of the note's text as shown, piece by piece (the document's
// font where a piece has none of its own): "text|family|points|b|i|#rrggbb".
QStringList formatos(const QTextDocument& doc) {
  QStringList r;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      const QTextCharFormat c = f.charFormat();
      const QStringList familias = c.fontFamilies().toStringList();
      const qreal pontos =
          c.fontPointSize() > 0 ? c.fontPointSize() : doc.defaultFont().pointSizeF();
      r << f.text() + QLatin1Char('|') +
               (familias.isEmpty() ? doc.defaultFont().family() : familias.first()) +
               QLatin1Char('|') + QString::number(pontos) + QLatin1Char('|') +
               (c.fontWeight() >= QFont::DemiBold ? QLatin1Char('b') : QLatin1Char('-')) +
               QLatin1Char('|') + (c.fontItalic() ? QLatin1Char('i') : QLatin1Char('-')) +
               QLatin1Char('|') +
               (c.hasProperty(QTextFormat::ForegroundBrush) ? c.foreground().color().name()
                                                            : QString());
    }
  return r;
}

}  // namespace

class TstFrmCadContato : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void pesquisaCadeadoEAviso();
  void duasAnas();
  void loginNaoConfirmadoNaoMostraNada_data();
  void loginNaoConfirmadoNaoMostraNada();
  void trocaDeNomeSimENao();
  void excluirNaoEOContatoCarregado();
  void dataDeNascimento_data();
  void dataDeNascimento();
  void alteracoesPendentes();
  void notaFormatadaComOsBotoes();
  void xmlSoComSenha();
  void anaDAvilaDePontaAPonta();

 private:
  std::unique_ptr<AmbienteTeste> a_;
};

void TstFrmCadContato::initTestCase() {
  a_ = std::make_unique<AmbienteTeste>();
  QVERIFY(a_->inicia());
}

void TstFrmCadContato::init() {
  QVERIFY(preparaAgenda(*a_));
  a_->mensagens.limpa();
}

void TstFrmCadContato::cleanup() {
  fechaAvisos();
  QCOMPARE(a_->mensagens.respostasPendentes(), 0);
}

void TstFrmCadContato::pesquisaCadeadoEAviso() {
  PrincipalTeste principal(*a_->ctx);
  frmCadContato frm(*a_->ctx, &principal);
  QVERIFY(abre(frm));
  QCOMPARE(frm.windowTitle(), QStringLiteral("Contatos"));
  QCOMPARE(frm.size(), QSize(538, 651));
  QCOMPARE(frm.maximumSize(), QSize(538, 651));

  // The toolbar: eight keys with their tips; Save waits for a change.
  const QStringList chaves{"novo",     "salvar", "excluir", "exportar",
                           "importar", "sair",   "exporta", "importa"};
  const QStringList dicas{"Novo",
                          "Salvar",
                          "Excluir",
                          "Exportar Contatos",
                          "Importar Contato",
                          "Sair",
                          "Exporta todos contatos para XML",
                          "Importar todos os contatos do xml"};
  for (int i = 0; i < chaves.size(); ++i) {
    QAction* acao = acaoDaBarra(frm, chaves.at(i));
    QVERIFY2(acao, qPrintable(chaves.at(i)));
    QCOMPARE(acao->toolTip(), dicas.at(i));
  }
  QVERIFY(!acaoDaBarra(frm, QStringLiteral("salvar"))->isEnabled());

  // The list's headers: every column of the table but the group, the name
  // first, each as wide as the name column is.
  QStringList cabecalhos;
  for (int c = 0; c < frm.lvwAgenda->columnCount(); ++c)
    cabecalhos << frm.lvwAgenda->headerItem()->text(c);
  QCOMPARE(cabecalhos,
           (QStringList{"Nome", "TelCelFax", "Email", "Endereco", "Nota", "DataNasc", "TelCasa",
                        "TelComercial", "TelFax", "TelOutros", "Observacao", "SolicitaSenha"}));
  QVERIFY(!frm.lvwAgenda->isHeaderHidden());
  for (int c = 0; c < frm.lvwAgenda->columnCount(); ++c)
    QCOMPARE(frm.lvwAgenda->columnWidth(c), 2350 / 15);
  QVERIFY(frm.lvwAgenda->viewport()->width() >= frm.lvwAgenda->columnWidth(0));

  // Every contact, by name then group, the protected one with the padlock.
  QCOMPARE(frm.cboGrupo->currentText(), QStringLiteral("--Todos--"));
  QCOMPARE(frm.cboGrupo->count(), 3);
  QCOMPARE(itens(frm.lvwAgenda), QStringLiteral("Ana(Família)*, Ana(Trabalho), Bruno(Família)"));
  QCOMPARE(frm.imgCadeado->toolTip(), QStringLiteral("Contato protegido por senha"));
  QCOMPARE(frm.chkSolicitaSenha->text(),
           QStringLiteral("Solicita senha para acessar este contato"));
  QCOMPARE(frm.dtpDataNasc->displayText(), QStringLiteral("__/__/____"));
  QCOMPARE(frm.tabCadastro->tabText(1), QStringLiteral("NOTA"));
  QVERIFY(frm.cboFont->count() > 0);

  // Bruno's birthday is tomorrow: the notice rises with the book.
  QVERIFY(frm.avisoAniversarios());
  QCOMPARE(frm.avisoAniversarios()->lblTitulo->text(), QStringLiteral("Aniversários próximos"));
  QCOMPARE(frm.avisoAniversarios()->lblMensagem->toPlainText().trimmed(),
           QStringLiteral("14/12 - Bruno"));

  // Each key released narrows the list.
  digita(frm.txtProcuraNome, QStringLiteral("a"), false);
  QCOMPARE(itens(frm.lvwAgenda), QStringLiteral("Ana(Família)*, Ana(Trabalho)"));
  teclas(frm.txtProcuraNome, QStringLiteral("n"));
  QCOMPARE(frm.lvwAgenda->topLevelItemCount(), 2);
  digita(frm.txtProcuraNome, QStringLiteral("BRU"), false);
  QCOMPARE(itens(frm.lvwAgenda), QStringLiteral("Bruno(Família)"));
  // A group narrows it too.
  digita(frm.txtProcuraNome, QString(), false);
  QTest::keyClick(frm.txtProcuraNome, Qt::Key_Backspace);
  QVERIFY(escolhe(frm.cboGrupo, QStringLiteral("Família")));
  QCOMPARE(itens(frm.lvwAgenda), QStringLiteral("Ana(Família)*, Bruno(Família)"));
  QVERIFY(!frm.cadastro().estado().alterou());

  gravaPng(frm, QStringLiteral("frmCadContato"));
  frm.tabCadastro->setCurrentIndex(1);
  gravaPng(frm, QStringLiteral("frmCadContato-nota-vazia"));
}

// Two "Ana": each item loads its own row, and the padlocked one only after
// the password, by mouse or by keyboard.
void TstFrmCadContato::duasAnas() {
  PrincipalTeste principal(*a_->ctx);
  frmCadContato frm(*a_->ctx, &principal);
  QVERIFY(abre(frm));
  int logins = 0;

  clicaItem(frm.lvwAgenda, item(frm.lvwAgenda, "Ana", "Trabalho"));
  QCOMPARE(logins, 0);
  QCOMPARE(frm.txtEmail->text(), QStringLiteral("ana@trabalho"));
  QCOMPARE(frm.cboGrupo->currentText(), QStringLiteral("Trabalho"));
  QCOMPARE(frm.txtProcuraNome->text(), QStringLiteral("Ana"));
  QVERIFY(!frm.chkSolicitaSenha->isChecked());

  respondeLogin(this, Senha, &logins);
  clicaItem(frm.lvwAgenda, item(frm.lvwAgenda, "Ana", "Família"));
  QCOMPARE(logins, 1);
  QCOMPARE(frm.txtEmail->text(), QStringLiteral("ana@familia"));
  QCOMPARE(frm.cboGrupo->currentText(), QStringLiteral("Família"));
  QVERIFY(frm.chkSolicitaSenha->isChecked());
  QVERIFY(!frm.cadastro().estado().alterou());
  gravaPng(frm, QStringLiteral("frmCadContato-protegido"));
  // The run's user is the same afterwards.
  QCOMPARE(a_->ctx->iCodUsuario, qint16(0));

  // The arrow keys choose too: down to the plain Ana, no login...
  QTest::keyClick(frm.lvwAgenda, Qt::Key_Down);
  processa();
  QCOMPARE(logins, 1);
  QCOMPARE(frm.txtEmail->text(), QStringLiteral("ana@trabalho"));
  // ...and up to the protected one, which asks again.
  respondeLogin(this, QString(), &logins);
  QTest::keyClick(frm.lvwAgenda, Qt::Key_Up);
  processa();
  QCOMPARE(logins, 2);
  QVERIFY(frm.txtEmail->text().isEmpty());
  QVERIFY(frm.txtNomeContato->text().isEmpty());
  QVERIFY(!frm.cadastro().temContatoCarregado());
}

void TstFrmCadContato::loginNaoConfirmadoNaoMostraNada_data() {
  QTest::addColumn<QString>("senha");
  QTest::newRow("cancelado") << QString();
  QTest::newRow("senha errada") << QStringLiteral("errada");
}

void TstFrmCadContato::loginNaoConfirmadoNaoMostraNada() {
  QFETCH(QString, senha);
  PrincipalTeste principal(*a_->ctx);
  frmCadContato frm(*a_->ctx, &principal);
  QVERIFY(abre(frm));
  clicaItem(frm.lvwAgenda, item(frm.lvwAgenda, "Bruno", "Família"));
  QCOMPARE(frm.txtEmail->text(), QStringLiteral("bruno@familia"));
  QVERIFY(!frm.rchNota->toPlainText().isEmpty());

  int logins = 0;
  respondeLogin(this, senha, &logins);
  clicaItem(frm.lvwAgenda, item(frm.lvwAgenda, "Ana", "Família"));
  QCOMPARE(logins, 1);
  if (!senha.isNull())
    QVERIFY(a_->mensagens.textos()
                .join(QLatin1Char(' '))
                .contains(QStringLiteral("Senha não é válida !!")));
  // Nothing of either contact stays on the form.
  for (QLineEdit* t : {frm.txtNomeContato, frm.txtEmail, frm.txtTelCelFax, frm.txtProcuraNome})
    QVERIFY2(t->text().isEmpty(), qPrintable(t->objectName()));
  QVERIFY(frm.rchNota->toPlainText().isEmpty());
  QVERIFY(!frm.chkSolicitaSenha->isChecked());
  QCOMPARE(frm.dtpDataNasc->displayText(), QStringLiteral("__/__/____"));
  QVERIFY(!frm.cadastro().temContatoCarregado());
  QVERIFY(frm.lvwAgenda->selectedItems().isEmpty());
  QCOMPARE(frm.lvwAgenda->topLevelItemCount(), 3);
  QVERIFY(!acaoDaBarra(frm, QStringLiteral("salvar"))->isEnabled());
  // And no save can write over the protected row now.
  digita(frm.txtEmail, QStringLiteral("x@y"));
  QVERIFY(acaoDaBarra(frm, QStringLiteral("salvar"))->isEnabled());
  QCOMPARE(valor(*a_, "Família", "Ana", "Email"), QStringLiteral("ana@familia"));
}

void TstFrmCadContato::trocaDeNomeSimENao() {
  PrincipalTeste principal(*a_->ctx);
  frmCadContato frm(*a_->ctx, &principal);
  QVERIFY(abre(frm));
  clicaItem(frm.lvwAgenda, item(frm.lvwAgenda, "Bruno", "Família"));
  digita(frm.txtNomeContato, QStringLiteral("  Bruno Souza "));
  QVERIFY(acaoDaBarra(frm, QStringLiteral("salvar"))->isEnabled());

  a_->mensagens.responde(RespostaMensagem::Nao);
  QVERIFY(clicaBotaoBarra(frm, QStringLiteral("salvar")));
  QCOMPARE(a_->mensagens.ultimo().texto,
           QStringLiteral("O nome original foi alterado, deseja continuar?\r\n\r\nDe:Bruno\r\n"
                          "Para: Bruno Souza"));
  QCOMPARE(a_->mensagens.ultimo().icone, IconeMensagem::Critico);
  QCOMPARE(valor(*a_, "Família", "Bruno", "Email"), QStringLiteral("bruno@familia"));
  QCOMPARE(frm.txtNomeContato->text(), QStringLiteral("  Bruno Souza "));
  QVERIFY(acaoDaBarra(frm, QStringLiteral("salvar"))->isEnabled());

  a_->mensagens.responde(RespostaMensagem::Sim);
  QVERIFY(clicaBotaoBarra(frm, QStringLiteral("salvar")));
  QCOMPARE(valor(*a_, "Família", "Bruno", "Email"), QStringLiteral("<nenhum>"));
  QCOMPARE(valor(*a_, "Família", "Bruno Souza", "Email"), QStringLiteral("bruno@familia"));
  QCOMPARE(quantos(*a_), 3);
  // The formatted note went back as it was loaded.
  const QString nota = valor(*a_, "Família", "Bruno Souza", "Nota");
  QVERIFY(nota.startsWith(QStringLiteral("{\\rtf1")));
  QCOMPARE(valor(*a_, "Família", "Bruno Souza", "DataNasc").toInt(), dia(14, 12, 1980));
  QCOMPARE(frm.txtProcuraNome->text(), QStringLiteral("Bruno Souza"));
  QCOMPARE(itens(frm.lvwAgenda), QStringLiteral("Bruno Souza(Família)"));
  QVERIFY(frm.lvwAgenda->currentItem() && frm.lvwAgenda->currentItem()->isSelected());
  QVERIFY(!acaoDaBarra(frm, QStringLiteral("salvar"))->isEnabled());
}

// "Não" keeps everything; "Sim" deletes the contact that was loaded, not
// the name typed over it.
void TstFrmCadContato::excluirNaoEOContatoCarregado() {
  PrincipalTeste principal(*a_->ctx);
  frmCadContato frm(*a_->ctx, &principal);
  QVERIFY(abre(frm));
  clicaItem(frm.lvwAgenda, item(frm.lvwAgenda, "Ana", "Trabalho"));
  digita(frm.txtNomeContato, QStringLiteral("Bruno"));

  a_->mensagens.responde(RespostaMensagem::Nao);
  QVERIFY(clicaBotaoBarra(frm, QStringLiteral("excluir")));
  QCOMPARE(a_->mensagens.ultimo().texto, QStringLiteral("Deseja excluir Trabalho - Ana ?"));
  QCOMPARE(quantos(*a_), 3);
  QCOMPARE(frm.lvwAgenda->topLevelItemCount(), 3);
  QCOMPARE(frm.txtEmail->text(), QStringLiteral("ana@trabalho"));
  QVERIFY(frm.cadastro().temContatoCarregado());

  a_->mensagens.responde(RespostaMensagem::Sim);
  QVERIFY(clicaBotaoBarra(frm, QStringLiteral("excluir")));
  QCOMPARE(valor(*a_, "Trabalho", "Ana", "Email"), QStringLiteral("<nenhum>"));
  QCOMPARE(valor(*a_, "Família", "Bruno", "Email"), QStringLiteral("bruno@familia"));
  QCOMPARE(itens(frm.lvwAgenda), QStringLiteral("Ana(Família)*, Bruno(Família)"));
  QVERIFY(frm.txtNomeContato->text().isEmpty());
  QVERIFY(!acaoDaBarra(frm, QStringLiteral("salvar"))->isEnabled());

  // A new, unsaved contact has nothing to delete.
  a_->mensagens.limpa();
  QVERIFY(clicaBotaoBarra(frm, QStringLiteral("excluir")));
  QVERIFY(a_->mensagens.registros().isEmpty());
  QCOMPARE(quantos(*a_), 2);
}

void TstFrmCadContato::dataDeNascimento_data() {
  QTest::addColumn<QString>("digitado");
  QTest::addColumn<int>("gravado");  // -1: refused
  QTest::newRow("válida") << "05071985" << dia(5, 7, 1985);
  QTest::newRow("31 de fevereiro") << "31021990" << -1;
  QTest::newRow("incompleta") << "1203" << -1;
  QTest::newRow("apagada") << "" << 0;
}

void TstFrmCadContato::dataDeNascimento() {
  QFETCH(QString, digitado);
  QFETCH(int, gravado);
  PrincipalTeste principal(*a_->ctx);
  frmCadContato frm(*a_->ctx, &principal);
  QVERIFY(abre(frm));
  clicaItem(frm.lvwAgenda, item(frm.lvwAgenda, "Bruno", "Família"));
  QCOMPARE(frm.dtpDataNasc->displayText(), QStringLiteral("14/12/1980"));
  if (digitado.isEmpty()) {
    // Everything selected and deleted: the box is back to its blanks.
    frm.dtpDataNasc->setFocus();
    frm.dtpDataNasc->selectAll();
    QTest::keyClick(frm.dtpDataNasc, Qt::Key_Delete);
    QCOMPARE(frm.dtpDataNasc->displayText(), QStringLiteral("__/__/____"));
  } else {
    digita(frm.dtpDataNasc, digitado);
  }
  QVERIFY(clicaBotaoBarra(frm, QStringLiteral("salvar")));
  if (gravado < 0) {
    QCOMPARE(a_->mensagens.ultimo().texto, QStringLiteral("Data de nascimento inválida"));
    QCOMPARE(valor(*a_, "Família", "Bruno", "DataNasc").toInt(), dia(14, 12, 1980));
    QVERIFY(acaoDaBarra(frm, QStringLiteral("salvar"))->isEnabled());
    // Closing asks, and the refused save keeps the window open.
    a_->mensagens.responde(RespostaMensagem::Sim);
    QVERIFY(!frm.close());
    QVERIFY(frm.isVisible());
    a_->mensagens.responde(RespostaMensagem::Nao);
    QVERIFY(frm.close());
  } else {
    QVERIFY(a_->mensagens.registros().isEmpty());
    QCOMPARE(valor(*a_, "Família", "Bruno", "DataNasc").toInt(), gravado);
    QVERIFY(!acaoDaBarra(frm, QStringLiteral("salvar"))->isEnabled());
  }
}

// Unsaved changes are asked about before another contact or a new one
// replaces them.
void TstFrmCadContato::alteracoesPendentes() {
  PrincipalTeste principal(*a_->ctx);
  frmCadContato frm(*a_->ctx, &principal);
  QVERIFY(abre(frm));
  clicaItem(frm.lvwAgenda, item(frm.lvwAgenda, "Ana", "Trabalho"));
  digita(frm.txtTelCasa, QStringLiteral("3333-4444"));
  digitaTexto(frm.txtEndereco, QStringLiteral("Rua das Flores, 10\nApto 3"));

  // Yes saves Ana before Bruno is shown.
  a_->mensagens.responde(RespostaMensagem::Sim);
  clicaItem(frm.lvwAgenda, item(frm.lvwAgenda, "Bruno", "Família"));
  QCOMPARE(a_->mensagens.registros().first().texto,
           QStringLiteral("Deseja salvar as alterações ?"));
  QCOMPARE(valor(*a_, "Trabalho", "Ana", "TelCasa"), QStringLiteral("3333-4444"));
  QCOMPARE(valor(*a_, "Trabalho", "Ana", "Endereco"), QStringLiteral("Rua das Flores, 10\nApto 3"));
  QCOMPARE(frm.txtEmail->text(), QStringLiteral("bruno@familia"));

  // No drops the change and goes on to a new contact.
  frm.chkSolicitaSenha->click();
  QVERIFY(acaoDaBarra(frm, QStringLiteral("salvar"))->isEnabled());
  a_->mensagens.responde(RespostaMensagem::Nao);
  QVERIFY(clicaBotaoBarra(frm, QStringLiteral("novo")));
  QCOMPARE(valor(*a_, "Família", "Bruno", "SolicitaSenha"), QStringLiteral("false"));
  QVERIFY(frm.txtNomeContato->text().isEmpty());
  QVERIFY(frm.txtNomeContato->hasFocus());
}

void TstFrmCadContato::notaFormatadaComOsBotoes() {
  PrincipalTeste principal(*a_->ctx);
  frmCadContato frm(*a_->ctx, &principal);
  QVERIFY(abre(frm));
  digita(frm.cboGrupo->lineEdit(), QStringLiteral("Amigos"));
  digita(frm.txtNomeContato, QStringLiteral("Carla"));
  frm.tabCadastro->setCurrentIndex(1);
  processa();

  // A family the screen offers, other than the box's own.
  QString familia;
  for (int i = 0; i < frm.cboFont->count() && familia.isEmpty(); ++i)
    if (frm.cboFont->itemText(i) != frm.rchNota->font().family())
      familia = frm.cboFont->itemText(i);
  QVERIFY(!familia.isEmpty());

  frm.rchNota->setFocus();
  teclas(frm.rchNota, QStringLiteral("Aniversário: "));
  clica(frm.bold);
  QVERIFY(frm.bold->isChecked());
  clica(frm.Picture1);
  a_->mensagens.respondeEntrada(QStringLiteral("14"));
  clica(frm.cmdSizeFonte);
  QCOMPARE(a_->mensagens.ultimo().texto, QStringLiteral("Informe o tamanho da fonte"));
  QVERIFY(escolhe(frm.cboFont, familia));
  teclas(frm.rchNota, QStringLiteral("15/03"));
  clica(frm.bold);
  clica(frm.Picture4);
  a_->mensagens.respondeEntrada(QStringLiteral("10"));
  clica(frm.cmdSizeFonte);
  QTest::keyClick(frm.rchNota, Qt::Key_Return);
  clica(frm.italic);
  clica(frm.Picture3);
  teclas(frm.rchNota, QStringLiteral("Ligar à tarde"));
  // Green for a word chosen afterwards, as a selection.
  teclas(frm.rchNota, QStringLiteral(" hoje"));
  QTextCursor c = frm.rchNota->textCursor();
  c.movePosition(QTextCursor::PreviousWord, QTextCursor::KeepAnchor);
  frm.rchNota->setTextCursor(c);
  clica(frm.Picture2);
  // A size of 0 changes nothing.
  a_->mensagens.respondeEntrada(QStringLiteral("0"));
  clica(frm.cmdSizeFonte);

  const QStringList antes = formatos(*frm.rchNota->document());
  gravaPng(frm, QStringLiteral("frmCadContato-nota"));
  QVERIFY(clicaBotaoBarra(frm, QStringLiteral("salvar")));
  QVERIFY(!acaoDaBarra(frm, QStringLiteral("salvar"))->isEnabled());
  const QString nota = valor(*a_, "Amigos", "Carla", "Nota");
  QVERIFY(nota.startsWith(QStringLiteral("{\\rtf1")));
  QVERIFY(!nota.contains(QLatin1Char('\n')) && !nota.contains(QLatin1Char('\r')));

  // Another contact, then Carla again: the same text in the same formats.
  QCOMPARE(itens(frm.lvwAgenda), QStringLiteral("Carla(Amigos)"));
  QVERIFY(escolhe(frm.cboGrupo, QStringLiteral("--Todos--")));
  digita(frm.txtProcuraNome, QStringLiteral("Ana"), false);
  clicaItem(frm.lvwAgenda, item(frm.lvwAgenda, "Ana", "Trabalho"));
  QVERIFY(frm.rchNota->toPlainText().isEmpty());
  // The group box shows Ana's group now, which narrows the search.
  QVERIFY(escolhe(frm.cboGrupo, QStringLiteral("--Todos--")));
  digita(frm.txtProcuraNome, QStringLiteral("Carla"), false);
  clicaItem(frm.lvwAgenda, item(frm.lvwAgenda, "Carla", "Amigos"));
  QCOMPARE(frm.rchNota->toPlainText(), QStringLiteral("Aniversário: 15/03\nLigar à tarde hoje"));
  const QStringList depois = formatos(*frm.rchNota->document());
  QCOMPARE(depois, antes);
  QVERIFY2(depois.at(1).startsWith(QStringLiteral("15/03|") + familia +
                                   QStringLiteral("|14|b|-|#ff0000")),
           qPrintable(depois.join(QStringLiteral(" / "))));
  QVERIFY2(depois.at(2).startsWith(QStringLiteral("Ligar à tarde |")) &&
               depois.at(2).endsWith(QStringLiteral("|10|-|i|#0000c0")),
           qPrintable(depois.at(2)));
  QVERIFY2(depois.at(3).startsWith(QStringLiteral("hoje|")) &&
               depois.at(3).endsWith(QStringLiteral("|-|i|#00c000")),
           qPrintable(depois.at(3)));
  QVERIFY(!depois.at(0).contains(QStringLiteral("|b|")));
  QVERIFY(!acaoDaBarra(frm, QStringLiteral("salvar"))->isEnabled());

  // Bruno's note, as a rich-edit box wrote it, shows its own formats.
  QVERIFY(escolhe(frm.cboGrupo, QStringLiteral("--Todos--")));
  digita(frm.txtProcuraNome, QStringLiteral("Bruno"), false);
  clicaItem(frm.lvwAgenda, item(frm.lvwAgenda, "Bruno", "Família"));
  const QStringList bruno = formatos(*frm.rchNota->document());
  QCOMPARE(bruno.size(), 3);
  QCOMPARE(bruno.at(0), QStringLiteral("Aniversário: |Arial|10|-|-|"));
  QCOMPARE(bruno.at(1), QStringLiteral("15/03|Comic Sans MS|14|b|-|#ff0000"));
  QVERIFY2(bruno.at(2).startsWith(QStringLiteral("Ligar à tarde|Arial|10|-|i|")),
           qPrintable(bruno.at(2)));
}

// The XML backup of the whole book holds the protected contact, so it asks
// the password first: without it no dialog opens and nothing is written.
void TstFrmCadContato::xmlSoComSenha() {
  PrincipalTeste principal(*a_->ctx);
  frmCadContato frm(*a_->ctx, &principal);
  QVERIFY(abre(frm));
  int logins = 0;
  respondeLogin(this, QString(), &logins);
  QVERIFY(clicaBotaoBarra(frm, QStringLiteral("exporta")));
  QCOMPARE(logins, 1);
  QVERIFY(a_->arquivos.pedidos.isEmpty());

  const QString xml = a_->pasta.filePath(QStringLiteral("agenda.XML"));
  a_->arquivos.responde(xml);
  respondeLogin(this, Senha, &logins);
  QVERIFY(clicaBotaoBarra(frm, QStringLiteral("exporta")));
  QCOMPARE(logins, 2);
  QVERIFY(QFile::exists(xml));

  // Back from the file: Bruno, deleted meanwhile, is in the list again.
  QVERIFY(a_->sql(QStringLiteral("DELETE FROM tbCadAgenda WHERE Nome = 'Bruno'")).ok());
  a_->arquivos.responde(xml);
  a_->mensagens.responde(RespostaMensagem::Sim);
  respondeLogin(this, Senha, &logins);
  QVERIFY(clicaBotaoBarra(frm, QStringLiteral("importa")));
  QCOMPARE(logins, 3);
  QCOMPARE(quantos(*a_), 3);
  QCOMPARE(valor(*a_, "Família", "Bruno", "Nota"), NotaRtfExemplo);
  QCOMPARE(itens(frm.lvwAgenda), QStringLiteral("Ana(Família)*, Ana(Trabalho), Bruno(Família)"));
}

// "Ana D'Ávila" typed into the book, found by a search with its
// apostrophe, exported with its group, imported under another group,
// renamed there and deleted, every window driven as a person does.
void TstFrmCadContato::anaDAvilaDePontaAPonta() {
  // No protected contact here: the export asks no password.
  QVERIFY(a_->sql(QStringLiteral("DELETE FROM tbCadAgenda WHERE SolicitaSenha <> 0")).ok());
  const QString nome = QStringLiteral("Ana D'Ávila");
  PrincipalTeste principal(*a_->ctx);
  frmCadContato frm(*a_->ctx, &principal);
  QVERIFY(abre(frm));
  digita(frm.cboGrupo->lineEdit(), QStringLiteral("Amigos"));
  digita(frm.txtNomeContato, nome);
  digita(frm.txtTelCelFax, QStringLiteral("(11) 98765-4321"));
  digita(frm.txtEmail, QStringLiteral("ana.davila@exemplo.com.br"));
  digitaTexto(frm.txtEndereco, QStringLiteral("Rua O'Higgins; 12\nSão Paulo"));
  digitaTexto(frm.txtObs, QStringLiteral("Prima \"querida\""));
  digita(frm.dtpDataNasc, QStringLiteral("05071985"));
  frm.tabCadastro->setCurrentIndex(1);
  frm.rchNota->setFocus();
  clica(frm.bold);
  teclas(frm.rchNota, QStringLiteral("Prima"));
  clica(frm.bold);
  teclas(frm.rchNota, QStringLiteral(" da Carla; \"querida\""));
  frm.tabCadastro->setCurrentIndex(0);
  QVERIFY(clicaBotaoBarra(frm, QStringLiteral("salvar")));
  QVERIFY(a_->mensagens.registros().isEmpty());
  QCOMPARE(valor(*a_, "Amigos", nome, "Endereco"), QStringLiteral("Rua O'Higgins; 12\nSão Paulo"));

  digita(frm.txtProcuraNome, QStringLiteral("d'á"), false);
  QCOMPARE(itens(frm.lvwAgenda), QStringLiteral("Ana D'Ávila(Amigos)"));

  // Out through the export window, the group chosen and "Exportar".
  const QString arquivo = a_->pasta.filePath(QStringLiteral("amigos.txt"));
  a_->arquivos.responde(arquivo);
  aoAbrirModal(this, [&](QWidget& m) {
    auto* exp = qobject_cast<frmExportaContato*>(&m);
    if (!exp) return m.close(), void();
    escolhe(exp->cboGrupo, QStringLiteral("Amigos"));
    clica(exp->cmdImportarDados);
    exp->close();
  });
  QVERIFY(clicaBotaoBarra(frm, QStringLiteral("exportar")));
  QCOMPARE(a_->mensagens.ultimo().texto, QStringLiteral("Salvo com sucesso !"));
  const QStringList linhas =
      QString::fromUtf8(leArquivo(arquivo).mid(3)).split(QStringLiteral("\r\n"));
  QCOMPARE(linhas.size(), 3);  // the titles, Ana, and the end of the last line
  QVERIFY(linhas.at(1).startsWith(QStringLiteral("Amigos;Ana D'Ávila;(11) 98765-4321;")));

  // Back in under "Importados" through the import window: the columns
  // checked, the title line unmarked, saved.
  a_->arquivos.responde(arquivo);
  a_->mensagens.limpa();
  aoAbrirModal(this, [&](QWidget& m) {
    auto* imp = qobject_cast<frmImportContato*>(&m);
    if (!imp) return m.close(), void();
    clica(imp->Image1);
    clica(imp->cmdDefColuna);
    const std::pair<ListaColuna, int> escolhas[] = {
        {ListaColuna::Nome, 1},      {ListaColuna::Endereco, 4}, {ListaColuna::Email, 3},
        {ListaColuna::TelCelFax, 2}, {ListaColuna::Nota, 5},     {ListaColuna::TelRes, 7},
        {ListaColuna::TelCom, 8},    {ListaColuna::TelFax, 9},   {ListaColuna::TelOutros, 10},
        {ListaColuna::DtNasc, 6}};
    for (const auto& [lista, coluna] : escolhas) marcaColuna(*imp, lista, coluna);
    digita(imp->cboGrupo->lineEdit(), QStringLiteral("Importados"));
    clica(imp->cmdVisualizarDados);
    for (int lin = 1; lin <= imp->SprContatos->MaxRows(); ++lin)
      if (imp->SprContatos->texto(2, lin) == QLatin1String("Nome"))
        digitaCelula(*imp->SprContatos, 1, lin, QStringLiteral("0"));
    a_->mensagens.responde(RespostaMensagem::Ok);
    clica(imp->cmdImportarDados);
    imp->close();
  });
  QVERIFY(clicaBotaoBarra(frm, QStringLiteral("importar")));
  QCOMPARE(a_->mensagens.ultimo().texto, QStringLiteral("Salvo com sucesso !"));
  QCOMPARE(valor(*a_, "Importados", "Nome", "Nome"), QStringLiteral("<nenhum>"));

  // The book knows the new group at once; the copy has every value (the
  // address's line break travels as a space).
  QVERIFY(escolhe(frm.cboGrupo, QStringLiteral("Importados")));
  QCOMPARE(itens(frm.lvwAgenda), QStringLiteral("Ana D'Ávila(Importados)"));
  clicaItem(frm.lvwAgenda, item(frm.lvwAgenda, nome, "Importados"));
  QCOMPARE(frm.txtNomeContato->text(), nome);
  QCOMPARE(frm.txtTelCelFax->text(), QStringLiteral("(11) 98765-4321"));
  QCOMPARE(frm.txtEmail->text(), QStringLiteral("ana.davila@exemplo.com.br"));
  QCOMPARE(frm.txtEndereco->toPlainText(), QStringLiteral("Rua O'Higgins; 12 São Paulo"));
  QCOMPARE(frm.dtpDataNasc->displayText(), QStringLiteral("05/07/1985"));
  QCOMPARE(valor(*a_, "Importados", nome, "Nota"), valor(*a_, "Amigos", nome, "Nota"));
  const QStringList nota = formatos(*frm.rchNota->document());
  QVERIFY2(nota.first().startsWith(QStringLiteral("Prima|")) &&
               nota.first().contains(QStringLiteral("|b|")),
           qPrintable(nota.join(QStringLiteral(" / "))));
  QCOMPARE(frm.rchNota->toPlainText(), QStringLiteral("Prima da Carla; \"querida\""));

  // Renamed, then deleted; the first copy stays.
  digita(frm.txtNomeContato, QStringLiteral("Ana D'Ávila Souza"));
  a_->mensagens.responde(RespostaMensagem::Sim);
  QVERIFY(clicaBotaoBarra(frm, QStringLiteral("salvar")));
  QCOMPARE(valor(*a_, "Importados", "Ana D'Ávila Souza", "Email"),
           QStringLiteral("ana.davila@exemplo.com.br"));
  QCOMPARE(valor(*a_, "Importados", nome, "Email"), QStringLiteral("<nenhum>"));
  a_->mensagens.responde(RespostaMensagem::Sim);
  QVERIFY(clicaBotaoBarra(frm, QStringLiteral("excluir")));
  QCOMPARE(a_->mensagens.ultimo().texto,
           QStringLiteral("Deseja excluir Importados - Ana D'Ávila Souza ?"));
  QCOMPARE(valor(*a_, "Importados", "Ana D'Ávila Souza", "Email"), QStringLiteral("<nenhum>"));
  QCOMPARE(valor(*a_, "Amigos", nome, "Email"), QStringLiteral("ana.davila@exemplo.com.br"));
}

QTEST_MAIN(TstFrmCadContato)
#include "tst_frmcadcontato.moc"
